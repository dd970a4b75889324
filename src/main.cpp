// The composition root: builds the engine, wires the subsystems' hooks and runs.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/CameraManager.h"
#include "app/Config.h"
#include "app/GameStateManager.h"
#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "app/SplashScreen.h"
#include "app/start/CurrentGameFacade.h"
#include "app/LEManager.h"
#include "app/start/StartWiring.h"
#include "mapdata/CityData.h"
#include "mapdata/MapDataWiring.h"
#include "mapdata/MessagePackOptions.h"
#include "model/FacesDatabase.h"
#include "model/GameContent.h"
#include "model/MailType.h"
#include "model/ModelText.h"
#include "model/Squad.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/console/Console.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "foundation/UpdateSystem.h"

namespace {

// The first scene: the intro video, then the main menu.
constexpr const char* kSplashScene = "SplashScene";

// The objects every scene brings and that survive scene loads; copies in a
// later scene remove themselves.
void BuildAppFrame() {
    SceneLoader::Create();
    CameraManager::Create();
}

// The configuration store's folders are the engine's.
void ConfigureEnvironment() {
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [] { return engine::Paths::UserDir(); };
    env.dataFolder = [] { return engine::Paths::DataDir(); };
}

// The start-up steps that reach subsystems built after the application frame.
void RegisterStartUpHooks() {
    AppInit::hooks().registerMessagePackResolvers = [] { MessagePackOptions::InstallDefault(); };
    AppInit::hooks().loadAllTypes = [] {
        ModelText::SetTranslator([](const std::string& key) { return LEManager::Get(key); });
        Squad::autoPatrollingOption = [] { return Config::instance().playerConfig.options.gameplay.autoPatrolling; };
        static FacesDatabase faces = FacesDatabase::LoadPackaged(engine::Paths::DataDir());
        PersonDetails::Builder::faces = &faces;
        GameContent::instance().mailLoader = [] { return MailListData::LoadAll(); };
        GameContent::instance().LoadAllTypes();
    };
}

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kSplashScene, [](engine::Scene&) {
        SceneLoader::Create();
        auto splash = engine::GameObject::Create("SplashScreen");
        splash->AddComponent<SplashIntroVideo>();
        splash->AddComponent<SplashScreen>();
    });
    engine::SceneManager::RegisterScene(MainMenuState::MAIN_MENU_SCENE, [](engine::Scene&) {
        BuildAppFrame();
        GameStateManager::Create(StartOption::StartOnMainMenu);
    });
    engine::SceneManager::RegisterScene(ManagementState::GAMEPLAY_SCENE, [](engine::Scene&) { BuildAppFrame(); });
}

// What the game states and the scene loader read of the configuration.
void WireGameStates() {
    GameStateServices::ensureConfiguration = [] { Config::instance(); };
    GameStateServices::reloadConfiguration = [] { Config::instance().Reload(); };
    GameStateServices::runCutscenesLoadUnloadScene = [] {
        return Config::instance().devConfig.optimizationConfig.runCutscenesLoadUnloadScene;
    };
    // The escape menu's autosave writes the current game through the save files.
    static CurrentGameFacade currentGame;
    GameStateServices::game = &currentGame;
    StartWiring::InstallStartStrategies();
    // The map web-service client behind the random-district start, and the
    // map picture cache writes.
    MapDataWiring::Install();
}

void RegisterStaticCleanUps() {
    SceneLoader::RegisterCleanStatic("UpdateSystem", [] { UpdateSystem::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("CityData", [] { CityData::CleanStatic(); });
}

void RegisterCommands() {
    engine::ConsoleCommand loadScene;
    loadScene.name = "LoadScene";
    loadScene.description = "Loads a scene through the loading screen";
    engine::ConsoleParam sceneName;
    sceneName.name = "sceneName";
    loadScene.params.push_back(std::move(sceneName));
    loadScene.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        if (SceneLoader* loader = SceneLoader::instance()) loader->LoadScene(std::get<std::string>(args.at(0)));
    };
    engine::Console::Instance().Register(std::move(loadScene));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::AppOptionsResult parsed = engine::ParseAppOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "controlroom: %s\n%s", parsed.error.c_str(), engine::AppUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", engine::AppUsage().c_str());
        return 0;
    }
    engine::Application app(parsed.options, argc > 0 ? argv[0] : "");
    return app.Run([] {
        ConfigureEnvironment();
        RegisterStartUpHooks();
        AppInit::OnBeforeSceneLoadRuntimeMethod();
        RegisterScenes();
        WireGameStates();
        RegisterStaticCleanUps();
        RegisterCommands();
        engine::SceneManager::LoadScene(kSplashScene);
    });
}
