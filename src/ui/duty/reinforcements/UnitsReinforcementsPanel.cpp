/*
 * Switches the side panel between its two tabs and keeps the reinforcements tab locked until it is
 * unlocked. Start wires the buttons, the titles and the subscriptions, so the widgets must be set
 * before it runs. Each way of changing tab goes through Look, which sets the visibility, the
 * colours and the reinforcementsShown_ flag together; the public methods raise their event only
 * afterwards, so listeners find the new tab already in place.
 */
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"

#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"

void UnitsReinforcementsPanel::Start() {
    if (unitsButton) ButtonAssignment::Assign(*unitsButton, [this] { ShowUnits(); }, ClickType::NORMAL);
    if (reinforcementsButton) {
        ButtonAssignment::Assign(*reinforcementsButton, [this] { ShowReinforcements(); }, ClickType::NORMAL);
        reinforcementsButton->SetActive(true);
        TooltipTrigger::ShowOnHover(*reinforcementsButton, tooltipTrigger);
    }
    // After the buttons' actions: assigning one clears its listeners.
    unitsTitle.startsOn = true;
    unitsTitle.Attach(unitsButton);
    reinforcementsTitle.Attach(reinforcementsButton);
    unlocked_ = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& p) { OnUnlockedFeatures(p); });
    // Applies the present unlock state at once instead of waiting for the next change.
    OnUnlockedFeatures(LevelDataHelper::GetProgressData());
    // The duty screen is kept from one duty to the next: one that ended on
    // the reinforcements would start the next there, under the units title
    // that lights at the start.
    if (GameManager* duty = GameManager::instance())
        dutyStarted_ = duty->DutyStarted.Subscribe([this] {
            if (reinforcementsShown_) ShowUnits();
        });
}

// Unlocking only frees the button and leaves the shown tab alone. Locking also returns to the
// units tab, which raises OnUnitPanelOpen.
void UnitsReinforcementsPanel::OnUnlockedFeatures(const ProgressData& progress) {
    if (progress.reinforcementsUnlocked) {
        if (reinforcementsButton) reinforcementsButton->interactable = true;
        tooltipTrigger.enabled = false;
        return;
    }
    auto text = std::make_shared<TooltipText>();
    text->text = "Not Available";
    text->HexTextColor = "#FFFFFF";
    text->textSize = 14;
    text->alignment = engine::TextAnchor::MiddleCenter;
    tooltipTrigger.tooltip = text;
    tooltipTrigger.enabled = true;
    if (reinforcementsButton) reinforcementsButton->interactable = false;
    // Without this, a lock arriving while the reinforcements are open would leave them on show
    // behind a button that no longer responds.
    ShowUnits();
}

// Raises no event itself. Each widget is optional, so a panel built with only some of them still
// switches.
void UnitsReinforcementsPanel::Look(bool reinforcements) {
    reinforcementsShown_ = reinforcements;
    for (const auto& w : elementsToActivateWhenUnitButtonClicked)
        if (w) w->SetActive(!reinforcements);
    for (const auto& w : elementsToActivateWhenReinforcementsButtonClicked)
        if (w) w->SetActive(reinforcements);
    if (unitsList) unitsList->SetActive(!reinforcements);
    if (unitsFilters) unitsFilters->SetActive(!reinforcements);
    if (reinforcementsList) reinforcementsList->SetActive(reinforcements);
    if (unitsButton) unitsButton->color = reinforcements ? otherTab : selectedTab;
    if (reinforcementsButton) reinforcementsButton->color = reinforcements ? selectedTab : otherTab;
    // The clicked tab's title lit itself; the other one goes dim.
    (reinforcements ? unitsTitle : reinforcementsTitle).GradientOff();
}

void UnitsReinforcementsPanel::ShowUnits() {
    Look(false);
    OnUnitPanelOpen.Invoke();
}

void UnitsReinforcementsPanel::ShowReinforcements() {
    Look(true);
    engine::Log::Info("Reinforcements tab shown");
    OnReinforcementsPanelOpen.Invoke();
}
