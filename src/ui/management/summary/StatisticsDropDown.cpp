#include "ui/management/summary/StatisticsDropDown.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shell/PanelActivationButton.h"

StatisticsDropDown::StatisticsDropDown(std::shared_ptr<engine::Widget> c, std::shared_ptr<engine::Button> b,
                                       PanelActivationButton* activation)
    : ManagementMenuDropdown(std::move(c), std::move(b)), activationButton(activation) {
    // The incident statistics are no info-panel button's own: after the
    // buttons have followed the opening, the statistics button lights again.
    infoToggled_ = ManagementController::InfoToggled.Subscribe([this](InfoType shown) {
        if (shown == InfoType::INCIDENTS_STATS && activationButton) activationButton->Mark();
    });
}

void StatisticsDropDown::CreateOptions() {
    CreateDropdownOption("GENERAL STATISTICS", [this] { ShowGeneralStats(); })->name = "GeneralStatistics";
    CreateDropdownOption("INCIDENTS STATS", [this] { ShowIncidentsStats(); })->name = "IncidentsStats";
}

void StatisticsDropDown::ChangeState() {
    // Under the statistics button, which may have moved with the screen's
    // layout since the last opening.
    const engine::Widget* under = activationButton && activationButton->button ? activationButton->button.get() : button.get();
    if (content && under && !content->activeSelf()) {
        const engine::Rect r = under->canvasRect();
        content->SetAnchoredPosition({r.center().x, r.yMin() - 4});
    }
    ManagementMenuDropdown::ChangeState();
    const bool open = content && content->activeSelf();
    ManagementUI* ui = ManagementUI::instance();
    auto shown = [](const std::shared_ptr<engine::Widget>& panel) { return panel && panel->activeInHierarchy(); };
    if (activationButton) {
        if (open) activationButton->Mark();
        else if (!ui || (!shown(ui->generalStatsPanel) && !shown(ui->incidentStatsPanel))) activationButton->Unmark();
    }
    if (ManagementController* c = ManagementController::instance(); c && button) c->MakeShineEffect(*button);
}

void StatisticsDropDown::ShowGeneralStats() {
    if (ManagementController* c = ManagementController::instance()) c->ShowGeneralStats();
}

// The whole city's figures, with the tab's district chooser set to all of it.
void StatisticsDropDown::ShowIncidentsStats() {
    if (ManagementController* c = ManagementController::instance()) c->SelectDistrictStatistic(nullptr);
    if (activationButton) activationButton->Mark();
}

std::unique_ptr<StatisticsDropDown> StatisticsDropDown::Build(ManagementUI& ui, ManagementController& controller) {
    if (!controller.statisticsPanelButton || !ui.managementGroup) return nullptr;
    PanelActivationButton* activation = nullptr;
    for (const auto& each : ui.panelButtons)
        if (each && each->button == controller.statisticsPanelButton) activation = each.get();
    // The menu opens from a small arrow at the button's right edge; the rest
    // of the button opens the general statistics at once.
    auto arrow = controller.statisticsPanelButton->AddChild<engine::Button>("StatisticsMenuButton");
    arrow->color = {0.24f, 0.32f, 0.45f, 1};
    arrow->SetAnchors({1, 0}, {1, 1});
    arrow->SetPivot({1, 0.5f});
    arrow->SetSizeDelta({16, -8});
    arrow->SetAnchoredPosition({-2, 0});
    auto sign = arrow->AddChild<engine::Text>("Text", "v");  // the interface font has no arrows
    sign->Stretch();
    sign->SetFontSize(13);
    sign->SetBold(true);
    sign->color = {0.95f, 0.96f, 0.98f, 1};
    sign->alignment = engine::TextAnchor::MiddleCenter;
    sign->raycastTarget = false;
    // Over the screen's other parts (the date under the buttons).
    auto content = ui.managementGroup->AddChild<engine::Panel>("StatisticsMenu");
    content->color = {0.07f, 0.09f, 0.13f, 0.92f};
    content->SetAnchors({0, 0}, {0, 0});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({232, 96});
    auto& column = content->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(6);
    column.SetPadding({6, 6, 6, 6});
    column.SetChildForceExpandHeight(false);
    content->SetActive(false);
    auto menu = std::make_unique<StatisticsDropDown>(content, arrow, activation);
    menu->CreateOptions();
    return menu;
}
