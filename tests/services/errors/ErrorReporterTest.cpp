// The error reporter: the lock-free log ring and its drain, the report's JSON,
// what is kept out of it, and the report that reaches a local endpoint only
// when Send is pressed.
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"

#include "engine/ui/LayoutCheck.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "../LoopbackCollector.h"
#include "services/errors/ErrorData.h"
#include "services/errors/ErrorHandler.h"
#include "services/errors/LogRing.h"
#include "start/GameSaves.h"
#include "tests/engine/ui/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

// Checks the path of a log line from the ring to a posted report. Lines enter through
// HandleLogThreaded on whichever thread logs them, and Drain moves them into a plain list.
// ShowReport prepares the payload within a couple of frames, and sending posts it to a loopback
// collector on a worker, so the tests run frames until the dialog closes. The reporter and the
// last save are process-wide; the fixture clears both and gives each test a temporary user folder,
// whose path must not appear in a report.
std::vector<std::string> Conditions(const std::vector<LogEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.condition);
    return out;
}

// The ring keeps 100 lines and Drain adds one warning for the rest: 150 lines give 100 kept plus
// the warning, so 101 entries with 50 reported missed. The oldest lines survive and the newest are
// dropped.
TEST(LogRing, EveryLineUpToTheRingIsMovedInOrderAndTheRestIsCountedOnce) {
    struct Case {
        int lines;
        std::size_t moved;
        const char* overflow;  // the added last line, or null
    } cases[] = {{0, 0, nullptr}, {1, 1, nullptr}, {100, 100, nullptr}, {101, 101, " ... log entry buffer overflow - missed 1 logs ..."},
                 {150, 101, " ... log entry buffer overflow - missed 50 logs ..."}};
    for (const Case& c : cases) {
        LogRing ring;
        std::vector<LogEntry> logs;
        for (int i = 0; i < c.lines; ++i) ring.HandleLogThreaded("line " + std::to_string(i), "", LogType::Log);
        ring.Drain(logs);
        ASSERT_EQ(logs.size(), c.moved) << c.lines;
        // The overflow warning is the last entry, so it is left out of the comparison with the
        // numbered lines.
        const std::size_t kept = c.overflow ? logs.size() - 1 : logs.size();
        for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(logs[i].condition, "line " + std::to_string(i));
        if (c.overflow) {
            EXPECT_EQ(logs.back().condition, c.overflow);
            EXPECT_EQ(logs.back().type, LogType::Warning);
        }
        // The next lap starts clean: nothing old comes back, nothing new is lost.
        logs.clear();
        ring.HandleLogThreaded("after", "", LogType::Error);
        ring.Drain(logs);
        // The second drain must add nothing, which shows that an entry is handed over once.
        ring.Drain(logs);
        EXPECT_EQ(Conditions(logs), std::vector<std::string>{"after"}) << c.lines;
    }
}

TEST(LogRing, LinesFromWorkerThreadsArriveWithTheNextDrainWithoutLosses) {
    LogRing ring;
    std::vector<LogEntry> logs;
    for (int round = 0; round < 20; ++round) {
        std::vector<std::thread> workers;
        // Four workers with 20 lines each write 80 a round, below the 100 the ring holds; 20
        // rounds total 1600 and take the positions round the ring many times.
        for (int w = 0; w < 4; ++w)
            workers.emplace_back([&ring, w] {
                for (int i = 0; i < 20; ++i) ring.HandleLogThreaded("w" + std::to_string(w), "", LogType::Log);
            });
        // All writers have finished before the drain, so a line absent from this round's total is
        // lost and not merely late.
        for (auto& t : workers) t.join();
        ring.Drain(logs);
    }
    EXPECT_EQ(logs.size(), 20u * 80u) << "80 lines a round fit the ring";
}

TEST(ErrorData, TheJsonHoldsTheFieldsInOrderAndALongSaveIsLeftOut) {
    ErrorData data;
    data.systemData.entries = {{"sys_a", "1"}};
    data.screenshot = Base64("jpeg");
    data.log = {{"", "a line", "at x"}};
    data.userDescription = "it broke";
    data.lastSave = "{}";
    const std::string json = data.ToJson();
    // Field order is checked on the raw text, because nlohmann::json sorts an object's keys when
    // it parses and the order would be gone afterwards.
    EXPECT_EQ(json.find("{\"systemData\":{\"entries\":[{\"name\":\"sys_a\",\"value\":\"1\"}]},\"userData\":\"\""), 0u);
    auto doc = nlohmann::json::parse(json);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"lastSave", "log", "screenshot", "systemData", "userData",
                                              "userDescription"}));
    EXPECT_EQ(doc["log"][0]["severity"], "");
    EXPECT_EQ(doc["screenshot"], "anBlZw==");

    // Inputs of one, two and three bytes cover two, one and no padding signs. The bytes FF FE
    // split into the six-bit values 63, 63 and 56, giving "//4=", which also catches bytes handled
    // as signed.
    struct B64 {
        const char* in;
        const char* out;
    } b64[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe", "//4="}};
    for (const B64& c : b64) EXPECT_EQ(Base64(c.in), c.out) << c.in;

    // The longest save that is still sent; with one character more the result is empty, not
    // shortened, since a cut save would be of no use as JSON.
    EXPECT_EQ(ErrorData::SaveToSend(std::string(52254099, 'x')).size(), 52254099u);
    EXPECT_TRUE(ErrorData::SaveToSend(std::string(52254100, 'x')).empty());
}

