/*
 * Runs the district choice before a campaign or a free game: it decides when START works, what it
 * does, and which texts and windows show. Activate resets the visit and passes the city to the
 * base panel; once the districts have spawned, AfterSpawnDistrict binds START. In a free game the
 * career stage sets a points budget and a minimum spend, and SetStartButton weighs the cost of the
 * chosen districts against both. In a campaign the districts start Disabled, and START asks first
 * when an autosave exists. The stage is kept both here and in the play menu, and costs are also
 * written to StartServices::menu.
 */
#include "ui/menu/districts/DistrictsViewSelectPanel.h"

#include <algorithm>
#include <cctype>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/config/DebugConfig.h"
#include "app/config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/CareerPoints.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/ProgressData.h"
#include "start/GameSaves.h"
#include "start/StartNewCampaign.h"
#include "start/StartServices.h"
#include "ui/menu/scenarios/CareerStageWindow.h"
#include "ui/menu/play/AreaLeftList.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/scenarios/LevelDificultyWindow.h"

using engine::Log;

namespace {
// Works in place. A string of nothing but spaces is emptied by the first loop, which leaves the
// second with nothing to do. The cast matters because isspace is undefined for negative char
// values.
void Trim(std::string& s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    s.erase(0, i);
}
}  // namespace

// The play menu's stage wins when there is a play menu; the panel's own copy serves without one.
// Code that changes the stage must therefore write both.
LevelDataCareerStage DistrictsViewSelectPanel::ChosenCareerStage() const {
    return playMenu ? playMenu->ChosenCareerStage : chosenCareerStage;
}

void DistrictsViewSelectPanel::BindControls() {
    for (auto* button : {&freeGameCustomizationOpenClose, &freeGameCustomizationOpenClose2})
        if (*button) ButtonAssignment::Assign(**button, [this] { OnClickFreeGameCustomizationOpenClose(); });
    for (auto* button : {&Cancel2Dalej, &backCampaignViewPortBtn})
        if (*button) ButtonAssignment::Assign(**button, [this] { BackToPreviousPanel(); });
    if (showCampaignInfoBtn) ButtonAssignment::Assign(*showCampaignInfoBtn, [this] { ToggleCampaignDescription(); });
    if (levelDificultyWindow) {
        // The window can open or close by other means than this panel's button, so the layout
        // follows its events instead of the click.
        levelDificultyWindow->show.Subscribe(this, [this] { LevelDificultyWindow_show(); });
        levelDificultyWindow->hide.Subscribe(this, [this] { LevelDificultyWindow_hide(); });
    }
    UpdateFreeGameCustomizationOpenClose();
    HideTooltip();
}

void DistrictsViewSelectPanel::Activate(bool campaign, std::shared_ptr<DistrictsData> city, int stage,
                                        std::vector<int64_t> currentDistricts) {
    // Cleared before the base call, so a customization window left open on the last visit does not
    // count as open while the new city is set up.
    freeGameCustomizationOpen = false;
    // Each visit starts with the description folded away.
    if (campaignDescriptionParent) campaignDescriptionParent->SetActive(false);
    if (showCampaignInfoBtn) showCampaignInfoBtn->colors.normalColor = engine::Color::White();
    DistrictsViewPanel::Activate(campaign, std::move(city), stage, std::move(currentDistricts));
    // Both updates read isCampaing, so they come after the base call that receives the campaign
    // flag.
    UpdateFreeGameCustomizationOpenClose();
    UpdateTextfreeGameCustomizationOpenCloseText();
    if (areaLeftList) areaLeftList->SetShown(false);
    // A free game shows the loading text until AfterSpawnDistrict replaces it with the prompt to
    // choose an area.
    if (textTopInfo)
        textTopInfo->SetText(LEManager::Get(campaign ? "text.descriptions.STARTING DISTRICTS" : "text.descriptions.loading"));
    if (!campaign) SetStartBtnTooltip(LEManager::Get("text.descriptions.Choose starting area"), true);
    if (campaign)
        SetCampaignCityInfo();
    else
        ShowCareerStageSelectorIfNecessary();
}

void DistrictsViewSelectPanel::AfterSpawnDistrict() {
    if (textTopInfo)
        textTopInfo->SetText(LEManager::Get(isCampaing ? "text.descriptions.STARTING DISTRICTS"
                                                       : "text.descriptions.Choose starting area"));
    EnableContinueFunctionality();
}

