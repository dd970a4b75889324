// What the app library's install fills: the game-state services' gameplay scene and
// configuration steps, the camera's rotation for the update system, the
// developer configuration's switches, and the scene-loading command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppWiring.h"
#include "app/config/Config.h"
#include "app/state/GameStateServices.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/ui/DisplaySettings.h"
#include "foundation/updates/UpdateSystem.h"
#include "engine/core/testing/SeamSwap.h"

namespace {

using AppWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(AppWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EmptiedSeams seams{
        ChromeBook::chromeBookTesting,
        GameStateServices::ensureConfiguration,
        GameStateServices::gameplay,
        GameStateServices::reloadConfiguration,
        GameStateServices::runCutscenesLoadUnloadScene,
        UpdateSystem::hooks.gameCameraRotation
    };
    AppWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "LoadScene"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

// The display settings' ChromeBook switch reads the developer configuration's
// flag through what the install filled.
TEST_F(AppWiringTest, TheChromebookSwitchComesFromTheDeveloperConfiguration) {
    EmptiedSeams seams{ChromeBook::chromeBookTesting};
    AppWiring::Install();
    {
        SeamSwap testing(Config::instance().devConfig.chromeBookTesting, true);
        ChromeBook::ResetCache();
        EXPECT_TRUE(ChromeBook::IsChromeBook());
    }
    ChromeBook::ResetCache();
}

}  // namespace
