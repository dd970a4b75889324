/*
 * Runs the district view in which a player adds areas to a city already owned. Activate records
 * the owned ids, lets the base view set itself up and then shows the widgets for a campaign or a
 * free game. AfterSpawnDistrict takes a snapshot of the districts chosen at that point, and
 * IsInitial tests against it. That snapshot keeps those districts from being given up and leaves
 * them out of the price. SetStartButton weighs the price against the career points to decide
 * whether the player may go on.
 */
#include "ui/menu/districts/DistrictsViewAddPanel.h"

#include <algorithm>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/CareerPoints.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/menu/scenarios/CareerStageWindow.h"

namespace {
void Show(const std::shared_ptr<engine::Widget>& widget, bool on) {
    if (widget) widget->SetActive(on);
}
}  // namespace

void DistrictsViewAddPanel::AssignCancelBtn(std::function<void()> action) {
    if (cancelBtn) ButtonAssignment::Assign(*cancelBtn, std::move(action));
}

int32_t DistrictsViewAddPanel::GamePoints() const {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without a game the last stored value is used, so Activate's own assignment from this method
    // then leaves it unchanged.
    return game ? game->CareerPoints() : initialCareerPoints;
}

void DistrictsViewAddPanel::Activate(bool campaign, std::shared_ptr<DistrictsData> city, int stage,
                                     std::vector<int64_t> currentDistricts) {
    engine::Log::Info("DistrictsViewAddPanel Activate");
    initialDistricts.clear();
    // The ids are copied before the base call below moves the list away; AfterSpawnDistrict needs
    // them to tell owned districts from added ones.
    ownedIds_ = currentDistricts;
    DistrictsViewPanel::Activate(campaign, std::move(city), stage, std::move(currentDistricts));
    if (addPanelTitle) addPanelTitle->SetText(LEManager::Get("text.descriptions.Add new area"));
    if (addPanelTitle2) addPanelTitle2->SetText(LEManager::Get("text.descriptions.NewDistrictAdded"));
    Show(barTopCamapane, !campaign);
    Show(header1, !campaign);
    Show(careerPointsBackground, !campaign);
    Show(header2, campaign);
    Show(campaignProgressBar, campaign);
    if (campaign && campaignProgress) campaignProgress->SetProgress();
    Show(cancelBtn, !campaign);
    costInCareerPoints = 0;
    initialCareerPoints = GamePoints();
    UpdateCareerTexts(initialCareerPoints);
    Show(carrerPointsAvailableText, !campaign);
    Show(carrerPointsUsedText, !campaign);
}

void DistrictsViewAddPanel::AfterSpawnDistrict() {
    // This needs chosen_ to be filled already, as districts chosen later count as new and are
    // charged.
    initialDistricts = chosen_;
    // What the view added on its own (a campaign's new stage), for the log.
    std::vector<std::string> names;
    for (DistrictDataTag* t : chosen_)
        if (t && t->DistrictsData &&
            std::find(ownedIds_.begin(), ownedIds_.end(), t->DistrictsData->id) == ownedIds_.end())
            names.push_back(t->DistrictsData->Name());
    // Sorting makes the logged names independent of the order in chosen_.
    std::sort(names.begin(), names.end());
    std::string added;
    for (const std::string& n : names) added += (added.empty() ? "" : ", ") + n;
    engine::Log::Info("Add-districts view ready: chosen=" + std::to_string(chosen_.size()) + " added=" + added);
}

bool DistrictsViewAddPanel::IsInitial(DistrictDataTag* tag) const {
    return std::find(initialDistricts.begin(), initialDistricts.end(), tag) != initialDistricts.end();
}

void DistrictsViewAddPanel::SetStartEnabled(bool on) {
    startEnabled_ = on;
    if (startBtn) startBtn->interactable = on;
}

void DistrictsViewAddPanel::SetStartButton() {
    const int32_t P = GamePoints();
    std::vector<DistrictBounds*> added;
    // Only districts outside the snapshot are priced, so with nothing new chosen the list is
    // empty.
    for (DistrictDataTag* t : chosen_)
        if (!IsInitial(t) && t->DistrictsData) added.push_back(t->DistrictsData.get());
    const int32_t C = CareerPoints::CalculateCost(added);
    costInCareerPoints = C;
    UpdateCareerTexts(P);
    Show(carrerPointsAvailableText, !isCampaing);
    Show(carrerPointsUsedText, !isCampaing);
    bool affordable = P >= C;
    bool spentEnough = true;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game && game->forceAreaExpand) {
        // A forced expansion also requires the points left to fall below the limit. With 10 points
        // and a limit of 5, a cost of 4 leaves 6 and is refused, while a cost of 6 leaves 4 and
        // passes. A cost of 11 leaves -1, which meets the limit but is not affordable.
        spentEnough = P - C < DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit;
        affordable = affordable && spentEnough;
    }
    const std::size_t cityDistricts = districtData ? districtData->areas.size() : availableDistricts.size();
    // Having every district chosen opens the start button whatever the points say, since nothing
    // more could be bought. Without city data the spawned tags are counted instead.
    const bool allChosen = chosen_.size() == cityDistricts;
    if (affordable || allChosen || isCampaing) {
        SetStartBtnTooltip("", false);
        SetStartEnabled(true);
        startInfoKey_.clear();
        SetStartInfo("");
        return;
    }
    SetStartEnabled(false);
    // Too little spent takes precedence; otherwise the refusal means the cost exceeds the points.
    startInfoKey_ = spentEnough ? "text.descriptions.ToLowCareerPoints" : "text.descriptions.SpendMoreCareerPoints";
    const std::string message = LEManager::Get(startInfoKey_);
    SetStartInfo(message);
    SetStartBtnTooltip(message, true);
}

void DistrictsViewAddPanel::UnmarkDistrict(DistrictDataTag* tag) {
    // What the game holds (and a campaign's new stage) is not given up.
    if (IsInitial(tag)) return;
    // The tag is given back first, so that the info, the area list and the warning are refreshed
    // from the new choice.
    GiveBack(tag);
    SetChosenDistrictsInfo();
    UpdateAreaList();
    DetermineTooMuchDistrictsWarningState();
}

void DistrictsViewAddPanel::DistrictsStartingState() {
    chosen_.clear();
    // All tags start as not choosable with an empty choice, which differs from the look given by
    // DistrictStartState below.
    for (DistrictDataTag* t : availableDistricts) t->SetState(DistrictTagState::Disabled);
}

DistrictTagState DistrictsViewAddPanel::DistrictStartState(DistrictDataTag*, bool isCurrent) {
    // Current districts look chosen from the start and the others disabled; none begins as
    // choosable.
    return isCurrent ? DistrictTagState::Chosen : DistrictTagState::Disabled;
}
