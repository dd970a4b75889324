/*
 * Plays a script into the console, one command or directive per BeginFrame call, and judges the
 * log output against what the script expects. BeginFrame first serves a pending wait, then takes
 * the next line from the source and passes it to RunCommand or Directive. Meanwhile a log sink
 * collects lines in window_ under mutex_, as other threads may log too. A met or failed
 * expectation closes the window, and CloseWindow reports the error lines and failed commands in it
 * that nothing accounts for. Quit settles the rest and passes on the exit code.
 */
#include "engine/console/ConsoleRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/console/Console.h"
#include "engine/console/ConsoleParser.h"
#include "engine/console/LogPattern.h"
#include "engine/core/Input.h"

namespace engine {
namespace {

// Set while the runner writes its own lines, so they are not judged as the
// script's output.
thread_local bool t_runnerLogging = false;

// The flag is per thread, so lines that other threads log at the same moment still reach the
// window.
void RunnerLog(LogLevel level, const std::string& message) {
    t_runnerLogging = true;
    Log::Write(level, "Console script: " + message);
    t_runnerLogging = false;
}

// '\r' counts as blank, so a script with Windows line ends reads the same. A text of blanks alone
// becomes empty.
std::string Trim(std::string s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while ((i = s.find_first_not_of(" \t", i)) != std::string::npos) {
        std::size_t end = s.find_first_of(" \t", i);
        words.push_back(s.substr(i, end == std::string::npos ? std::string::npos : end - i));
        // After the last word this is npos, and the next search from there finds nothing and ends
        // the loop.
        i = end;
    }
    return words;
}

// Unlike a command's arguments, a directive's numbers take no leading '+'. The finite check is
// needed because from_chars also reads "inf" and "nan".
bool ParseFinite(const std::string& s, float& out) { return ParseExactNumber(s, out) && std::isfinite(out); }

std::optional<MouseButton> ButtonNamed(const std::string& name) {
    if (name == "left") return MouseButton::Left;
    if (name == "right") return MouseButton::Right;
    if (name == "middle") return MouseButton::Middle;
    return std::nullopt;
}

class ScriptLineSource : public ConsoleLineSource {
public:
    explicit ScriptLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::optional<std::string> Next() override {
        if (next_ >= lines_.size()) return std::nullopt;
        return lines_[next_++];
    }
    bool Ended() const override { return next_ >= lines_.size(); }
    // Looks ahead from the next unread line, so it turns false once the last log-reading directive
    // has been taken. Lines are trimmed as BeginFrame trims them, so indented directives are found
    // too.
    bool MayReadLog() const override {
        for (std::size_t i = next_; i < lines_.size(); ++i) {
            const std::string line = Trim(lines_[i]);
            if (line.rfind("#expect-log", 0) == 0 || line.rfind("#wait-log", 0) == 0) return true;
        }
        return false;
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// Hands lines from a reader thread to the game's frames, so that a frame does not block on input.
// The thread uses the stream by reference, so the stream must outlive it.
class StreamLineSource : public ConsoleLineSource {
public:
    explicit StreamLineSource(std::istream& stream) : shared_(std::make_shared<Shared>()) {
        // The reader may sit in a blocking read when the game ends; it owns a
        // share of the queue and is left to end with the process.
        std::thread([shared = shared_, &stream] {
            std::string line;
            while (std::getline(stream, line)) {
                // The lock is taken only after the blocking read has returned; held during the
                // read, it would stall Next() and Ended().
                std::lock_guard lock(shared->mutex);
                shared->lines.push_back(line);
            }
            std::lock_guard lock(shared->mutex);
            shared->ended = true;
        }).detach();
    }
    // No line means only that none has arrived yet; Ended() tells whether more can come.
    std::optional<std::string> Next() override {
        std::lock_guard lock(shared_->mutex);
        if (shared_->lines.empty()) return std::nullopt;
        std::string line = std::move(shared_->lines.front());
        shared_->lines.pop_front();
        return line;
    }
    bool Ended() const override {
        std::lock_guard lock(shared_->mutex);
        // Both parts are needed: lines queued before the input ended must still be handed out.
        return shared_->ended && shared_->lines.empty();
    }

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace

std::unique_ptr<ConsoleLineSource> MakeScriptLineSource(std::vector<std::string> lines) {
    return std::make_unique<ScriptLineSource>(std::move(lines));
}

// Reads the whole file at once, which gives the source all later lines to look ahead in. Returns
// null when the file cannot be opened.
std::unique_ptr<ConsoleLineSource> MakeFileLineSource(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error(fmt::format("Console script: cannot read '{}'", path));
        return nullptr;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    return MakeScriptLineSource(std::move(lines));
}

std::unique_ptr<ConsoleLineSource> MakeStreamLineSource(std::istream& stream) {
    return std::make_unique<StreamLineSource>(stream);
}

ConsoleRunner::ConsoleRunner(Console& console, std::unique_ptr<ConsoleLineSource> source,
                             std::function<void(int)> requestQuit)
    : console_(console), source_(std::move(source)), requestQuit_(std::move(requestQuit)) {
    // Error lines are kept in every case, since an unexpected one is a failure; other lines only
    // while the script may still read them. A line is checked against the #expect-error patterns
    // as it is logged, so a pattern covers only errors that come after its directive. The loop
    // does not stop at the first match: one line can meet several expectations.
    sinkId_ = Log::AddSink([this](const LogRecord& record) {
        if (t_runnerLogging) return;
        std::lock_guard lock(mutex_);
        bool allowed = false;
        if (record.level == LogLevel::Error) {
            for (ExpectedError& e : expectedErrors_)
                if (e.pattern.Search(record.message)) allowed = e.seen = true;
        } else if (!keepPlainLines_) {
            return;
        }
        window_.push_back(Line{record.level, record.message, allowed});
    });
}

// The sink holds a pointer to this runner, so it must be gone before the members are.
ConsoleRunner::~ConsoleRunner() { Log::RemoveSink(sinkId_); }

std::size_t ConsoleRunner::KeptLines() const {
    std::lock_guard lock(mutex_);
    return window_.size();
}

// At most one wait is normally pending, as no line is read while one runs. When a wait ends, the
// same call goes on to the next line.
void ConsoleRunner::BeginFrame(double engineTime, bool laterPart) {
    now_ = engineTime;
    if (done_) return;
    // A #wait-frames 2 read in call 10 makes calls 11 and 12 return here, and call 13 reads the
    // next line.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (waitUntil_) {
        if (engineTime < *waitUntil_) return;
        waitUntil_.reset();
    }
    // The log is checked first, so a match counts in any call. Of the calls without a match, later
    // parts of a frame and frames spent on outside work are only tallied; the rest use up the
    // frame allowance.
    if (waitLog_) {
        if (MatchWindow(*waitLog_, &waitLogScanned_)) {
            waitLog_.reset();
            ExpectationMet(true);
        } else if (laterPart) {
            ++waitLogLaterParts_;
            return;
        } else if (OutsideWait() && OutsideWait()()) {
            ++waitLogOutsideFrames_;
            return;
        } else if (--waitLogFramesLeft_ <= 0) {
            // Cleared first because ExpectationFailed quits, and Finish would otherwise report the
            // same wait again as still pending.
            waitLog_.reset();
            // Where the frames went, so a wait that runs out on a loaded
            // machine tells a hang from work the game was still waiting on.
            return ExpectationFailed("#wait-log", waitLogText_,
                                     fmt::format(" ({} frames counted, {} on outside work, {} later parts)",
                                                 kWaitLogFrames, waitLogOutsideFrames_, waitLogLaterParts_));
        } else {
            return;
        }
    }
    // Each call takes off the game time that has passed. With steps of 0.25, a wait of 1 ends in
    // the fourth call; while the step is 0 the wait does not move.
    if (gameSecondsLeft_) {
        const auto& step = GameTimeStep();
        if (step) *gameSecondsLeft_ -= step();
        if (*gameSecondsLeft_ > 0) return;
        gameSecondsLeft_.reset();
    }
    // Blank lines and comments are passed over within the call; a command or directive ends it, so
    // the game gets to run before the next one.
    for (;;) {
        std::optional<std::string> next = source_ ? source_->Next() : std::nullopt;
        if (!next) {
            // A source that has no line now but has not ended is asked again in the next call.
            if (!source_ || source_->Ended()) Quit(0);
            return;
        }
        // Blank lines and comments count too, so the number in a message is the line's place in
        // the script.
        ++scriptLine_;
        std::string line = Trim(std::move(*next));
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (line.size() == 1 || line[1] == ' ' || line[1] == '\t') continue;  // a comment
            Directive(line);
        } else {
            RunCommand(line);
        }
        // A #wait-log just read is no longer among the lines MayReadLog looks at, hence the
        // separate test for waitLog_. Once neither holds, plain lines are no longer stored.
        keepPlainLines_ = waitLog_.has_value() || source_->MayReadLog();
        return;
    }
}

// A failed command is only noted here, not counted. An expectation that matches a line logged
// while it ran excuses it, which lets a script test for a command's failure; otherwise CloseWindow
// reports it.
void ConsoleRunner::RunCommand(const std::string& text) {
    std::printf("> %s\n", text.c_str());
    std::fflush(stdout);
    std::size_t before = 0;
    {
        // The lock is released again before Execute, because the sink takes it for the lines the
        // command logs.
        std::lock_guard lock(mutex_);
        before = window_.size();
    }
    ConsoleResult result = console_.Execute(text);
    if (result.ok()) return;
    std::lock_guard lock(mutex_);
    int index = static_cast<int>(failedCommands_.size());
    failedCommands_.push_back(FailedCommand{text, result.message, scriptLine_});
    // Ties the lines logged during the call to the failure, so that CloseWindow judges them
    // together with the command and not one by one.
    for (std::size_t i = before; i < window_.size(); ++i) window_[i].failedCommand = index;
}

// Splits the line at the first blank into name and trimmed argument. A bad argument counts as a
// failure, but the script goes on with its next line.
void ConsoleRunner::Directive(const std::string& text) {
    std::size_t space = text.find_first_of(" \t");
    std::string name = text.substr(0, space);
    std::string arg = space == std::string::npos ? std::string() : Trim(text.substr(space));

    if (name == "#wait-frames") {
        int frames = 0;
        if (!ParseExactNumber(arg, frames) || frames < 0)
            return Fail(fmt::format("line {}: #wait-frames needs a frame count, got '{}'", scriptLine_, arg));
        waitFrames_ = frames;
    } else if (name == "#wait-seconds") {
        double seconds = 0;
        if (!ParseExactNumber(arg, seconds) || !std::isfinite(seconds) || seconds < 0)
            return Fail(fmt::format("line {}: #wait-seconds needs a number of seconds, got '{}'",
                                    scriptLine_, arg));
        // Counted from the time passed to the current BeginFrame call.
        waitUntil_ = now_ + seconds;
    } else if (name == "#wait-game-seconds") {
        double seconds = 0;
        if (!ParseExactNumber(arg, seconds) || !std::isfinite(seconds) || seconds < 0)
            return Fail(fmt::format("line {}: #wait-game-seconds needs a number of seconds, got '{}'",
                                    scriptLine_, arg));
        // Without a clock nothing would count the wait down, and it would not end.
        if (!GameTimeStep())
            return Fail(fmt::format("line {}: #wait-game-seconds needs the game clock, which is not there",
                                    scriptLine_));
        gameSecondsLeft_ = seconds;
    } else if (name == "#expect-log") {
        ExpectLog(arg);
    } else if (name == "#wait-log") {
        // This text is what the failure shows for an empty pattern, which is not compiled at all.
        std::string error = "#wait-log needs a pattern";
        std::optional<LogPattern> pattern = arg.empty() ? std::nullopt : LogPattern::Compile(arg, &error);
        if (!pattern)
            return Fail(fmt::format("line {}: bad #wait-log pattern '{}': {}", scriptLine_, arg, error));
        waitLog_ = std::move(pattern);
        waitLogText_ = arg;
        // The scan starts at the front of the window, so a line logged before this directive can
        // meet it too. The first check comes with the next BeginFrame call.
        waitLogScanned_ = 0;
        waitLogFramesLeft_ = kWaitLogFrames;
        waitLogOutsideFrames_ = 0;
        waitLogLaterParts_ = 0;
    } else if (name == "#expect-error") {
        std::string error = "#expect-error needs a pattern";
        std::optional<LogPattern> pattern = arg.empty() ? std::nullopt : LogPattern::Compile(arg, &error);
        if (!pattern)
            return Fail(fmt::format("line {}: bad #expect-error pattern '{}': {}", scriptLine_, arg, error));
        // The sink reads this list under the same lock, possibly on another thread.
        std::lock_guard lock(mutex_);
        expectedErrors_.push_back(ExpectedError{std::move(*pattern), arg, false});
    } else if (name == "#mouse-move") {
        const std::vector<std::string> words = Words(arg);
        Vector2 at;
        if (words.size() != 2 || !ParseFinite(words[0], at.x) || !ParseFinite(words[1], at.y))
            return Fail(fmt::format("line {}: #mouse-move needs X and Y in window pixels, got '{}'", scriptLine_, arg));
        Input::InjectMouseMove(at);
    } else if (name == "#mouse-move-to") {
        if (arg.empty())
            return Fail(fmt::format("line {}: #mouse-move-to needs a widget's name path", scriptLine_));
        const auto& locate = WidgetLocator();
        // "A | B": the first alternative that is shown, for a screen whose
        // content the game draws at random among a few (a rule's two mails).
        std::optional<Vector2> at;
        std::string_view rest = arg;
        // For "A | B" the bar is found at 1, A is tried, and dropping 1 + 3 characters leaves "B"
        // for the next pass. A bar without blanks around it stays part of the name.
        while (!at) {
            const std::size_t bar = rest.find(" | ");
            const std::string path(rest.substr(0, bar));
            at = locate ? locate(path) : std::nullopt;
            // The map is asked only when no widget has the name. A covered map point fails the
            // directive at once, without trying further alternatives.
            if (!at && MapObjectLocator()) {
                at = MapObjectLocator()(path);
                // A panel over the object would take the click meant for it.
                if (at && WidgetAt())
                    if (const std::optional<std::string> cover = WidgetAt()(*at))
                        return Fail(fmt::format("line {}: #mouse-move-to '{}': its point on the map ({:.0f}, {:.0f}) "
                                                "is under the shown widget '{}'",
                                                scriptLine_, path, at->x, at->y, *cover));
            }
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 3);
        }
        if (!at) return Fail(fmt::format("line {}: #mouse-move-to found no shown widget '{}'", scriptLine_, arg));
        Input::InjectMouseMove(*at);
    } else if (name == "#screenshot") {
        if (arg.empty()) return Fail(fmt::format("line {}: #screenshot needs a file name", scriptLine_));
        // Shown when no taker is set; one that fails can replace it with its own reason.
        std::string reason = "there is no window";
        const auto& take = ScreenshotTaker();
        if (!take || !take(arg, reason))
            return Fail(fmt::format("line {}: #screenshot '{}' failed: {}", scriptLine_, arg, reason));
    } else if (name == "#window-size") {
        const std::vector<std::string> words = Words(arg);
        int width = 0, height = 0;
        if (words.size() != 2 || !ParseExactNumber(words[0], width) || !ParseExactNumber(words[1], height) ||
            width < 1 || height < 1)
            return Fail(fmt::format("line {}: #window-size needs a width and a height in pixels, got '{}'",
                                    scriptLine_, arg));
        if (!WindowResizer()) return Fail(fmt::format("line {}: #window-size: there is no screen", scriptLine_));
        WindowResizer()(width, height);
    } else if (name == "#mouse-down" || name == "#mouse-up") {
        const std::optional<MouseButton> button = ButtonNamed(arg);
        if (!button)
            return Fail(fmt::format("line {}: {} needs a mouse button (left, right or middle), got '{}'", scriptLine_,
                                    name, arg));
        Input::InjectMouseButton(*button, name == "#mouse-down");
    } else if (name == "#scroll") {
        float steps = 0;
        if (!ParseFinite(arg, steps))
            return Fail(fmt::format("line {}: #scroll needs a number of wheel steps, got '{}'", scriptLine_, arg));
        Input::InjectScroll({0, steps});
    } else if (name == "#key-down" || name == "#key-up") {
        // Key 0 stands for no key, so an empty argument and an unknown name fail alike.
        const KeyCode key = arg.empty() ? 0 : Input::KeyFromName(arg);
        if (key == 0) return Fail(fmt::format("line {}: {} needs a key name, got '{}'", scriptLine_, name, arg));
        Input::InjectKey(key, name == "#key-down");
    } else if (name == "#type") {
        // Typed text, as the window's text input gives it to a focused field.
        if (arg.empty()) return Fail(fmt::format("line {}: #type needs the text to type", scriptLine_));
        Input::InjectText(arg);
    } else if (name == "#quit") {
        // Without an argument the code is 0, which ExitCode still turns into 1 if the run has
        // failures.
        int code = 0;
        if (!arg.empty() && !ParseExactNumber(arg, code))
            return Fail(fmt::format("line {}: #quit needs an exit code, got '{}'", scriptLine_, arg));
        Quit(code);
    } else {
        Fail(fmt::format("line {}: unknown directive '{}'", scriptLine_, name));
    }
}

// Judges the window as it stands now, unlike #wait-log. A bad pattern is an ordinary failure,
// while a pattern that matches nothing ends the run.
void ConsoleRunner::ExpectLog(const std::string& patternText) {
    std::string error;
    std::optional<LogPattern> pattern = LogPattern::Compile(patternText, &error);
    if (patternText.empty()) error = "#expect-log needs a pattern";
    if (!pattern || patternText.empty())
        return Fail(fmt::format("line {}: bad #expect-log pattern '{}': {}", scriptLine_, patternText, error));
    if (!MatchWindow(*pattern)) return ExpectationFailed("#expect-log", patternText);
    ExpectationMet();
}

// Marks every line of the window the pattern matches; true when one does.
bool ConsoleRunner::MatchWindow(const LogPattern& pattern, std::size_t* from) {
    bool found = false;
    std::lock_guard lock(mutex_);
    for (std::size_t i = from ? std::min(*from, window_.size()) : 0; i < window_.size(); ++i) {
        Line& line = window_[i];
        if (pattern.Search(line.message)) {
            line.matched = true;
            found = true;
            pastLastMatch_ = i + 1;
        }
    }
    if (from) *from = window_.size();
    return found;
}

// The missing line is reported first, then whatever else is wrong in the window, which may explain
// it. After that the run ends.
void ConsoleRunner::ExpectationFailed(const std::string& directive, const std::string& patternText,
                                      const std::string& detail) {
    Fail(fmt::format("line {}: {} '{}' failed: no log line since {} matched{}", scriptLine_, directive, patternText,
                     windowStartLine_ == 0 ? "the start" : fmt::format("line {}", windowStartLine_), detail));
    CloseWindow();
    Quit(1);
}

// A met #wait-log leaves the lines logged after the one it matched (later in
// that frame, or on another thread before this frame's check) to the next
// expectation: a game that logs what the next #wait-log waits for in the frame
// of the line this one waited for would otherwise wait for ever. An
// #expect-log reads the whole window up to its line's turn, however many
// frames that spans, and closes all of it: scripts skip what came before.
void ConsoleRunner::ExpectationMet(bool keepLater) {
    // SIZE_MAX is cut down to the window's size in CloseWindow and so closes all of it.
    std::size_t keepFrom = SIZE_MAX;
    if (keepLater) {
        std::lock_guard lock(mutex_);
        keepFrom = pastLastMatch_;
    }
    CloseWindow(keepFrom);
    // No further line has been read yet, so this is the line of the expectation just met. Later
    // failures name it as the start of their window.
    windowStartLine_ = scriptLine_;
}

// Judges the first `keepFrom` lines and removes them. An error line is a problem unless it was
// matched, was allowed by #expect-error, or belongs to a failed command. Such a command is
// reported once as a whole, unless one of its lines was matched. Problems are gathered under the
// lock and reported after its release, because reporting writes to the log.
void ConsoleRunner::CloseWindow(std::size_t keepFrom) {
    std::vector<std::string> problems;
    {
        std::lock_guard lock(mutex_);
        const std::size_t end = std::min(keepFrom, window_.size());
        // A failing command whose lines run on past the closed part is judged
        // with the window that holds its last line.
        std::vector<bool> heldOn(failedCommands_.size(), false);
        for (std::size_t i = end; i < window_.size(); ++i)
            if (window_[i].failedCommand >= 0) heldOn[static_cast<std::size_t>(window_[i].failedCommand)] = true;
        for (std::size_t i = 0; i < end; ++i) {
            const Line& line = window_[i];
            if (line.failedCommand >= 0) {
                if (line.matched) failedCommands_[static_cast<std::size_t>(line.failedCommand)].excused = true;
            } else if (line.level == LogLevel::Error && !line.matched && !line.allowed) {
                problems.push_back(fmt::format("unexpected error line: {}", line.message));
            }
        }
        window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(end));
        // Both are positions in the window, and the lines that were kept now start at 0.
        pastLastMatch_ = 0;
        waitLogScanned_ = 0;
        for (std::size_t c = 0; c < failedCommands_.size(); ++c) {
            FailedCommand& command = failedCommands_[c];
            // Judged commands stay in the list, because lines refer to them by index; the mark
            // keeps them from being reported twice. One held on keeps its `excused` for the later
            // window.
            if (command.judged || heldOn[c]) continue;
            if (!command.excused)
                problems.push_back(fmt::format("line {}: '{}' did not succeed: {}", command.scriptLine,
                                               command.line, command.message));
            command.judged = true;
        }
    }
    for (const auto& p : problems) Fail(p);
}

void ConsoleRunner::Finish() {
    // A program that ends while a #wait-log still waits never showed what
    // the script waited for; the line may have come in the last frame, which
    // no later frame's check looked at.
    if (waitLog_) {
        const bool met = MatchWindow(*waitLog_, &waitLogScanned_);
        const std::string text = std::exchange(waitLogText_, {});
        waitLog_.reset();
        if (met)
            ExpectationMet();
        else
            Fail(fmt::format("line {}: #wait-log '{}' was still waiting when the run ended", scriptLine_, text));
    }
    // Covers the lines and failed commands that came after the last expectation.
    CloseWindow();
    std::vector<std::string> unseen;
    {
        std::lock_guard lock(mutex_);
        for (ExpectedError& e : expectedErrors_)
            if (!e.seen) unseen.push_back(std::exchange(e.text, {}));
        // Removing the reported expectations, like clearing the wait and the window above, leaves
        // nothing for a second call to report again.
        std::erase_if(expectedErrors_, [](const ExpectedError& e) { return !e.seen; });
    }
    for (const std::string& text : unseen)
        Fail(fmt::format("#expect-error '{}': no error line matched it", text));
}

void ConsoleRunner::ReportLayoutFaults(const std::vector<std::string>& faults) {
    for (const std::string& f : faults) {
        // A fault seen in many frames is handled only the first time. Its #expect-error must
        // therefore come before that first report.
        if (!layoutFaults_.insert(f).second) continue;
        // A fault the script names with #expect-error is known and counted
        // as that expectation met, as an error line would be.
        bool expected = false;
        {
            std::lock_guard lock(mutex_);
            for (ExpectedError& e : expectedErrors_)
                if (e.pattern.Search(f)) expected = e.seen = true;
        }
        if (expected)
            RunnerLog(LogLevel::Warning, fmt::format("line {}: expected: {}", scriptLine_, f));
        else
            Fail(fmt::format("line {}: {}", scriptLine_, f));
    }
}

// Only counts and logs; the script goes on. The count decides the exit code in the end.
void ConsoleRunner::Fail(const std::string& message) {
    ++failures_;
    RunnerLog(LogLevel::Error, message);
}

// Only the first call has an effect, and BeginFrame does nothing after it. Finish must run before
// the exit code is worked out, since it can still add failures.
void ConsoleRunner::Quit(int code) {
    if (done_) return;
    done_ = true;
    Finish();
    if (Failed()) RunnerLog(LogLevel::Error, fmt::format("{} problem(s); the run fails", failures_));
    if (requestQuit_) requestQuit_(ExitCode(code));
}

// This and the functions below return hooks that the game sets by assignment. Each is one static
// shared by all runners, created on first use, so it can be set before a runner exists. An empty
// hook means the feature is not there, and callers test for that.
std::function<std::optional<Vector2>(const std::string&)>& ConsoleRunner::WidgetLocator() {
    static std::function<std::optional<Vector2>(const std::string&)> locate;
    return locate;
}

// While it returns true, frames are not charged to a pending #wait-log.
std::function<bool()>& ConsoleRunner::OutsideWait() {
    static std::function<bool()> waiting;
    return waiting;
}

SeamFn<std::optional<Vector2>(const std::string&)>& ConsoleRunner::MapObjectLocator() {
    static SeamFn<std::optional<Vector2>(const std::string&)> locate{"ConsoleRunner::MapObjectLocator"};
    return locate;
}

// Gives the name of the shown widget at a point, or nothing when the point is free.
std::function<std::optional<std::string>(Vector2)>& ConsoleRunner::WidgetAt() {
    static std::function<std::optional<std::string>(Vector2)> find;
    return find;
}

std::function<bool(const std::string&, std::string&)>& ConsoleRunner::ScreenshotTaker() {
    static std::function<bool(const std::string&, std::string&)> take;
    return take;
}

std::function<void(int, int)>& ConsoleRunner::WindowResizer() {
    static std::function<void(int, int)> resize;
    return resize;
}

// Must return the game seconds that passed since the last BeginFrame call, as each call subtracts
// the result once.
SeamFn<double()>& ConsoleRunner::GameTimeStep() {
    static SeamFn<double()> step{"ConsoleRunner::GameTimeStep"};
    return step;
}

// A run with failures does not end with 0: a requested 0 becomes 1, while a requested 3 stays 3.
int ConsoleRunner::ExitCode(int requested) const {
    if (failures_ == 0) return requested;
    return requested != 0 ? requested : 1;
}

}  // namespace engine
