/*
 * Hands argument lists straight to ParseAppOptions and examines the result, without starting an
 * application. The result carries either the parsed options or the text of a refusal, and ok()
 * tells which. The tests cover which combinations are accepted, what values and defaults come out,
 * and which runs FixedStep() puts on the fixed step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

using namespace engine;

TEST(AppOptions, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // part of the refusal; empty: accepted
    };
    // An empty value is refused with the same words as a missing one. The "nan" case matters
    // because NaN compares false with everything, so a bare "not above zero" test written as value
    // <= 0 would let it through.
    const Case cases[] = {
        {{}, ""},
        {{"--headless", "--frames", "30", "--fixed-dt", "0.02"}, ""},
        {{"--frames", "30", "--screenshot", "shot.png", "--user-dir", "u", "--data-dir", "d"}, ""},
        {{"--headless", "--console-script", "s.txt"}, ""},
        {{"--headless", "--console-stdin"}, ""},
        {{"--gl", "--frames", "3"}, ""},
        {{"--software"}, ""},
        {{"--gl", "--software"}, "--gl and --software cannot be used together"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number"},
        {{"--frames", "ten"}, "--frames needs a positive whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds"},
        {{"--user-dir", ""}, "--user-dir needs a value"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot needs a window"},
        {{"--console-script", "a", "--console-stdin"}, "cannot be used together"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        AppOptionsResult r = ParseAppOptions(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // Accepted lines need their own branch: searching for an empty string succeeds in any
        // text, so the find below would pass even on a refusal.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(r.ok()) << line << ": " << r.error;
        } else {
            // A wrongly accepted line fails here too, as its empty error contains none of the
            // expected parts.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << line << ": " << r.error;
        }
    }
}

TEST(AppOptions, ValuesAndDefaults) {
    AppOptions defaults = ParseAppOptions({}).options;
    EXPECT_FALSE(defaults.headless);
    EXPECT_FLOAT_EQ(defaults.fixedDt, 1.0f / 60.0f);
    // Tells a step that was asked for from the default, which fixedDt alone cannot do if someone
    // passes 1/60.
    EXPECT_FALSE(defaults.fixedDtGiven);
    EXPECT_FALSE(defaults.frames);
    // OpenGL draws unless --software asks for SDL's renderer.
    EXPECT_TRUE(defaults.UseGl());
    EXPECT_FALSE(ParseAppOptions({"--software"}).options.UseGl());
    EXPECT_TRUE(ParseAppOptions({"--gl"}).options.UseGl());

    AppOptions o = ParseAppOptions({"--headless", "--frames", "12", "--fixed-dt", "0.5", "--user-dir", "/tmp/u",
                                    "--console-script", "run.txt", "--only-host", "127.0.0.1"})
                       .options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.5f);
    EXPECT_TRUE(o.fixedDtGiven);
    EXPECT_EQ(o.userDir, "/tmp/u");
    EXPECT_EQ(o.consoleScript, "run.txt");
    EXPECT_EQ(o.onlyHost, "127.0.0.1");
    EXPECT_TRUE(defaults.onlyHost.empty());
}

// Only a player's windowed run follows the wall clock: a scripted window, or
// one that quits after a number of frames, steps at the fixed step, so it
// plays the same game as the headless run on a loaded machine too.
TEST(AppOptions, WhichRunsStepAtTheFixedStep) {
    // The last two rows differ only in --frames: a screenshot alone leaves the run on the wall
    // clock, and the frame limit is what fixes the step.
    const struct {
        std::vector<std::string> args;
        bool fixed;
    } cases[] = {
        {{}, false},
        {{"--headless"}, true},
        {{"--fixed-dt", "0.02"}, true},
        {{"--console-script", "run.txt"}, true},
        {{"--console-stdin"}, true},
        {{"--screenshot", "shot.png", "--frames", "3"}, true},
        {{"--screenshot", "shot.png"}, false},
    };
    for (const auto& c : cases) {
        const AppOptionsResult r = ParseAppOptions(c.args);
        // Stops at a refused line, since the options of a refusal would say nothing about
        // FixedStep().
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.FixedStep(), c.fixed) << testing::PrintToString(c.args);
    }
}
