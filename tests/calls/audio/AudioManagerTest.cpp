/*
 * Drives a started AudioManager through muting, mixer volumes, radio messages, named sounds,
 * cross-fades, calls and weather, and reads the outcome from its channels, the captured log and
 * the handle counts. The chatter choice runs on a RadioChatter of its own, without a manager. The
 * manager starts muted for the management phase, so tests that need sounding channels lift that
 * reason first. Tests move time on by running frames, with waits picked to fall on one side or the
 * other of a time limit.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "calls/audio/RadioChatter.h"
#include "calls/audio/WeatherSound.h"
#include "calls/radio/RadioMessage.h"
#include "engine/core/Time.h"
#include "model/duty/WeatherForecast.h"

namespace {

using Reason = AudioManager::MuteReason;

// Not the opposite of GameChannelsSound: with one channel muted and another not, both answer
// false, so a half-applied mute fails either check. callAudio is left out because the ringing
// follows its own rule.
bool GameChannelsMuted(const AudioManager& m) {
    return m.background.mute() && m.backgroundEvent.mute() && m.chatterAudioSource.mute() && m.rvoice.mute();
}
bool GameChannelsSound(const AudioManager& m) {
    return !m.background.mute() && !m.backgroundEvent.mute() && !m.chatterAudioSource.mute() && !m.rvoice.mute();
}

// Reasons overlap: the channels sound again only when the last one goes; the
// ringing falls silent only for the escape menu and the device.
TEST_F(AudioTest, MuteReasonsOverlapAndOnlyEscapeMenuAndDeviceSilenceTheRinging) {
    StartManager();
    // Compares the whole set of reasons, so a second reason held at the start would fail here too.
    EXPECT_EQ(manager->muted, Reason::MANAGEMENT_UI) << "the management phase starts muted";
    EXPECT_TRUE(log.Contains("Mute reason=MANAGEMENT_UI"));
    manager->UnMute(Reason::MANAGEMENT_UI);
    ASSERT_TRUE(GameChannelsSound(*manager));

    // Two reasons are held at once. Lifting CALL leaves TUTORIAL, so the channels must stay muted
    // until that one is lifted as well.
    manager->Mute(Reason::CALL);
    manager->Mute(Reason::TUTORIAL);
    EXPECT_FALSE(manager->callAudio.mute()) << "a call's own reason leaves the ringing";
    manager->UnMute(Reason::CALL);
    EXPECT_TRUE(GameChannelsMuted(*manager)) << "the tutorial still holds them";
    EXPECT_TRUE(manager->IsMutedBy(Reason::TUTORIAL));
    EXPECT_FALSE(manager->IsMutedBy(Reason::CALL));
    manager->UnMute(Reason::TUTORIAL);
    EXPECT_TRUE(GameChannelsSound(*manager));

    manager->Mute(Reason::ESC_MENU);
    EXPECT_TRUE(manager->callAudio.mute());
    manager->UnMute(Reason::ESC_MENU);
    EXPECT_FALSE(manager->callAudio.mute());

    // The device's silent mode is asked each frame; it also silences the
    // management ambience, which comes back only when it was not muted for the duty.
    deviceSilent = true;
    // The flag alone changes nothing on the manager; a frame has to run before the new device
    // state shows in the channels.
    RunFrames(1);
    EXPECT_TRUE(manager->IsDeviceMuted());
    EXPECT_TRUE(manager->callAudio.mute());
    EXPECT_TRUE(manager->managementAudioSource.mute());
    deviceSilent = false;
    RunFrames(1);
    EXPECT_FALSE(manager->IsDeviceMuted());
    EXPECT_TRUE(GameChannelsSound(*manager));
    EXPECT_FALSE(manager->managementAudioSource.mute());
    // Reasons are flags that combine with |, and the name lists each one held, joined by a comma
    // and a space.
    EXPECT_EQ(AudioManager::ReasonName(Reason::CALL | Reason::TUTORIAL), "CALL, TUTORIAL");
}

TEST_F(AudioTest, VolumesComeFromTheMixer) {
    StartManager();
    AudioMixer::SetMain(0.8f);
    AudioMixer::SetAmbient(1.0f);
    AudioMixer::SetBackground(0.5f);
    // Main 0.8 times background 0.5 gives 0.4 for these four. Chatter stays at 0.8 with ambient at
    // 1.0, so it does not follow the background setting.
    for (const engine::AudioSource* s :
         {&manager->backgroundEvent, &manager->background, &manager->rvoice, &manager->callAudio})
        EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_FLOAT_EQ(manager->chatterAudioSource.volume(), 0.8f);
    EXPECT_FLOAT_EQ(manager->managementAudioSource.volume(), 0.6f) << "the management ambience is capped";
}

// Within 0.7 s of a one-shot radio message every one-speaker message is
// dropped; later only the same record while it still plays.
TEST_F(AudioTest, OneSpeakerMessagesWaitForTheLastOne) {
    StartManager();
    manager->UnMute(Reason::MANAGEMENT_UI);
    // Two seconds is long enough for the clip to be still playing at the last check of the first
    // record, 0.8 s after it started.
    RegisterClip("Voice/first", 2.0f);
    RadioMessage first, second;
    manager->PlayAudio(Load("Voice/first"), Reason::UNIT, false, true, &first);
    // 0.5 s is inside the 0.7 s window, so even a different record is held back. The next 0.3 s
    // bring it to 0.8 s, past the window, where only the record still sounding is refused.
    RunSeconds(0.5f);
    EXPECT_TRUE(manager->IsPlayingSameOneShotRadioMessage(&second));
    RunSeconds(0.3f);
    EXPECT_FALSE(manager->IsPlayingSameOneShotRadioMessage(&second));
    EXPECT_TRUE(manager->IsPlayingSameOneShotRadioMessage(&first)) << "the same record is still sounding";
    // Setting this time to now opens a new window without playing anything, so the second record
    // is refused again.
    manager->lastMessageTime2 = engine::Time::realtimeSinceStartupAsDouble();
    EXPECT_TRUE(manager->IsPlayingSameOneShotRadioMessage(&second)) << "a duty start holds messages back too";
}

TEST_F(AudioTest, NamedSoundsTryVariantsAndFallBackToOneAfterSixFailures) {
    StartManager();
    manager->UnMute(Reason::MANAGEMENT_UI);
    struct Case {
        std::set<std::string> known;
        int attempts;
        bool noSound;
    };
    // No draws are queued, so each random variant is the upper bound and siren1 is reached only by
    // the fixed fourth attempt. With no known key the search goes on to the sixth and gives up.
    // The successful case must come first: the log is not cleared between rounds, and the error
    // from the failing one would break its last check.
    for (const Case& c : {Case{{"siren1"}, 4, false}, Case{{}, 6, true}}) {
        sounds.known = c.known;
        sounds.asked.clear();
        auto result = std::make_shared<engine::RoutineResponse<int>>();
        manager->StartRoutine(manager->PlaySound("siren", "Scenarios", result, Reason::EVENT, false, true));
        RunFrames(2);
        EXPECT_EQ(sounds.asked.size(), static_cast<std::size_t>(c.attempts));
        EXPECT_EQ(sounds.asked.back(), c.noSound ? "siren3" : "siren1") << "the fourth attempt is always variant 1";
        EXPECT_TRUE(result->HasValue());
        // The response is filled in both cases, so a routine waiting on it goes on even when no
        // sound was found.
        EXPECT_EQ(result->responseObject, 1);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "No sound! siren"), c.noSound);
    }
    RunSeconds(11);
    EXPECT_EQ(sounds.HeldTotal(), 0) << "the one-shot gives its clip back after 10 s";
}

TEST_F(AudioTest, CrossFadeRestartsFromTheRecordedVolumeAndAVolumeChangeStopsIt) {
    StartManager();
    manager->UnMute(Reason::MANAGEMENT_UI);
    AudioMixer::SetMain(0.8f);
    AudioMixer::SetBackground(0.5f);
    // The volume before the fade is 0.8 times 0.5, so 0.4 is the level each fade has to come back
    // to.
    manager->background.clip = engine::AudioClip::CreateSilent("old", 30);
    manager->background.Play();
    auto next = engine::AudioClip::CreateSilent("next", 30);
    manager->CrossFadeBetweenClips(manager->background, next);
    RunSeconds(0.25f);
    EXPECT_LT(manager->background.volume(), 0.3f);
    // Restarts while the volume is already below 0.3. The target must stay the recorded 0.4;
    // taking the current volume instead would leave the channel quieter after each interrupted
    // fade.
    manager->CrossFadeBetweenClips(manager->background, next);
    EXPECT_FLOAT_EQ(manager->fadeRoutines.at(&manager->background).finalVolume, 0.4f);
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(manager->background.volume(), 0.4f) << "faded back to the volume before the first fade";
    EXPECT_EQ(manager->background.clip, next);
    EXPECT_TRUE(manager->fadeRoutines.empty());

    manager->CrossFadeBetweenClips(manager->background, engine::AudioClip::CreateSilent("third", 30));
    RunSeconds(0.25f);
    // The new volume is 1.0 times 0.5, so 0.5. The fade is dropped at once, before another frame
    // runs, and the 1.2 s that follow show that no leftover routine pulls the volume back to 0.4.
    AudioMixer::SetMain(1.0f);
    EXPECT_TRUE(manager->fadeRoutines.empty());
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(manager->background.volume(), 0.5f) << "no fade works against the new volume";
}

TEST_F(AudioTest, CallsRingAndMuteTheChannelsWhilePickedUp) {
    StartManager();
    manager->UnMute(Reason::MANAGEMENT_UI);
    manager->callAudio.clip = engine::AudioClip::CreateSilent("ring", 3);
    manager->CallStarted();
    EXPECT_TRUE(manager->IsCallPlaying());
    manager->CallPickedUp();
    EXPECT_FALSE(manager->IsCallPlaying());
    EXPECT_TRUE(log.Contains("Mute reason=CALL"));
    // Hanging up lifts only CALL. The channels sound again because the management reason was
    // lifted at the start.
    manager->CallEnded();
    EXPECT_TRUE(log.Contains("UnMute reason=CALL"));
    EXPECT_TRUE(GameChannelsSound(*manager));
}

TEST_F(AudioTest, ExplosionWithoutClipIsLogged) {
    StartManager();
    manager->PlayBombExplosion();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "explosion clip is null"));
}

// With two chatter clips the last one plays again only when both draws hit it.
TEST_F(AudioTest, ChatterRepeatsAClipOnlyWhenBothDrawsHitIt) {
    RegisterClip("Audio/Radio/chatter/a", 1);
    RegisterClip("Audio/Radio/chatter/b", 1);
    // Filled before the RadioChatter is made, since its references are checked right after
    // construction.
    sounds.chatter = {{"Audio/Radio/chatter/a"}, {"Audio/Radio/chatter/b"}};
    engine::AudioSource source;
    RadioChatter chatter(source);
    ASSERT_EQ(chatter.chatterReferences.size(), 2u);
    struct Case {
        std::vector<int> draws;
        int played;
    };
    // The last clip is 0 in each round. Draws 0, 0 repeat it; 0, 1 move to clip 1 on the second
    // draw; a first draw of 1 differs already, so no second one is made.
    for (const Case& c : {Case{{0, 0}, 0}, Case{{0, 1}, 1}, Case{{1}, 1}}) {
        chatter.chat2 = 0;
        std::vector<int> draws = c.draws;
        chatter.randomIndex = [&draws](int) {
            const int d = draws.front();
            draws.erase(draws.begin());
            return d;
        };
        engine::RoutineRunnerForTests runner;
        runner.Start(chatter.PlayRandomChatter());
        runner.RunToEnd();
        EXPECT_EQ(chatter.chat2, c.played);
        // An empty list proves that the routine made as many draws as the case gives, no fewer.
        EXPECT_TRUE(draws.empty());
        chatter.UnloadClip();
    }
}

// A duty's worth of radio voices, a named sound, chatter and weather: every
// handle is given back, also those still held when the manager goes, and a
// look-up answered after the manager is gone does nothing.
TEST_F(AudioTest, EveryClipAndLookUpIsReleased) {
    RegisterClip("Voice/one", 1);
    RegisterClip("Audio/Radio/chatter/a", 0.5f);
    RegisterClip("Weather/rain", 5);
    engine::Addressables::AddLabel("Strong_Rain", "Weather/rain");
    sounds.chatter = {{"Audio/Radio/chatter/a"}};
    sounds.known = {"horn1"};
    StartManager();
    manager->UnMute(Reason::MANAGEMENT_UI);
    manager->PlayAudio(Load("Voice/one"), Reason::UNIT, false, true);
    manager->PlayAudio(Load("Voice/one"), Reason::EVENT, true, false);
    manager->StartRoutine(manager->PlaySound("horn", "", nullptr, Reason::EVENT));
    WeatherForecast rain;
    // Twelve entries fill each list of the forecast; the values at index 0 lead to the label
    // Strong_Rain, as the log check confirms.
    rain.precipitation = std::vector<float>(12, 12.0f);
    rain.windSpeed = std::vector<float>(12, 20.0f);
    rain.storm = std::vector<bool>(12, false);
    manager->weatherSound->SelectSoundToPlay(rain, 0);
    // Longer than the 10 s after which a named one-shot gives its clip back, so the horn's hold
    // must be gone by the check below.
    RunSeconds(12);
    EXPECT_TRUE(log.Contains("Weather sound Strong_Rain"));
    EXPECT_EQ(manager->background.clip ? manager->background.clip->name : "", "Weather/rain");
    EXPECT_TRUE(log.Contains("PlaySound UnMute  = EVENT"));
    EXPECT_EQ(sounds.HeldTotal(), 0);
    // The next label's look-up is still on its way when the scene goes.
    rain.precipitation = std::vector<float>(12, 1.0f);
    rain.windSpeed = std::vector<float>(12, 0.0f);
    manager->weatherSound->SelectSoundToPlay(rain, 0);
    // No frame runs between the look-up and this call, so the answer arrives after the manager has
    // gone. Do not use manager past this point.
    engine::Object::Destroy(manager->gameObject());
    RunFrames(2);
    // Compared with the count from SetUp rather than zero, so handles held before the test do not
    // matter.
    EXPECT_EQ(engine::Addressables::LiveHandleCount(), startHandles);
}

}  // namespace
