#include "app/AppWiring.h"

#include <optional>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "app/GameStateServices.h"
#include "app/SceneLoader.h"
#include "app/config/Config.h"
#include "engine/app/Application.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "foundation/DisplaySettings.h"
#include "foundation/MetricUnits.h"
#include "foundation/ResourcesLoader.h"
#include "foundation/UpdateSystem.h"

namespace {

// The configuration store's folders and run-in-background setting are the
// engine's; the map's units read its tile size.
void ConfigureEnvironment() {
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [] { return engine::Paths::UserDir(); };
    env.dataFolder = [] { return engine::Paths::DataDir(); };
    env.setRunInBackground = [](bool run) { engine::Application::SetRunInBackground(run); };
    MetricUnits::SetQuadSizeProvider(
        [] { return static_cast<float>(Config::instance().devConfig.cityGeometry.quadSize); });
    // A developer can try the Chromebook behaviour on any device.
    ChromeBook::chromeBookTesting = [] { return Config::instance().devConfig.chromeBookTesting; };
}

// What the game states and the scene loader read of the configuration.
void WireGameStateConfiguration() {
    GameStateServices::ensureConfiguration = [] { Config::instance(); };
    GameStateServices::reloadConfiguration = [] { Config::instance().Reload(); };
    GameStateServices::runCutscenesLoadUnloadScene = [] {
        return Config::instance().devConfig.optimizationConfig.runCutscenesLoadUnloadScene;
    };
}

void RegisterLoadScene() {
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

void AppWiring::Install() {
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
}
