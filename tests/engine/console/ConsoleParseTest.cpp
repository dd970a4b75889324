// Typed lines through the whole path: splitting, conversion, defaults and the
// call of the bound method.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/ConsoleParser.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Slow is 7 and not 1, so its value cannot be mistaken for its place in the list. The line that
// passes "7" shows that only names are accepted.
enum class Mode { Fast = 0, Slow = 7 };
// The order of these entries is the order in which usage text and error messages list the names.
void Describe(EnumBuilder<Mode>& e) {
    e.value("Fast", Mode::Fast);
    e.value("Slow", Mode::Slow);
}

struct Call {
    std::string name;
    int count;
    float scale;
    bool on;
    Mode mode;
    Vector3 at;
};

// Records the latest call. The optional tells a command that was not called from one called with
// default values.
struct Target {
    std::optional<Call> last;
    void Configure(const std::string& name, int count, float scale, bool on, Mode mode, Vector3 at) {
        last = Call{name, count, scale, on, mode, at};
    }
    static const std::vector<ConsoleMethod<Target>>& ConsoleCommands() {
        // Only name lacks a default and so must be typed. Defaults have to run on to the last
        // parameter once they begin, or building the table throws.
        static const std::vector<ConsoleMethod<Target>> table = {
            ConsoleMethodOf<Target>("Configure", &Target::Configure,
                                    {"name", {"count", 1}, {"scale", 1.5}, {"on", true},
                                     {"mode", Mode::Fast}, {"at", Vector3{0, 0, 0}}}),
        };
        return table;
    }
};

// A row either expects a call or gives an error. A refused row needs its error text, because an
// empty string is found in any message and would check nothing.
struct LineCase {
    const char* args;
    std::optional<Call> expected;  // nothing: the command must not be called
    const char* error = "";        // part of the report when it is refused
};

}  // namespace

TEST(ConsoleParse, TypedLinesGiveValuesOrReasons) {
    const Vector3 o{0, 0, 0};
    // Rows stop at different arguments, so the expected calls also check the defaults of the rest.
    // The whole number rows sit on the limits of int: -2147483648 is accepted and 2147483648, one
    // above the largest, is refused. The vector may be three words, one word with commas, or a
    // quoted word in parentheses, and two numbers are too few in either unquoted form.
    const LineCase cases[] = {
        {"a", Call{"a", 1, 1.5f, true, Mode::Fast, o}},
        {"\"two words\" 3", Call{"two words", 3, 1.5f, true, Mode::Fast, o}},
        {"\"say \\\"hi\\\" \\\\\"", Call{"say \"hi\" \\", 1, 1.5f, true, Mode::Fast, o}},
        {"\"\" 2", Call{"", 2, 1.5f, true, Mode::Fast, o}},
        {"  a\t+7  ", Call{"a", 7, 1.5f, true, Mode::Fast, o}},
        {"a -2147483648", Call{"a", -2147483647 - 1, 1.5f, true, Mode::Fast, o}},
        {"a 2147483648", std::nullopt, "argument 'count' expects a whole number, got '2147483648'"},
        {"a 1.0", std::nullopt, "expects a whole number"},
        {"a 0x10", std::nullopt, "expects a whole number"},
        {"a +-3", std::nullopt, "expects a whole number"},
        {"a 1 -2.25", Call{"a", 1, -2.25f, true, Mode::Fast, o}},
        {"a 1 1e2", Call{"a", 1, 100.0f, true, Mode::Fast, o}},
        {"a 1 .5", Call{"a", 1, 0.5f, true, Mode::Fast, o}},
        {"a 1 1,5", std::nullopt, "argument 'scale' expects a number, got '1,5'"},
        {"a 1 nan", std::nullopt, "expects a number"},
        {"a 1 inf", std::nullopt, "expects a number"},
        {"a 1 2 FALSE", Call{"a", 1, 2.0f, false, Mode::Fast, o}},
        {"a 1 2 tRuE", Call{"a", 1, 2.0f, true, Mode::Fast, o}},
        {"a 1 2 0", Call{"a", 1, 2.0f, false, Mode::Fast, o}},
        {"a 1 2 yes", std::nullopt, "argument 'on' expects true or false, got 'yes'"},
        {"a 1 2 1 Slow", Call{"a", 1, 2.0f, true, Mode::Slow, o}},
        {"a 1 2 1 slow", std::nullopt, "expects one of Fast, Slow, got 'slow'"},
        {"a 1 2 1 7", std::nullopt, "expects one of Fast, Slow"},
        {"a 1 2 1 Slow 1 -2 3.5", Call{"a", 1, 2.0f, true, Mode::Slow, {1, -2, 3.5f}}},
        {"a 1 2 1 Slow 1,-2,3.5", Call{"a", 1, 2.0f, true, Mode::Slow, {1, -2, 3.5f}}},
        {"a 1 2 1 Slow \"(1, 2, 3)\"", Call{"a", 1, 2.0f, true, Mode::Slow, {1, 2, 3}}},
        {"a 1 2 1 Slow 1 2", std::nullopt, "argument 'at' expects three numbers"},
        {"a 1 2 1 Slow 1,2", std::nullopt, "argument 'at' expects three numbers"},
        {"a 1 2 1 Slow 1 x 3", std::nullopt, "argument 'at' expects three numbers"},
        {"a 1 2 1 Slow 1 2 3 extra", std::nullopt, "too many arguments"},
        {"", std::nullopt, "missing argument 'name'"},
        {"\"open", std::nullopt, "unterminated quote"},
    };
    Console console;
    Target target;
    console.RegisterObject(target);
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.args);
        // Cleared for every row, since a call left from an earlier line would make a refused one
        // look as if it had run.
        target.last.reset();
        LogCapture log;
        ConsoleResult result = console.Execute(std::string("Configure ") + c.args);
        if (c.expected) {
            // These two checks are fatal because the lines below read the recorded call. A failure
            // here ends the whole test, so later rows are not tried.
            ASSERT_EQ(result.status, ConsoleStatus::Ok) << result.message;
            ASSERT_TRUE(target.last);
            EXPECT_EQ(target.last->name, c.expected->name);
            EXPECT_EQ(target.last->count, c.expected->count);
            EXPECT_FLOAT_EQ(target.last->scale, c.expected->scale);
            EXPECT_EQ(target.last->on, c.expected->on);
            EXPECT_EQ(target.last->mode, c.expected->mode);
            EXPECT_EQ(target.last->at, c.expected->at);
        } else {
            EXPECT_EQ(result.status, ConsoleStatus::BadArguments);
            EXPECT_FALSE(target.last) << "a refused line must not call the command";
            // The reason must reach both the caller, through the result, and the log, as a
            // warning.
            EXPECT_NE(result.message.find(c.error), std::string::npos) << result.message;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.error));
        }
    }
}

