// The composition root: builds the engine, wires the subsystems' hooks and runs.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/Config.h"
#include "model/GameContent.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"

namespace {

// The scene the game starts in until the menu exists.
constexpr const char* kStartScene = "Empty";

// The configuration store's folders are the engine's.
void ConfigureEnvironment() {
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [] { return engine::Paths::UserDir(); };
    env.dataFolder = [] { return engine::Paths::DataDir(); };
}

// The start-up steps that reach subsystems built after the application frame.
void RegisterStartUpHooks() {
    AppInit::hooks().loadAllTypes = [] { GameContent::instance().LoadAllTypes(); };
}

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kStartScene, [](engine::Scene&) {});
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
        engine::SceneManager::LoadScene(kStartScene);
    });
}