// Preselects the highest unlocked stage, or JUNIOR when there is no saved progress. Budget and
// minimum spend are not touched here; SetCareerPointsForStage sets those.
void DistrictsViewSelectPanel::ShowCareerStageSelectorIfNecessary() {
    std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
    const auto highest = progress ? progress->maxUnlockedCareerStage : LevelDataCareerStage::JUNIOR;
    if (playMenu) playMenu->ChosenCareerStage = highest;
    chosenCareerStage = highest;
    if (careerStageWindow) careerStageWindow->Show(highest);
}

void DistrictsViewSelectPanel::SetCareerPointsForStage(LevelDataCareerStage stage) {
    // The stage is stored first because SetStartButton, called at the end, looks up the minimum
    // spend through ChosenCareerStage.
    if (playMenu) playMenu->ChosenCareerStage = stage;
    chosenCareerStage = stage;
    const auto& milestones = DevSection<CareerConfig>().milestones;
    const auto it = std::find_if(milestones.begin(), milestones.end(), [&](const auto& m) { return m.Type == stage; });
    if (it == milestones.end()) {
        // A stage without a milestone gives no points to spend.
        Log::Warning("No milestone for career stage " + std::to_string(static_cast<int>(stage)) + "; 0 points");
        initialCareerPoints = 0;
    } else {
        initialCareerPoints = it->initialCareerPoints;
    }
    costInCareerPoints = 0;
    StartServices::menu.costInCareerPointsStatic = 0;
    UpdateCareerTexts(initialCareerPoints);
    minCPToSpend = MinToSpendCareerPoints(stage);
    // Reset before the cost check, so that SetStartButton does not judge the new budget by an
    // answer found for the former stage.
    existsDistrictToBuy = false;
    CheckMinimalCost();
    SetStartButton();
}

// A stage without a milestone gives 0, even when the temporary override is on: the override
// replaces a milestone's value but does not stand in for a missing milestone.
int32_t DistrictsViewSelectPanel::MinToSpendCareerPoints(LevelDataCareerStage stage) {
    const auto& milestones = DevSection<CareerConfig>().milestones;
    const auto it = std::find_if(milestones.begin(), milestones.end(), [&](const auto& m) { return m.Type == stage; });
    int32_t value = 0;
    if (it != milestones.end()) value = useTempMinCareerPoints ? tempMinCareerPointsToSpend : it->minToSpendCareerPoints;
    Log::Info("minToSpendCareerPoints=" + std::to_string(value));
    return value;
}

void DistrictsViewSelectPanel::UpdateMinCPToSpend() { minCPToSpend = MinToSpendCareerPoints(ChosenCareerStage()); }

void DistrictsViewSelectPanel::SetStartEnabled(bool on) {
    // Kept apart from the button so that the customization click can ask whether a start is
    // allowed even without a startBtn.
    startEnabled_ = on;
    if (startBtn) startBtn->interactable = on;
}

