/*
 * Fills the frames of the management screen with the squads list, the shops, the gear editor and
 * the district choosers. Each builder takes the host object, which carries the components, and the
 * frame that the panel is laid out in. The squads panel comes first, because its filter row is
 * stored in it and moves the top of its list; the district chooser later moves that top again.
 * BuildSquadsAndShops therefore has to run before BuildDistrictSelectors. Panels that other code
 * must reach are left in ManagementSeams or in the controller.
 */
#include "ui/management/shell/ShellShopParts.h"

#include <memory>
#include <string>
#include <utility>

#include "app/state/GameStateServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/members/GearEditor.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/shell/ManagementScreen.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace {

// The squads tab's service filter buttons, along the top of its list. A tall
// screen's panel takes the whole width: the row keeps to its left part there,
// the width of five buttons that read, beside the district chooser below it.
constexpr float kTallFilterRowWidth = 560;

// Needs a panel whose list is already built, since it moves that list down and hands the panel its
// filter buttons.
void BuildSquadFilterButtons(engine::GameObject& host, SquadsPanel& panel, engine::Widget& frame) {
    using O = ManagementObject::ObjectType;
    auto bar = frame.AddChild<engine::Widget>("SquadFilterButtons");
    bar->raycastTarget = false;
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    // The anchors span the frame's width, so -8 leaves 4 units free at each side. The bar reaches
    // from 36 to 58 below the top edge, which is why the list is then set to start at 62.
    bar->SetSizeDelta({-8, 22});
    bar->SetAnchoredPosition({0, -36});
    auto& row = bar->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(2);
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandHeight(true);
    row.SetChildForceExpandWidth(true);
    // NONE stands for no filter and carries the caption for all services.
    const std::pair<O, const char*> modes[] = {{O::NONE, "text.descriptions.All"},
                                               {O::POLICE, "text.descriptions.POLICE"},
                                               {O::MEDICAL, "text.descriptions.MEDICAL"},
                                               {O::FIRE, "text.descriptions.FIRE"},
                                               {O::ARMY, "text.descriptions.ARMY"}};
    for (const auto& [mode, key] : modes) {
        auto button = bar->AddChild<engine::Button>(std::string("Filter") + ObjectTypeName(mode));
        button->color = {0.16f, 0.22f, 0.32f, 1};
        auto label = button->AddChild<engine::Text>("Text");
        GameStateServices::Localize(label, key);
        label->SetFontSize(11);
        label->color = {0.92f, 0.94f, 0.97f, 1};
        label->raycastTarget = false;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->Stretch();
        auto dot = button->AddChild<engine::Panel>("SelectionDot");
        dot->color = {0.98f, 0.80f, 0.25f, 1};
        dot->raycastTarget = false;
        dot->SetAnchors({0.5f, 0}, {0.5f, 0});
        dot->SetSizeDelta({6, 3});
        // The dot starts on the unfiltered button, in step with a list that shows all services at
        // first.
        dot->SetActive(mode == O::NONE);
        auto filter = std::make_unique<SquadFilterButton>(mode);
        filter->SelectionDot = dot;
        // The dot is handed over before Start, and the panel then takes ownership of the filter
        // object; the button widget itself belongs to the bar.
        filter->Start(button);
        panel.filterButtons.push_back(std::move(filter));
    }
    // The list starts below the buttons.
    if (panel.scrollRect) panel.scrollRect->Stretch(4, 130, 4, 62);
    // One OrientationLayouts on the host serves several widgets, so one that is already there is
    // reused.
    OrientationLayouts* layouts = host.GetComponent<OrientationLayouts>();
    if (!layouts) layouts = host.AddComponent<OrientationLayouts>();
    auto& margins = layouts->Add<MarginSetterBaseOnOrientation>(bar);
    margins.landscapeLeft = margins.landscapeRight = 4;
    // In portrait the right margin is whatever the panel's width leaves after the left margin and
    // the row, so the row comes out 560 wide. Less four gaps of 2, that gives its five buttons
    // (560 - 8) / 5 = 110.4 units on average.
    margins.portraitLeft = 4;
    // A tall canvas is always the reference width wide; the panel keeps its
    // side insets in it.
    margins.portraitRight = CanvasScalerBaseOnOrientation::kReferenceResolution.x - 2 * ManagementScreen::kSideInset -
                            margins.portraitLeft - kTallFilterRowWidth;
    margins.Start();
}

}  // namespace

// The frames for squads, vehicles and predefined squads must exist, as they are used unchecked;
// the member and gear frames may be absent. The member info views need both of those and are built
// ahead of the two panels.
void ShellShopParts::BuildSquadsAndShops(engine::GameObject& host, ManagementUI& ui) {
    SquadsPanel* squads = SquadsPanel::Build(host, *ui.squadsPanel);
    BuildSquadFilterButtons(host, *squads, *ui.squadsPanel);
    ManagementSeams::squadsPanel = squads;
    VehiclePanel::Build(host, *ui.vehicleShopPanel);
    PredefinedSquadsPanel::Build(host, *ui.predefinedSquadsPanel);
    if (ui.teamMemberShopPanel && ui.gearShopPanel)
        MemberInfoViews::Build(host, *ui.teamMemberShopPanel, *ui.gearShopPanel);
    if (ui.teamMemberShopPanel) TeamMemberPanel::Build(host, *ui.teamMemberShopPanel);
    if (ui.gearShopPanel) GearPanel::Build(host, *ui.gearShopPanel);
}

void ShellShopParts::BuildGearEditor(engine::GameObject& host, ManagementUI& ui) {
    if (ui.customGearShopPanel) GearEditor::Build(host, *ui.customGearShopPanel);
}

// Does nothing without a controller, which is where both choosers are kept.
void ShellShopParts::BuildDistrictSelectors(ManagementUI& ui) {
    ManagementController* c = ManagementController::instance();
    if (!c) return;
    if (ui.squadsPanel) {
        // The chooser begins at 62, just under the filter row, and is 24 high, so it ends at 86.
        // The list's top moves from 62 to 90 to clear it.
        c->districtSelector = DistrictSelector::Build(*ui.squadsPanel, false, {4, -62}, {200, 24});
        // The squad rows start below it.
        if (SquadsPanel* squads = SquadsPanel::instance(); squads && squads->scrollRect)
            squads->scrollRect->Stretch(4, 130, 4, 90);
    }
    if (ui.incidentStatsPanel)
        c->districtSelectorStatistic = DistrictSelector::Build(*ui.incidentStatsPanel, true, {8, -36}, {200, 24});
}