// The mods line of a game with mods: tests/services/mods.
TEST(ErrorHandler, TheShownDataHasNoVersionAndNoModsLine) {
    auto shown = ErrorHandler::ReadSystemData(false);
    auto sent = ErrorHandler::ReadSystemData(true);
    // Asserted, because the next lines index from the back and need the two extra entries to be
    // there.
    ASSERT_EQ(sent.size(), shown.size() + 2);
    EXPECT_EQ(sent[sent.size() - 2].name, "brambleway.game.version");
    EXPECT_EQ(sent.back().name, "installedMods");
    for (const auto& e : shown) EXPECT_TRUE(e.name.rfind("sys_", 0) == 0 || e.name.rfind("scr_", 0) == 0) << e.name;
}

// The graphics entry names what draws the window, as the log's start line does.
TEST(ErrorHandler, TheGraphicsEntryNamesWhatDraws) {
    EXPECT_EQ(ErrorHandler::GraphicsDevice(nullptr), "headless");
    {
        auto headless = engine::Display::Create(engine::DisplayOptions{true, 64, 64, "x"});
        EXPECT_EQ(ErrorHandler::GraphicsDevice(headless.get()), "headless");
    }
    {
        // A window without a GPU: SDL's own software renderer.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        auto window = engine::Display::Create(engine::DisplayOptions{}, &error);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(ErrorHandler::GraphicsDevice(window.get()), "SDL renderer (software)");
        unsetenv("SDL_VIDEODRIVER");
    }
    // Declared before the window so that it is destroyed after it: the X server has to outlive its
    // client.
    engine::testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    engine::testing::SystemLibraryLeaksIgnored ignore;
    engine::DisplayOptions options;
    options.device = engine::DisplayDevice::Gl;
    auto gl = engine::Display::Create(options);
    ASSERT_TRUE(gl);
    // The display can be created without an OpenGL context even though one was asked for, so a
    // machine lacking it skips instead of failing.
    if (!gl->Gl()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    // Only the prefix is pinned, since the rest of the name depends on the machine's driver.
    EXPECT_EQ(ErrorHandler::GraphicsDevice(gl.get()).rfind("OpenGL ", 0), 0u) << ErrorHandler::GraphicsDevice(gl.get());
}

// Provides the user folder, named by process id so that test processes running side by side do not
// share it, and the frame loop for waiting on a request.
class ErrorReportTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        user_ = fs::temp_directory_path() / ("cr-report-" + std::to_string(::getpid()));
        fs::create_directories(user_);
        ASSERT_TRUE(engine::Paths::Configure(user_.string(), CONTROLROOM_DATA_DIR));
    }
    void TearDown() override {
        // The reporter goes first, while the paths and the folder it was created with still exist.
        ErrorHandler::Destroy();
        GameSaves::lastLevelDataSave.Clear();
        engine::Paths::Reset();
        fs::remove_all(user_);
        EngineFixture::TearDown();
    }
    // Frames until the condition holds, in real time: the request runs on a worker.
    template <class Pred>
    static bool FramesUntil(Pred pred) {
        // With 5 ms of sleep a turn, 2000 turns wait at least 10 seconds before giving up. The
        // condition is asked once more on return, so a change made by the last frame still counts.
        for (int i = 0; i < 2000 && !pred(); ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pred();
    }
    fs::path user_;
};

