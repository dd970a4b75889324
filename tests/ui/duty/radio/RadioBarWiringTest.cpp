// What the radio bar's install fills: the radio's bar and portraits, and its command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calls/radio/RadioServices.h"
#include "engine/console/Console.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "ui/duty/radio/RadioBarWiring.h"

namespace {

using RadioBarWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(RadioBarWiringTest, FillsEverySeamItOwnsAndRegistersItsCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    console.SetDeveloperCommands(true);
    EmptiedSeams seams{
        RadioServices::bar,
        RadioServices::portraits
    };
    RadioBarWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
    const std::vector<std::string> commands = {
        "ShowRadioBar"
    };
    for (const std::string& command : commands) EXPECT_TRUE(console.Has(command)) << command;
    console.SetDeveloperCommands(developer);
}

}  // namespace
