#include "devtools/DevToolsWiring.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "devtools/DutySwitch.h"
#include "devtools/capture/CaptureCommands.h"
#include "devtools/capture/CaptureTestScene.h"
#include "devtools/helpers/LookCommands.h"
#include "devtools/solver/IncidentSolver.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "devtools/checks/VerifyEventHandlers.h"
#include "foundation/ui/DisplaySettings.h"
#include "devtools/fps/FpsDisplay.h"
#include "devtools/citytest/GenerateCitiesTest.h"
#include "devtools/overlays/WaterDebug.h"
#include "devtools/reports/calls/CallsReports.h"
#include "devtools/reports/city/CityReports.h"
#include "devtools/reports/incidents/IncidentsReports.h"
#include "devtools/reports/management/ManagementReports.h"
#include "devtools/reports/menu/MenuReports.h"
#include "devtools/reports/onsite/OnsiteReports.h"
#include "devtools/reports/start/StartReports.h"
#include "devtools/reports/story/StoryReports.h"
#include "devtools/reports/uiduty/UiDutyReports.h"
#include "devtools/reports/units/UnitsReports.h"
#include "devtools/story/DebugStoryModules.h"
#include "app/state/GameState.h"
#include "engine/core/SceneManager.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "model/duty/GameManager.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/DutySummary.h"
#include "app/scenes/SceneAssembly.h"
#include "devtools/CommandManager.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/testscenes/TestScenes.h"
#include "devtools/testplayer/TestPlayer.h"
#include "city/area/WaterDistrict.h"

namespace {
// The screens the duty switch presses, as far as they exist: the management
// screen's start, pressed as often as it takes to start the duty.
class GameDutySwitchScreens : public IDutySwitchScreens {
public:
    void StartDuty() override {
        if (ManagementController* management = ManagementController::instance()) management->StartDutyFromScript();
        else IDutySwitchScreens::StartDuty();
    }
    void CloseSummary() override {
        DutySummary* summary = DutySummary::instance();
        if (summary && summary->Visible()) summary->CloseSummary();
    }
    bool DistrictViewActive() const override { return DistrictsAddViewService::View().IsActive(); }
    void PressDistrictViewStart() override { DistrictsAddViewService::View().PressStart(); }
};
// The developer console of the menu and the gameplay scene, the gameplay
// scene's story-module list and frame rates, and the developer's test scenes
// (`LoadScene NAME`).
void AddSceneParts() {
    const std::string gameplay = ManagementState::GAMEPLAY_SCENE;
    SceneAssembly::Add(MainMenuState::MAIN_MENU_SCENE, MenuScenePlace::Console, "developer console",
                       [](engine::Scene&) { DevConsoleCommands::Create(); });
    SceneAssembly::Add(gameplay, GameplayScenePlace::Console, "command manager",
                       [](engine::Scene&) { CommandManager::Create(); });
    SceneAssembly::Add(gameplay, GameplayScenePlace::Screens, "story modules and frame rates", [](engine::Scene&) {
        DebugStoryModules::Build();
        FpsDisplay::Build();
    });
    SceneAssembly::Add(TestScenes::kTasksTestScene, 0, "gameplay world", [gameplay](engine::Scene& scene) {
        SceneAssembly::BuildParts(gameplay, scene, GameplayScenePlace::Screens);
    });
    SceneAssembly::Add(TestScenes::kTasksTestScene, 1, "tasks test", [](engine::Scene&) { TasksTestScene::Build(); });
    SceneAssembly::Add(TestScenes::kCallTest, 0, "application frame", [](engine::Scene&) { SceneAssembly::BuildAppFrame(); });
    SceneAssembly::Add(TestScenes::kCallTest, 1, "call test", [](engine::Scene&) { CallTest::Build(); });
    SceneAssembly::Add(TestScenes::kRadioTestScene, 0, "application frame",
                       [](engine::Scene&) { SceneAssembly::BuildAppFrame(); });
    SceneAssembly::Add(TestScenes::kRadioTestScene, 1, "radio test", [](engine::Scene&) { RadioTestScene::Build(); });
    CaptureTestScene::AddSceneParts();
}
}  // namespace

void DevToolsWiring::Install() {
    // The libraries' console reports that scripts read.
    StartReports::Register();
    CityReports::Register();
    UnitsReports::Register();
    IncidentsReports::Register();
    CallsReports::Register();
    OnsiteReports::Register();
    StoryReports::Register();
    UiDutyReports::Register();
    ManagementReports::Register();
    MenuReports::Register();
    AppInit::hooks().registerSceneChangedCheck = [] { VerifyEventHandlers::Install(); };
    FpsDisplay::InstallDiagnostics();
    DisplaySettings::verifyUnhooked = &VerifyEventHandlers::VerifyDisplaySettings;
    // A scene of a call played in the call window's test mode is solved by
    // the test calls' solver, made on the duty controller when there is none.
    IncidentSpawner::solveTestCallScene = [](Scene& marker) {
        CallIncidentSolver* solver = CallIncidentSolver::instance();
        if (!solver) {
            GameManager* duty = GameManager::instance();
            if (!duty) return;
            solver = duty->gameObject()->AddComponent<CallIncidentSolver>();
        }
        solver->Solve(marker, CallIncidentSolver::kTestCallSquads);
    };
    // Every water district gets its debug overlay, built only when toggled.
    WaterDistrict::makeWaterDebug = [](std::shared_ptr<WaterDistrictPolygons> polygons) -> std::shared_ptr<IWaterDebug> {
        return std::make_shared<WaterDebug>(std::move(polygons));
    };
    static GameDutySwitchScreens switchScreens;
    DutySwitch::screens = &switchScreens;
    AddSceneParts();

    // The buttons a player presses to get into a duty, for scripts: the
    // loading screen's start (into management) and the management screen's
    // start, which this build does not have.
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "PressLoadingStart", "Presses the loading screen's start button once it shows",
        [](const std::vector<engine::ConsoleValue>&) {
            if (!DutySwitch::Screens().LoadingStartButtonReady())
                throw std::runtime_error("the loading screen's start button is not shown");
            DutySwitch::Screens().PressLoadingStartButton();
        }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "StartDuty", "Starts the duty of the management phase, as the management screen's start does",
        [](const std::vector<engine::ConsoleValue>&) {
            GameManager* manager = GameManager::instance();
            if (!manager || manager->GetGameMode() != GameManager::GameMode::MANAGEMENT)
                throw std::runtime_error("no management phase to start a duty from");
            DutySwitch::Screens().StartDuty();
        }));

    // The trailers' frame capture, for developers.
    CaptureCommands::Register();
    LookCommands::Register();
    // The census runs' player (test builds only).
    TestPlayer::Register();
    // The city builder's batch test.
    GenerateCitiesTest::Install();
}