// P is the budget, C the cost of the chosen districts and m the minimum spend. With P = 10 and m =
// 6, a cost of 8 enables START. Costs of 4 and 12 leave it disabled, with different messages,
// unless all districts are chosen at cost 4 or nothing is left to buy.
void DistrictsViewSelectPanel::SetStartButton() {
    UpdateMinCPToSpend();
    const int32_t P = initialCareerPoints;
    if (chosen_.empty()) {
        SetStartEnabled(false);
        SetStartInfo("");
        costInCareerPoints = 0;
        StartServices::menu.costInCareerPointsStatic = 0;
        UpdateCareerTexts(P);
        SetStartBtnTooltip(LEManager::Get("text.descriptions.Choose an area"), true);
        return;
    }
    // No cost is worked out on this path, so costInCareerPoints keeps its last value and the
    // points text is hidden. Any non-empty choice may start.
    if (isCampaing || !DevSection<ValidationConfig>().validateDistricts) {
        if (carrerPointsText) carrerPointsText->SetActive(false);
        SetStartEnabled(true);
        SetStartInfo("");
        SetStartBtnTooltip("", false);
        return;
    }
    std::vector<DistrictBounds*> records;
    // The records are borrowed from the tags and used just for this calculation. A tag without
    // data adds a null entry.
    for (DistrictDataTag* t : chosen_) records.push_back(t->DistrictsData.get());
    const int32_t C = CareerPoints::CalculateCost(records);
    costInCareerPoints = C;
    StartServices::menu.costInCareerPointsStatic = C;
    if (carrerPointsText) carrerPointsText->SetActive(true);
    UpdateCareerTexts(P);
    // Comparing sizes is enough as long as chosen_ holds no tag twice and only available ones.
    const bool all = chosen_.size() == availableDistricts.size();
    const int32_t m = minCPToSpend;
    bool enable = false;
    // With all districts taken, the minimum can no longer be reached. If the whole city costs 4
    // and m is 6, demanding more would block the start for good.
    if (all && C < m) {
        Log::Info("force to can start if all selected");
        enable = true;
    } else if (C <= P && (all || C >= m)) {
        // existsDistrictToBuy is consulted last, when the cost is below the minimum or above the
        // budget. With no further district to buy, the player could not raise the spend, so START
        // is allowed.
        enable = true;
    } else if (!existsDistrictToBuy) {
        Log::Info("allowing buyingDistrict because all district is to expensive");
        enable = true;
    }
    if (enable) {
        SetStartEnabled(true);
        SetStartBtnTooltip("", false);
        SetStartInfo("");
        return;
    }
    SetStartEnabled(false);
    // A cost of at least m that was still refused must be above P, so the two messages cover both
    // ways of getting here.
    const char* key = C < m ? "text.descriptions.SpendMoreCareerPoints" : "text.descriptions.ToLowCareerPoints";
    const std::string message = LEManager::Get(key);
    SetStartInfo(message);
    // Holds the text key, not the translated message. It is set after SetStartInfo because that
    // call clears startInfo_ when the looked-up message is empty.
    startInfo_ = key;
    SetStartBtnTooltip(message, true);
}

// Does nothing in a campaign, whose top text is set elsewhere. Empty info means no complaint: the
// text returns to the general prompt, and topInfoIsShown is dropped only once something is chosen,
// so the prompt stays up for an empty choice.
void DistrictsViewSelectPanel::SetStartInfo(const std::string& info) {
    if (isCampaing) return;
    if (info.empty()) {
        startInfo_.clear();
        if (!chosen_.empty()) topInfoIsShown = false;
        if (textTopInfo) textTopInfo->SetText(LEManager::Get("text.descriptions.Choose starting area"));
        return;
    }
    topInfoIsShown = true;
    if (textTopInfo) textTopInfo->SetText(info);
}

void DistrictsViewSelectPanel::SetChosenDistrictsInfo() {
    // Set before SetStartButton, which can turn the flag back on when it has a reason to refuse
    // the start.
    if (!isCampaing) topInfoIsShown = chosen_.empty();
    SetStartButton();
}

void DistrictsViewSelectPanel::UnmarkDistrict(DistrictDataTag* tag) {
    // The first chosen district is the start the others grew from, so taking it back resets the
    // whole choice. With A, B and C chosen in that order, unmarking A clears all three, while
    // unmarking B passes just B to GiveBack.
    if (!chosen_.empty() && chosen_.front() == tag) {
        DistrictsStartingState();
    } else {
        GiveBack(tag);
    }
    SetChosenDistrictsInfo();
    UpdateAreaList();
    DetermineTooMuchDistrictsWarningState();
}

void DistrictsViewSelectPanel::CalculateMinMaxCarierPointCost() {
    // The base call must come first, since it works out the two values copied into the shared menu
    // state below.
    DistrictsViewPanel::CalculateMinMaxCarierPointCost();
    StartServices::menu.distictNeighberCostMin = distictNeighberCostMinBase;
    StartServices::menu.distictNeighberCostMax = distictNeighberCostMaxBase;
}

// The map's tooltip would show through or beside a window, so it is held back while either window
// is up, and throughout a campaign.
bool DistrictsViewSelectPanel::CanShowTooltipText() {
    return !isCampaing && !(levelDificultyWindow && levelDificultyWindow->IsShow()) && !freeGameCustomizationOpen;
}

