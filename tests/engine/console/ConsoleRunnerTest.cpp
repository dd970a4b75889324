// The headless driver: pacing of lines, directives and the judgement of a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Input.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct Game {
    std::vector<std::string> said;
    void Say(const std::string& text) {
        said.push_back(text);
        Log::Info(text);
    }
    void Oops(const std::string& text) { Log::Error(text); }
    void Throw() { throw std::runtime_error("boom"); }
    static const std::vector<ConsoleMethod<Game>>& ConsoleCommands() {
        static const std::vector<ConsoleMethod<Game>> table = {
            ConsoleMethodOf<Game>("Say", &Game::Say, {"text"}),
            ConsoleMethodOf<Game>("Oops", &Game::Oops, {"text"}),
            ConsoleMethodOf<Game>("Throw", &Game::Throw),
        };
        return table;
    }
};

// Runs a script frame by frame at 1/10 s per frame until it quits.
struct ScriptRun {
    Console console;
    Game game;
    std::optional<int> quitCode;
    int frames = 0;
    int exitCode = 0;
    std::vector<int> saidAtFrame;

    // `afterStart` runs after each frame's start, as the game's frame would.
    explicit ScriptRun(std::vector<std::string> lines, int maxFrames = 200,
                       const std::function<void(int)>& afterStart = {}) {
        console.RegisterObject(game);
        ConsoleRunner runner(console, MakeScriptLineSource(std::move(lines)),
                             [this](int code) { quitCode = code; });
        while (!quitCode && frames < maxFrames) {
            std::size_t before = game.said.size();
            runner.BeginFrame(frames * 0.1);
            if (game.said.size() != before) saidAtFrame.push_back(frames);
            if (afterStart) afterStart(frames);
            ++frames;
        }
        runner.Finish();
        exitCode = runner.ExitCode(quitCode.value_or(0));
    }
};

}  // namespace

TEST(ConsoleRunner, FeedsOneLinePerFrameAndWaits) {
    ScriptRun run({"Say a", "", "# a comment", "Say b", "#wait-frames 3", "Say c", "#wait-seconds 0.95",
             "Say d"});
    EXPECT_THAT(run.game.said, ElementsAre("a", "b", "c", "d"));
    // a, b on consecutive frames; the wait directive takes frame 2 and lets 3
    // frames pass; the seconds wait starts at frame 7 (0.7 s) and ends at 1.65 s.
    EXPECT_THAT(run.saidAtFrame, ElementsAre(0, 1, 6, 17));
    EXPECT_EQ(run.quitCode, 0) << "the end of the script quits";
    EXPECT_EQ(run.exitCode, 0);
}

TEST(ConsoleRunner, JudgesTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int exitCode;
    };
    const Case cases[] = {
        {"expectation met", {"Say \"hello world\"", "#expect-log ^hello w.*d$"}, 0},
        {"expectation unmet", {"Say hello", "#expect-log goodbye", "Say never"}, 1},
        {"only lines since the previous expectation count",
         {"Say hello", "#expect-log hello", "#expect-log hello"}, 1},
        {"bad pattern", {"Say x", "#expect-log [x"}, 1},
        {"unexpected error line", {"Oops broken"}, 1},
        {"error line that was expected", {"Oops broken", "#expect-log broken"}, 0},
        {"error expected by name", {"#expect-error ^bro", "Oops broken"}, 0},
        {"an expected error that never comes", {"#expect-error ^broken", "Say fine"}, 1},
        {"only the named errors are expected", {"#expect-error broken", "Oops broken", "Oops other"}, 1},
        {"errors before #expect-error still count", {"Oops broken", "#expect-error broken"}, 1},
        {"bad #expect-error pattern", {"#expect-error [x"}, 1},
        {"failed command", {"Throw"}, 1},
        {"failed command even with its error expected", {"#expect-error boom", "Throw"}, 1},
        {"failed command whose report was expected", {"Throw", "#expect-log Throw failed: boom"}, 0},
        {"unknown command", {"Nope"}, 1},
        {"unknown command expected", {"Nope", "#expect-log unknown command 'Nope'"}, 0},
        {"bad arguments", {"Say"}, 1},
        {"quit with a code", {"#quit 3", "Throw"}, 3},
        {"quit 0 after a failure", {"Throw", "#quit 0"}, 1},
        {"quit without a code", {"#quit"}, 0},
        {"unknown directive", {"#wait-forever"}, 1},
        {"bad frame count", {"#wait-frames -1"}, 1},
        {"bad seconds", {"#wait-seconds soon"}, 1},
        {"error after the last expectation", {"Say a", "#expect-log a", "Oops late"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ScriptRun run(c.lines);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.exitCode == 1) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Console script: "));
        }
    }
}

