/*
 * Runs the splash screen against a fake intro video and fake audio levels, and checks what makes
 * it ask for the main menu: a key press, the end of the video, or the expansion file check. Tests
 * set the fakes' fields to play the outside world, run frames so that the splash screen notices,
 * then read the request from the logo loader. The fakes have to be registered before the splash
 * component is created.
 */
#include <gtest/gtest.h>

#include "tests/app/AppFrameFixture.h"
#include "app/loading/SplashScreen.h"
#include "engine/core/Cursor.h"
#include "engine/core/Input.h"

namespace {

class FakeVideo : public IVideoPlayer {
public:
    bool prepared = false;
    bool playing = false;
    int plays = 0, stops = 0;
    // No product of the fake audio levels is negative, so -1 shows that no volume was set.
    float volume = -1;
    bool muted = false;
    bool IsPrepared() const override { return prepared; }
    void Play() override {
        ++plays;
        playing = true;
    }
    bool IsPlaying() const override { return playing; }
    void Stop() override {
        ++stops;
        playing = false;
    }
    void SetVolume(float v, bool m) override {
        volume = v;
        muted = m;
    }
};

class FakeAudio : public IMenuAudio {
public:
    float MainVolume() const override { return 0.5f; }
    float BackgroundVolume() const override { return 0.8f; }
    // Muted differs from the video's initial false, so the test can see that the flag was passed
    // on.
    bool IsDeviceMuted() const override { return true; }
};

class SplashScreenTest : public AppFrameFixture {
protected:
    void SetUp() override {
        AppFrameFixture::SetUp();
        GameStateServices::introVideo = &video;
        GameStateServices::menuAudio = &audio;
        splash = engine::GameObject::Create("Splash")->AddComponent<SplashScreen>();
        // One frame lets the component start, so each test finds the volume already applied.
        RunFrames(1);
    }
    void TearDown() override {
        // The splash screen hides the pointer through global state, which would otherwise reach
        // the next test.
        engine::Cursor::Reset();
        AppFrameFixture::TearDown();
    }
    // True from the request on, while the scene itself may become active many frames later.
    bool MenuRequested() const { return loader->LogoLoader().loadingScene() == SplashScreen::MAIN_MENU_SCENE; }
    FakeVideo video;
    FakeAudio audio;
    SplashScreen* splash = nullptr;
};

TEST_F(SplashScreenTest, KeyDuringPreparationSkipsTheVideo) {
    // The main volume scales the background volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(video.volume, 0.4f);
    EXPECT_TRUE(video.muted);
    RunFrames(5);
    EXPECT_FALSE(MenuRequested());
    EXPECT_FALSE(engine::Cursor::Visible());
    engine::Input::InjectKey(' ', true);
    RunFrames(1);
    EXPECT_TRUE(splash->isMenuLoading());
    EXPECT_TRUE(MenuRequested());
    EXPECT_TRUE(engine::Cursor::Visible());
    // A second press asks for nothing more.
    engine::Input::BeginFrame();
    // The first key is released in an input frame of its own, so the second one arrives as a
    // separate press.
    engine::Input::InjectKey(' ', false);
    engine::Input::BeginFrame();
    engine::Input::InjectKey('x', true);
    RunFrames(1);
    engine::Input::BeginFrame();
    // Two presses, but the video was stopped once.
    EXPECT_EQ(video.stops, 1);
    video.prepared = true;  // too late: the video routine is gone
    RunFrames(3);
    EXPECT_EQ(video.plays, 0);
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == SplashScreen::MAIN_MENU_SCENE; }, 200));
}

TEST_F(SplashScreenTest, TheMenuFollowsTheEndOfTheVideo) {
    video.prepared = true;
    RunFrames(2);
    EXPECT_EQ(video.plays, 1);
    RunFrames(30);
    EXPECT_FALSE(MenuRequested());
    // The pointer stays hidden while the video plays.
    EXPECT_FALSE(engine::Cursor::Visible());
    // Stands for a video that reached its end by itself, without a call to Stop.
    video.playing = false;
    RunFrames(1);
    EXPECT_TRUE(MenuRequested());
    EXPECT_TRUE(engine::Cursor::Visible());
    EXPECT_TRUE(RunUntil([] { return ActiveScene() == SplashScreen::MAIN_MENU_SCENE; }, 200));
}

class FakeExpansion : public IExpansionFiles {
public:
    bool throws = false;
    std::string path;
    bool DownloadInProgress() const override { return true; }
    bool Available() const override { return true; }
    std::string MainFilePath() const override {
        if (throws) throw std::runtime_error("no service");
        return path;
    }
};

TEST_F(SplashScreenTest, ExpansionFileCheckCountsAFailedQueryAsPresent) {
    FakeExpansion files;
    GameStateServices::expansionFiles = &files;
    EXPECT_FALSE(splash->CheckOBBExists());
    files.path = "/obb/main.obb";
    EXPECT_TRUE(splash->CheckOBBExists());
    // With the path empty again, a true result can come only from the failed query.
    files.path.clear();
    files.throws = true;
    engine::LogCapture log;
    EXPECT_TRUE(splash->CheckOBBExists());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TryCatch SplashScreanCheckObb"));
    RunFrames(1);
    EXPECT_TRUE(MenuRequested());
    // The menu is requested although isMenuLoading stays false, unlike after a key press, so the
    // flag alone does not tell whether a request was made.
    EXPECT_FALSE(splash->isMenuLoading());
}

}  // namespace