void DistrictsViewSelectPanel::OnClickFreeGameCustomizationOpenClose() {
    // Going on needs a choice that START would accept. The tooltip tells an empty choice from one
    // that SetStartButton refused.
    if (!startEnabled_) {
        Log::Info("Continue click on freegameCustomization and fail");
        ShowTooltip2("", LEManager::Get(chosen_.empty() ? "text.descriptions.Choose starting area"
                                                        : "text.descriptions.SpendMoreCareerPoints"),
                     "", "");
        // Coloured after ShowTooltip2 so that the red applies to the text just shown.
        if (psedoTooltipText2) psedoTooltipText2->color = engine::Color{1, 0.25f, 0.25f, 1};
        return;
    }
    if (levelDificultyWindow && levelDificultyWindow->IsShow()) {
        // The same button closes whichever window is up. While the difficulty window shows, a
        // click hides it and leaves the customization flag alone.
        levelDificultyWindow->Hide();
    } else {
        freeGameCustomizationOpen = !freeGameCustomizationOpen;
        // The lists are read again at each opening, so the window does not show those of an
        // earlier visit.
        if (freeGameCustomizationOpen && customizeGameWindow)
            customizeGameWindow->Open(CustomizeGameWindow::ReadLists());
        Log::Info(std::string("Free-game customisation ") + (freeGameCustomizationOpen ? "opened" : "closed"));
    }
    UpdateFreeGameCustomizationOpenClose();
    UpdateTextfreeGameCustomizationOpenCloseText();
}

// W and O stand for the difficulty window and the customization window being open. Where
// UpdateTextfreeGameCustomizationOpenCloseText runs too, it comes second and has the last word on
// freeGameCustomizationOpenClose, showing it for W or O.
void DistrictsViewSelectPanel::UpdateFreeGameCustomizationOpenClose() {
    const bool W = levelDificultyWindow && levelDificultyWindow->IsShow(), O = freeGameCustomizationOpen;
    if (topBarCampaign) topBarCampaign->SetActive(isCampaing && !W && !O);
    // Shown and hidden rather than moved off screen: a window outside the
    // screen would still be laid out and checked.
    if (customizeGameWindow && customizeGameWindow->window) customizeGameWindow->window->SetActive(O);
    if (isCampaing) {
        if (controls) controls->SetActive(!W);
        if (freeGameCustomizationOpenClose) freeGameCustomizationOpenClose->SetActive(W);
    }
    DetermineTooMuchDistrictsWarningState();
}

// On a free game's bare map the other buttons and tooltips show and the closing button is hidden;
// with a window open it is the reverse. On a campaign's bare map both groups are hidden.
void DistrictsViewSelectPanel::UpdateTextfreeGameCustomizationOpenCloseText() {
    const bool W = levelDificultyWindow && levelDificultyWindow->IsShow(), O = freeGameCustomizationOpen;
    // The closing button stands in for the others while a window is over the map.
    const bool closing = W || O, others = !W && !isCampaing && !O;
    if (freeGameCustomizationOpenClose) freeGameCustomizationOpenClose->SetActive(closing);
    for (auto* button : {&freeGameCustomizationOpenClose2, &Cancel2Dalej})
        if (*button) (*button)->SetActive(others);
    for (const auto& parent : fixedTooltipParents)
        if (parent) parent->SetActive(others);
}

void DistrictsViewSelectPanel::LevelDificultyWindow_show() {
    topInfoIsShown = false;
    UpdateFreeGameCustomizationOpenClose();
    UpdateTextfreeGameCustomizationOpenCloseText();
}

void DistrictsViewSelectPanel::LevelDificultyWindow_hide() {
    topInfoIsShown = true;
    UpdateFreeGameCustomizationOpenClose();
    UpdateTextfreeGameCustomizationOpenCloseText();
}

bool DistrictsViewSelectPanel::CampaignDescriptionShown() const {
    return campaignDescriptionParent && campaignDescriptionParent->activeSelf();
}