// A long game after the script's last expectation logs on and on: the runner
// keeps what a directive may still read and the errors it judges, no more.
TEST(ConsoleRunner, KeepsOnlyTheLogLinesItMayStillRead) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool plainLinesKept;
        int exitCode;
    };
    const Case cases[] = {
        {"no expectation after the wait", {"#expect-log ^start$", "#wait-frames 20"}, false, 0},
        {"an error after the last expectation still fails", {"#wait-frames 20", "Oops late"}, false, 1},
        {"an expectation after the wait", {"#wait-frames 20", "#expect-log ^line 3$"}, true, 0},
        {"a wait for a line after the wait", {"#wait-frames 20", "#wait-log ^line 5$"}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Console console;
        Game game;
        console.RegisterObject(game);
        std::optional<int> quit;
        ConsoleRunner runner(console, MakeScriptLineSource(c.lines), [&quit](int code) { quit = code; });
        Log::Info("start");
        std::size_t keptDuringWait = 0;
        for (int frame = 0; frame < 40 && !quit; ++frame) {
            runner.BeginFrame(frame * 0.1);
            for (int i = 0; i < 10; ++i) Log::Info("line " + std::to_string(i));
            if (frame == 15) keptDuringWait = runner.KeptLines();
        }
        runner.Finish();
        if (c.plainLinesKept)
            EXPECT_GE(keptDuringWait, 150u);
        else
            EXPECT_LE(keptDuringWait, 1u);
        EXPECT_EQ(runner.ExitCode(quit.value_or(0)), c.exitCode);
    }
}

