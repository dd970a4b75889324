// What the tutorials' install fills: the toolkit's and the management's
// tutorials, and the tutorial command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "engine/console/Console.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "ui/tutorials/UiTutorialsWiring.h"

namespace {

using UiTutorialsWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named;
// the gameplay set holds only the commands the install adds.
TEST_F(UiTutorialsWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EmptiedSeams seams{
        ManagementSeams::tutorials,
        ToolkitServices::tutorials
    };
    UiTutorialsWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowTutorial"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
    const std::map<std::string, engine::SetAccess> added = {{"StartTutorial", engine::SetAccess::Developer}};
    EXPECT_EQ(gameplaySet.Added(), added);
}

}  // namespace
