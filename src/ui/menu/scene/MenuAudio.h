#pragma once
// The one sound player of the interface, and of the music and ambience
// outside a duty: button clicks, panel sounds, refused and purchase sounds,
// and two looping sources (music, ambience) whose levels fade towards their
// targets at 1 per second. Every volume follows AudioMixer: main x ambient
// governs music and ambience, main x background the interface effects. All
// seven sources are muted while the device's ringer is silent.
//
// Made with the menu scene and kept across every later scene; a copy in a
// later-loaded menu scene removes itself. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/GameStateServices.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/updates/SceneSingleton.h"
#include "engine/core/Seam.h"
#include "ui/menu/scene/MenuServices.h"

namespace engine {
class AudioClip;
}

class MenuAudio : public SceneSingleton<MenuAudio>, public IClickSounds {
public:
    // The packaged clips, by address.
    static constexpr const char* kClickClip = "Audio/Menu/click";
    static constexpr const char* kPanelShowClip = "Audio/Menu/panel_show";
    static constexpr const char* kPanelHideClip = "Audio/Menu/panel_hide";
    static constexpr const char* kWrongClip = "Audio/Menu/wrong";
    static constexpr const char* kBuyClip = "Audio/Menu/buy";
    static constexpr const char* kMusicClip = "Audio/Menu/menu_music";
    static constexpr const char* kAmbienceClip = "Audio/Menu/menu_ambience";

    engine::AudioSource audioSourceBackground;
    engine::AudioSource audioSourceMusic;
    std::shared_ptr<engine::AudioClip> menuAudioClip;
    engine::AudioSource audioSourceButtonClick;
    engine::AudioSource audioSourcePanelShow;
    engine::AudioSource audioSourcePanelHide;
    engine::AudioSource audioSourceClickWrong;
    engine::AudioSource audioSourceClickBuy;

    float musicMixerVolume = 0, backgroundMixerVolume = 0;
    float musicGameVolume = 0, backgroundGameVolume = 0;
    float musicTargetVolume = 0, backgroundTargetVolume = 0;

    // The device's ringer is silent or on vibrate. A desktop has no ringer:
    // the default answers false; tests put a fake in.
    static SeamFn<bool()> deviceMuted;
    static bool IsDeviceMuted() { return deviceMuted ? deviceMuted() : false; }

    // The scene object with its sources and the packaged clips (a clip that
    // fails to load is logged and its source stays silent).
    static MenuAudio* Create();
    MenuAudio();
    ~MenuAudio() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetMusicVolume(float value, bool immediately);
    void SetBackgroundVolume(float value, bool immediately);
    void PauseAmbient();
    void UnPauseAmbient();
    void SetMusic(std::shared_ptr<engine::AudioClip> clip);
    void SetMainMusic();

    void ButtonClicked(const std::function<bool()>& playSoundCondition) override;
    void BuyClick(const std::function<bool()>& playSoundCondition) override;
    void WrongClick(const std::function<bool()>& playSoundCondition = nullptr);
    void PanelShowed() override;
    void PanelHide() override;

    bool IsSourcesMuted() const { return isDeviceMuted_; }
    // The seven sources, music and ambience first.
    std::vector<engine::AudioSource*> Sources();
    // The volume handler: the mixer's shares on every source.
    void ApplyVolumes();
    // One line with the levels, for scripts.
    std::string Describe() const;

private:
    void ApplyLoopVolumes();
    void ApplyDeviceMute(bool muted);
    static void Play(engine::AudioSource& source, const std::function<bool()>& condition);

    bool isDeviceMuted_ = false;
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::AsyncOperationHandle<engine::AudioClip>> handles_;
};

// The registered menu audio as the lower libraries reach it: every call goes
// to the live instance, and does nothing while there is none.
class MenuAudioServices : public IMenuAudio, public IMenuSounds {
public:
    void SetBackgroundVolume(float volume, bool immediately) override;
    void SetMusicVolume(float value, bool immediately) override;
    void PauseAmbient() override;
    void UnPauseAmbient() override;
    float MainVolume() const override;
    float BackgroundVolume() const override;
    bool IsDeviceMuted() const override { return MenuAudio::IsDeviceMuted(); }

    void WrongClick() override;
    void ButtonClicked() override;
    void SetMenuVolumes(float music, float background) override;
};