// The pointer goes to the centre the application locates for a name path;
// a path it cannot place, and a picture without a window, fail the run.
TEST(ConsoleRunner, WidgetAndScreenshotDirectives) {
    Input::Reset();
    std::vector<std::string> asked, shots;
    ConsoleRunner::WidgetLocator() = [&](const std::string& path) -> std::optional<Vector2> {
        asked.push_back(path);
        if (path == "PopUp/OkBtn") return Vector2{320, 200};
        return std::nullopt;
    };
    ConsoleRunner::ScreenshotTaker() = [&](const std::string& file, std::string&) {
        shots.push_back(file);
        return true;
    };
    ScriptRun good({"#mouse-move-to PopUp/OkBtn", "#screenshot out.png", "#quit 0"});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(Input::MousePosition().x, 320.0f);
    EXPECT_EQ(Input::MousePosition().y, 200.0f);
    EXPECT_THAT(asked, ElementsAre("PopUp/OkBtn"));
    EXPECT_THAT(shots, ElementsAre("out.png"));
    Input::Reset();

    // Alternatives: the first one shown is taken, in their order.
    asked.clear();
    ScriptRun either({"#mouse-move-to PopUp/NoBtn | PopUp/OkBtn | PopUp/Other", "#quit 0"});
    EXPECT_EQ(either.exitCode, 0);
    EXPECT_EQ(Input::MousePosition().x, 320.0f);
    EXPECT_THAT(asked, ElementsAre("PopUp/NoBtn", "PopUp/OkBtn"));
    Input::Reset();

    {
        LogCapture log;
        ScriptRun run({"#mouse-move-to PopUp/NoBtn", "Say after"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Console script: line 1: #mouse-move-to found no shown widget 'PopUp/NoBtn'"));
        EXPECT_THAT(run.game.said, ElementsAre("after"));
        EXPECT_EQ(Input::MousePosition().x, 0.0f);
    }
    {
        LogCapture log;
        ScriptRun run({"#mouse-move-to", "#screenshot"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line 1: #mouse-move-to needs a widget's name path"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "line 2: #screenshot needs a file name"));
    }
    ConsoleRunner::WidgetLocator() = {};
    ConsoleRunner::ScreenshotTaker() = {};
    {
        LogCapture log;
        ScriptRun run({"#mouse-move-to PopUp/OkBtn", "#screenshot out.png"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "#mouse-move-to found no shown widget 'PopUp/OkBtn'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "#screenshot 'out.png' failed: there is no window"));
    }
}

// A path no widget answers is asked of the map objects; a widget wins.
TEST(ConsoleRunner, MouseMoveToFallsBackToMapObjects) {
    Input::Reset();
    std::vector<std::string> mapAsked;
    ConsoleRunner::WidgetLocator() = [](const std::string& path) -> std::optional<Vector2> {
        if (path == "PopUp/OkBtn") return Vector2{320, 200};
        return std::nullopt;
    };
    ConsoleRunner::MapObjectLocator() = [&](const std::string& path) -> std::optional<Vector2> {
        mapAsked.push_back(path);
        if (path == "car/IncidentScene/tag") return Vector2{700, 410};
        return std::nullopt;
    };
    ScriptRun run({"#mouse-move-to car/IncidentScene/tag", "#quit 0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Input::MousePosition().x, 700.0f);
    EXPECT_EQ(Input::MousePosition().y, 410.0f);
    ScriptRun widget({"#mouse-move-to PopUp/OkBtn", "#quit 0"});
    EXPECT_EQ(Input::MousePosition().x, 320.0f);
    EXPECT_THAT(mapAsked, ElementsAre("car/IncidentScene/tag")) << "the map is not asked when a widget answers";
    {
        LogCapture log;
        ScriptRun missing({"#mouse-move-to horde/IncidentScene/tag"});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "#mouse-move-to found no shown widget 'horde/IncidentScene/tag'"));
    }
    // A widget over the map object's point would take the click: the line
    // fails and the pointer stays; a widget named by the path is the target.
    std::vector<Vector2> coverAsked;
    ConsoleRunner::WidgetAt() = [&](Vector2 p) -> std::optional<std::string> {
        coverAsked.push_back(p);
        if (p.x == 700) return std::string("Hud/IncidentPanel");
        return std::nullopt;
    };
    {
        Input::Reset();
        LogCapture log;
        ScriptRun covered({"#mouse-move-to car/IncidentScene/tag", "#mouse-move-to PopUp/OkBtn"});
        EXPECT_EQ(covered.exitCode, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "line 1: #mouse-move-to 'car/IncidentScene/tag': its point on the map (700, 410) is "
                                 "under the shown widget 'Hud/IncidentPanel'"));
        EXPECT_EQ(Input::MousePosition().x, 320.0f) << "only the widget line moved the pointer";
        ASSERT_EQ(coverAsked.size(), 1u) << "a widget's own point is not asked";
        EXPECT_EQ(coverAsked[0].y, 410.0f);
    }
    ConsoleRunner::WidgetAt() = {};
    ConsoleRunner::WidgetLocator() = {};
    ConsoleRunner::MapObjectLocator() = {};
    Input::Reset();
}

// Input lines inject what they say; a malformed one names itself and fails
// the run, and the lines after it still run.
TEST(ConsoleRunner, InputDirectives) {
    Input::Reset();
    ScriptRun good({"#mouse-move 12.5 -3", "#mouse-down right", "#scroll 0.5", "#key-down Keypad +",
                    "#key-down W", "#key-up w", "#quit 0"});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(Input::MousePosition().x, 12.5f);
    EXPECT_EQ(Input::MousePosition().y, -3.0f);
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_EQ(Input::MouseScrollDelta().y, 0.5f);
    EXPECT_TRUE(Input::GetKey(Input::KeyFromName("Keypad +")));
    EXPECT_FALSE(Input::GetKey('w'));
    EXPECT_TRUE(Input::GetKeyUp('w'));
    Input::Reset();

    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"#mouse-move 10", "#mouse-move needs X and Y in window pixels, got '10'"},
        {"#mouse-move 1 2 3", "#mouse-move needs X and Y in window pixels, got '1 2 3'"},
        {"#mouse-move ten 2", "#mouse-move needs X and Y"},
        {"#mouse-move nan 2", "#mouse-move needs X and Y"},
        {"#mouse-down", "#mouse-down needs a mouse button (left, right or middle), got ''"},
        {"#mouse-up thumb", "#mouse-up needs a mouse button (left, right or middle), got 'thumb'"},
        {"#scroll", "#scroll needs a number of wheel steps, got ''"},
        {"#scroll up", "#scroll needs a number of wheel steps, got 'up'"},
        {"#scroll inf", "#scroll needs a number of wheel steps"},
        {"#key-down", "#key-down needs a key name, got ''"},
        {"#key-up NoSuchKey", "#key-up needs a key name, got 'NoSuchKey'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        ScriptRun run({c.line, "Say after"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Console script: line 1: ") + c.message));
        EXPECT_THAT(run.game.said, ElementsAre("after"));
        EXPECT_EQ(Input::MousePosition().x, 0.0f) << "nothing is injected";
        EXPECT_FALSE(Input::AnyKey());
    }
    Input::Reset();
}

TEST(ConsoleRunner, FailedExpectationStopsWithAClearMessage) {
    LogCapture log;
    ScriptRun run({"Say one", "#expect-log one", "Say two", "#expect-log three", "Say after"});
    EXPECT_EQ(run.quitCode, 1);
    EXPECT_THAT(run.game.said, ElementsAre("one", "two"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Console script: line 4: #expect-log 'three' failed: no log line since "
                             "line 2 matched"));
}

TEST(ConsoleRunner, StreamLinesArriveWithoutBlockingFrames) {
    std::istringstream input("Say first\n#expect-log first\nSay second\n");
    Console console;
    Game game;
    console.RegisterObject(game);
    std::optional<int> quit;
    ConsoleRunner runner(console, MakeStreamLineSource(input), [&](int code) { quit = code; });
    for (int frame = 0; frame < 2000 && !quit; ++frame) {
        runner.BeginFrame(frame / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(quit, 0);
    EXPECT_THAT(game.said, ElementsAre("first", "second"));
}

TEST(ConsoleRunner, MissingScriptFileIsReported) {
    LogCapture log;
    EXPECT_EQ(MakeFileLineSource("/nonexistent/script.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/script.txt"));
}

// The game-seconds wait sums the game clock's steps: a paused stretch holds it
// and a fast one shortens it; without a game clock the directive fails.
TEST(ConsoleRunner, WaitsGameSecondsOnTheGameClock) {
    struct Restore {
        ~Restore() { ConsoleRunner::GameTimeStep() = nullptr; }
    } restore;
    // 0.5 game seconds a frame for frames 0-4, paused for 5-9, then 2 a frame.
    int frame = 0;
    ConsoleRunner::GameTimeStep() = [&frame] { return frame < 5 ? 0.5 : frame < 10 ? 0.0 : 2.0; };
    Console console;
    Game game;
    console.RegisterObject(game);
    std::optional<int> quit;
    std::vector<int> saidAt;
    ConsoleRunner runner(console, MakeScriptLineSource({"#wait-game-seconds 6", "Say done", "#quit 0"}),
                         [&quit](int code) { quit = code; });
    for (; frame < 100 && !quit; ++frame) {
        std::size_t before = game.said.size();
        runner.BeginFrame(frame * 0.1);
        if (game.said.size() != before) saidAt.push_back(frame);
    }
    // Read at frame 0; frames 1-4 give 2 s, 5-9 nothing, 10 and 11 give the
    // last 4 s, and the next line runs in the frame the wait ends.
    EXPECT_THAT(saidAt, ElementsAre(11));
    EXPECT_EQ(runner.ExitCode(quit.value_or(-1)), 0);

    ConsoleRunner::GameTimeStep() = nullptr;
    LogCapture log;
    ScriptRun noClock({"#wait-game-seconds 1", "Say never"});
    EXPECT_EQ(noClock.exitCode, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "#wait-game-seconds needs the game clock"));
    ConsoleRunner::GameTimeStep() = [] { return 1.0; };
    ScriptRun badNumber({"#wait-game-seconds soon"});
    EXPECT_EQ(badNumber.exitCode, 1);
}

// A wait for a log line ends in the frame after the line is written (a load
// that takes more frames on a busy machine is waited out), and gives up with
// the expectation's message when the line never comes.
TEST(ConsoleRunner, WaitsForALogLine) {
    Console console;
    Game game;
    console.RegisterObject(game);
    std::optional<int> quit;
    std::vector<int> saidAt;
    ConsoleRunner runner(console, MakeScriptLineSource({"#wait-log ^city loaded$", "Say after", "#quit 0"}),
                         [&quit](int code) { quit = code; });
    for (int frame = 0; frame < 100 && !quit; ++frame) {
        std::size_t before = game.said.size();
        runner.BeginFrame(frame * 0.1);
        if (game.said.size() != before) saidAt.push_back(frame);
        if (frame == 2) Log::Info("city loading");
        if (frame == 6) Log::Info("city loaded");
    }
    EXPECT_THAT(saidAt, ElementsAre(7));
    EXPECT_EQ(runner.ExitCode(quit.value_or(-1)), 0);

    LogCapture log;
    ScriptRun never({"#wait-log ^never$", "Say unreachable"}, 30000);
    EXPECT_EQ(never.exitCode, 1);
    EXPECT_TRUE(never.game.said.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "#wait-log '^never$' failed: no log line since the start matched"));
    ScriptRun empty({"#wait-log"});
    EXPECT_EQ(empty.exitCode, 1);

    // The later parts of split frames leave the limit alone: 20 parts per
    // frame over 1500 frames still wait.
    Console splitConsole;
    Game splitGame;
    splitConsole.RegisterObject(splitGame);
    std::optional<int> splitQuit;
    ConsoleRunner split(splitConsole, MakeScriptLineSource({"#wait-log ^late$", "Say late", "#quit 0"}),
                        [&](int code) { splitQuit = code; });
    for (int frame = 0; frame < 1500 * 20 && !splitQuit; ++frame) {
        if (frame == 1500 * 20 - 40) Log::Info("late");
        split.BeginFrame(frame * 0.005, frame % 20 != 0);
    }
    EXPECT_THAT(splitGame.said, ElementsAre("late"));
    EXPECT_EQ(split.ExitCode(splitQuit.value_or(-1)), 0);
}

// What the game logs after the line a #wait-log met, in the same frame, is the
// next expectation's to read: a click that logs "clicked" and its answer at
// once must not leave the next #wait-log waiting for an answer already given.
// Each line still counts once, an error line among the kept ones still fails,
// and an #expect-log, read frames after its line came, keeps nothing (a script
// skips the menu's own loading that way).
TEST(ConsoleRunner, LinesLoggedAfterTheOneAWaitMetAreTheNextExpectations) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        std::vector<std::pair<LogLevel, std::string>> frameTwo;  // logged together after frame 2's start
        int exitCode;
        bool said;
    };
    const std::vector<Case> cases = {
        {"the answer in the click's frame", {"#wait-log ^clicked$", "#wait-log ^answered$", "Say after", "#quit 0"},
         {{LogLevel::Info, "clicked"}, {LogLevel::Info, "answered"}}, 0, true},
        {"the answer before the click is not the next's",
         {"#wait-log ^clicked$", "#wait-log ^answered$", "Say after", "#quit 0"},
         {{LogLevel::Info, "answered"}, {LogLevel::Info, "clicked"}}, 1, false},
        {"one line meets one wait", {"#wait-log ^tick$", "#wait-log ^tick$", "Say after", "#quit 0"},
         {{LogLevel::Info, "tick"}}, 1, false},
        {"an #expect-log closes all it read", {"#wait-frames 4", "#expect-log ^clicked$", "#wait-log ^answered$", "Say after", "#quit 0"},
         {{LogLevel::Info, "clicked"}, {LogLevel::Info, "answered"}}, 1, false},
        {"a kept error line still fails", {"#wait-log ^clicked$", "#wait-frames 3", "Say after", "#quit 0"},
         {{LogLevel::Info, "clicked"}, {LogLevel::Error, "broken"}}, 1, true},
        {"a kept error line the next expectation matches passes",
         {"#wait-log ^clicked$", "#expect-log ^broken$", "Say after", "#quit 0"},
         {{LogLevel::Info, "clicked"}, {LogLevel::Error, "broken"}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ScriptRun run(c.script, 21000, [&c](int frame) {
            if (frame == 2)
                for (const auto& [level, text] : c.frameTwo) level == LogLevel::Error ? Log::Error(text) : Log::Info(text);
        });
        EXPECT_EQ(run.exitCode, c.exitCode) << testing::PrintToString(log.Messages(LogLevel::Error));
        EXPECT_EQ(!run.game.said.empty(), c.said);
    }
}

// While the game waits on outside work (a web answer not read yet) a
// #wait-log spends none of its frames, however many pass; once the work is
// over they count again, so a line that never comes still fails the run.
TEST(ConsoleRunner, AWaitForALogLineSpendsNoFramesOnOutsideWork) {
    bool outside = true;
    SeamSwap outsideWait(ConsoleRunner::OutsideWait(), [&outside] { return outside; });
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "never answered");
        outside = true;
        LogCapture log;
        Console console;
        Game game;
        console.RegisterObject(game);
        std::optional<int> quit;
        ConsoleRunner runner(console, MakeScriptLineSource({"#wait-log ^answered$", "Say after", "#quit 0"}),
                             [&quit](int code) { quit = code; });
        int frame = 0;
        for (; frame < 60000 && !quit; ++frame) {
            if (frame == 30000) outside = false;
            if (answered && frame == 30000 + 19000) Log::Info("answered");
            runner.BeginFrame(frame * 0.01);
        }
        EXPECT_EQ(runner.ExitCode(quit.value_or(-1)), answered ? 0 : 1);
        if (!answered) {
            EXPECT_NEAR(frame, 30000 + 20000, 2) << "its own frames ran out";
            // The failure tells where the frames went (the first frame reads the
            // directive itself).
            EXPECT_TRUE(log.Contains(LogLevel::Error, "(20000 frames counted, 29999 on outside work, 0 later parts)"))
                << testing::PrintToString(log.Messages(LogLevel::Error));
        }
    }
}

