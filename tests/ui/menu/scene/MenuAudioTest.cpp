// The menu audio's volumes from the mixer, its fades, the ringer mute, the
// click conditions and a menu without its clips.
#include <gtest/gtest.h>

#include "app/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/menu/scene/MenuAudio.h"

namespace {

class MenuAudioTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioMixer::Reset();
        MenuAudio::deviceMuted = [this] { return ringerSilent; };
        ButtonAssignment::hooks.menuAudio = []() -> IClickSounds* { return MenuAudio::instance(); };
    }
    void TearDown() override {
        ButtonAssignment::hooks.menuAudio = nullptr;
        AudioMixer::Reset();
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(MenuAudio::deviceMuted)> keptDeviceMuted_{MenuAudio::deviceMuted};
    // A started menu audio whose sources hold silent clips of their own.
    MenuAudio* Start(bool withClips = true) {
        audio = engine::GameObject::Create("MenuAudio")->AddComponent<MenuAudio>();
        if (withClips) {
            for (engine::AudioSource* s : audio->Sources()) s->clip = engine::AudioClip::CreateSilent("clip", 5.0f);
            audio->audioSourceMusic.loop = audio->audioSourceBackground.loop = true;
        }
        RunFrames(1);
        return audio;
    }
    bool ringerSilent = false;
    MenuAudio* audio = nullptr;
};

// The ambient share governs music and ambience, the background share the effects.
TEST_F(MenuAudioTest, VolumesFollowTheMixerShares) {
    AudioMixer::SetMain(0.5f);
    AudioMixer::SetAmbient(0.8f);
    AudioMixer::SetBackground(1.0f);
    Start();
    EXPECT_FLOAT_EQ(audio->audioSourceMusic.volume(), 0.0f) << "music and ambience start silent";
    for (float level : {1.0f, 0.5f}) {
        audio->SetMusicVolume(level, true);
        audio->SetBackgroundVolume(level, true);
        EXPECT_FLOAT_EQ(audio->audioSourceMusic.volume(), 0.4f * level);
        EXPECT_FLOAT_EQ(audio->audioSourceBackground.volume(), 0.4f * level);
    }
    for (engine::AudioSource* s : {&audio->audioSourceButtonClick, &audio->audioSourcePanelShow,
                                   &audio->audioSourcePanelHide, &audio->audioSourceClickWrong,
                                   &audio->audioSourceClickBuy})
        EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    // A later change of a share reaches the sources through its event.
    AudioMixer::SetBackground(0.5f);
    EXPECT_FLOAT_EQ(audio->audioSourceButtonClick.volume(), 0.25f);
    AudioMixer::SetAmbient(0.4f);
    EXPECT_FLOAT_EQ(audio->audioSourceMusic.volume(), 0.1f);
    // The dialogue share is not the menu's.
    AudioMixer::SetDialogs(0.1f);
    EXPECT_FLOAT_EQ(audio->audioSourceMusic.volume(), 0.1f);
}

