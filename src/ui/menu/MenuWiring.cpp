#include "ui/menu/MenuWiring.h"

#include "city/cursors/PlacementCursors.h"
#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "app/config/Config.h"
#include "start/GameSaves.h"
#include "ui/menu/districts/DistrictsAddViewScreen.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "ui/menu/options/OptionsPanel.h"
#include "ui/menu/services/MenuServices.h"
#include "ui/menu/audio/MenuAudio.h"
#include "ui/menu/demo/DemoUnits.h"
#include "mapdata/roads/PathLineFactory.h"
#include "units/demo/DemoUnit.h"
#include "units/tasks/TaskExecuter.h"
#include "ui/menu/tips/TipsManager.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/toolkit/gestures/SwipeManager.h"
#include "ui/menu/globe/MenuEarth.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/log/Log.h"
#include <fmt/format.h>
#include "foundation/ButtonAssignment.h"
#include "app/scenes/SceneAssembly.h"
#include "app/GameState.h"
#include "ui/menu/scene/MenuScene.h"

namespace MenuWiring {

namespace {
// The continued-game flag lives with the main panel's Continue; the player is
// always signed in (there are no platform game services).
class MenuSaveAnswers : public ISaveMenu {
public:
    bool FromContinue() const override { return fromContinue; }
    void SetFromContinue(bool value) override { fromContinue = value; }
    bool CheckGooglePlayServiceWasLogged() override { return true; }
    bool fromContinue = false;
};

// The play menu's globe and room camera: the menu scene's live ones.
class SceneGlobe : public IMenuGlobe {
public:
    void ShowPlace(float lat, float lon) override {
        if (MenuEarth* earth = MenuEarth::instance()) earth->ShowPlace(lat, lon, GlobeClicker::instance());
    }
    void Idle() override {
        if (MenuEarth* earth = MenuEarth::instance()) earth->SetIdleState();
    }
};

class SceneRoomCamera : public IMenuRoomCamera {
public:
    void CenterOnScreen() override {
        if (MainMenuRoomCamera* camera = MainMenuRoomCamera::instance()) camera->CenterOnScreen();
    }
    void MakeIdle() override {
        if (MainMenuRoomCamera* camera = MainMenuRoomCamera::instance()) camera->MakeIdle();
    }
};

// For scripts: the room camera's shot in use and the globe's state and zoom.
void RegisterShowMenuRoom() {
    engine::ConsoleCommand show;
    show.name = "ShowMenuRoom";
    show.description = "Logs the menu room camera's shot and the globe's state and zoom";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        MainMenuRoomCamera* camera = MainMenuRoomCamera::instance();
        MenuEarth* earth = MenuEarth::instance();
        if (!camera || !earth) throw std::runtime_error("no menu room");
        const char* state = "none";
        if (dynamic_cast<ShowPlaceState*>(earth->currentState.get())) state = "ShowPlace";
        else if (dynamic_cast<IdleRotationState*>(earth->currentState.get())) state = "Idle";
        GlobeClicker* clicker = GlobeClicker::instance();
        engine::Log::Info(fmt::format("Menu room shot={} sway={} globe={} zoom={:.2f}",
                                      camera->current ? camera->current->name : "none", camera->idleSway ? "on" : "off",
                                      state, clicker ? clicker->zoomLevel : 0.0f));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(show));
}

// For scripts: the menu audio's source volumes, levels and targets.
void RegisterShowMenuAudio() {
    engine::ConsoleCommand show;
    show.name = "ShowMenuAudio";
    show.description = "Logs the menu audio's volumes, fade levels and targets";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        MenuAudio* audio = MenuAudio::instance();
        if (!audio) throw std::runtime_error("no menu audio");
        engine::Log::Info(audio->Describe());
    };
    engine::Console::Instance().RegisterDeveloper(std::move(show));
}