TEST(ConsoleParse, QuotedWordsReadBackUnchanged) {
    for (std::string word : {"plain", "two words", "", "quote\"inside", "back\\slash \"both\""}) {
        // Quoting and splitting must be exact opposites, including for spaces, quotes and
        // backslashes inside the word.
        ConsoleTokens t = TokenizeConsoleLine("cmd " + QuoteConsoleWord(word));
        ASSERT_TRUE(t.ok()) << word;
        // Two tokens are expected even for the empty word, which must survive as a token of its
        // own and not vanish as blank space.
        ASSERT_EQ(t.tokens.size(), 2u) << word;
        EXPECT_EQ(t.tokens[1].text, word);
    }
}

TEST(ConsoleParse, UsageShowsKindsAndDefaults) {
    Console console;
    Target target;
    console.RegisterObject(target);
    // Square brackets mark arguments that may be left out, and defaults are written in a form that
    // can be typed, such as 0,0,0 for the vector.
    EXPECT_EQ(console.Usage("Configure"),
              "Configure name:text [count:int = 1] [scale:float = 1.5] [on:bool = true] "
              "[mode:Fast|Slow = Fast] [at:vector = 0,0,0]");
}

TEST(ConsoleParse, MalformedTablesAreRefusedWhenBuilt) {
    // Two int parameters are the least that can show both a missing name and a wrong order of
    // defaults.
    struct Bad {
        void F(int, int) {}
    };
    // Names for some parameters only.
    EXPECT_THROW(ConsoleMethodOf<Bad>("F", &Bad::F, {"a"}), std::logic_error);
    // A parameter without a default after one with a default.
    EXPECT_THROW(ConsoleMethodOf<Bad>("F", &Bad::F, {{"a", 1}, "b"}), std::logic_error);
    // A default of another kind.
    EXPECT_THROW(ConsoleMethodOf<Bad>("F", &Bad::F, {"a", {"b", "text"}}), std::logic_error);
    // The well formed counterpart shows that the refusals above come from their tables and not
    // from the method.
    EXPECT_NO_THROW(ConsoleMethodOf<Bad>("F", &Bad::F, {"a", {"b", 2}}));
}
