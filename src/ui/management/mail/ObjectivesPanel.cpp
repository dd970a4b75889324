/*
 * Fills, filters and draws the list of objectives. They arrive either read from the loaded game by
 * UpdateObjectives or pushed by GameObjectivesChanged through UpdateThisList, and both ways end in
 * Show, which stores them in listed_ and refreshes the list and its filter. The tabs only change
 * the filter value, and IsFiltered then decides for each objective, so listed_ keeps its entries
 * whichever tab is shown. A card is bound by UpdateElementData, which goes back to the look of
 * ResetLook and then applies what the completion state changes. Build sets up the tabs and the
 * content root before it fills the list for the first time.
 */
#include "ui/management/mail/ObjectivesPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "story/objectives/ObjectiveDecision.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/mail/FilterTabs.h"
#include "ui/management/shops/RowWidgets.h"

namespace {
using RowWidgets::Place;
using RowWidgets::PlaceInert;
using RowWidgets::RowText;

constexpr engine::Color kInProgressColor{0.12f, 0.15f, 0.22f, 1};
constexpr engine::Color kSuccessColor{0.10f, 0.26f, 0.16f, 1};
constexpr engine::Color kFailureColor{0.30f, 0.11f, 0.11f, 1};
constexpr engine::Color kBarColor{0.30f, 0.55f, 0.95f, 1};
// Also tints the tick and the success ribbon, so a change here recolours all three.
constexpr engine::Color kSuccessBarColor{0.35f, 0.85f, 0.45f, 1};

std::string Text(const std::string& key) { return GameStateServices::Text(key); }
}  // namespace

// --- the card --------------------------------------------------------------------------------------

ObjectiveLabel::ObjectiveLabel() : ListElement("ObjectiveLabel") {
    // The size delta and the preferred height carry the same 96, and the ribbons are placed from
    // it too (92 down plus 4 high), so a new card height has to be changed in each place.
    SetSizeDelta({264, 96});
    SetPreferredHeight(96);
    background = PlaceInert<engine::Image>(*this, "Background", {264, 96}, {0, 0});
    checkmarkUnticked = PlaceInert<engine::Image>(*this, "CheckmarkUnticked", {16, 16}, {6, -6});
    checkmarkUnticked->color = {1, 1, 1, 0.25f};
    checkmarkTicked = PlaceInert<engine::Image>(*this, "CheckmarkTicked", {16, 16}, {6, -6});
    checkmarkTicked->color = kSuccessBarColor;
    titleText = RowText(*this, "TitleText", 14, {160, 18}, {28, -4});
    statusText = RowText(*this, "StatusText", 11, {72, 16}, {186, -6});
    statusText->alignment = engine::TextAnchor::UpperRight;
    objectiveText = RowText(*this, "ObjectiveText", 11, {250, 34}, {8, -26});
    dutiesLeftText = RowText(*this, "DutiesLeftText", 11, {120, 16}, {8, -62});
    progressBar = Place<engine::Slider>(*this, "ProgressBar", {130, 14}, {126, -64}, false);
    // The slider works in percent, not in the 0 to 1 of a progress; BarValue does the conversion.
    progressBar->minValue = 0;
    progressBar->maxValue = 100;
    progressBar->interactable = false;
    progressBar->color = {0.18f, 0.20f, 0.24f, 1};
    progressBarImage = progressBar->AddChild<engine::Image>("Fill");
    progressBarImage->raycastTarget = false;
    progressBarImage->SetSizeDelta({0, 0});
    progressBar->fillRect = progressBarImage;
    progressText = progressBar->AddChild<engine::Text>("ProgressText");
    progressText->Stretch();
    progressText->SetFontSize(10);
    progressText->color = RowWidgets::kTextColor;
    progressText->raycastTarget = false;
    progressText->alignment = engine::TextAnchor::MiddleCenter;
    // Ribbons along the card's foot.
    ribbonSuccess = PlaceInert<engine::Image>(*this, "RibbonSuccess", {264, 4}, {0, -92});
    ribbonSuccess->color = kSuccessBarColor;
    ribbonFailure = PlaceInert<engine::Image>(*this, "RibbonFailure", {264, 4}, {0, -92});
    ribbonFailure->color = {0.95f, 0.35f, 0.30f, 1};
    // Comes last because it writes to widgets made above.
    ResetLook();
}

