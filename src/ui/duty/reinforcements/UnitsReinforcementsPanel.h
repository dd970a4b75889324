#pragma once
// The two tabs of the units side panel: the player's units and the
// reinforcements on offer. The reinforcements tab stays locked, with a
// "Not Available" tooltip, until the career unlocks reinforcements.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/looks/TextGradientSwitcher.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

class ProgressData;

class UnitsReinforcementsPanel {
public:
    // Raised by the tabs; the reinforcement rows refresh their buyability on
    // the first, the tutorials start the reinforcements tour on it.
    static inline engine::Event<> OnReinforcementsPanelOpen;
    static inline engine::Event<> OnUnitPanelOpen;

    std::shared_ptr<engine::Button> unitsButton, reinforcementsButton;
    std::vector<std::shared_ptr<engine::Widget>> elementsToActivateWhenUnitButtonClicked,
        elementsToActivateWhenReinforcementsButtonClicked;
    std::shared_ptr<engine::Widget> unitsList, reinforcementsList, unitsFilters;
    TooltipTrigger tooltipTrigger;
    engine::Color selectedTab{0.29f, 0.40f, 0.56f, 1}, otherTab{0.16f, 0.20f, 0.28f, 1};
    // The tabs' titles light up on the tab shown; the units title at every
    // duty start too.
    TextGradientSwitcher unitsTitle, reinforcementsTitle;

    // The buttons' actions and the unlock state of the current game; each duty
    // starts on the units tab, as the panel is made.
    void Start();
    void OnUnlockedFeatures(const ProgressData& progress);
    void ShowUnits();
    void ShowReinforcements();
    bool ReinforcementsShown() const { return reinforcementsShown_; }

private:
    void Look(bool reinforcements);
    bool reinforcementsShown_ = false;
    engine::Subscription unlocked_, dutyStarted_;
};
