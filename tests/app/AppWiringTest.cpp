// What the app library's install fills: the game-state services' gameplay scene and
// configuration steps, the camera's rotation for the update system, the
// developer configuration's switches, the scene-loading command and the
// command sets' configuration and localisation commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppWiring.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "engine/console/Console.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/ui/DisplaySettings.h"
#include "foundation/updates/UpdateSystem.h"
#include "engine/core/testing/SeamSwap.h"

namespace {

using AppWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named;
// each command set holds only the commands the install adds, the shared ones
// in both.
TEST_F(AppWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::testing::EmptiedSet menuSet{MainMenuState::MAIN_MENU_SCENE};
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

    using A = engine::SetAccess;
    std::map<std::string, A> shared = {{"ChangeLangTo", A::Always}, {"LoadRandomDistrict", A::Developer}};
    for (const char* name : {"SetConfig", "CheckDevConfig", "ChangePostProces", "SetOptymalization",
                             "LEManagerToggleShowKey", "LEMToggleShowShortKey", "LEMSetTranslateRed",
                             "LEMNameToYellow", "LEMKeyToYellow", "LEMNameKeyReset", "LEMRefresh",
                             "LEMStaticTranslateGrean", "LEMStaticTranslateFindByKey", "LEMTranslateFindByName"})
        shared[name] = A::Developer;
    std::map<std::string, A> gameplay = shared;
    gameplay["ResetConfig"] = A::Developer;
    for (const char* name : {"ReloadConfig", "ToggleDragAndDrop", "SetSkipTime", "ChangeHideDebugAnoyingLogs",
                             "LEMGetKey", "ShowIsKeyInputEnable", "RemoveCutsceneScene",
                             "ClearRenderTextureFromCameras", "CityDataFuncLibraryNearByRoadVersion2Parameter"})
        gameplay[name] = A::Developer;
    std::map<std::string, A> menu = shared;
    menu["ResetConfig"] = A::Always;
    for (const char* name : {"ODSetLoadingWithManyGCCollect", "ChangeDevConfigDistrictDetectionOffsetValue",
                             "ODCleanStatic"})
        menu[name] = A::Developer;
    EXPECT_EQ(gameplaySet.Added(), gameplay);
    EXPECT_EQ(menuSet.Added(), menu);
}

// The display settings' ChromeBook switch reads the developer configuration's
// flag through what the install filled.
TEST_F(AppWiringTest, TheChromebookSwitchComesFromTheDeveloperConfiguration) {
    EmptiedSeams seams{ChromeBook::chromeBookTesting};
    AppWiring::Install();
    {
        SeamSwap testing(DevSection<DevConfig>().chromeBookTesting, true);
        ChromeBook::ResetCache();
        EXPECT_TRUE(ChromeBook::IsChromeBook());
    }
    ChromeBook::ResetCache();
}

}  // namespace