// Success and Failure set only what differs from this look, so whatever they change has to be
// restored here, or a reused card would keep the ribbon or colour of its former objective.
void ObjectiveLabel::ResetLook() {
    background->color = kInProgressColor;
    checkmarkTicked->SetActive(false);
    checkmarkUnticked->SetActive(true);
    ribbonSuccess->SetActive(false);
    ribbonFailure->SetActive(false);
    dutiesLeftText->SetActive(true);
    progressBar->SetActive(true);
    progressBarImage->color = kBarColor;
    statusText->SetText("");
    dutiesLeftText->SetText("");
}

// Started on duty 3 with 5 duties to complete, an objective has 3 + 5 - 6 = 2 left on duty 6. The
// result is not clamped and turns negative once the current duty is past that sum.
int32_t ObjectiveLabel::DutiesLeft(const GenericObjective& objective) {
    return objective.startedOnDutyNumber + objective.DutiesToComplete() - LevelDataHelper::DutyNumber();
}

// Maps 0.04 to 10 (the minimum), 0.456 to 45.6 and 1.3 to 100.
float ObjectiveLabel::BarValue(float progress) {
    const float p = progress * 100;
    // Not a number (a goal met by staying at zero) draws as the least.
    if (!(p >= MIN_WIDTH)) return MIN_WIDTH;
    return std::min(p, 100.0f);
}

// Rounds down so that 100% appears only when the goal is reached: 0.999 gives 99%. Negative
// progress and not-a-number fail both comparisons and give 0%, which also keeps them out of the
// integer cast.
std::string ObjectiveLabel::PercentText(float progress) {
    const float p = progress * 100;
    const int shown = p >= 100 ? 100 : p > 0 ? static_cast<int>(std::floor(p)) : 0;
    return fmt::format("{0}%", shown);
}

// A null objective leaves the card as it was, since the return comes before the reset.
void ObjectiveLabel::UpdateElementData(const std::shared_ptr<GenericObjective>& objective) {
    if (!objective) return;
    ResetLook();
    titleText->SetText(Text("text.names." + objective->id));
    objectiveText->SetText(Text("text.descriptions." + objective->id));
    switch (objective->GetCompletionState()) {
        case ObjectiveCompletionState::UNKNOWN: break;
        // About to be decided as done at the duty's end: still running until then.
        case ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS:
        case ObjectiveCompletionState::IN_PROGRESS: {
            statusText->SetText(Text("text.descriptions.InProgress"));
            dutiesLeftText->SetText(LEManager::GetFormat("text.descriptions.DutiesLeft", DutiesLeft(*objective)));
            // The text above is written in any case; without a deadline the count means nothing,
            // so it is hidden.
            dutiesLeftText->SetActive(objective->DutiesToComplete() != GenericObjective::kNoDeadline);
            SetProgress(objective);
            break;
        }
        case ObjectiveCompletionState::COMPLETED:
            statusText->SetText(Text("text.descriptions.Success"));
            Success();
            break;
        case ObjectiveCompletionState::FAILED:
            statusText->SetText(Text("text.descriptions.MissionFailed"));
            progressBar->SetActive(false);
            Failure();
            break;
    }
}

void ObjectiveLabel::SetProgress(const std::shared_ptr<GenericObjective>& objective) {
    const float progress = ObjectiveDecision::CalculateProgress(objective, true);
    progressBar->SetActive(objective->hasProgressBar);
    // Bar and text can differ for small values: a progress of 0.04 draws the bar at 10 but reads
    // 4%.
    progressBar->SetValueWithoutNotify(BarValue(progress));
    progressText->SetText(PercentText(progress));
}

void ObjectiveLabel::Success() {
    checkmarkTicked->SetActive(true);
    checkmarkUnticked->SetActive(false);
    background->color = kSuccessColor;
    dutiesLeftText->SetActive(false);
    ribbonSuccess->SetActive(true);
    progressBar->SetValueWithoutNotify(100);
    progressText->SetText(PercentText(1));
    progressBarImage->color = kSuccessBarColor;
}

// The unticked checkmark stays from ResetLook, and the caller hides the progress bar.
void ObjectiveLabel::Failure() {
    background->color = kFailureColor;
    dutiesLeftText->SetActive(false);
    ribbonFailure->SetActive(true);
}

// --- the panel -------------------------------------------------------------------------------------

