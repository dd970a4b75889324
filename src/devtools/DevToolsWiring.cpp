#include "devtools/DevToolsWiring.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "calls/window/CallWindow.h"
#include "devtools/CommandManager.h"
#include "devtools/DutySwitch.h"
#include "devtools/solver/IncidentSolver.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/Scene.h"
#include "incidents/scene/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "devtools/checks/VerifyEventHandlers.h"
#include "devtools/fps/FpsDisplay.h"
#include "devtools/story/DebugStoryModules.h"
#include "app/GameState.h"
#include "engine/core/SceneManager.h"
#include "engine/console/Console.h"
#include "engine/log/Log.h"
#include "model/duty/DutyDiagnostics.h"
#include "model/duty/GameManager.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/DutySummary.h"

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
}  // namespace

void DevToolsWiring::Install() {
    AppInit::hooks().registerSceneChangedCheck = [] { VerifyEventHandlers::Install(); };
    // The duty's frame rates open its end-of-duty diagnostics.
    DutyDiagnostics::Add("fps",
                         {[] {
                              engine::Log::Info("frameCountMin =" + std::to_string(FpsDisplay::frameCountMin));
                              engine::Log::Info("frameAvarage =" + std::to_string(FpsDisplay::frameAvarage));
                              engine::Log::Info("frameAvarageInMidDuty =" + std::to_string(FpsDisplay::frameAvarageInMidDuty));
                          },
                          [] { FpsDisplay::ResetFigures(); }},
                         true);
    // A scene of a call started in the call window's test mode is solved by
    // the test calls' solver, made on the duty controller when there is none.
    static engine::Subscription testCallScenes = IncidentSpawner::OnSceneSpawned.Subscribe([](IncidentScene& scene) {
        CallWindow* window = CallWindow::instance();
        GameManager* duty = GameManager::instance();
        const std::shared_ptr<IncidentInstance> incident = scene.Incident();
        if (!window || !window->test || !duty || !incident || !incident->Type) return;
        // The scene comes frames after its line, often once the call ended:
        // the call is known by the id the console started it with.
        CommandManager* console = CommandManager::instance();
        if (!console || console->retestCallId != incident->Type->id) return;
        for (Scene* marker : IncidentsOnMap::LiveScenes())
            if (marker && marker->incidentScene.get() == &scene) {
                CallIncidentSolver* solver = CallIncidentSolver::instance();
                if (!solver) solver = duty->gameObject()->AddComponent<CallIncidentSolver>();
                solver->Solve(*marker, CallIncidentSolver::kTestCallSquads);
                return;
            }
    });
    static GameDutySwitchScreens switchScreens;
    DutySwitch::screens = &switchScreens;
    static engine::Subscription storyModulesList =
        engine::SceneManager::sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() != ManagementState::GAMEPLAY_SCENE) return;
            DebugStoryModules::Build();
            FpsDisplay::Build();
        });

    // The buttons a player presses to get into a duty, for scripts: the
    // loading screen's start (into management) and the management screen's
    // start, which this build does not have.
    engine::ConsoleCommand pressStart;
    pressStart.name = "PressLoadingStart";
    pressStart.description = "Presses the loading screen's start button once it shows";
    pressStart.invoke = [](const std::vector<engine::ConsoleValue>&) {
        if (!DutySwitch::Screens().LoadingStartButtonReady())
            throw std::runtime_error("the loading screen's start button is not shown");
        DutySwitch::Screens().PressLoadingStartButton();
    };
    engine::Console::Instance().RegisterDeveloper(std::move(pressStart));

    engine::ConsoleCommand startDuty;
    startDuty.name = "StartDuty";
    startDuty.description = "Starts the duty of the management phase, as the management screen's start does";
    startDuty.invoke = [](const std::vector<engine::ConsoleValue>&) {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::MANAGEMENT)
            throw std::runtime_error("no management phase to start a duty from");
        DutySwitch::Screens().StartDuty();
    };
    engine::Console::Instance().RegisterDeveloper(std::move(startDuty));
}
