// What the main menu's install fills: the menu audio, tips and escape
// windows, the save menu, the globe, room camera and sounds, the demo units,
// the districts' add view and the buttons' click sounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/state/GameStateServices.h"
#include "app/MapObjectLocators.h"
#include "city/cursors/PlacementCursors.h"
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

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(MenuWiringTest, FillsEverySeamItOwns) {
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
}

}  // namespace