bool ObjectivesPanel::IsFiltered(const std::shared_ptr<GenericObjective>& objective) const {
    if (!objective) return true;
    switch (filter) {
        case COMPLETED: return objective->GetCompletionState() != ObjectiveCompletionState::COMPLETED;
        case IN_PROGRESS: return objective->GetCompletionState() != ObjectiveCompletionState::IN_PROGRESS;
        default: return false;
    }
}

void ObjectivesPanel::Awake() {
    SceneSingleton<ObjectivesPanel>::Awake();
    subscriptions_.push_back(LevelDataHelper::GameObjectivesChanged.Subscribe(
        [this](const std::vector<std::shared_ptr<GenericObjective>>& objectives) { UpdateThisList(objectives); }));
    subscriptions_.push_back(ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        if (type == InfoType::OBJECTIVES) OnShown();
    }));
}

// The handlers capture this, so their subscriptions are dropped before the panel goes.
void ObjectivesPanel::OnDestroy() {
    subscriptions_.clear();
    SceneSingleton<ObjectivesPanel>::OnDestroy();
}

// Takes its own copy of the vector, so erasing leaves the caller's list untouched, while the
// objectives themselves stay shared. Since nulls are removed here, the other methods can
// dereference the entries of listed_ unchecked.
void ObjectivesPanel::Show(std::vector<std::shared_ptr<GenericObjective>> objectives) {
    objectives.erase(std::remove_if(objectives.begin(), objectives.end(),
                                    [](const auto& o) { return !o || o->isHidden; }),
                     objectives.end());
    listed_ = std::move(objectives);
    UpdateList(listed_);
    UpdateFilters();
}

void ObjectivesPanel::UpdateObjectives() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // With no game loaded the former list stays.
    if (!game) return;
    Show({game->allObjectives.rbegin(), game->allObjectives.rend()});
}

void ObjectivesPanel::UpdateThisList(const std::vector<std::shared_ptr<GenericObjective>>& objectives) {
    Show(objectives);
}

void ObjectivesPanel::SetObjectivesAsSeen() {
    for (const auto& objective : listed_) objective->seen = true;
}

// The in-progress tab is asked first and wins if both are toggled; with neither toggled, or the
// togglers not yet made, the filter is ALL.
void ObjectivesPanel::UpdateToggleState() {
    filter = uncompletedToggle && uncompletedToggle->IsToggled() ? IN_PROGRESS
             : completedToggle && completedToggle->IsToggled()     ? COMPLETED
                                                                   : ALL;
    UpdateFilters();
}

// The order matters: the list is refreshed first so that new objectives are marked too, and
// listeners receive them with seen already set.
void ObjectivesPanel::OnShown() {
    UpdateObjectives();
    SetObjectivesAsSeen();
    OnObjectivePanelShown.Invoke(listed_);
    if (uncompletedToggle) uncompletedToggle->ToggleTarget();
}

ObjectivesPanel* ObjectivesPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    // Registered before the list is filled below, as the panel refers to its card by template
    // name.
    RowWidgets::RegisterTemplate<ObjectiveLabel>();
    auto* panel = host.AddComponent<ObjectivesPanel>();
    // Three tabs under the frame's title; each shows its underline.
    FilterTabs::Place(frame, panel->tabs,
                      {{"AllTab", "text.descriptions.All", &panel->allToggle},
                       {"InProgressTab", "text.descriptions.InProgress", &panel->uncompletedToggle},
                       {"CompletedTab", "text.descriptions.Completed", &panel->completedToggle}},
                      86, 90);
    panel->tabs.OnToggleChange = [panel] { panel->UpdateToggleState(); };
    // Compares the addresses of the members, not the togglers, so that only the All tab starts
    // enabled.
    for (const auto* toggler : {&panel->allToggle, &panel->uncompletedToggle, &panel->completedToggle}) {
        (*toggler)->DisableOnStart = toggler != &panel->allToggle;
        (*toggler)->Start();
    }
    std::shared_ptr<engine::Widget> content;
    auto scroll = FilterTabs::ListBelow(frame, "ObjectivesList", content);
    panel->ContentRoot = content;
    panel->listObject = scroll;
    // Comes after the content root and scroll are set, since this fills the list. It does not mark
    // anything as seen; only OnShown does.
    panel->UpdateObjectives();
    return panel;
}
