// What scenario events play through the installed media: their sounds on the
// gameplay scene's audio manager, videos through the duty's video player,
// cut-scene requests, and the packaged sounds the events name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/duty/DutyServices.h"
#include "services/media/StoryMedia.h"
#include "tests/calls/audio/AudioTestSupport.h"
#include "ui/duty/radio/AudioLibrary.h"

namespace {

using Reason = AudioManager::MuteReason;

class StoryMediaTest : public AudioTest {
protected:
    // Runs a routine to its end on the frames, at most `frames` of them.
    bool RunToEnd(engine::Routine routine, int frames = 10) {
        engine::RoutineHandle running = runner->StartRoutine(std::move(routine));
        return RunUntil([&] { return !running.IsRunning(); }, frames);
    }
    void SetUp() override {
        AudioTest::SetUp();
        runner = engine::GameObject::Create("runner")->AddComponent<RoutineRunner>();
    }
    StoryMedia media;
    RoutineRunner* runner = nullptr;
};

TEST_F(StoryMediaTest, EventSoundsComeFromTheScenariosFolderOnTheirChannels) {
    StartManager();
    manager->UnMute(Reason::MANAGEMENT_UI);
    sounds.known = {"Audio/Scenarios/siren1", "Audio/Scenarios/crowd1"};
    draws = {1, 1};

    // A one-shot plays over the radio voice and leaves the background sounding.
    ASSERT_TRUE(RunToEnd(media.PlayOneShot("siren")));
    EXPECT_EQ(sounds.asked.front(), "Audio/Scenarios/siren1");
    EXPECT_TRUE(manager->rvoice.isPlaying());
    EXPECT_FALSE(manager->IsMutedBy(Reason::EVENT));

    // The background form loops when asked, mutes the background and fades out.
    media.PlayEventBackground("crowd", true);
    RunFrames(1);
    EXPECT_TRUE(manager->backgroundEvent.isPlaying());
    EXPECT_TRUE(manager->backgroundEvent.loop);
    EXPECT_TRUE(manager->IsMutedBy(Reason::EVENT));
    media.FadeOutEventBackground();
    EXPECT_TRUE(log.Contains("StopPlayingSoundBackgroundEvent"));
    EXPECT_TRUE(RunUntil([&] { return !manager->backgroundEvent.isPlaying(); }, 120));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No sound!"));

    EXPECT_FALSE(media.MutedByCall());
    manager->Mute(Reason::CALL);
    EXPECT_TRUE(media.MutedByCall());
}

TEST_F(StoryMediaTest, WithoutAnAudioManagerEventSoundsAreSkipped) {
    EXPECT_FALSE(media.MutedByCall());
    EXPECT_TRUE(RunToEnd(media.PlayOneShot("siren"), 1));
    media.PlayEventBackground("crowd", false);
    media.FadeOutEventBackground();
    EXPECT_TRUE(sounds.asked.empty());
}

// The duty's video player, which reports each video's end when told.
class VideoPlatform : public IDutyPlatform {
public:
    void PlayVideo(const std::string& name, std::function<void()> onEnd) override {
        names.push_back(name);
        ends.push_back(std::move(onEnd));
    }
    std::vector<std::string> names;
    std::vector<std::function<void()>> ends;
};

TEST_F(StoryMediaTest, AVideoPlaysUntilItsEndActionRunsAndANewerOneKeepsItsPlace) {
    VideoPlatform platform;
    {
        SeamSwap platformSwap(DutyServices::platform, &platform);
        media.PlayVideo("cutscene_last");
        EXPECT_EQ(platform.names, std::vector<std::string>{"cutscene_last"});
        EXPECT_TRUE(media.IsVideoPlaying());
        platform.ends[0]();
        EXPECT_FALSE(media.IsVideoPlaying());

        // An older video's late end does not end the newer one.
        media.PlayVideo("first");
        media.PlayVideo("second");
        platform.ends[1]();
        EXPECT_TRUE(media.IsVideoPlaying());
        platform.ends[2]();
        EXPECT_FALSE(media.IsVideoPlaying());
    }

    // Without a video player the default ends it at once.
    media.PlayVideo("intro");
    EXPECT_FALSE(media.IsVideoPlaying());
}

TEST_F(StoryMediaTest, EventsReachTheCutsceneRunnerThroughTheMedia) {
    int ended = 0;
    media.RunCutscene("cs_event", [&] { ++ended; });
    EXPECT_EQ(ended, 1) << "declined, its end action has run";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not running cutscene 'cs_event', because config"));
    EXPECT_FALSE(media.IsCutsceneRunning());
}

// Every sound id the packaged events name, in each of the variants the audio
// manager draws, is a packaged sound that the game's sound library loads.
TEST(PackagedEventSounds, EverySoundAnEventNamesResolves) {
    const char* const named[] = {
        // The final chase: its start once the call's scene is there, and the
        // warning that the car is about to escape.
        "final_chase_start",
        "final_chase_escaped",
        // The VIP convoys showing up, first to third, and arriving.
        "vip",
        "vip_second",
        "vip_third",
        "vip_arrived",
    };
    ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "event_sounds_user", CONTROLROOM_DATA_DIR));
    AudioLibrary library;
    for (const char* id : named)
        for (int variant = 1; variant <= 3; ++variant) {
            const std::string key = StoryMedia::SoundPath(id) + std::to_string(variant);
            AsyncTask<std::shared_ptr<engine::AudioClip>> clip = library.GetAsync(key);
            ASSERT_TRUE(clip.IsCompleted()) << key;
            EXPECT_TRUE(!clip.IsFaulted() && clip.Result()) << key << " is not a packaged sound";
            library.UnloadAudioClip(key);
        }
    engine::Paths::Reset();
}

}  // namespace
