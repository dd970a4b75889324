// What the main menu's install fills: the menu audio, tips and escape
// windows, the save menu, the globe, room camera and sounds, the demo units,
// the districts' add view, the buttons' click sounds and the command sets'
// commands on the district view, the menu room and the play menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/MapObjectLocators.h"
#include "city/cursors/PlacementCursors.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/ui/ButtonAssignment.h"
#include "engine/core/testing/SeamSwap.h"
#include "start/GameSaves.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/menu/MenuWiring.h"
#include "ui/menu/room/DemoUnits.h"
#include "ui/menu/scene/MenuServices.h"

namespace {

using MenuWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named;
// each command set holds only the commands the install adds.
TEST_F(MenuWiringTest, FillsEverySeamItOwnsAndAddsItsCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::testing::EmptiedSet menuSet{MainMenuState::MAIN_MENU_SCENE};
    EmptiedSeams seams{
        ButtonAssignment::hooks.menuAudio,
        DemoUnits::spawner,
        DistrictsAddViewService::view,
        FacilityCursor::hooks.wrongClick,
        GameSaves::menu,
        GameStateServices::menuAudio,
        GameStateServices::tips,
        GameStateServices::windows,
        MapObjectLocators::districtView,
        MenuServices::globe,
        MenuServices::roomCamera,
        MenuServices::sounds
    };
    MenuWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    using A = engine::SetAccess;
    const std::map<std::string, A> gameplay = {{"ShowTotalCostAllDistrict", A::Developer},
                                               {"ODShowToolTipIdDistrictId", A::Developer},
                                               {"AddNeighbersCheat", A::Developer},
                                               {"DebugOptymalizeMenuTurnOffObject", A::Developer},
                                               {"DebugOptymalizeMenuTurnOffPostProces", A::Developer}};
    const std::map<std::string, A> menu = {{"ShowTotalCostAllDistrict", A::Developer},
                                           {"ODShowToolTipIdDistrictId", A::Developer},
                                           {"DebugOptymalizeMenuTurnOffObject", A::Developer},
                                           {"ContinueGameAndGoToMenu", A::Developer}};
    EXPECT_EQ(gameplaySet.Added(), gameplay);
    EXPECT_EQ(menuSet.Added(), menu);
}

}  // namespace
