/*
 * Decodes packaged clips directly, then plays them through a component over simulated frames. The
 * decoder tests open a file and pull pictures until NextFrame returns false, or decode the whole
 * sound in one call. The player tests step the engine with RunFrames and RunUntil, 60 frames to a
 * second, and check the player's state, texture and log lines. A static switch shared by all
 * players decides whether Play decodes the clip or finishes at once, so each player test sets it
 * before playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {

const std::string kIntro = std::string(CONTROLROOM_DATA_DIR) + "/Video/INTRO.mp4";

// The packaged intro: our title card, yellow letters on night blue, faded in
// over the first half second.
TEST(VideoDecoderTest, DecodesThePackagedIntroFrameByFrame) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(kIntro));
    EXPECT_EQ(decoder.Width(), 320);
    EXPECT_EQ(decoder.Height(), 180);
    // The 45 frames run at 15 a second, so the last one starts at 44 / 15 = 2.93 s and the clip
    // ends at 3.0 s; the tolerance admits either as the duration.
    EXPECT_NEAR(decoder.Duration(), 3.0, 0.1);

    std::vector<Color32> pixels;
    // Starting below zero lets the first frame, at time 0, pass the check that times strictly
    // rise.
    double t = 0, last = -1;
    int frames = 0;
    std::vector<Color32> middle;
    while (decoder.NextFrame(pixels, t)) {
        EXPECT_GT(t, last);
        last = t;
        // Counted from 0, frame 22 is shown at about 1.47 s, well after the fade-in. It is copied
        // because the next call reuses the buffer.
        if (frames == 22) middle = pixels;
        ++frames;
    }
    EXPECT_EQ(frames, 45);
    // The vector stays empty if decoding ends before frame 22, so the size must be asserted before
    // any pixel is read.
    ASSERT_EQ(middle.size(), 320u * 180u);
    const Color32 corner = middle[0];
    EXPECT_LT(corner.r, 40);
    EXPECT_GT(corner.b, corner.r);
    // Somewhere on the title's row the letters show bright yellow.
    bool letters = false;
    for (int x = 0; x < 320; ++x) {
        // Pixels are stored row by row, 320 to a row; row 90 is halfway down the picture.
        const Color32 p = middle[90 * 320 + x];
        if (p.r > 180 && p.g > 150 && p.b < 120) letters = true;
    }
    EXPECT_TRUE(letters);
}

// Every packaged clip carries the tool's sound track: not silent, starting
// with its sting, and as long as its picture.
TEST(VideoDecoderTest, EveryPackagedClipsSoundLastsAsLongAsItsPicture) {
    const char* clips[] = {"INTRO", "INTRO_V1", "End_Game_V1", "cutscene_last", "PLANE_V1", "Plane",
                           "Tips/answer_calls", "Tips/drag_orders", "Tips/time_speed"};
    for (const char* name : clips) {
        SCOPED_TRACE(name);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.Open(std::string(CONTROLROOM_DATA_DIR) + "/Video/" + name + ".mp4"));
        ASSERT_TRUE(decoder.HasSound());
        VideoSound sound;
        ASSERT_TRUE(decoder.DecodeSound(sound, 44100, 2));
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_EQ(sound.channels, 2);
        // The picture's last frame starts a frame before its end.
        EXPECT_NEAR(sound.seconds(), decoder.Duration() + 1.0 / 15, 0.01);
        // Loud in its first half second (the sting), quiet again at its end (the fade).
        auto peak = [&](double from, double to) {
            int loudest = 0;
            // Samples of the two channels alternate. Truncating to whole pairs before doubling
            // keeps the start on the first channel: 0.5 s is 22050 pairs, index 44100.
            const auto a = static_cast<std::size_t>(from * 44100) * 2;
            // The end is clamped to the samples there are, as the times passed in may reach past
            // the last one.
            const auto b = std::min(sound.samples.size(), static_cast<std::size_t>(to * 44100) * 2);
            for (std::size_t i = a; i < b; ++i) loudest = std::max(loudest, std::abs(int{sound.samples[i]}));
            return loudest;
        };
        EXPECT_GT(peak(0, 0.5), 6000);
        EXPECT_LT(peak(sound.seconds() - 0.05, sound.seconds()), 2000);
        // Decoding the sound leaves the picture where it was.
        std::vector<Color32> pixels;
        // Starting at -1 shows that the 0.0 checked below was written by NextFrame.
        double t = -1;
        ASSERT_TRUE(decoder.NextFrame(pixels, t));
        EXPECT_EQ(t, 0.0);
    }
}

TEST(VideoDecoderTest, MissingOrBrokenFilesAreLoggedNotOpened) {
    LogCapture log;
    VideoDecoder decoder;
    EXPECT_FALSE(decoder.Open("/nonexistent/clip.mp4"));
    EXPECT_FALSE(decoder.Open(std::string(CONTROLROOM_DATA_DIR) + "/README.md"));
    // Two failed opens on one decoder leave it closed, and asking it for a frame then simply
    // returns false.
    EXPECT_FALSE(decoder.IsOpen());
    std::vector<Color32> pixels;
    double t = 0;
    EXPECT_FALSE(decoder.NextFrame(pixels, t));
    // At least one error for each failed open; a single failure may log more than one.
    EXPECT_GE(log.Count(LogLevel::Error), 2u);
}

class VideoPlayerTest : public engine::testing::EngineFixture {
protected:
    // The switch is static and would outlast the test, so it is turned off again for whichever
    // test runs next.
    void TearDown() override {
        VideoPlayer::SetDecodingEnabled(false);
        EngineFixture::TearDown();
    }
    // The returned pointer does not own the player, which lives as a component of its GameObject.
    // The path is not checked here, so tests can pass one that does not exist.
    VideoPlayer* MakePlayer(const std::string& path) {
        auto go = GameObject::Create("player");
        auto* player = go->AddComponent<VideoPlayer>();
        player->clip = std::make_shared<VideoClip>();
        player->clip->path = path;
        return player;
    }
};

TEST_F(VideoPlayerTest, HeadlessPlayIsInstantAndDecodesNothing) {
    VideoPlayer::SetDecodingEnabled(false);
    // A path that does not exist proves the point: the player could not count as prepared if the
    // file were opened.
    VideoPlayer* player = MakePlayer("/nonexistent/clip.mp4");
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->targetTexture);
}

TEST_F(VideoPlayerTest, PlaysTheClipIntoItsTextureAndEnds) {
    VideoPlayer::SetDecodingEnabled(true);
    VideoPlayer* player = MakePlayer(kIntro);
    // Play is called without Prepare, so it has to prepare the clip itself before it returns.
    player->Play();
    ASSERT_TRUE(player->isPrepared());
    ASSERT_TRUE(player->targetTexture);
    EXPECT_EQ(player->targetTexture->width(), 320);
    EXPECT_TRUE(player->isPlaying());
    RunFrames(90);  // 1.5 s: fully faded in
    EXPECT_NEAR(player->time(), 1.5, 0.05);
    EXPECT_TRUE(player->isPlaying());
    // The background is dark during the fade-in, so this much blue shows that the texture has
    // moved on to later frames.
    const Color32 corner = player->targetTexture->GetPixel(0, 0);
    EXPECT_GT(corner.b, 30);
    // About 1.5 s remain, or 90 frames; 120 leave some slack, while the check on time keeps the
    // overshoot under 0.3 s.
    EXPECT_TRUE(RunUntil([&] { return !player->isPlaying(); }, 120));
    EXPECT_LT(player->time(), 3.3);
}

// The sound starts with the picture at the player's volume and stops with it:
// at the picture's end, on Stop, and at once in a headless play.
TEST_F(VideoPlayerTest, TheClipsSoundPlaysAndStopsWithThePicture) {
    VideoPlayer::SetDecodingEnabled(true);
    LogCapture log;
    VideoPlayer* player = MakePlayer(kIntro);
    // The log lines identify the clip by this name, which MakePlayer leaves unset.
    player->clip->name = "INTRO.mp4";
    // The second argument mutes the sound, as the log line of the headless play below shows.
    player->SetVolume(0.4f, false);
    player->Play();
    EXPECT_TRUE(player->isSoundPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Video sound started: INTRO.mp4 (3.00 s, volume 0.40)"));
    RunFrames(30);
    player->Pause();
    RunFrames(30);
    player->Play();
    EXPECT_TRUE(player->isSoundPlaying());
    // Half a second has played, since the paused frames do not count, so about 150 frames remain
    // of the 240 allowed.
    EXPECT_TRUE(RunUntil([&] { return !player->isPlaying(); }, 240));
    EXPECT_FALSE(player->isSoundPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Video sound stopped: INTRO.mp4"));

    player->Stop();
    // A new capture keeps the stop line of the first play from satisfying the check on this one.
    LogCapture again;
    player->Play();
    EXPECT_TRUE(player->isSoundPlaying());
    player->Stop();
    EXPECT_FALSE(player->isSoundPlaying());
    EXPECT_TRUE(again.Contains(LogLevel::Info, "Video sound stopped: INTRO.mp4"));

    VideoPlayer::SetDecodingEnabled(false);
    LogCapture headless;
    player->SetVolume(0.25f, true);
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isSoundPlaying());
    // Even with decoding off, a play logs both the start and the stop of its sound, though
    // isSoundPlaying is already false when Play returns.
    EXPECT_TRUE(headless.Contains(
        LogLevel::Info, "Video sound started: INTRO.mp4 (3.00 s, volume 0.25, muted) with no audio device"));
    EXPECT_TRUE(headless.Contains(LogLevel::Info, "Video sound stopped: INTRO.mp4"));
}

TEST_F(VideoPlayerTest, ABrokenClipNeverPrepares) {
    VideoPlayer::SetDecodingEnabled(true);
    LogCapture log;
    VideoPlayer* player = MakePlayer("/nonexistent/clip.mp4");
    player->Play();
    // The same path counts as prepared when decoding is off; with it on, the failed open leaves
    // the player unprepared and Play starts nothing.
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open video"));
}

}  // namespace
