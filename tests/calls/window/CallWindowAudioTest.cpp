// The window's sound rules: voices at the mixer's main × dialogs volume, the
// device's mute on every channel, the escape menu's hold on typing and
// voices, the background cross-fade, and the ignore question.
#include <gtest/gtest.h>

#include "app/state/GameStateServices.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/testing/SeamSwap.h"
#include "tests/calls/window/CallWindowTestSupport.h"

using Speaker = ConversationElement::SpeakerType;

namespace {
// Plays the part of the device's mute switch: it starts out muted, and the test flips the flag
// while it is installed.
class MutedDevice : public IMenuAudio {
public:
    bool IsDeviceMuted() const override { return muted; }
    bool muted = true;
};

// Counts how often the game is stopped and started again, so a test can see that the two calls
// balance.
class RecordingGame : public IGameStateFacade {
public:
    void StopGame() override { ++stops; }
    void UnStopGame() override { ++restarts; }
    int stops = 0, restarts = 0;
};
}  // namespace

TEST_F(CallWindowTest, VoicesFollowTheMixerAndTheDevicesMuteEveryFrame) {
    EXPECT_FLOAT_EQ(window->dialogueAudioSource.volume(), 0.75f * 0.75f);
    // The volume follows the mixer without a frame in between, whereas the device's mute is taken
    // over when a frame runs.
    AudioMixer::SetMain(0.5f);
    EXPECT_FLOAT_EQ(window->dialogueAudioSource.volume(), 0.5f * 0.75f);
    AudioMixer::SetDialogs(1.0f);
    EXPECT_FLOAT_EQ(window->dialogueAudioSource.volume(), 0.5f);

    MutedDevice device;
    // The device is declared before the swap, so it is destroyed after it and the seam never
    // points at a dead object.
    SeamSwap menuAudio(GameStateServices::menuAudio, &device);
    RunFrames(1);
    EXPECT_TRUE(window->dialogueAudioSource.mute());
    EXPECT_TRUE(window->BcgAudioSource.mute());
    EXPECT_TRUE(window->BcgAudioSource2.mute());
    device.muted = false;
    RunFrames(1);
    EXPECT_FALSE(window->dialogueAudioSource.mute());
    // The mixer's levels are static and would carry over into later tests.
    AudioMixer::Reset();
}

TEST_F(CallWindowTest, TheEscapeMenuHoldsTypingAndVoicesAndReleasesThem) {
    auto call = std::make_shared<Conversation>("c_hold");
    call->rolling = true;
    ConversationElement* line = call->GetElementByID("1", true);
    window->currentConv = call;
    window->currentConvEle = line;
    window->displayedConversation = call;
    auto clip = engine::AudioClip::CreateSilent("voice", 5.0f);
    window->dialogueAudioSource.clip = clip;
    window->dialogueAudioSource.Play();
    // Without a clip a character takes 0.03 s, so the 10 frames before the hold type only part of
    // the line and leave something to hold back.
    window->PrintText(std::string(40, 'a'), Speaker::OPERATOR, nullptr, false);
    RunFrames(10);
    window->SetConversationRolling(false);
    const std::string held = window->dialogueText->text;
    const float voiceAt = window->dialogueAudioSource.time();
    // A whole second passes, enough for about 33 more characters if typing went on.
    RunFrames(60);
    EXPECT_EQ(window->dialogueText->text, held) << "no character while the menu is open";
    EXPECT_TRUE(window->dialogueAudioSource.isPaused());
    EXPECT_FLOAT_EQ(window->dialogueAudioSource.time(), voiceAt);
    window->SetConversationRolling(true);
    RunFrames(10);
    EXPECT_GT(window->dialogueText->text.size(), held.size());
    EXPECT_FALSE(window->dialogueAudioSource.isPaused());
}

TEST_F(CallWindowTest, ANewBackgroundSoundCrossFadesOverHalfASecond) {
    PickUpAndWaitForAnswer("c_window");
    engine::AudioSource* first = window->CurrentBcgAudioSource;
    // A level of 0.5 fades out within 15 frames, so the volume moves by 2 per second, a full range
    // in half a second.
    first->SetVolume(0.5f);
    window->SetBackgroundSound("rain", 0);
    // The window swaps between two background sources, so the current one has to be read again
    // after the change.
    engine::AudioSource* second = window->CurrentBcgAudioSource;
    ASSERT_NE(first, second);
    RunFrames(15);  // a quarter second
    EXPECT_NEAR(first->volume(), 0.0f, 0.01f);
    EXPECT_NEAR(second->volume(), 0.5f, 0.02f);
    RunFrames(30);
    // The new sound keeps rising past 0.5 and must stop at 0.5625, not at full volume.
    EXPECT_FLOAT_EQ(second->volume(), 0.75f * 0.75f) << "the fade stops at main × dialogs";
}

TEST_F(CallWindowTest, TheIgnoreQuestionStopsTheGameAndItsYesIgnoresTheCall) {
    RecordingGame game;
    SeamSwap gameSwap(GameStateServices::game, &game);
    PickUpAndWaitForAnswer("c_window");
    // Taken before the end, because the window lets go of the call when it ends.
    std::shared_ptr<Conversation> call = window->CurrentConversation();
    window->EndConversation();
    // Without a dialog installed the question is answered yes at once.
    window->IgnoreCallIncidentPopUp(call);
    EXPECT_EQ(game.stops, 1);
    EXPECT_EQ(game.restarts, 1);
    ASSERT_EQ(incidents.ignored.size(), 1u);
    // Ignoring through the question costs 3, less than the 10 lost when a ringing call runs into
    // its deadline.
    EXPECT_EQ(incidents.ignored[0], std::make_pair(std::string("c_window"), -3));
    EXPECT_TRUE(window->unmappedCalls.empty());
    EXPECT_EQ(window->lastConversation, nullptr);
}
