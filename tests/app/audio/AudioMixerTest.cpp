/*
 * Checks the four volumes of the audio mixer: which change event each setter raises, how values
 * are held in range, and how they travel to and from the player's configuration. The mixer and the
 * configuration are shared by the whole process, so the fixture saves the audio options and resets
 * the mixer around each test. The last tests cover the lifetime of subscriptions and subscribing
 * from several threads at once.
 */
#include "app/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/config/Config.h"

namespace {

// Counts events for as long as it lives. The callbacks hold its address, so it must not be copied
// or moved. The subscriptions are the last member and so are destroyed before the counters they
// write to.
struct Counts {
    int main = 0, ambient = 0, background = 0, dialogs = 0;
    std::vector<engine::Subscription> subs;
    Counts() {
        subs.push_back(AudioMixer::MainVolumeChanged.Subscribe([this] { ++main; }));
        subs.push_back(AudioMixer::AmbientVolumeChanged.Subscribe([this] { ++ambient; }));
        subs.push_back(AudioMixer::BackgroundVolumeChanged.Subscribe([this] { ++background; }));
        subs.push_back(AudioMixer::DialogsVolumeChanged.Subscribe([this] { ++dialogs; }));
    }
};

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Config::instance().playerConfig.options.audio;
        AudioMixer::Reset();
    }
    void TearDown() override {
        Config::instance().playerConfig.options.audio = saved;
        AudioMixer::Reset();
    }
    AudioOptions saved;
};

TEST_F(AudioMixerTest, AChangeRaisesOnlyItsOwnEventAndAnEqualValueNothing) {
    Counts counts;
    AudioMixer::SetAmbient(0.4f);
    AudioMixer::SetAmbient(0.4f);
    // Sets the main volume to the value it already has, which must raise nothing.
    AudioMixer::SetMain(AudioMixer::main());
    EXPECT_EQ(counts.ambient, 1);
    EXPECT_EQ(counts.main + counts.background + counts.dialogs, 0);
    EXPECT_FLOAT_EQ(AudioMixer::ambient(), 0.4f);
    // Out-of-range values are held to 0..1; the held value counts as the change.
    AudioMixer::SetDialogs(3);
    // The 3 above was stored as 1, so this is an equal value and the count stays at one.
    AudioMixer::SetDialogs(1);
    EXPECT_EQ(counts.dialogs, 1);
    EXPECT_FLOAT_EQ(AudioMixer::dialogs(), 1);
}

TEST_F(AudioMixerTest, LoadFromConfigRaisesTheVolumesThatDifferAndSaveWritesAllFour) {
    Counts counts;
    AudioOptions& audio = Config::instance().playerConfig.options.audio;
    // Main and dialogs are given the mixer's own values, so loading finds a difference in ambient
    // and background only.
    audio.main = AudioMixer::main();
    audio.ambient = 0.2f;
    audio.background = 0.3f;
    audio.dialogs = AudioMixer::dialogs();
    AudioMixer::LoadFromConfig();
    EXPECT_EQ(counts.main, 0);
    EXPECT_EQ(counts.ambient, 1);
    EXPECT_EQ(counts.background, 1);
    EXPECT_EQ(counts.dialogs, 0);

    // These two change in the mixer alone; the configuration still has the old values until the
    // save. The reference then sees what was written, including the two volumes loaded earlier.
    AudioMixer::SetMain(0.1f);
    AudioMixer::SetDialogs(0.9f);
    AudioMixer::SaveToConfig();
    EXPECT_FLOAT_EQ(audio.main, 0.1f);
    EXPECT_FLOAT_EQ(audio.ambient, 0.2f);
    EXPECT_FLOAT_EQ(audio.background, 0.3f);
    EXPECT_FLOAT_EQ(audio.dialogs, 0.9f);
}

TEST_F(AudioMixerTest, AGoneSubscriberIsNotCalled) {
    int calls = 0;
    {
        engine::Subscription sub = AudioMixer::MainVolumeChanged.Subscribe([&] { ++calls; });
        AudioMixer::SetMain(0.2f);
    }
    // A different value from the 0.2 above, so the event is really raised and a callback still
    // listed would be counted.
    AudioMixer::SetMain(0.3f);
    EXPECT_EQ(calls, 1);
}

// Sound players made on loading threads subscribe while others come and go:
// every subscription made must be in the list, none lost to a race.
TEST_F(AudioMixerTest, SubscriptionsFromManyThreadsAreAllKept) {
    constexpr int kThreads = 4, kEach = 200;
    // One list per thread, all made before the threads start, so the threads share nothing but the
    // event's own subscriber list.
    std::vector<std::vector<engine::Subscription>> kept(kThreads);
    std::vector<std::thread> threads;
    int calls = 0;  // raised on this thread only, after the joins
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                kept[t].push_back(AudioMixer::BackgroundVolumeChanged.Subscribe([&calls] { ++calls; }));
                // A short-lived one, dropped at once.
                engine::Subscription gone = AudioMixer::BackgroundVolumeChanged.Subscribe([] {});
            }
        });
    for (auto& t : threads) t.join();
    // 4 times 200 makes 800; the short-lived subscriptions must have left the list again.
    EXPECT_EQ(AudioMixer::BackgroundVolumeChanged.SubscriberCount(), static_cast<std::size_t>(kThreads * kEach));
    AudioMixer::SetBackground(0.5f);
    EXPECT_EQ(calls, kThreads * kEach);
}

}  // namespace
