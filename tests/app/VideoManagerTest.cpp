/*
 * Plays cut scenes through the video manager with a fake player, which counts frame time instead
 * of decoding, and a fake host, which supplies the settings and counts pauses. PlayVideo picks a
 * clip and a subtitle set by name; the tests then step frames and watch the subtitle text, the
 * skip indicator, the end action and the number of live asset handles. Handles are compared with a
 * baseline taken in SetUp, so a clip or texture that is not released shows up as a difference. One
 * last test uses the real host to look up a subtitle key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "app/VideoManager.h"
#include "engine/assets/Addressables.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

using engine::Addressables;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A player whose video runs for `length` seconds of frame time.
class FakeVideoPlayer : public engine::VideoPlayer {
public:
    double length = 10;
    int plays = 0, stops = 0;
    void Prepare() override { prepared_ = true; }
    bool isPrepared() const override { return prepared_; }
    // Starts again from time zero, so a second play on the same player does not carry on from the
    // first one's time.
    void Play() override {
        prepared_ = true;
        playing_ = true;
        t_ = 0;
        ++plays;
    }
    void Stop() override {
        playing_ = false;
        ++stops;
    }
    bool isPlaying() const override { return playing_; }
    double time() const override { return t_; }
    // Uses unscaled time, so the game's time scale has no effect on the video. At the end only the
    // playing flag drops; the time stays where it stopped.
    void Update() override {
        if (!playing_) return;
        t_ += engine::Time::unscaledDeltaTime();
        if (t_ >= length) playing_ = false;
    }

private:
    bool prepared_ = false, playing_ = false;
    double t_ = 0;
};

// The public fields are the settings a test may switch before or during a video. The defaults are
// cut scenes and captions on, landscape, and no touch.
class FakeHost : public VideoManagerHost {
public:
    bool cutscenes = true, captions = true, portrait = false, touch = false;
    int pauses = 0, unpauses = 0;
    bool RunCutscenes() const override { return cutscenes; }
    bool ShowCaptions() const override { return captions; }
    bool IsPortrait() const override { return portrait; }
    // The angle brackets let a test tell a localised line from a raw key.
    std::string Localize(const std::string& key) const override { return "<" + key + ">"; }
    bool TouchHeld() const override { return touch; }
    void PauseGame() override { ++pauses; }
    void UnpauseGame() override { ++unpauses; }
};

class VideoManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host_ = std::make_shared<FakeHost>();
        // The seam gets a plain pointer, so host_ has to outlive the swap; it is declared before
        // hostSwap_ and is therefore destroyed after it.
        hostSwap_.emplace(VideoManager::host, host_.get());
        Addressables::Register<engine::Texture2D>("Video/target", [] { return std::make_shared<engine::Texture2D>(4, 4); });
        Addressables::Register<engine::VideoClip>("Video/intro_landscape", [] {
            auto clip = std::make_shared<engine::VideoClip>();
            clip->name = "intro_landscape";
            return clip;
        });
        Addressables::Register<engine::VideoClip>("Video/last", [] { return std::make_shared<engine::VideoClip>(); });
        // Baseline for Live(), taken before any video is played.
        live_ = Addressables::LiveHandleCount();

        auto go = engine::GameObject::Create("video");
        player_ = go->AddComponent<FakeVideoPlayer>();
        manager_ = go->AddComponent<VideoManager>();
        manager_->videoPlayer = player_;
        manager_->renderTextureReference.address = "Video/target";
        // INTRO_V1 is listed in its landscape form only, which the portrait test relies on. The
        // broken entry has a name that is found but an address that nothing is registered under,
        // so its load fails.
        manager_->videoClipsReferences = {{"INTRO_V1_LandScape", {"Video/intro_landscape"}},
                                          {"cutscene_last_LandScape", {"Video/last"}},
                                          {"broken_LandScape", {"Video/no-such-clip"}}};
        manager_->videoContainer = std::make_shared<engine::Image>();
        manager_->skipImage = std::make_shared<engine::Image>();
        manager_->subtitle = std::make_shared<engine::Text>();
        manager_->lastDutyFinalCanvas = std::make_shared<engine::Image>();
        // Switched off here so that the last-duty test can see it come on.
        manager_->lastDutyFinalCanvas->SetActive(false);
        // Each line is a key with its start and end in seconds of video time. The landscape set
        // has to stay at index 1, because a test below edits it by that index.
        manager_->subtitleDatas = {
            {"INTRO_V1", {{"portrait.line", 0.1f, 1.0f}}},
            {"INTRO_V1_LandScape", {{"line.one", 0.5f, 1.5f}, {"line.two", 2.0f, 2.1f}, {"line.three", 3.0f, 4.0f}}},
        };
    }
    void TearDown() override {
        // The base class tears down while the fake host and the registered assets are still in
        // place; both go afterwards.
        EngineFixture::TearDown();
        hostSwap_.reset();
        Addressables::ClearRegistered();
    }
    // Runs frames until the video time reaches t.
    void RunTo(double t) {
        // Also stops waiting when playback ends, so a video shorter than t does not use up the
        // whole wait. A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(RunUntil([&] { return player_->time() >= t || !player_->isPlaying(); }));
    }
    int Live() const { return Addressables::LiveHandleCount() - live_; }

    std::shared_ptr<FakeHost> host_;
    std::optional<SeamSwap<Seam<VideoManagerHost>>> hostSwap_;
    FakeVideoPlayer* player_ = nullptr;
    VideoManager* manager_ = nullptr;
    int live_ = 0;
};

TEST_F(VideoManagerTest, SwitchedOffCutScenesRunTheEndActionAtOnce) {
    host_->cutscenes = false;
    int ended = 0;
    manager_->PlayVideo("INTRO_V1", [&] { ++ended; });
    // The end action has run inside PlayVideo, before any frame, and nothing was loaded or paused.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player_->plays, 0);
    EXPECT_EQ(host_->pauses, 0);
    EXPECT_EQ(Live(), 0);
}

TEST_F(VideoManagerTest, PlaysTheLandscapeVariantWithItsSubtitlesInOrder) {
    int ended = 0;
    manager_->PlayVideo("INTRO_V1", [&] { ++ended; });
    // With the host in landscape, the suffix is added to the name that was asked for, and the
    // subtitle set is looked up by that longer name.
    EXPECT_EQ(manager_->videoNamePlayVideo, "INTRO_V1_LandScape");
    ASSERT_TRUE(manager_->curentSubtitleDataToCutscene);
    EXPECT_EQ(manager_->curentSubtitleDataToCutscene->nameVideo, "INTRO_V1_LandScape");
    ASSERT_EQ(player_->plays, 1);
    EXPECT_EQ(player_->clip->name, "intro_landscape");
    EXPECT_TRUE(player_->targetTexture);
    EXPECT_TRUE(manager_->videoContainer->activeSelf());
    EXPECT_TRUE(manager_->subtitle->activeSelf());
    EXPECT_EQ(host_->pauses, 1);
    // One handle for the render texture and one for the clip.
    EXPECT_EQ(Live(), 2);

    RunTo(0.3);
    EXPECT_EQ(manager_->subtitle->text, "");
    RunTo(1.0);
    EXPECT_EQ(manager_->subtitle->text, "<line.one>");
    EXPECT_EQ(manager_->curentSubtitile, 0);
    RunTo(1.7);
    // 1.7 s lies in the gap between the first line's end at 1.5 and the second's start at 2.0, so
    // the label is empty.
    EXPECT_EQ(manager_->subtitle->text, "");
    // The second line lasts 0.1 s: at 60 frames per second it is shown.
    RunTo(2.05);
    EXPECT_EQ(manager_->subtitle->text, "<line.two>");
    RunTo(3.5);
    EXPECT_EQ(manager_->subtitle->text, "<line.three>");
    EXPECT_EQ(manager_->curentSubtitile, 2);
    EXPECT_EQ(ended, 0);

    // The fake video lasts 10 s, so about 6.5 s of frame time is left from here.
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 1200));
    EXPECT_FALSE(manager_->videoContainer->activeSelf());
    EXPECT_FALSE(manager_->subtitle->activeSelf());
    EXPECT_EQ(host_->unpauses, 1);
    EXPECT_EQ(Live(), 0);
    EXPECT_FALSE(player_->clip);
    // A few more frames show that the end action is not run a second time.
    RunFrames(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoManagerTest, ASubtitlePassedBetweenFramesHoldsBackTheLaterOnes) {
    // Ten frames a second: the 0.1 s second line falls between two frames.
    engine::Time::SetFixedStep(0.1f);
    // Moved in from 2.0 and 2.1, which lie on the frame times themselves; with 2.01 to 2.09 no
    // frame sees the line.
    manager_->subtitleDatas[1].subtitleDatas[1] = {"line.two", 2.01f, 2.09f};
    manager_->PlayVideo("INTRO_V1", nullptr);
    RunTo(3.5);
    // The index moves on only when the next line is shown. With line two missed it stays at line
    // one, so line three, due from 3.0 to 4.0, is not shown at 3.5 either.
    EXPECT_EQ(manager_->curentSubtitile, 0);
    EXPECT_EQ(manager_->subtitle->text, "");
}

TEST_F(VideoManagerTest, CaptionsOffHideTheLabelAndPortraitUsesThePlainName) {
    host_->captions = false;
    host_->portrait = true;
    LogCapture log;
    int ended = 0;
    manager_->PlayVideo("INTRO_V1", [&] { ++ended; });
    EXPECT_FALSE(manager_->subtitle->activeSelf());
    // The subtitle set is chosen even with captions off; only the label is hidden.
    EXPECT_EQ(manager_->curentSubtitleDataToCutscene->nameVideo, "INTRO_V1");
    // No clip for the portrait name in this scene: logged, and the end action runs.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find video clip with name INTRO_V1"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player_->plays, 0);
}

TEST_F(VideoManagerTest, HoldingATouchForTwoSecondsSkips) {
    int ended = 0;
    manager_->PlayVideo("INTRO_V1", [&] { ++ended; });
    host_->touch = true;
    RunFrames(60);  // 1 s held
    // The fill is the held time over two seconds: 60 frames are 1 s, which gives 0.5.
    EXPECT_NEAR(manager_->skipImage->fillAmount, 0.5f, 0.02f);
    host_->touch = false;
    RunFrames(30);  // released: falls back at the same rate
    EXPECT_NEAR(manager_->skipImage->fillAmount, 0.25f, 0.02f);
    // Another second would take off 0.5 where only 0.25 is left, so the fill stops at exactly
    // zero.
    RunFrames(60);
    EXPECT_EQ(manager_->skipImage->fillAmount, 0.0f);
    EXPECT_TRUE(player_->isPlaying());

    host_->touch = true;
    // 115 frames are about 1.92 s, just short of the skip; the ten that follow bring it to about
    // 2.08 s.
    RunFrames(115);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_EQ(ended, 0);
    RunFrames(10);
    EXPECT_FALSE(player_->isPlaying());
    // The stop and the end action need not fall in the same frame, so two more are run before the
    // count is checked.
    RunFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager_->skipImage->fillAmount, 0.0f);
    EXPECT_EQ(Live(), 0);
}

TEST_F(VideoManagerTest, TheLastDutyCutSceneShowsTheFinalCanvasAfterwards) {
    // One second is 60 frames, so the 70 below leave a small margin. The null end action shows
    // that the canvas does not depend on one.
    player_->length = 1;
    manager_->PlayVideo("cutscene_last", nullptr);
    EXPECT_FALSE(manager_->lastDutyFinalCanvas->activeSelf());
    RunFrames(70);
    EXPECT_TRUE(manager_->lastDutyFinalCanvas->activeSelf());
}

TEST_F(VideoManagerTest, AVideoIsCutOffAfterTwentyFourSeconds) {
    // Longer than the limit, so it is the cut-off that ends the video: still running after 23 s,
    // ended by 25 s.
    player_->length = 60;
    int ended = 0;
    manager_->PlayVideo("INTRO_V1", [&] { ++ended; });
    RunFrames(60 * 23);
    EXPECT_EQ(ended, 0);
    RunFrames(60 * 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Live(), 0);
}

TEST_F(VideoManagerTest, AClipThatCannotLoadRunsTheEndAction) {
    LogCapture log;
    int ended = 0;
    manager_->PlayVideo("broken", [&] { ++ended; });
    RunFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load video clip"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player_->plays, 0);
    EXPECT_EQ(host_->pauses, 0);
    // Handles are counted after an explicit unload, as this play ended by a failed load and not by
    // playing through.
    manager_->UnloadVideo();
    EXPECT_EQ(Live(), 0);

    // Registers the same address again with a loader that throws, so this time the texture fails
    // before the clip matters. The end action has run by the time PlayVideo returns.
    Addressables::Register<engine::Texture2D>("Video/target",
                                              []() -> std::shared_ptr<engine::Texture2D> { throw std::runtime_error("gone"); });
    manager_->PlayVideo("INTRO_V1", [&] { ++ended; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to load video clip adresable 1"));
    EXPECT_EQ(ended, 2);
}

TEST_F(VideoManagerTest, ANewVideoReplacesTheRunningOneWithoutItsEndAction) {
    int first = 0, second = 0;
    manager_->PlayVideo("INTRO_V1", [&] { ++first; });
    RunFrames(30);
    // Shortens the video for the second play, which starts again from zero and so ends after about
    // 60 frames.
    player_->length = 1;
    manager_->PlayVideo("INTRO_V1", [&] { ++second; });
    // Still two handles: those of the replaced video have been released, otherwise there would be
    // four.
    EXPECT_EQ(Live(), 2);
    RunFrames(80);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Live(), 0);
}

}  // namespace

// Without a host of its own the manager shows subtitles in the current language.
class VideoManagerHostTest : public engine::testing::EngineFixture {};

TEST_F(VideoManagerHostTest, SubtitleKeysGoThroughTheLocalisation) {
    LEManager::UseAssets(std::make_shared<FolderLanguageAssets>(std::string(CONTROLROOM_TEST_DIR) + "/fixtures/Languages"));
    int changed = 0;
    // The subscription has to be held in a variable, because the callback is dropped when the
    // object goes.
    engine::Subscription changes = LEManager::OnLanguageChanged.Subscribe([&] { ++changed; });
    LEManager::SetCurrentLocSet("en-US");
    // The lookup below waits for the change event, which may take some frames to arrive after the
    // language is set.
    ASSERT_TRUE(RunUntil([&] { return changed > 0; }, 10));
    EXPECT_EQ(VideoManagerHost().Localize("text.descriptions.OnlyEnglish"), "Only in English");
}