TEST_F(MenuAudioTest, FadesTakeOneSecondAndImmediatelyAppliesInTheSameFrame) {
    AudioMixer::SetMain(1);
    Start();
    audio->SetMusicVolume(1, false);
    RunFrames(59);
    EXPECT_LT(audio->musicGameVolume, 1.0f);
    EXPECT_GT(audio->musicGameVolume, 0.95f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(audio->musicGameVolume, 1.0f) << "60 frames of 1/60 s";
    EXPECT_FLOAT_EQ(audio->audioSourceMusic.volume(), 1.0f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(audio->musicGameVolume, 1.0f) << "held at the target";

    audio->SetBackgroundVolume(1, true);
    EXPECT_FLOAT_EQ(audio->audioSourceBackground.volume(), 1.0f) << "no frame needed";
    audio->SetBackgroundVolume(0, false);
    RunFrames(30);
    EXPECT_NEAR(audio->backgroundGameVolume, 0.5f, 1e-4);
    // A target out of range is approached but the level stays in 0..1.
    audio->SetMusicVolume(3, true);
    EXPECT_FLOAT_EQ(audio->musicGameVolume, 1.0f);
}

TEST_F(MenuAudioTest, SilentRingerMutesEverySourceAndRestoresTheVolumesInForce) {
    Start();
    audio->SetMusicVolume(1, true);
    ringerSilent = true;
    RunFrames(1);
    EXPECT_TRUE(audio->IsSourcesMuted());
    for (engine::AudioSource* s : audio->Sources()) EXPECT_TRUE(s->mute());
    // Volumes keep following the mixer while muted.
    AudioMixer::SetMain(0.5f);
    ringerSilent = false;
    RunFrames(1);
    for (engine::AudioSource* s : audio->Sources()) EXPECT_FALSE(s->mute());
    EXPECT_FLOAT_EQ(audio->audioSourceMusic.volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->audioSourceButtonClick.volume(), 0.5f);
}

TEST_F(MenuAudioTest, ConditionVetoesTheSoundButNotTheAction) {
    Start();
    struct Case {
        ClickType type;
        engine::AudioSource MenuAudio::*source;
    } cases[] = {{ClickType::NORMAL, &MenuAudio::audioSourceButtonClick}, {ClickType::BUY, &MenuAudio::audioSourceClickBuy}};
    for (const Case& c : cases) {
        for (bool allow : {false, true}) {
            engine::AudioSource& source = audio->*(c.source);
            source.Stop();
            engine::Button button("B");
            int actions = 0;
            ButtonAssignment::Assign(button, [&] { ++actions; }, c.type, [&] { return allow; });
            button.onClick.Invoke();
            EXPECT_EQ(actions, 1);
            EXPECT_EQ(source.isPlaying(), allow);
        }
    }
    audio->WrongClick([] { return false; });
    EXPECT_FALSE(audio->audioSourceClickWrong.isPlaying());
    audio->WrongClick();
    EXPECT_TRUE(audio->audioSourceClickWrong.isPlaying());
    audio->PanelShowed();
    audio->PanelHide();
    EXPECT_TRUE(audio->audioSourcePanelShow.isPlaying());
    EXPECT_TRUE(audio->audioSourcePanelHide.isPlaying());
}

// Without clips the menu is silent, never stopped.
TEST_F(MenuAudioTest, MissingClipsLeaveTheMenuSilent) {
    Start(false);
    audio->ButtonClicked(nullptr);
    audio->PanelShowed();
    audio->SetMainMusic();
    audio->UnPauseAmbient();
    audio->SetMusicVolume(1, false);
    RunFrames(3);
    for (engine::AudioSource* s : audio->Sources()) EXPECT_FALSE(s->isPlaying());
}

// The menu audio is one for the run: a second copy removes itself, and the
// services reach the live one (and nothing when there is none).
TEST_F(MenuAudioTest, OneInstanceKeptAndReachedThroughTheServices) {
    MenuAudioServices services;
    services.SetMusicVolume(1, true);  // no instance yet: nothing
    Start();
    auto* second = engine::GameObject::Create("MenuAudio2")->AddComponent<MenuAudio>();
    (void)second;
    RunFrames(1);
    EXPECT_EQ(MenuAudio::instance(), audio);
    services.SetMusicVolume(0.5f, true);
    EXPECT_FLOAT_EQ(audio->musicGameVolume, 0.5f);
    services.SetMenuVolumes(1, 1);
    EXPECT_FLOAT_EQ(audio->musicTargetVolume, 1.0f);
    EXPECT_FLOAT_EQ(audio->backgroundTargetVolume, 1.0f);
    ringerSilent = true;
    EXPECT_TRUE(services.IsDeviceMuted());
    MenuAudio::deviceMuted = nullptr;
    EXPECT_FALSE(services.IsDeviceMuted()) << "a desktop has no ringer";
}

}  // namespace
