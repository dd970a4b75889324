// What the platform services' install fills: analytics, achievements,
// credits, the launcher, the error report and exit screen, the story's media,
// the video manager's parts and the mods' folders and steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/AppInit.h"
#include "app/VideoManager.h"
#include "citybuilder/loading/TileGrid.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/web/MapAnalytics.h"
#include "model/statistics/AchievementsGranter.h"
#include "services/ServicesWiring.h"
#include "start/DutyPlatform.h"
#include "start/StartServices.h"
#include "story/services/ScenarioServices.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/menu/escape/MenuEscapeWindows.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "app/state/GameState.h"
#include "engine/console/testing/EmptiedSet.h"

namespace {

using ServicesWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named; the
// gameplay set holds only the commands the install adds.
TEST_F(ServicesWiringTest, FillsEverySeamItOwnsAndAddsItsCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::testing::EmptiedSet menuSet{MainMenuState::MAIN_MENU_SCENE};
    EmptiedSeams seams{
        AchievementsGranter::service,
        AppInit::hooks().modsAfterTypes,
        AppInit::hooks().modsBeforeTypes,
        DutyPlatform::analytics,
        DutySummary::credits,
        MapAnalytics::analytics,
        MenuEscapeWindows::errorReport,
        MenuEscapeWindows::exitScreen,
        MenuServices::analytics,
        MenuServices::credits,
        MenuServices::launcher,
        ScenarioServices::media,
        StartServices::analytics,
        TileGrid::mapModFolders,
        ToolkitServices::analytics,
        VideoManager::host,
        VideoManager::sceneParts
    };
    ServicesWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    using A = engine::SetAccess;
    const std::map<std::string, A> gameplay = {{"ShowCredits", A::Developer},
                                               {"ReportError", A::Always},
                                               {"ODRemoveScreenEffect", A::Developer},
                                               {"DebugOptymalizeCutsceneuTurnOffPostProces", A::Developer}};
    const std::map<std::string, A> menu = {{"ShowCredits", A::Developer},
                                           {"DebugOptymalizeMenuTurnOffPostProces", A::Developer},
                                           {"DebugOptymalizeCutscene", A::Developer},
                                           {"ShowLauncher", A::Developer}};
    EXPECT_EQ(gameplaySet.Added(), gameplay);
    EXPECT_EQ(menuSet.Added(), menu);
}

}  // namespace