void DistrictsViewSelectPanel::FadeInfoButton(float grey) {
    if (!showCampaignInfoBtn) return;
    // Two fades at once would both write normalColor and make the button flicker, so the running
    // one is stopped first.
    if (infoFade_.IsRunning()) StopRoutine(infoFade_);
    // The routine holds the button weakly, so a fade in progress does not keep a discarded button
    // alive.
    std::weak_ptr<engine::Button> weak = showCampaignInfoBtn;
    // Button and target are passed as parameters, not captured: parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone once
    // this statement ends.
    infoFade_ = StartRoutine([](std::weak_ptr<engine::Button> button, float target) -> engine::Routine {
        constexpr float kSeconds = 0.5f;
        auto b = button.lock();
        if (!b) co_return;
        // Starting from the current colour lets a fade that interrupts another go on without a
        // jump.
        const engine::Color from = b->colors.normalColor, to{target, target, target, 1};
        b.reset();
        for (float t = 0;;) {
            // Progress follows elapsed time, not a step count: frames of 0.125 s add 0.25 each, so
            // the fade ends on the fourth. The clamp makes a long last frame land exactly on the
            // target.
            t = std::min(1.0f, t + engine::Time::deltaTime() / kSeconds);
            auto shown = button.lock();
            if (!shown) co_return;
            shown->colors.normalColor = engine::Color::Lerp(from, to, t);
            if (t >= 1) co_return;
            // Released before the yield; otherwise the suspended routine would own the button
            // between steps.
            shown.reset();
            co_yield nullptr;
        }
    }(weak, grey));
}

void DistrictsViewSelectPanel::ToggleCampaignDescription() {
    // Read before the switch below, since the fade, the new visibility and the camera state all
    // derive from the old one.
    const bool wasShown = CampaignDescriptionShown();
    // White while folded away, grey while the description is up.
    FadeInfoButton(wasShown ? 1.0f : 0.5f);
    if (campaignDescriptionParent) campaignDescriptionParent->SetActive(!wasShown);
    // The old state doubles as the new camera state: folding the description away turns the
    // updates on, and showing it turns them off.
    if (districtsViewport) districtsViewport->SetViewportCameraUpdateState(wasShown);
    Log::Info(std::string("Campaign description ") + (wasShown ? "hidden" : "shown"));
}

// Unlike the toggle, this gives the same result whatever the state before, so it can be called on
// each way out of the panel, even with the description already folded.
void DistrictsViewSelectPanel::DisableCampaignDescription() {
    FadeInfoButton(1.0f);
    if (campaignDescriptionParent) campaignDescriptionParent->SetActive(false);
    if (districtsViewport) districtsViewport->SetViewportCameraUpdateState(true);
}

void DistrictsViewSelectPanel::DistrictsStartingState() {
    // The start districts of a free game: the road minimum, or, when no
    // district of this city reaches it, the districts with the most roads
    // (else no free game could begin there).
    const int32_t minRoads = DevSection<GameConfig>().careerPointsConfig.startingDistrictsMinRoads;
    int32_t most = 0;
    for (DistrictDataTag* t : availableDistricts)
        if (t->DistrictsData) most = std::max(most, t->DistrictsData->roads);
    // The lower of the two values applies: a minimum of 3 with a best district of 2 roads gives 2,
    // and with a best of 5 it stays 3. An empty list keeps the configured minimum instead of
    // dropping to 0.
    const int32_t threshold = availableDistricts.empty() ? minRoads : std::min(minRoads, most);
    // startRoadsThreshold_ still holds the previous value here, which keeps repeated resets from
    // logging the same lowered threshold again. It must also be updated before the loop below,
    // because DistrictStartState compares against it.
    if (threshold < minRoads && threshold != startRoadsThreshold_ && !isCampaing)
        Log::Info("No district reaches " + std::to_string(minRoads) + " roads; those with " + std::to_string(most) +
                  " start");
    startRoadsThreshold_ = threshold;
    chosen_.clear();
    for (DistrictDataTag* t : availableDistricts) t->SetState(DistrictStartState(t, false));
    if (carrerPointsText) carrerPointsText->SetText("");
}

DistrictTagState DistrictsViewSelectPanel::DistrictStartState(DistrictDataTag* tag, bool) {
    if (isCampaing) return DistrictTagState::Disabled;
    // A tag without data counts as having no roads, so it is Enabled only when the threshold is 0
    // or less.
    const int32_t roads = tag->DistrictsData ? tag->DistrictsData->roads : 0;
    return roads < startRoadsThreshold_ ? DistrictTagState::Disabled : DistrictTagState::Enabled;
}

// Writes the text directly instead of through SetStartInfo, so topInfoIsShown stays as it is.
// startInfo_ again takes the key, not the translation.
void DistrictsViewSelectPanel::OnRefusedClick() {
    ++topInfoPopUps;
    startInfo_ = "text.descriptions.ToLowCareerPoints";
    if (textTopInfo) textTopInfo->SetText(LEManager::Get("text.descriptions.ToLowCareerPoints"));
}