TEST_F(ErrorReportTest, TheReportIsSentOnlyWithSendAndCarriesTheLogTheDescriptionAndTheSave) {
    LoopbackCollector collector;
    ErrorHandler& reporter = ErrorHandler::Create(collector.Url("/report"));
    // Logged after the reporter exists, so that it is recorded, and with the real folder in it, so
    // that the replacement by <user-dir> can be seen.
    engine::Log::Warning("the bridge fell in " + engine::Paths::UserDir() + "/Saves/a.json");
    // Joined at once, so the worker's line is already written when the report gathers the log.
    std::thread([] { engine::Log::Info("from a worker"); }).join();
    GameSaves::lastLevelDataSave.Set("{\"money\":5}");

    reporter.ShowReport();
    RunFrames(2);
    ASSERT_TRUE(reporter.IsShowing());
    ASSERT_TRUE(reporter.payloadData.has_value());
    EXPECT_TRUE(collector.Posts().empty()) << "opening the report sends nothing";
    EXPECT_NE(reporter.LogData->text.find("Warning: the bridge fell in <user-dir>/Saves/a.json"), std::string::npos);

    reporter.ProblemDescription->SetText("the car flew away");
    reporter.SendButton->Press();
    // The lock is in place when Press returns, with no frame between, so a second press cannot
    // start a second send.
    EXPECT_FALSE(reporter.SendButton->interactable) << "locked while sending";
    engine::LogCapture log;
    ASSERT_TRUE(FramesUntil([&] { return !reporter.IsShowing(); }));
    EXPECT_TRUE(log.Contains("Error report OK"));
    auto posts = collector.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].contentType, "application/json");
    auto report = nlohmann::json::parse(posts[0].body);
    EXPECT_EQ(report["userDescription"], "the car flew away");
    EXPECT_EQ(report["lastSave"], "{\"money\":5}");
    EXPECT_EQ(report["screenshot"], "") << "a headless run has no picture";
    bool warning = false, worker = false;
    // The log may hold other lines too, so the loop collects whether the two expected ones occur
    // and tests every line for the folder's path.
    for (const auto& line : report["log"]) {
        const std::string condition = line["condition"];
        EXPECT_EQ(condition.find(user_.string()), std::string::npos) << "the player's folder is never sent";
        warning |= condition == "the bridge fell in <user-dir>/Saves/a.json";
        worker |= condition == "from a worker";
    }
    EXPECT_TRUE(warning && worker);
    bool version = false;
    for (const auto& e : report["systemData"]["entries"]) version |= e["name"] == "brambleway.game.version";
    EXPECT_TRUE(version);
    EXPECT_EQ(reporter.ProblemDescription->text(), "") << "a sent description is cleared";
}

// Shown and while it waits for its answer the report stands over the escape
// menu that opened it, with two hundred log lines and no screenshot: laid out
// soundly.
TEST_F(ErrorReportTest, TheShownReportIsLaidOutSoundlyOverTheMenuThatOpenedIt) {
    auto menu = engine::UiSystem::Main().CreateCanvas("EscapeMenuStandIn", 10);
    auto button = menu->AddChild<engine::Button>("BackBtn");
    button->SetSizeDelta({300, 60});
    ErrorHandler& reporter = ErrorHandler::Create("http://127.0.0.1:9/report");
    for (int i = 0; i < 250; ++i) engine::Log::Info("a line of the log that the report shows, number " + std::to_string(i));
    reporter.ShowReport();
    RunFrames(2);
    ASSERT_TRUE(reporter.IsShowing());
    const auto faultsNow = [] {
        // The layout is brought up to date first; otherwise the check would judge positions from
        // before the latest change.
        engine::UiSystem::Main().Update(1.0f / 60);
        std::vector<std::string> faults;
        for (const engine::LayoutFault& fault : engine::CheckLayout(engine::UiSystem::Main()))
            faults.push_back(std::string(engine::LayoutFaultName(fault.kind)) + " " + fault.path + " " + fault.other +
                             " " + fault.detail);
        return faults;
    };
    EXPECT_TRUE(faultsNow().empty()) << ::testing::PrintToString(faultsNow());
    // Sending: the ring beside the locked buttons is drawn, not a white square.
    reporter.SendButton->Press();
    // The progress ring must be active straight after the press, as the layout is checked in
    // exactly this waiting state.
    ASSERT_TRUE(reporter.ProgressCircleObj->activeInHierarchy());
    EXPECT_TRUE(faultsNow().empty()) << ::testing::PrintToString(faultsNow());
    // The canvas was added to the shared UI system, so it is taken out again before the test ends.
    engine::UiSystem::Main().RemoveCanvas(menu.get());
}

TEST_F(ErrorReportTest, AFailedSendWarnsClosesTheDialogAndKeepsTheDescriptionAndACancelSendsNothing) {
    LoopbackCollector refusing(500);
    ErrorHandler& reporter = ErrorHandler::Create(refusing.Url("/report"));
    reporter.ShowReport();
    RunFrames(2);
    reporter.ProblemDescription->SetText("twice");
    int failures = 0;
    reporter.OnSendError.Subscribe(nullptr, [&](const std::string&) { ++failures; });
    engine::LogCapture log;
    // Called directly instead of through the button; it takes the same path and locks the button
    // too.
    reporter.SendReport();
    ASSERT_TRUE(FramesUntil([&] { return !reporter.IsShowing(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Error report - error: HTTP 500"));
    EXPECT_EQ(reporter.ProblemDescription->text(), "twice");
    EXPECT_FALSE(reporter.SendButton->interactable) << "locked until the next report";
    EXPECT_EQ(refusing.Posts().size(), 1u);

    // Opening the report again is what unlocks the button after a send, whether or not that send
    // succeeded.
    reporter.ShowReport();
    RunFrames(2);
    EXPECT_TRUE(reporter.SendButton->interactable);
    reporter.CancelButton->Press();
    EXPECT_FALSE(reporter.IsShowing());
    EXPECT_FALSE(reporter.payloadData.has_value());
    reporter.SendReport();  // nothing prepared: nothing to send
    RunFrames(2);
    // Still the one post from the failed send: neither the cancelled report nor the call without a
    // payload reached the collector.
    EXPECT_EQ(refusing.Posts().size(), 1u);
}

}  // namespace
