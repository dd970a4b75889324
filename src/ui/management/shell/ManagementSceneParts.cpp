#include "ui/management/shell/ManagementSceneParts.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/scenes/SceneAssembly.h"
#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/GearEditor.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shell/ManagementBadges.h"
#include "ui/management/mail/ObjectivesPanel.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/shell/ManagementScreen.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/ShellWidgets.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/summary/GeneralStatsPanel.h"
#include "ui/management/summary/IncidentStatsPanel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"
#include "ui/management/summary/StatisticsDropDown.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryScreen.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/management/nextduty/WeatherTab.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

ManagementController* Controller() { return ManagementController::instance(); }

// The city area's duty questions, with the view-only state of the screen.
class ManagementCityDuty : public ICityDuty {
public:
    bool ManagementViewOnly() override {
        ManagementController* c = Controller();
        return c && c->ViewOnlny();
    }
};

// The squads tab's service filter buttons, along the top of its list. A tall
// screen's panel takes the whole width: the row keeps to its left part there,
// the width of five buttons that read, beside the district chooser below it.
constexpr float kTallFilterRowWidth = 560;

void BuildSquadFilterButtons(engine::GameObject& host, SquadsPanel& panel, engine::Widget& frame) {
    using O = ManagementObject::ObjectType;
    auto bar = frame.AddChild<engine::Widget>("SquadFilterButtons");
    bar->raycastTarget = false;
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-8, 22});
    bar->SetAnchoredPosition({0, -36});
    auto& row = bar->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(2);
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandHeight(true);
    row.SetChildForceExpandWidth(true);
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
        dot->SetActive(mode == O::NONE);
        auto filter = std::make_unique<SquadFilterButton>(mode);
        filter->SelectionDot = dot;
        filter->Start(button);
        panel.filterButtons.push_back(std::move(filter));
    }
    // The list starts below the buttons.
    if (panel.scrollRect) panel.scrollRect->Stretch(4, 130, 4, 62);
    OrientationLayouts* layouts = host.GetComponent<OrientationLayouts>();
    if (!layouts) layouts = host.AddComponent<OrientationLayouts>();
    auto& margins = layouts->Add<MarginSetterBaseOnOrientation>(bar);
    margins.landscapeLeft = margins.landscapeRight = 4;
    margins.portraitLeft = 4;
    // A tall canvas is always the reference width wide; the panel keeps its
    // side insets in it.
    margins.portraitRight = CanvasScalerBaseOnOrientation::kReferenceResolution.x - 2 * ManagementScreen::kSideInset -
                            margins.portraitLeft - kTallFilterRowWidth;
    margins.Start();
}

// The squads panel's district chooser under its filter buttons and the
// incident statistics' under its title; both learn the districts when the
// city has loaded (the area held then may be the last scene's).
void BuildDistrictSelectors(ManagementUI& ui) {
    ManagementController* c = Controller();
    if (!c) return;
    if (ui.squadsPanel) {
        c->districtSelector = DistrictSelector::Build(*ui.squadsPanel, false, {4, -62}, {200, 24});
        // The squad rows start below it.
        if (SquadsPanel* squads = SquadsPanel::instance(); squads && squads->scrollRect)
            squads->scrollRect->Stretch(4, 130, 4, 90);
    }
    if (ui.incidentStatsPanel)
        c->districtSelectorStatistic = DistrictSelector::Build(*ui.incidentStatsPanel, true, {8, -36}, {200, 24});
}

