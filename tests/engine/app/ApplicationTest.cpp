// The loop in its headless form, with the console runner feeding scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/net/Http.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// Writes down, each frame, the input a component's update sees.
struct InputWatcher : Component {
    std::vector<std::string>* seen = nullptr;
    void Update() override {
        std::string s = std::to_string(static_cast<int>(Input::MousePosition().x)) + "," +
                        std::to_string(static_cast<int>(Input::MousePosition().y));
        if (Input::GetMouseButtonDown(MouseButton::Left)) s += " down";
        if (Input::GetMouseButton(MouseButton::Left)) s += " held";
        if (Input::GetMouseButtonUp(MouseButton::Left)) s += " up";
        if (Input::GetKeyDown('w')) s += " w-down";
        if (Input::GetKey('w')) s += " w";
        if (Input::GetKeyUp('w')) s += " w-up";
        if (Input::MouseScrollDelta().y != 0) s += " wheel " + std::to_string(static_cast<int>(Input::MouseScrollDelta().y));
        seen->push_back(s);
    }
};

struct ApplicationTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("controlroom-app-" + std::to_string(::getpid()));
    int frames = 0;
    int quits = 0;
    std::vector<double> frameTimes;
    Subscription frameSub, quitSub;

    void SetUp() override {
        Engine::Reset();
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        frameSub.Disconnect();
        quitSub.Disconnect();
        Engine::Reset();
        fs::remove_all(root);
    }

    AppOptions Headless(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--user-dir", (root / "user").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        AppOptionsResult r = ParseAppOptions(args);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.options;
    }
    std::string Script(const std::string& text) {
        fs::path p = root / "script.txt";
        std::ofstream(p) << text;
        return p.string();
    }
    int Run(const AppOptions& options) {
        Application app(options);
        return app.Run([this] {
            frameSub = Engine::onFrameBegin.Subscribe([this] {
                ++frames;
                frameTimes.push_back(Time::unscaledTimeAsDouble());
            });
            quitSub = Engine::onApplicationQuit.Subscribe([this] { ++quits; });
        });
    }
};

}  // namespace

TEST_F(ApplicationTest, RunsTheGivenNumberOfFramesAtTheFixedStep) {
    EXPECT_EQ(Run(Headless({"--frames", "5", "--fixed-dt", "0.25"})), 0);
    EXPECT_EQ(frames, 5);
    ASSERT_EQ(frameTimes.size(), 5u);
    EXPECT_DOUBLE_EQ(frameTimes[4] - frameTimes[3], 0.25);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Paths::UserDir(), (root / "user").string());
    EXPECT_TRUE(fs::is_directory(root / "user"));
}

