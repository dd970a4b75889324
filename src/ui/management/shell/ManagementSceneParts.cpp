#include "ui/management/shell/ManagementSceneParts.h"

#include <memory>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/scenes/SceneAssembly.h"
#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shell/ManagementScreen.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/ShellShopParts.h"
#include "ui/management/shell/ShellTabParts.h"
#include "ui/management/shell/ShellWidgets.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryScreen.h"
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

// The squads, districts, objectives, general statistics, weather and mail tabs and the vehicle, predefined-squad,
// member and gear shops' contents, in the shell's frames, on the shell's object.
void BuildSquadsAndShops(engine::GameObject& host) {
    ManagementUI* ui = ManagementUI::instance();
    if (!ui || !ui->squadsPanel || !ui->vehicleShopPanel || !ui->predefinedSquadsPanel) return;
    ShellShopParts::BuildSquadsAndShops(host, *ui);
    ShellTabParts::BuildTabs(host, *ui);
    ShellShopParts::BuildGearEditor(host, *ui);
    ShellShopParts::BuildDistrictSelectors(*ui);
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
