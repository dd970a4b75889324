#pragma once
// The headless console driver: feeds console lines from a script or a stream,
// one line at the start of each frame, and judges the run.
//
// Lines that start with '#' are the runner's own directives:
//   #wait-frames N      let N frames pass before the next line
//   #wait-seconds S     wait until S seconds of engine time have passed
//   #wait-game-seconds S wait until S seconds of game time have passed (the
//                       game clock's steps, so a paused game holds the wait)
//   #expect-log PATTERN some log line written since the previous expectation
//                       (or the start) matches PATTERN (see LogPattern)
//   #wait-log PATTERN   wait, frame by frame, until some log line written since
//                       the previous expectation matches PATTERN; it then counts
//                       as that #expect-log, except that the lines written after
//                       its line are the next expectation's (fails after 20000
//                       presented frames, and when the program ends while it
//                       still waits)
//   #expect-error PATTERN error lines matching PATTERN written from here on do
//                       not fail the run; one must be written before it ends
//   #mouse-move X Y     the pointer moves to window pixel (X, Y), from the top left
//   #mouse-move-to PATH the pointer moves to the centre of the shown widget
//                       whose names, from some ancestor down, are PATH
//                       ("PopUp/GoToMenuBtn"); the topmost canvas is searched first;
//                       when no widget matches, the active map object whose
//                       names end with PATH, where the map camera shows it
//                       (there a name part "GroundUnit_*" takes any suffix);
//                       a map object whose point a shown widget covers fails
//                       the line, as a click there would go to the widget
//   #mouse-down BUTTON  a mouse button (left, right or middle) is pressed ...
//   #mouse-up BUTTON    ... and released
//   #scroll STEPS       the wheel turns STEPS (positive away from the user)
//   #key-down KEY       a key, by its platform name ("w", "Space", "Keypad +"),
//   #key-up KEY         is pressed or released; it stays held in between
//   #screenshot FILE    a PNG of the window as this frame draws it (windowed runs)
//   #quit CODE          quit with CODE
//   # text              a comment
// Blank lines are skipped. When the script is used up the runner quits.
// Input arrives as the window's events would: the frame that runs the line sees
// it (downs, ups and the wheel for that frame only), so a press and a release
// on consecutive lines are a click and moves between them a drag.
//
// The run fails (exit code non-zero) when an expectation failed, a directive
// was wrong, a command failed (unknown, bad arguments or a raised failure)
// without an #expect-log matching its report, or an error line was written
// that no #expect-log matched and no #expect-error named, or when the
// layout check found a fault in a shown screen (ReportLayoutFaults).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/console/LogPattern.h"

#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "engine/log/Log.h"

namespace engine {

class Console;

// Where the runner's lines come from.
class ConsoleLineSource {
public:
    virtual ~ConsoleLineSource() = default;
    // The next line if one is ready now.
    virtual std::optional<std::string> Next() = 0;
    // No line will ever come again.
    virtual bool Ended() const = 0;
    // Whether a line still to come may read the log (an #expect-log or a
    // #wait-log); a source that cannot tell says it may.
    virtual bool MayReadLog() const { return true; }
};

// The lines of a script, all ready at once.
std::unique_ptr<ConsoleLineSource> MakeScriptLineSource(std::vector<std::string> lines);
// Reads the file; nothing (and an error line) when it cannot be read.
std::unique_ptr<ConsoleLineSource> MakeFileLineSource(const std::string& path);
// Reads the stream on a thread of its own, so a frame never waits for typing.
// The stream must outlive the program's use of it (standard input does).
std::unique_ptr<ConsoleLineSource> MakeStreamLineSource(std::istream& stream);

class ConsoleRunner {
public:
    ConsoleRunner(Console& console, std::unique_ptr<ConsoleLineSource> source,
                  std::function<void(int code)> requestQuit);
    ~ConsoleRunner();
    ConsoleRunner(const ConsoleRunner&) = delete;
    ConsoleRunner& operator=(const ConsoleRunner&) = delete;

    // Called at the start of every frame with the engine time in seconds;
    // laterPart for the second and later parts of a split frame, which do
    // not count towards #wait-log's limit (a fast game clock splits more
    // frames on a slower machine).
    void BeginFrame(double engineTime, bool laterPart = false);
    // Judges what is left when the run ends (lines after the last #expect-log).
    void Finish();

