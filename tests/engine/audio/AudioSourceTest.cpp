// A source without a device plays silently for its clip's length; pause,
// pitch, loop and delayed starts move that play position as they would the
// sound.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace {

// Drives sources on a fixed clock of 0.1 seconds a frame, so play positions follow from frame
// counts and not from real time.
class AudioSourceTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.1f;
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
    }
    // The clock is shared, so the fixed step must not carry over into later tests.
    void TearDown() override { engine::Time::SetFixedStep(0); }
    // Advances the clock by whole steps, updating the source each frame.
    void Run(engine::AudioSource& source, float seconds) {
        // Adding a half rounds to the nearest frame. A float quotient just below a whole number
        // would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            engine::Time::AdvanceFrame();
            source.Update();
        }
    }
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::CreateSilent("two", 2.0f);
};

TEST_F(AudioSourceTest, APlayLastsTheClipsLengthAndPausingHoldsIt) {
    engine::AudioSource source;
    EXPECT_FALSE(source.isPlaying());
    source.clip = clip;
    source.Play();
    Run(source, 1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
    source.Pause();
    Run(source, 5.0f);
    EXPECT_TRUE(source.isPlaying()) << "a paused source keeps its clip";
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
    source.UnPause();
    // Stops at 1.9 of the 2 seconds, and the next run goes to 2.1. Staying off the exact end keeps
    // rounding from deciding the result.
    Run(source, 0.9f);
    EXPECT_TRUE(source.isPlaying());
    Run(source, 0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchDelayLoopAndStopMoveThePlayAsTheyWouldTheSound) {
    // The position is time after the delay multiplied by pitch, on a 2 second clip. Double pitch
    // reaches 2.2 after 1.1 seconds and has ended; half pitch reaches 1.0 after 2. The delayed
    // play ends at 1.5 + 2 = 3.5, before 3.6, and the loop at 5 seconds is 1 second into its third
    // round. A finished play reports position 0.
    struct Case {
        const char* name;
        float pitch, delay;
        bool loop;
        float after;
        bool playing;
        float time;
    } kCases[] = {
        {"double pitch ends at half the length", 2, 0, false, 1.1f, false, 0},
        {"half pitch still plays at the length", 0.5f, 0, false, 2.0f, true, 1.0f},
        {"a delayed play waits, playing, at position 0", 1, 1.5f, false, 1.0f, true, 0},
        {"a delayed play ends after delay and length", 1, 1.5f, false, 3.6f, false, 0},
        {"a loop goes on past its length", 1, 0, true, 5.0f, true, 1.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new source for every case, so no pitch, loop or position is carried over.
        engine::AudioSource source;
        source.clip = clip;
        source.loop = c.loop;
        source.SetPitch(c.pitch);
        source.PlayDelayed(c.delay);
        Run(source, c.after);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, 1e-3f);
    }
    engine::AudioSource source;
    source.clip = clip;
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Play with no clip must be harmless and leave the source stopped.
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, nothing plays";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteIsKeptApart) {
    engine::AudioSource source;
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1);
    EXPECT_EQ(source.volume(), 0.0f);
    source.SetVolume(0.4f);
    source.SetMute(true);
    EXPECT_TRUE(source.mute());
    EXPECT_EQ(source.volume(), 0.4f) << "muting keeps the volume to come back to";
}

}  // namespace
