/*
 * Shows one scenario over its district map and turns a difficulty pick into the set of districts
 * chosen on it. Activate comes first: it stores the shared scenario, fills the texts, binds the
 * buttons and hands the city to the base panel. ChooseDifficulty then writes the pick into that
 * scenario and starts a routine, which waits for district spawning to end before SetDistricts
 * unmarks the old districts and chooses the new ones. The overrides keep other districts Disabled
 * and tie START to whether a difficulty is picked.
 */
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"

#include <exception>

#include "app/state/LEManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyDateUtil.h"
#include "model/story/ScenarioData.h"
#include "ui/menu/districts/DistrictDataTag.h"

using engine::Log;

namespace {
// The pattern must contain "{0}": without it find gives npos and replace throws std::out_of_range.
// The first "{0}" is replaced, so "text.descriptions.{0}.desc" with id "abc" looks up
// "text.descriptions.abc.desc".
std::string Key(const char* pattern, const std::string& id) {
    std::string key = pattern;
    key.replace(key.find("{0}"), 3, id);
    return LEManager::Get(key);
}
}  // namespace

std::string DistrictsViewScenarioPanel::Title() const { return title ? title->text : std::string(); }

void DistrictsViewScenarioPanel::ShowDifficultiesImmediately() {
    isInfoShown = true;
    if (infoPanel) infoPanel->SetActive(true);
}

void DistrictsViewScenarioPanel::ShowDifficulties() {
    isInfoShown = true;
    if (infoPanel) infoPanel->SetActive(true);
}

void DistrictsViewScenarioPanel::HideDifficulties() {
    isInfoShown = false;
    if (infoPanel) infoPanel->SetActive(false);
}

void DistrictsViewScenarioPanel::Activate(std::shared_ptr<ScenarioData> scenario) {
    if (!scenario) return;
    ShowDifficultiesImmediately();
    // The parameter is empty after the move, so the rest of the method reads data.
    data = std::move(scenario);
    FillLabels(*data);
    for (ScenarioDifficulty* b : {&easy, &medium, &hard}) b->Init(this);
    if (cancelBtn) ButtonAssignment::Assign(*cancelBtn, [this] { ShowDifficulties(); });
    // SetStartButton takes a null difficulty as nothing picked and leaves START non-interactable.
    difficulty = nullptr;
    DistrictsViewPanel::Activate(true, data->districtsData, 0, {});
    if (startBtnIsDutyBased) {
        ButtonAssignment::Assign(*startBtnIsDutyBased, [this] { StartBtnIsDutyBasedFunction(); });
        startBtnIsDutyBased->SetActive(data->isDutyBased);
    }
}

void DistrictsViewScenarioPanel::FillLabels(const ScenarioData& s) {
    // The title is the one text escaped for rich text here; the others go to their widgets as
    // looked up.
    if (title) title->SetText(DistrictDataTag::EscapeRichText(ScenarioTag::TitleScenario(s.id)));
    if (region) region->SetText(Key("text.descriptions.{0}.region", s.id));
    if (desc) desc->SetText(Key("text.descriptions.{0}.desc", s.id));
    if (objectives) objectives->SetText(Key("text.descriptions.{0}.objective", s.id));
    if (date) date->SetText(DutyDateUtil::FormatMonthLong(s.month) + " " + std::to_string(s.year));
    easy.SetText(Key("text.descriptions.{0}.easy", s.id), s.isDutyBased,
                 LEManager::Get("text.descriptions.Text (1)_Image_EasyLabel_Labels_LevelDificultyWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas"),
                 LEManager::Get("text.descriptions.scenario_bronze"));
    medium.SetText(Key("text.descriptions.{0}.medium", s.id), s.isDutyBased,
                   LEManager::Get("text.descriptions.Text (1)_Image_NormalLabel (1)_Labels_LevelDificultyWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas"),
                   LEManager::Get("text.descriptions.scenario_silver"));
    hard.SetText(Key("text.descriptions.{0}.hard", s.id), s.isDutyBased,
                 LEManager::Get("text.descriptions.Text (1)_Image_HardLabel (2)_Labels_LevelDificultyWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas"),
                 LEManager::Get("text.descriptions.scenario_gold"));
    if (objectivesTitle)
        objectivesTitle->SetText(LEManager::Get(
            s.isDutyBased ? "text.descriptions.scenarioDutyBasedDifficulty"
                          : "text.descriptions.Title_LevelDificultyWindow_UIRoot (DistrictsView)_DistrictsViewPanel_Canvas"));
}

void DistrictsViewScenarioPanel::StartBtnIsDutyBasedFunction() {
    // Pressing START itself means both buttons run whatever actions are bound to startBtn.
    if (startBtn) startBtn->Press();
}