// The demo city's vehicles are the units library's demo units, held by
// handle: the menu scene may take them away before the menu lets go.
class UnitsDemoUnit : public IDemoUnit {
public:
    explicit UnitsDemoUnit(DemoUnit* unit) : unit_(unit) {}
    void EnqueuePatrol() override {
        if (DemoUnit* u = unit_.Get()) u->EnqueuePatrol();
    }
    void AbortAllTasks() override {
        if (DemoUnit* u = unit_.Get(); u && u->taskExecuter) u->taskExecuter->AbortAllTasks();
    }

private:
    engine::Handle<DemoUnit> unit_;
};

class UnitsDemoSpawner : public IDemoUnitSpawner {
public:
    std::shared_ptr<IDemoUnit> Spawn(engine::Transform& parent, const std::string& vehicleId, District* district,
                                     engine::GraphNode& node) override {
        DemoUnit* unit = DemoUnit::Spawn(parent, vehicleId, district, node);
        return unit ? std::make_shared<UnitsDemoUnit>(unit) : nullptr;
    }
    void StopPathLines() override { PathLineHolder::Current().StopRoutines(); }
};

}  // namespace

void Install() {
    SceneAssembly::Add(MainMenuState::MAIN_MENU_SCENE, MenuScenePlace::Menu, "main menu",
                       [](engine::Scene&) { MenuScene::Build(); });
    // #mouse-move-to also names a district of a shown district view
    // ("La Turbie"): the pointer goes inside its area, where that view's own
    // camera shows it (the main camera does not draw that map).
    static auto locateBefore = engine::ConsoleRunner::MapObjectLocator();
    engine::ConsoleRunner::MapObjectLocator() = [](const std::string& name) -> std::optional<engine::Vector2> {
        DistrictsViewPanel* view = DistrictsViewPanel::Current();
        if (view && view->districtsViewport)
            if (std::optional<engine::Vector2> at = view->districtsViewport->WindowPointOf(name)) return at;
        return locateBefore ? locateBefore(name) : std::nullopt;
    };
    static UnitsDemoSpawner demoUnits;
    DemoUnits::spawner = &demoUnits;
    // The menu audio lives across scenes; the lower libraries reach the live
    // instance through these.
    static MenuAudioServices menuAudio;
    GameStateServices::menuAudio = &menuAudio;
    MenuServices::sounds = &menuAudio;
    // A placing cursor's refused place.
    FacilityCursor::hooks.wrongClick = [] { MenuServices::Sounds().WrongClick(); };
    ButtonAssignment::hooks.menuAudio = []() -> IClickSounds* { return MenuAudio::instance(); };
    static TipsManager tips;
    GameStateServices::tips = &tips;
    // A swipe to the left pages forward, to the right back (the run's one detector).
    if (SwipeManager* swipes = ManagementController::swipeDetector) tips.Start(*swipes);
    RegisterShowMenuAudio();
    static SceneGlobe globe;
    MenuServices::globe = &globe;
    static SceneRoomCamera room;
    MenuServices::roomCamera = &room;
    RegisterShowMenuRoom();

    static MenuSaveAnswers saves;
    GameSaves::menu = &saves;
    if (!GameStateServices::windows) {
        static MenuEscapeWindows windows;
        GameStateServices::windows = &windows;
    }
    // The summary's add-districts view after a promotion.
    static DistrictsAddViewScreen addDistricts;
    DistrictsAddViewService::view = &addDistricts;
    SceneLoader::RegisterCleanStatic("DistrictsViewPanel", [] { DistrictsViewPanel::CleanStatic(); });
    // A new player's graphics quality follows the device (the configuration
    // is made after the installs, at the first request).
    ConfigEnvironment& config = Config::Environment();
    if (!config.setDefaultGraphicOptions) config.setDefaultGraphicOptions = &GraphicsOptionsPanel::SetDefaultGraphicOptions;
}

}  // namespace MenuWiring
