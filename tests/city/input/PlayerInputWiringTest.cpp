// What the player input's install fills: the duty controller's map input,
// the map view the input reads, the cameras' and the selection's hooks, and
// the escape menu's command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "city/input/PlayerInputWiring.h"
#include "city/input/UserInput.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/SelectionManager.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "tests/model/InputFixture.h"

namespace {

// Every slot the install fills, empty before it and given back after the test.
struct InstallSlots {
    EmptiedSeams seams{
        GameCamera::hooks().createUnitGroup,
        InputServices::makeMapInput,
        InputServices::mapView,
        MapCamera::keyInputEnabled,
        SelectionManager::hooks().deselectAllUnits,
        SelectionManager::hooks().selectedUnitCount
    };
};

using PlayerInputWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(PlayerInputWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    InstallSlots slots;
    PlayerInputWiring::Install();
    EXPECT_THAT(slots.seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowEscapeMenu"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

// A duty controller gets the player's own input from the install, so its
// clicks and keys reach the map.
class PlayerMapInputTest : public InputFixture {
protected:
    InstallSlots slots_;
};

TEST_F(PlayerMapInputTest, ADutyControllerGetsThePlayersMapInput) {
    PlayerInputWiring::Install();
    ASSERT_TRUE(InputServices::makeMapInput) << "a duty controller would take no clicks";
    std::unique_ptr<IMapInput> input = InputServices::makeMapInput(*manager);
    EXPECT_NE(dynamic_cast<UserInput*>(input.get()), nullptr) << "the input made is not the player's";
}

}  // namespace