    // Faults a check of the interface's layout found, one line each (the
    // application calls it after every layout pass); each distinct line fails
    // the run once, unless an #expect-error pattern of the script names it.
    void ReportLayoutFaults(const std::vector<std::string>& faults);

    // Log lines the runner holds for its expectations and its judgement.
    std::size_t KeptLines() const;

    bool Failed() const { return failures_ > 0; }
    int Failures() const { return failures_; }
    // The process exit code for a run that asked to quit with `requested`.
    int ExitCode(int requested) const;

    // The game-time step of the current frame, filled by the game; without it
    // #wait-game-seconds fails the run.
    static SeamFn<double()>& GameTimeStep();
    // The window point (pixels from the top left) at the centre of the shown
    // widget with a name path, or none; filled by the application.
    static std::function<std::optional<Vector2>(const std::string& path)>& WidgetLocator();
    // The same for an object of the map as the game's map camera shows it,
    // asked when no widget matches; filled by the game.
    static SeamFn<std::optional<Vector2>(const std::string& path)>& MapObjectLocator();
    // The name path of the shown widget that would take the pointer at a
    // window point, or none; filled by the application.
    static std::function<std::optional<std::string>(Vector2 point)>& WidgetAt();
    // Whether the game now waits on something outside it (a web request); a
    // #wait-log then spends none of its frames, as such a wait takes real time
    // whatever the frame count. Filled by the application.
    static std::function<bool()>& OutsideWait();
    // Takes a picture of the window into a PNG file at the end of the frame;
    // false (with the reason) when it cannot. Filled by the application.
    static std::function<bool(const std::string& file, std::string& reason)>& ScreenshotTaker();
    // Gives the window (or the headless screen) a new size in pixels, as the
    // player dragging its border would. Filled by the application.
    static std::function<void(int width, int height)>& WindowResizer();

private:
    struct Line {
        LogLevel level;
        std::string message;
        bool allowed = false;     // an #expect-error pattern matched it
        int failedCommand = -1;   // index into failedCommands_ when a failing command wrote it
        bool matched = false;
    };
    struct FailedCommand {
        std::string line;
        std::string message;
        int scriptLine = 0;
        bool excused = false;
        bool judged = false;
    };

    void Directive(const std::string& text);
    void RunCommand(const std::string& text);
    void ExpectLog(const std::string& pattern);
    // From line `*from` on when given (then moved past the window's end): a
    // waiting pattern looks at each line once, not at the whole window each frame.
    bool MatchWindow(const LogPattern& pattern, std::size_t* from = nullptr);
    void ExpectationFailed(const std::string& directive, const std::string& pattern, const std::string& detail = "");
    void ExpectationMet(bool keepLater = false);
    // Judges the window's lines and drops them; with `keepFrom`, the lines
    // from that index on stay for the next expectation.
    void CloseWindow(std::size_t keepFrom = SIZE_MAX);
    void Fail(const std::string& message);
    void Quit(int code);

    Console& console_;
    std::unique_ptr<ConsoleLineSource> source_;
    std::function<void(int)> requestQuit_;
    int sinkId_ = 0;

    mutable std::mutex mutex_;
    std::vector<Line> window_;  // log lines since the previous expectation
    // Just past the last line a pattern matched in the window (0: none).
    std::size_t pastLastMatch_ = 0;
    // Lines other than errors are kept only while a directive may still read
    // them: a long game after the script's last expectation would otherwise
    // keep every line it logged.
    std::atomic<bool> keepPlainLines_{true};
    struct ExpectedError {
        LogPattern pattern;
        std::string text;
        bool seen = false;
    };
    std::vector<ExpectedError> expectedErrors_;  // guarded by mutex_
    std::vector<FailedCommand> failedCommands_;

    int scriptLine_ = 0;
    int windowStartLine_ = 0;  // script line where the current window began
    int waitFrames_ = 0;
    std::optional<double> waitUntil_;
    std::optional<double> gameSecondsLeft_;
    std::optional<LogPattern> waitLog_;
    std::string waitLogText_;
    static constexpr int kWaitLogFrames = 20000;
    int waitLogFramesLeft_ = 0;
    int waitLogOutsideFrames_ = 0;  // frames the wait held while outside work was in flight
    int waitLogLaterParts_ = 0;     // a frame's later parts, which do not count either
    std::size_t waitLogScanned_ = 0;  // window lines the waiting pattern has looked at
    double now_ = 0;
    std::set<std::string> layoutFaults_;
    int failures_ = 0;
    bool done_ = false;
};

}  // namespace engine
