/*
 * Checks that new gameplay tuning, handed over as an object or as custom text, takes effect while
 * the server, developer and debugging values in force stay as they were. Both ways in are fed the
 * same Hostile() configuration, and the outcome is read back through DevSection and the
 * TimeController clock. Those two are shared state, so the tests copy, reload or reset them
 * between steps.
 */
#include "start/GameplayConfig.h"

#include <gtest/gtest.h>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/GameConfig.h"
#include "foundation/serialization/Serializer.h"
#include "model/duty/TimeController.h"
#include "StartFixture.h"

namespace {

class GameplayConfigTest : public StartFixture {
protected:
    // A developer configuration that differs from the one in force in both a
    // gameplay value and every protected member.
    static DevConfig Hostile() {
        DevConfig config;
        config.game.careerPointsConfig.obligationNewDistrictLimit = 77;
        config.webService.cdnAdresses = {"https://elsewhere.example/"};
        config.webService.googleSecret = "stolen";
        config.devCommands = true;
        config.debuggingConfig.ForceHideSceneDevConsole = false;
        config.fpsCounter = true;
        config.notchTesting = true;
        config.incidents.seed = 99;
        // Differs from the 2400 the clock test expects at first, so a clock showing 3000 can only
        // have taken it from here.
        config.game.dutyTime = 3000.0f;
        return config;
    }
    // Compares with a copy taken earlier instead of fixed values. A new protected member needs a
    // line here and a differing value in Hostile(), or its loss would go unnoticed.
    static void ExpectProtectedKept(const DevConfig& before, const DevConfig& after) {
        EXPECT_EQ(after.webService.cdnAdresses, before.webService.cdnAdresses);
        EXPECT_EQ(after.webService.googleSecret, before.webService.googleSecret);
        EXPECT_EQ(after.devCommands, before.devCommands);
        EXPECT_EQ(after.debuggingConfig.ForceHideSceneDevConsole, before.debuggingConfig.ForceHideSceneDevConsole);
        EXPECT_EQ(after.fpsCounter, before.fpsCounter);
        EXPECT_EQ(after.notchTesting, before.notchTesting);
        EXPECT_EQ(after.incidents.seed, before.incidents.seed);
    }
};

TEST_F(GameplayConfigTest, ReplacesTheGameplayTuningButKeepsServerDeveloperAndDebuggingSwitches) {
    // A census run's seed: a scenario's own configuration must not drop it.
    DevSection<DevConfig>().incidents.seed = 7;
    // Must be a copy: DevSection gives access to the live configuration, and a reference would end
    // up comparing the new values with themselves.
    const DevConfig before = DevSection<DevConfig>();
    ReplaceGameplayConfig(Hostile());
    const DevConfig& after = DevSection<DevConfig>();
    EXPECT_EQ(after.game.careerPointsConfig.obligationNewDistrictLimit, 77);
    ExpectProtectedKept(before, after);
}

TEST_F(GameplayConfigTest, TheGamesDutyLengthReachesTheClockTheGameplaySceneAlreadySet) {
    // The gameplay scene's duty controller sets the clock from the
    // configuration read afresh, before the scenario or the save brings its own.
    for (const bool fromText : {false, true}) {
        SCOPED_TRACE(fromText ? "customConfig text" : "scenario configuration");
        // Drops the 3000 left by the first pass, which would otherwise fail the 2400 check in the
        // second.
        Config::instance().Reload();
        TimeController::SetDutyTime(DevSection<GameConfig>().dutyTime);
        ASSERT_EQ(TimeController::DutyTime(), 2400.0f);
        if (fromText)
            ASSERT_TRUE(ApplyCustomConfig(Serializer::SaveObjectGraphToString(Hostile())));
        else
            ReplaceGameplayConfig(Hostile());
        EXPECT_EQ(TimeController::DutyTime(), 3000.0f);
    }
    // The clock is static, so the 3000 would otherwise outlive this test.
    TimeController::SetDutyTime(0);
}

TEST_F(GameplayConfigTest, CustomConfigTextIsAppliedTheSameWayAndABrokenOneChangesNothing) {
    const DevConfig before = DevSection<DevConfig>();
    EXPECT_TRUE(ApplyCustomConfig(Serializer::SaveObjectGraphToString(Hostile())));
    EXPECT_EQ(DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit, 77);
    ExpectProtectedKept(before, DevSection<DevConfig>());

    // Takes the 77 applied above out of force again; with it still there, the last comparison
    // could not show that the broken text changed nothing.
    Config::instance().Reload();
    EXPECT_FALSE(ApplyCustomConfig("{ not json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "error trying to load custom config: "));
    EXPECT_EQ(DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit,
              before.game.careerPointsConfig.obligationNewDistrictLimit);
}

}  // namespace
