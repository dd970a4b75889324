#include "app/AppWiring.h"

#include <optional>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/console/ConfigCommands.h"
#include "app/state/GameStateServices.h"
#include "app/MapObjectLocators.h"
#include "app/saves/SaveNotices.h"
#include "app/loading/SceneLoader.h"
#include "app/language/SpokenLanguage.h"
#include "app/language/UntranslatedWords.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/app/Application.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "foundation/ui/DisplaySettings.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/assets/ResourcesLoader.h"
#include "engine/core/Seam.h"
#include "foundation/updates/UpdateSystem.h"
#include "app/scenes/SceneAssembly.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/loading/SplashScreen.h"
#include "app/VideoManager.h"
#include "app/AppInit.h"
#include "engine/core/Time.h"
#include "engine/path/Pathfinder.h"

namespace {

// The configuration store's folders and run-in-background setting are the
// engine's; the map's units read its tile size.
void ConfigureEnvironment() {
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [] { return engine::Paths::UserDir(); };
    env.dataFolder = [] { return engine::Paths::DataDir(); };
    env.setRunInBackground = [](bool run) { engine::Application::SetRunInBackground(run); };
    MetricUnits::SetQuadSizeProvider(
        [] { return static_cast<float>(DevSection<CityGeometryConfig>().quadSize); });
    // A developer can try the Chromebook behaviour on any device.
    ChromeBook::chromeBookTesting = [] { return DevSection<DevConfig>().chromeBookTesting; };
}

// What the game states and the scene loader read of the configuration.
void WireGameStateConfiguration() {
    GameStateServices::ensureConfiguration = [] { Config::instance(); };
    GameStateServices::reloadConfiguration = [] { Config::instance().Reload(); };
    GameStateServices::runCutscenesLoadUnloadScene = [] {
        return DevSection<OptimizationConfig>().runCutscenesLoadUnloadScene;
    };
}

// At the end of a run, the seam defaults its play reached, one line each: the
// whole-program tests fail a run that reached one they don't know.
void ReportSeamDefaultsAtQuit() {
    engine::Engine::onApplicationQuit
        .Subscribe([] {
            for (const std::string& name : SeamBase::DefaultsReached())
                engine::Log::Info("Seam default reached: " + name);
        })
        .Release();
}

void RegisterLoadScene() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "LoadScene", "Loads a scene through the loading screen",
        {engine::MakeParam("sceneName", engine::ConsoleParamKind::Text)},
        [](const std::vector<engine::ConsoleValue>& args) {
            if (SceneLoader* loader = SceneLoader::instance()) loader->LoadScene(std::get<std::string>(args.at(0)));
        }));
}

// A part ending in '*' takes any name that starts with the rest (map objects
// carry ids in their names: "GroundUnit_*").
bool NameMatches(const std::string& name, const std::string& part) {
    if (!part.empty() && part.back() == '*') return name.compare(0, part.size() - 1, part, 0, part.size() - 1) == 0;
    return name == part;
}

// Whether the object's names, read from some ancestor down, are the parts.
bool EndsWithPath(const engine::GameObject& object, const std::vector<std::string>& parts) {
    const engine::Transform* t = object.transform();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!t || !t->gameObject() || !NameMatches(t->gameObject()->name, *it)) return false;
        t = t->parent();
    }
    return true;
}

engine::GameObject* FindActive(engine::GameObject& object, const std::vector<std::string>& parts) {
    if (!object.activeInHierarchy()) return nullptr;
    if (EndsWithPath(object, parts)) return &object;
    for (engine::Transform* child : object.transform()->children())
        if (child && child->gameObject())
            if (engine::GameObject* found = FindActive(*child->gameObject(), parts)) return found;
    return nullptr;
}

std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t to = std::min(path.find('/', from), path.size());
        if (to > from) parts.push_back(path.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

}  // namespace

engine::GameObject* AppWiring::FindActiveObject(engine::GameObject& root, const std::string& path) {
    const std::vector<std::string> parts = PathParts(path);
    return parts.empty() ? nullptr : FindActive(root, parts);
}

std::optional<engine::Vector2> AppWiring::ScreenPointOf(engine::Vector3 world) {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    if (!camera || !camera->Cam()) return std::nullopt;
    const engine::Vector3 s = camera->Cam()->WorldToScreenPoint(world);
    const engine::Vector2Int size = engine::Camera::ScreenSize();
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= size.x || s.y >= size.y) return std::nullopt;
    return engine::Vector2{s.x, static_cast<float>(size.y) - s.y};
}

namespace {
// The first scene, and the application frame and game state of the main
// menu and the gameplay scene, with the gameplay scene's cut-scene player.
void AddScenes() {
    SceneAssembly::Add(SplashScreen::SCENE, 0, "splash screen", [](engine::Scene&) {
        SceneLoader::Create();
        engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
        auto splash = engine::GameObject::Create("SplashScreen");
        splash->AddComponent<SplashIntroVideo>();
        splash->AddComponent<SplashScreen>();
    });
    SceneAssembly::Add(MainMenuState::MAIN_MENU_SCENE, MenuScenePlace::Frame, "application frame",
                       [](engine::Scene&) { SceneAssembly::BuildAppFrame(); });
    SceneAssembly::Add(MainMenuState::MAIN_MENU_SCENE, MenuScenePlace::GameState, "game state",
                       [](engine::Scene&) {
                           // The developer configuration may start elsewhere than the menu.
                           GameStateManager::Create(DevSection<DevConfig>().startOption);
                       });
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Frame, "application frame",
                       [](engine::Scene&) { SceneAssembly::BuildAppFrame(); });
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Video, "video manager",
                       [](engine::Scene&) { engine::GameObject::Create("VideoManager")->AddComponent<VideoManager>(); });
}
}  // namespace

void AppWiring::Start() {
    AppInit::OnBeforeSceneLoadRuntimeMethod();
    // The path-finding facility of the whole run: graphs are added by the city
    // builder, answers are delivered at the start of every frame. A fixed-step
    // run (headless or scripted) answers every request in the next frame, on
    // the main thread: the game it plays never depends on how fast a worker ran.
    static engine::Pathfinder pathfinder(engine::Time::IsFixedStep() ? engine::Pathfinder::Mode::Synchronous
                                                                     : engine::Pathfinder::Mode::Threaded);
    pathfinder.AttachToFrames();
    engine::SceneManager::LoadScene(SplashScreen::SCENE);
}

void AppWiring::Install() {
    AddScenes();
    MapObjectLocators::Install();
    ConfigureEnvironment();
    GameStateServices::gameplay = &GameplaySceneSlots::Shared();
    WireGameStateConfiguration();
    UpdateSystem::hooks.gameCameraRotation = []() -> std::optional<engine::Quaternion> {
        CameraManager* cameras = CameraManager::instance();
        if (!cameras || !cameras->gameCamera) return std::nullopt;
        return cameras->gameCamera->transform()->rotation();
    };
    // In the loader's fixed order; the other names get theirs from their owners' installs.
    SceneLoader::RegisterCleanStatic("UpdateSystem", [] { UpdateSystem::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("ResourcesLoader", [] { ResourcesLoader::CleanStatic(); });
    RegisterLoadScene();
    ConfigCommands::Register();
    ReportSeamDefaultsAtQuit();
    SaveNotices::Install();
    UntranslatedWords::Install();
    SpokenLanguage::Install();
}