// A null button clears the pick: the scenario's Dificulty is reset, and the routine's later
// SetDistricts call unmarks the districts and stops there.
void DistrictsViewScenarioPanel::ChooseDifficulty(ScenarioDifficulty* button, bool hide) {
    if (hide) HideDifficulties();
    // The old button is unselected before the new one is selected, so picking the same button
    // again still leaves it selected.
    if (difficulty) difficulty->Unselect();
    difficulty = button;
    if (difficulty) {
        difficulty->Select();
        if (data) data->Dificulty = difficulty->dificulty;
    } else if (data) {
        data->Dificulty.reset();
    }
    // One waiting routine is enough: SetDistricts reads the difficulty from data when it runs, so
    // after two quick picks the second one counts.
    if (cSetDistrictWait.IsRunning()) StopRoutine(cSetDistrictWait);
    cSetDistrictWait = StartRoutine(SetDistrictWait());
}

// Tags may still be missing while districts spawn, so this checks the flag at each resume and
// yields until it clears.
engine::Routine DistrictsViewScenarioPanel::SetDistrictWait() {
    Log::Info("SetDistrictWaitStart");
    float noted = engine::Time::time();
    while (true) {
        if (!spawnDistrictsWaitingForResult) {
            SetDistricts();
            cSetDistrictWait = {};
            Log::Info("SetDistrictWaitEnd");
            co_return;
        }
        // A long wait is reported but not given up. Resetting noted spaces the errors, so a wait
        // of 12 seconds logs about two of them.
        if (engine::Time::time() - noted > 5.0f) {
            noted = engine::Time::time();
            Log::Error("probly errror shoud not hapend check");
        }
        Log::Info("waiting to benot have error");
        co_yield nullptr;
    }
}

void DistrictsViewScenarioPanel::SetDistricts() {
    try {
        // The loop runs over a copy, so it stays valid even if unmarking changes
        // availableDistricts.
        for (DistrictDataTag* tag : std::vector<DistrictDataTag*>(availableDistricts)) UnmarkDistrict(tag);
    } catch (const std::exception& e) {
        Log::Error("try catch DistrictVieScenario Panel");
        Log::Error(std::string("try catch DistrictVieScenario Panel e.ToString()=") + e.what());
        Log::Exception(e);
    }
    // This check follows the unmarking, so a cleared pick still takes the former districts off the
    // map.
    if (!data || !data->Dificulty) {
        Log::Error("Dificulty is null");
        return;
    }
    // The difficulty's numeric value is the index into stagesDistricts; a value past the end is
    // turned away below.
    const auto index = static_cast<std::size_t>(*data->Dificulty);
    const DistrictsData* city = data->districtsData.get();
    // A city without a list for the difficulty chooses nothing.
    if (!city || index >= city->stagesDistricts.size()) {
        Log::Warning("The scenario has no districts for difficulty " + std::to_string(index));
        return;
    }
    for (int64_t id : city->stagesDistricts[index].list) {
        if (availableDistricts.empty()) {
            Log::Error("DistrictVieScenario availableDistricts == null");
            continue;
        }
        DistrictDataTag* found = nullptr;
        for (DistrictDataTag* t : availableDistricts)
            if (t && t->DistrictsData && t->DistrictsData->id == id) {
                found = t;
                break;
            }
        if (!found) {
            Log::Error(" DistrictVieScenario false vvvv != null && vvvv.Count() > 0");
            continue;
        }
        // Unmarking left the tag Disabled, so it is Enabled before being chosen. A tag that is
        // already Chosen skips this and just plays the animation.
        if (found->TagState() != DistrictTagState::Chosen) {
            found->SetState(DistrictTagState::Enabled);
            ChooseDistrict(found);
        }
        found->ShowAddedAnimation();
    }
}

void DistrictsViewScenarioPanel::AfterSpawnDistrict() {
    if (data && data->isDutyBased) hard.ChangeToDutyBased();
}

void DistrictsViewScenarioPanel::SetStartButton() {
    if (startBtn) startBtn->interactable = difficulty != nullptr;
    SetStartBtnTooltip("", false);
    SetStartInfo("");
}

// The tag falls back to Disabled, not Enabled, so an unmarked district is not offered for
// choosing.
void DistrictsViewScenarioPanel::UnmarkDistrict(DistrictDataTag* tag) {
    if (!tag) return;
    tag->SetState(DistrictTagState::Disabled);
    RemoveChosen(tag);
}

void DistrictsViewScenarioPanel::DistrictsStartingState() {
    chosen_.clear();
    for (DistrictDataTag* t : availableDistricts) t->SetState(DistrictTagState::Disabled);
}

// Neither the tag nor the current flag matters: districts start Disabled, and SetDistricts enables
// those the difficulty lists.
DistrictTagState DistrictsViewScenarioPanel::DistrictStartState(DistrictDataTag*, bool) {
    return DistrictTagState::Disabled;
}
