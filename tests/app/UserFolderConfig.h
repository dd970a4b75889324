#pragma once
// Points the game's paths and configuration at a test's per-user folder, the
// packaged data and English, and reads the configuration afresh from there so
// that no test starts from the last one's settings.
#include <gtest/gtest.h>

#include <string>

#include "app/config/Config.h"
#include "engine/core/Paths.h"

namespace apptest {

// Fails the test (fatally) when the folder is not usable.
inline void UseUserFolder(const std::string& user) {
    ASSERT_FALSE(user.empty());
    ASSERT_TRUE(engine::Paths::Configure(user, CONTROLROOM_DATA_DIR));
    ConfigEnvironment& env = Config::Environment();
    env.userDataFolder = [user] { return user; };
    env.dataFolder = [] { return std::string(CONTROLROOM_DATA_DIR); };
    env.defaultLanguage = [] { return std::string("en-US"); };
    Config::instance().Reload();
}

}  // namespace apptest