// The squads, districts, objectives, general statistics, weather and mail tabs and the vehicle, predefined-squad,
// member and gear shops' contents, in the shell's frames, on the shell's object.
void BuildSquadsAndShops(engine::GameObject& host) {
    ManagementUI* ui = ManagementUI::instance();
    if (!ui || !ui->squadsPanel || !ui->vehicleShopPanel || !ui->predefinedSquadsPanel) return;
    SquadsPanel* squads = SquadsPanel::Build(host, *ui->squadsPanel);
    BuildSquadFilterButtons(host, *squads, *ui->squadsPanel);
    ManagementSeams::squadsPanel = squads;
    VehiclePanel::Build(host, *ui->vehicleShopPanel);
    PredefinedSquadsPanel::Build(host, *ui->predefinedSquadsPanel);
    if (ui->teamMemberShopPanel && ui->gearShopPanel)
        MemberInfoViews::Build(host, *ui->teamMemberShopPanel, *ui->gearShopPanel);
    if (ui->teamMemberShopPanel) TeamMemberPanel::Build(host, *ui->teamMemberShopPanel);
    if (ui->gearShopPanel) GearPanel::Build(host, *ui->gearShopPanel);
    if (ui->districtsPanel) DistrictsPanel::Build(host, *ui->districtsPanel);
    if (ui->objectivesPanel) ObjectivesPanel::Build(host, *ui->objectivesPanel);
    if (ui->generalStatsPanel) GeneralStatsPanel::Build(host, *ui->generalStatsPanel);
    if (ui->weatherPanel) WeatherTab::Build(host, *ui->weatherPanel);
    if (ui->mailPanel) MailPanel::Build(host, *ui->mailPanel);
    if (ManagementController* c = Controller(); c && c->mailPanelButton && c->objectivesPanelButton)
        ManagementBadges::Build(host, *c->mailPanelButton, *c->objectivesPanelButton, c->weatherPanelButton.get(),
                                ui->managementGroup.get());
    if (ui->incidentStatsPanel) IncidentsPanel::Build(host, *ui->incidentStatsPanel);
    if (ManagementController* c = Controller()) ui->statisticsMenu = StatisticsDropDown::Build(*ui, *c);
    if (ui->customGearShopPanel) GearEditor::Build(host, *ui->customGearShopPanel);
    BuildDistrictSelectors(*ui);
}

}  // namespace

void ManagementSceneParts::InstallCanvases() {
    // Wrapped once: the scene object below lives for the whole run.
    // The management canvas, the summary's and their camera.
    GameplaySceneSlots& gameplay = GameplaySceneSlots::Shared();
    gameplay.managementCanvas = []() -> engine::Widget* {
        ManagementUI* ui = ManagementUI::instance();
        return ui ? ui->managementCanvas.get() : nullptr;
    };
    gameplay.dutySummaryCanvas = []() -> engine::Widget* {
        DutySummary* summary = DutySummary::instance();
        return summary ? summary->dutySummaryCanvas.get() : nullptr;
    };
    gameplay.canvasCameras["ui_management"] = [](engine::Camera* uiCamera) {
        if (ManagementUI* ui = ManagementUI::instance()) ui->SetCamera(uiCamera);
        if (DutySummary* summary = DutySummary::instance()) summary->SetCamera(uiCamera);
    };
}

void ManagementSceneParts::Add() {
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "management and summary",
                       [](engine::Scene& scene) {
                           if (engine::GameObject* host = ManagementScreen::Build(scene)) BuildSquadsAndShops(*host);
                           SummaryScreen::Build(scene);
                       });
    // The city area of a loaded city answers the view-only question, and the
    // district choosers learn the city's districts.
    static engine::Subscription areas =
        LevelDataHelper::CityAreaChanged.Subscribe([](const std::shared_ptr<CityArea>& area) {
            if (area && !area->duty) area->duty = std::make_shared<ManagementCityDuty>();
            if (ManagementController* c = Controller()) c->FinishLoadingCityData(area);
        });
}

void ManagementSceneParts::RegisterSelectionGlow() {
    // The glow put under a selected row.
    if (!UiTemplateDatabase::Main().Exists(SelectionGlowProxy::kDefaultTemplatePath))
        UiTemplateDatabase::Main().Add(SelectionGlowProxy::kDefaultTemplatePath, [] {
            auto glow = std::make_shared<engine::Panel>("SelectionGlow");
            glow->raycastTarget = false;
            glow->color = engine::Color{1.0f, 0.82f, 0.3f, 0.35f};
            return glow;
        });
}
