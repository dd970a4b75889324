#include "start/GameplayConfig.h"

#include <exception>
#include <memory>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "model/duty/TimeController.h"

void ReplaceGameplayConfig(DevConfig incoming) {
    DevConfig& current = DevSection<DevConfig>();
    incoming.webService = current.webService;
    incoming.devCommands = current.devCommands;
    incoming.debuggingConfig = current.debuggingConfig;
    incoming.fpsCounter = current.fpsCounter;
    incoming.chromeBookTesting = current.chromeBookTesting;
    incoming.notchTesting = current.notchTesting;
    incoming.notchTestingSafeArea = current.notchTestingSafeArea;
    incoming.notchTestingSafeAreaLandscape = current.notchTestingSafeAreaLandscape;
    // The incident seed is a developer's switch for repeatable runs (0, the
    // clock's draws, in a player's game): a scenario's tuning never resets it.
    incoming.incidents.seed = current.incidents.seed;
    current = std::move(incoming);
    // The duty controller took the duty's length from the configuration read
    // afresh when the gameplay scene loaded, before a game brings its own: a
    // scenario's length must replace that one too.
    TimeController::SetDutyTime(current.game.dutyTime);
}

bool ApplyCustomConfig(const std::string& text) {
    try {
        std::shared_ptr<DevConfig> config = Serializer::ParseObjectGraph<DevConfig>(text);
        if (!config) throw SerializationError("the document holds no developer configuration");
        ReplaceGameplayConfig(std::move(*config));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("error trying to load custom config: ") + e.what());
        return false;
    }
}