// A program that ends by itself (its own quit, a frame limit) while a
// #wait-log still waits fails the run, unless the line came in its last frame.
TEST(ConsoleRunner, AWaitForALogLineOpenAtTheEndFailsTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Written after the last frame's start, as a quitting frame writes it.
        const char* lastFrameLine;
        int exitCode;
    };
    const Case cases[] = {
        {"never written", {"#wait-log ^gone$"}, nullptr, 1},
        {"written in the last frame", {"#wait-log ^gone$"}, "gone", 0},
        {"another line in the last frame", {"#wait-log ^gone$"}, "still here", 1},
        {"met before the end", {"Say gone", "#wait-log ^gone$", "#wait-frames 100"}, nullptr, 0},
        {"a later wait left open", {"Say gone", "#wait-log ^gone$", "#wait-log ^never$"}, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Console console;
        Game game;
        console.RegisterObject(game);
        std::optional<int> quit;
        ConsoleRunner runner(console, MakeScriptLineSource(c.lines), [&quit](int code) { quit = code; });
        for (int frame = 0; frame < 10 && !quit; ++frame) runner.BeginFrame(frame * 0.1);
        if (c.lastFrameLine) Log::Info(c.lastFrameLine);
        EXPECT_FALSE(quit) << "the script's own end does not come first";
        runner.Finish();
        EXPECT_EQ(runner.ExitCode(0), c.exitCode);
        EXPECT_EQ(log.Contains(LogLevel::Error, "was still waiting when the run ended"), c.exitCode == 1);
        // The application calls it again at the program's end: judged once.
        const int failures = runner.Failures();
        runner.Finish();
        EXPECT_EQ(runner.Failures(), failures);
    }
}