TEST_F(ApplicationTest, ScriptsDecideTheExitCode) {
    struct Case {
        const char* script;
        int exitCode;
    };
    const Case cases[] = {
        {"help\n#expect-log quit - Quits the game\n", 0},
        {"help\n#expect-log never written\n", 1},
        {"#quit 4\n", 4},
        {"NoSuchCommand\n", 1},
        {"quit\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Engine::Reset();
        quits = 0;
        EXPECT_EQ(Run(Headless({"--console-script", Script(c.script)})), c.exitCode);
        EXPECT_EQ(quits, 1) << "the application-quitting notification runs once";
    }
}

TEST_F(ApplicationTest, TheRunJoinsTheWorkersBeforeItReturns) {
    // A worker that ends only when told the program is quitting (or after 5 s).
    std::atomic<bool> started{false};
    Application app(Headless({"--frames", "3"}));
    EXPECT_EQ(app.Run([&started] {
        engine::net::RunOnWorker([&started] {
            started = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!engine::net::Closing() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }), 0);
    EXPECT_EQ(engine::net::InFlight(), 0) << "no worker outlives the run";
    EXPECT_TRUE(engine::net::WaitIdle(10));
}

TEST_F(ApplicationTest, WaitsInEngineSeconds) {
    EXPECT_EQ(Run(Headless({"--fixed-dt", "0.5", "--console-script", Script("#wait-seconds 2\n#quit 0\n")})), 0);
    // Frame 1 reads the wait at 0.5 s; the quit line is read once 2.5 s are reached.
    EXPECT_EQ(frames, 5);
}

// The loop clears the last frame's input before the runner's line injects new
// input, so the update of the frame that ran the line sees it once: a press
// and a release on consecutive lines are a click, a held key stays held.
TEST_F(ApplicationTest, ScriptedInputReachesTheFrameThatRunsIt) {
    Input::Reset();
    std::vector<std::string> seen;
    Application app(Headless({"--console-script", Script("#mouse-move 100 50\n#mouse-down left\n#mouse-move 130 70\n"
                                                         "#mouse-up left\n#key-down W\n#wait-frames 1\n#key-up w\n"
                                                         "#scroll -2\n#quit 0\n")}));
    EXPECT_EQ(app.Run([&seen] {
        GameObject::Create("watcher")->AddComponent<InputWatcher>()->seen = &seen;
    }),
              0);
    EXPECT_THAT(seen, ElementsAre("100,50", "100,50 down held", "130,70 held", "130,70 up", "130,70 w-down w",
                                  "130,70 w", "130,70 w", "130,70 w-up", "130,70 wheel -2", "130,70"));
    Input::Reset();
}

// A script clicks a widget by its name path: its input reaches the interface
// in the frame that runs the line. A headless run has no window to picture.
TEST_F(ApplicationTest, ScriptedClicksReachTheShownWidgetByItsNamePath) {
    Input::Reset();
    LogCapture log;
    int clicks = 0;
    std::shared_ptr<Canvas> canvas;
    Application app(Headless({"--console-script",
                              Script("#wait-frames 2\n#mouse-move-to Menu/OkBtn\n#mouse-down left\n#mouse-up left\n"
                                     "#wait-frames 1\n#screenshot shot.png\n#quit 0\n")}));
    EXPECT_EQ(app.Run([&] {
        canvas = UiSystem::Main().CreateCanvas("Menu", 5);
        auto decoy = canvas->AddChild<Button>("OkBtn");  // not shown: skipped
        decoy->SetActive(false);
        auto button = canvas->AddChild<Button>("OkBtn");
        button->SetPivot({0, 0});
        button->SetAnchorMax({0, 0});
        button->SetAnchorMin({0, 0});
        button->SetAnchoredPosition({600, 80});
        button->SetSizeDelta({80, 40});
        button->onClick.AddListener([&] { ++clicks; });
    }),
              1);
    UiSystem::Main().RemoveCanvas(canvas.get());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "#screenshot 'shot.png' failed: a headless run has no window"));
    Input::Reset();
}

// What a player reads needs no pixels to be judged, so a headless run judges
// it too: a label named for a name that shows nothing, and two map labels on
// each other, fail the run unless the script expects them.
TEST_F(ApplicationTest, AHeadlessRunJudgesEmptyNamesAndMapLabelsOnEachOther) {
    const std::string expects =
        "#expect-error name shown empty: Screen/Row/NameText\n"
        "#expect-error map labels on each other: Labels/Label and Labels/Label\n";
    struct Case {
        const char* name;
        std::string script;
        int exitCode;
    } cases[] = {
        {"unexpected, they fail the run", "#wait-frames 40\n#quit 0\n", 1},
        {"expected, the run passes (an expectation unmet would fail it)", expects + "#wait-frames 40\n#quit 0\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        LogCapture log;
        std::shared_ptr<Canvas> screen, labels;
        Application app(Headless({"--console-script", Script(c.script)}));
        EXPECT_EQ(app.Run([&] {
            screen = UiSystem::Main().CreateCanvas("Screen", 5);
            auto row = screen->AddChild<Panel>("Row");
            row->color = {0.1f, 0.1f, 0.1f, 1};
            row->raycastTarget = false;
            row->SetSizeDelta({200, 40});
            auto name = row->AddChild<Text>("NameText");
            name->Stretch(4, 4, 4, 4);
            name->raycastTarget = false;
            labels = UiSystem::Main().CreateCanvas("Labels", 4);
            labels->worldLabels = true;
            for (const char* name : {"Unit 1", "Unit 3"}) {
                auto label = labels->AddChild<Panel>("Label");
                label->color = {0.1f, 0.1f, 0.1f, 1};
                label->raycastTarget = false;
                label->SetPivot({0, 0});
                label->SetAnchorMax({0, 0});
                label->SetAnchorMin({0, 0});
                label->SetAnchoredPosition({300, 300});
                label->SetSizeDelta({80, 24});
                auto text = label->AddChild<Text>("Text");
                text->Stretch(2, 2, 2, 2);
                text->raycastTarget = false;
                text->SetFontSize(11);
                text->SetText(name);
            }
        }),
                  c.exitCode);
        UiSystem::Main().RemoveCanvas(screen.get());
        UiSystem::Main().RemoveCanvas(labels.get());
    }
}

// A scripted run lays its canvases out whole now and then and names a widget
// whose change went unmarked; the check is the run's own: once the run is
// over, the interface it leaves (which other runs and tests go on laying out)
// no longer reports.
TEST_F(ApplicationTest, AScriptedRunsCheckOfTheLayoutMarksEndsWithTheRun) {
    // Sizes itself by a value it does not mark when it changes.
    struct Unmarked : Widget {
        using Widget::Widget;
        float width = 40;
        void BeforeLayout() override { SetSizeDelta({width, 20}); }
    };
    LogCapture log;
    std::shared_ptr<Canvas> screen;
    std::shared_ptr<Unmarked> unmarked;
    int frame = 0;
    Subscription changing;
    Application app(Headless({"--console-script",
                              Script("#expect-error ^Layout marks: a change went unmarked: Screen/unmarked at\n"
                                     "#wait-frames 80\n#quit 0\n")}));
    EXPECT_EQ(app.Run([&] {
        screen = UiSystem::Main().CreateCanvas("Screen", 5);
        unmarked = screen->AddChild<Unmarked>("unmarked");
        changing = Engine::onFrameBegin.Subscribe([&] {
            if (++frame == 10) unmarked->width = 60;
        });
    }),
              0) << "the run's check named the widget";
    changing.Disconnect();
    LogCapture after;
    unmarked->width = 90;
    for (int pass = 0; pass < 70; ++pass) UiSystem::Main().Layout();
    EXPECT_EQ(after.Count(LogLevel::Error), 0u) << ::testing::PrintToString(after.Messages(LogLevel::Error));
    UiSystem::Main().RemoveCanvas(screen.get());
}

// A map object's point under a shown widget is refused: a click there would
// reach the widget, not the object. A camera's picture in the interface is
// clicked through. The window's top-left pixels meet the interface's
// bottom-up ones.
TEST_F(ApplicationTest, ScriptedMoveToAMapObjectUnderAWidgetFails) {
    Input::Reset();
    LogCapture log;
    std::shared_ptr<Canvas> canvas;
    ConsoleRunner::MapObjectLocator() = [](const std::string& path) -> std::optional<Vector2> {
        const float h = static_cast<float>(UiSystem::Main().screenSize().y);
        if (path == "covered") return Vector2{640, h - 100};  // the panel's middle
        if (path == "mirrored") return Vector2{640, 100};     // the same pixel counted from the top
        if (path == "beside") return Vector2{700, h - 100};
        if (path == "in the map's picture") return Vector2{840, h - 100};
        return std::nullopt;
    };
    Application app(Headless({"--console-script", Script("#wait-frames 1\n#mouse-move-to covered\n"
                                                         "#mouse-move-to mirrored\n#mouse-move-to beside\n"
                                                         "#mouse-move-to in the map's picture\n"
                                                         "#quit 0\n")}));
    const int code = app.Run([&] {
        canvas = UiSystem::Main().CreateCanvas("Hud", 5);
        auto panel = canvas->AddChild<Panel>("IncidentPanel");
        panel->SetPivot({0, 0});
        panel->SetAnchorMax({0, 0});
        panel->SetAnchorMin({0, 0});
        panel->SetAnchoredPosition({600, 80});
        panel->SetSizeDelta({80, 40});
        // A camera's picture in the interface (a map in a panel).
        auto map = canvas->AddChild<Image>("Viewport");
        map->SetPivot({0, 0});
        map->SetAnchorMax({0, 0});
        map->SetAnchorMin({0, 0});
        map->SetAnchoredPosition({800, 80});
        map->SetSizeDelta({80, 40});
        map->SetSprite(Sprite::Create(std::make_shared<RenderTexture>(80, 40), {0, 0, 80, 40}));
    });
    UiSystem::Main().RemoveCanvas(canvas.get());
    ConsoleRunner::MapObjectLocator() = {};
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 2: #mouse-move-to 'covered': its point on the map"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is under the shown widget 'Hud/IncidentPanel'"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "'mirrored'"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "'beside'"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "'in the map's picture'")) << "a camera's picture passes the pointer on";
    EXPECT_EQ(Input::MousePosition().x, 840.0f) << "the lines after the refused one still move the pointer";
    Input::Reset();
}

TEST_F(ApplicationTest, StartUpProblemsEndTheRunWithAnError) {
    LogCapture log;
    EXPECT_EQ(Run(Headless({"--console-script", (root / "missing.txt").string()})), 2);
    EXPECT_EQ(frames, 0);
    AppOptions badData = Headless({"--data-dir", (root / "no-data").string()});
    EXPECT_EQ(Run(badData), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not exist"));

    Application app(Headless({"--frames", "3"}));
    EXPECT_EQ(app.Run([] { throw std::runtime_error("scene builder broke"); }), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene builder broke"));
}

TEST_F(ApplicationTest, AUserFolderTheGameCannotWriteIsRefusedAtTheStart) {
    std::ofstream(root / "file") << "x";
    fs::create_directories(root / "locked");
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        fs::path folder;
        const char* line;
    };
    std::vector<Case> cases = {
        {root / "file" / "user", "Cannot create the user folder"},
        // A folder that exists and that no one may write in, whoever runs the test.
        {"/proc/self", "Cannot write in the user folder '/proc/self'"},
    };
    // The owner's missing write permission binds all but the superuser.
    if (::geteuid() != 0) cases.push_back({root / "locked", "Cannot write in the user folder"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        LogCapture log;
        frames = 0;
        AppOptionsResult r = ParseAppOptions({"--headless", "--frames", "3", "--user-dir", c.folder.string()});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(Run(r.options), 2);
        EXPECT_EQ(frames, 0) << "no game runs";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
    }
    fs::permissions(root / "locked", fs::perms::owner_all);
    // A folder it can write is taken, and the check leaves nothing in it.
    frames = 0;
    EXPECT_EQ(Run(Headless({"--frames", "3"})), 0);
    EXPECT_EQ(frames, 3);
    for (const auto& entry : fs::directory_iterator(root / "user"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".write-check-")) << entry.path();
}
