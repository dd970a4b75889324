#include <gtest/gtest.h>

#include "devtools/reports/start/StartReports.h"
#include "engine/console/Console.h"

namespace {

// The scripts' free-game and campaign starts are developer commands: found
// only while the configuration turns those on.
TEST(StartReports, TheGamesStartsAreDeveloperCommands) {
    engine::Console& console = engine::Console::Instance();
    const bool developer = console.DeveloperCommands();
    StartReports::Register();
    console.SetDeveloperCommands(false);
    EXPECT_FALSE(console.Has("StartCampaign"));
    EXPECT_FALSE(console.Has("StartFreeGame"));
    console.SetDeveloperCommands(true);
    EXPECT_TRUE(console.Has("StartCampaign"));
    EXPECT_TRUE(console.Has("StartFreeGame"));
    console.SetDeveloperCommands(developer);
}

}  // namespace