// Layout faults the application reports fail the run, each distinct line once,
// naming the widget, even when every expectation of the script is met.
TEST(ConsoleRunner, LayoutFaultsFailTheRunOnce) {
    Console console;
    LogCapture log;
    std::optional<int> quit;
    ConsoleRunner runner(console, MakeScriptLineSource({"#wait-frames 3", "#quit 0"}), [&quit](int code) { quit = code; });
    const std::string fault = "Layout fault: overlapping controls: Canvas/List/Unit 7 and Canvas/List/Unit 8";
    for (int frame = 0; frame < 10 && !quit; ++frame) {
        runner.BeginFrame(frame * 0.1);
        runner.ReportLayoutFaults({fault});
    }
    ASSERT_TRUE(quit.has_value());
    EXPECT_EQ(runner.Failures(), 1) << "the same fault on every frame counts once";
    EXPECT_EQ(runner.ExitCode(*quit), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas/List/Unit 7"));
}

// A fault the script names with #expect-error is known: the run passes and
// the expectation is met; another fault still fails it.
TEST(ConsoleRunner, ALayoutFaultTheScriptExpectsPasses) {
    const std::string known = "Layout fault: map labels on each other: Canvas/Unit 1 and Canvas/Unit 3";
    const std::string other = "Layout fault: overlapping controls: Canvas/List/Unit 7 and Canvas/List/Unit 8";
    struct Case {
        const char* name;
        std::vector<std::string> reported;
        int failures;
    } cases[] = {
        {"the expected fault", {known}, 0},
        {"the expected fault and another", {known, other}, 1},
        {"none: the expectation is not met", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Console console;
        LogCapture log;
        std::optional<int> quit;
        ConsoleRunner runner(console,
                             MakeScriptLineSource({"#expect-error map labels on each other: Canvas/Unit 1 ", "#wait-frames 3",
                                                   "#quit 0"}),
                             [&quit](int code) { quit = code; });
        for (int frame = 0; frame < 10 && !quit; ++frame) {
            runner.BeginFrame(frame * 0.1);
            if (frame > 0) runner.ReportLayoutFaults(c.reported);
        }
        ASSERT_TRUE(quit.has_value());
        EXPECT_EQ(runner.Failures(), c.failures);
        EXPECT_EQ(runner.ExitCode(*quit), c.failures ? 1 : 0);
    }
}