void DistrictsViewSelectPanel::SetCampaignCityInfo() {
    if (!districtData) return;
    const std::string name = districtData->name;
    std::string title = LEManager::Get("text.descriptions.Text_" + name + "Btn_Cities_CampaignMenuPanel_Canvas");
    // A missing title falls back to the city's raw name, so the top bar is not left blank.
    if (title.empty()) {
        Log::Error("topBarCampaignText.text is null or emty fix this");
        title = name;
    }
    if (topBarCampaignText) topBarCampaignText->SetText(DistrictDataTag::EscapeRichText(title));
    std::string lower = name;
    // The description key uses the lowercase name, so a city named "Abc" looks up
    // "text.descriptions.city_abc". The unsigned char parameter keeps tolower defined for bytes
    // above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string description = LEManager::Get("text.descriptions.city_" + lower);
    if (description.empty()) return;
    // Only the part before "[[" is shown: "Old port. [[more" gives "Old port." once trimmed. With
    // no description or no marker, the widget keeps the text it had.
    const std::size_t cut = description.find("[[");
    if (cut == std::string::npos) {
        Log::Error("DistrictsViewSelectPanel probly ArgumentOutOfRangeException: Cannot be negative. info=" + description);
        return;
    }
    std::string shown = description.substr(0, cut);
    Trim(shown);
    if (campaignDescription) campaignDescription->SetText(shown);
}

void DistrictsViewSelectPanel::EnableContinueFunctionality() {
    startAsksAutosave_ = false;
    // START folds the description away, whichever way it starts; bound afresh
    // here so that the added action never piles up over visits.
    if (startBtn) {
        ButtonAssignment::Assign(*startBtn, [this] { OnStartActionStartBtn(); });
        ButtonAssignment::AddAction(*startBtn, [this] { DisableCampaignDescription(); });
    }
    if (!isCampaing) return;
    // The hook, when set, answers in place of the save lookup. It gets cityFileName as it stands,
    // while the lookup needs the name converted by CampaignCityName.
    const bool autosave = hasCampaignAutosave ? hasCampaignAutosave(cityFileName)
                                              : GameSaves::HasCampaignAutosave(
                                                    StartNewCampaign::CampaignCityName(cityFileName));
    if (autosave) {
        if (continueBtn) continueBtn->SetActive(true);
        startLabelKey_ = "text.descriptions.START NEW";
        if (startBtnText) startBtnText->SetText(LEManager::Get(startLabelKey_));
        startAsksAutosave_ = true;
        if (startBtn) {
            // Takes the place of the direct start bound above, so a campaign with an autosave goes
            // through the question first.
            ButtonAssignment::Assign(*startBtn, [this] { CreatePopUpWindow(); });
            ButtonAssignment::AddAction(*startBtn, [this] { DisableCampaignDescription(); });
        }
    }
}

// Puts back the plain START: no continue button, the normal label, and a press that starts without
// asking.
void DistrictsViewSelectPanel::DisableContinueFunctionality() {
    startAsksAutosave_ = false;
    if (continueBtn) continueBtn->SetActive(false);
    startLabelKey_ = "text.descriptions.START";
    if (startBtnText) startBtnText->SetText(LEManager::Get(startLabelKey_));
    if (startBtn) ButtonAssignment::Assign(*startBtn, [this] { OnStartActionStartBtn(); });
}

void DistrictsViewSelectPanel::CreatePopUpWindow() {
    Log::Info("Asking before the campaign's autosave is replaced by a new campaign");
    DisableCampaignDescription();
    // Yes starts through OnStartActionStartBtn2 and then hides the dialog; No just hides it,
    // leaving the autosave alone. The Yes action captures this panel, which must still exist when
    // the answer comes.
    GameStateServices::Dialog().CreatePopUpWindow(
        LEManager::Get("text.descriptions.Your current autosave will be deleted"),
        [this] {
            OnStartActionStartBtn2();
            GameStateServices::Dialog().Hide();
        },
        [] { GameStateServices::Dialog().Hide(); }, "Yes", "No");
}

void DistrictsViewSelectPanel::BackToPreviousPanel() {
    // Folding the description on the way out also turns the viewport camera updates back on, which
    // an open description had stopped.
    DisableCampaignDescription();
    if (playMenu) playMenu->BackFromDistricts();
}
