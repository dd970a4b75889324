// What the player input's install fills: the map view the input reads, the
// cameras' and the selection's hooks, and the escape menu's command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/input/PlayerInputWiring.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/SelectionManager.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/input/InputServices.h"

namespace {

using PlayerInputWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(PlayerInputWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EmptiedSeams seams{
        GameCamera::hooks().createUnitGroup,
        InputServices::mapView,
        MapCamera::keyInputEnabled,
        SelectionManager::hooks().deselectAllUnits,
        SelectionManager::hooks().selectedUnitCount
    };
    PlayerInputWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowEscapeMenu"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

}  // namespace
