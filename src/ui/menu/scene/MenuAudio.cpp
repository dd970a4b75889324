/*
 * Plays the menu's two loops, music and ambience, and its short interface sounds. Create loads the
 * clips into one object that survives scene changes, Start begins both loops, and Update fades
 * their levels and follows the device's mute state. A loop's loudness is its mixer volume times
 * its fade level, so settings and fades can change independently. MenuAudioServices passes calls
 * on to the living instance and drops them when there is none.
 */
#include "ui/menu/scene/MenuAudio.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/audio/AudioMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

SeamFn<bool()> MenuAudio::deviceMuted{"MenuAudio::deviceMuted"};

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A linear fade of 1 per second towards the target. The frame steps'
// rounding would leave a fade a hair short after its second: what is left
// below it is the target.
float Approach(float level, float target, float dt) {
    constexpr float kRoundingLeft = 1e-4f;
    // The max and min stop a long frame from overshooting: from 0.95 towards 1 with a step of 0.1
    // the result is 1, not 1.05.
    if (level > target) level = std::max(target, level - dt);
    else if (level < target) level = std::min(target, level + dt);
    return std::fabs(level - target) < kRoundingLeft ? target : level;
}

}  // namespace

MenuAudio::MenuAudio() = default;
MenuAudio::~MenuAudio() = default;

// Safe to call repeatedly, as an existing instance is returned before anything is loaded. A clip
// that fails to load is only logged, and its source then stays silent.
MenuAudio* MenuAudio::Create() {
    if (MenuAudio* existing = instance()) return existing;
    auto object = engine::GameObject::Create("MenuAudio");
    auto* audio = object->AddComponent<MenuAudio>();
    auto load = [audio](const char* address) -> std::shared_ptr<engine::AudioClip> {
        auto handle = engine::Addressables::LoadAssetAsync<engine::AudioClip>(address);
        std::shared_ptr<engine::AudioClip> clip = handle.Result();
        if (!clip) engine::Log::Warning(std::string("MenuAudio clip not loaded: ") + address);
        // The handle is kept even when the clip is missing, so OnDestroy releases every load that
        // was started.
        audio->handles_.push_back(handle);
        return clip;
    };
    audio->audioSourceButtonClick.clip = load(kClickClip);
    audio->audioSourcePanelShow.clip = load(kPanelShowClip);
    audio->audioSourcePanelHide.clip = load(kPanelHideClip);
    audio->audioSourceClickWrong.clip = load(kWrongClip);
    audio->audioSourceClickBuy.clip = load(kBuyClip);
    // Kept apart from the source's clip, which SetMusic may replace, so that SetMainMusic can
    // bring the menu track back.
    audio->menuAudioClip = load(kMusicClip);
    audio->audioSourceMusic.clip = audio->menuAudioClip;
    audio->audioSourceMusic.loop = true;
    audio->audioSourceBackground.clip = load(kAmbienceClip);
    audio->audioSourceBackground.loop = true;
    return audio;
}

void MenuAudio::Awake() {
    // Detached from any parent first, so that the object is a root of its own when it is marked to
    // outlive the scene.
    gameObject()->transform()->SetParent(nullptr);
    SceneSingleton<MenuAudio>::Awake();
    // A duplicate that did not become the instance stops here and is not carried into later
    // scenes.
    if (instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
}

void MenuAudio::Start() {
    for (AudioMixer::VolumeChanged* volume :
         {&AudioMixer::MainVolumeChanged, &AudioMixer::AmbientVolumeChanged, &AudioMixer::BackgroundVolumeChanged})
        subscriptions_.push_back(volume->Subscribe([this] { ApplyVolumes(); }));
    // The subscriptions report only later changes, so the current volumes and mute state are
    // applied once by hand. The mute is set unconditionally here because Update acts only on a
    // change.
    ApplyVolumes();
    ApplyDeviceMute(IsDeviceMuted());
    // Both loops run from the start, silent until a caller raises their target.
    if (audioSourceMusic.clip) audioSourceMusic.Play();
    if (audioSourceBackground.clip) audioSourceBackground.Play();
}

void MenuAudio::Update() {
    const float dt = engine::Time::deltaTime();
    // The clamp also covers targets outside the range: with a target of 1.5 the level rises to 1
    // and stays there. A fade from 1 to 0.3 takes about 0.7 seconds.
    musicGameVolume = Clamp01(Approach(musicGameVolume, musicTargetVolume, dt));
    backgroundGameVolume = Clamp01(Approach(backgroundGameVolume, backgroundTargetVolume, dt));
    ApplyLoopVolumes();
    const bool silent = IsDeviceMuted();
    if (!isDeviceMuted_ && silent) ApplyDeviceMute(true);
    else if (isDeviceMuted_ && !silent) ApplyDeviceMute(false);
    // The sources are plain members of this class, so their per-frame work has to be driven from
    // here.
    for (engine::AudioSource* source : Sources()) source->Update();
}

// The order matters: dropping the subscriptions first prevents volume callbacks into a dying
// object, and the sources stop before the clips they play are released.
void MenuAudio::OnDestroy() {
    subscriptions_.clear();
    for (engine::AudioSource* source : Sources()) source->Stop();
    for (auto& handle : handles_) engine::Addressables::Release(handle);
    handles_.clear();
    SceneSingleton<MenuAudio>::OnDestroy();
}

// Muting, updating and stopping all go through this list, so a new source must be added here, and
// a new effect also to the list in ApplyVolumes.
std::vector<engine::AudioSource*> MenuAudio::Sources() {
    return {&audioSourceMusic,     &audioSourceBackground, &audioSourceButtonClick, &audioSourcePanelShow,
            &audioSourcePanelHide, &audioSourceClickWrong, &audioSourceClickBuy};
}

void MenuAudio::ApplyVolumes() {
    // Both loops follow main times ambient, while the short effects follow main times background.
    // With main 0.8 and ambient 0.5 the loops get 0.4, and a fade level of 0.5 then makes 0.2
    // audible.
    musicMixerVolume = AudioMixer::main() * AudioMixer::ambient();
    backgroundMixerVolume = AudioMixer::main() * AudioMixer::ambient();
    const float effects = AudioMixer::main() * AudioMixer::background();
    for (engine::AudioSource* source : {&audioSourceButtonClick, &audioSourcePanelShow, &audioSourcePanelHide,
                                        &audioSourceClickWrong, &audioSourceClickBuy})
        source->SetVolume(effects);
    ApplyLoopVolumes();
}

void MenuAudio::ApplyLoopVolumes() {
    audioSourceMusic.SetVolume(musicMixerVolume * musicGameVolume);
    audioSourceBackground.SetVolume(backgroundMixerVolume * backgroundGameVolume);
}

void MenuAudio::ApplyDeviceMute(bool muted) {
    isDeviceMuted_ = muted;
    for (engine::AudioSource* source : Sources()) source->SetMute(muted);
}

// Without immediately, only the target changes and Update fades towards it. With it, the level
// jumps as well and is applied at once, so no frame is heard at the old volume.
void MenuAudio::SetMusicVolume(float value, bool immediately) {
    musicTargetVolume = value;
    if (immediately) {
        musicGameVolume = Clamp01(value);
        ApplyLoopVolumes();
    }
}

void MenuAudio::SetBackgroundVolume(float value, bool immediately) {
    backgroundTargetVolume = value;
    if (immediately) {
        backgroundGameVolume = Clamp01(value);
        ApplyLoopVolumes();
    }
}

void MenuAudio::PauseAmbient() { audioSourceBackground.Pause(); }
void MenuAudio::UnPauseAmbient() {
    audioSourceBackground.UnPause();
    // UnPause resumes only a paused source; one that was never started or has stopped is started
    // here, so ambience runs after this call either way.
    if (audioSourceBackground.clip && !audioSourceBackground.isPlaying()) audioSourceBackground.Play();
}

// Starts the new clip at the present fade level, and the loop setting from Create stays with the
// source. A null clip is stored but not played.
void MenuAudio::SetMusic(std::shared_ptr<engine::AudioClip> clip) {
    audioSourceMusic.clip = std::move(clip);
    if (audioSourceMusic.clip) audioSourceMusic.Play();
}

void MenuAudio::SetMainMusic() { SetMusic(menuAudioClip); }

void MenuAudio::Play(engine::AudioSource& source, const std::function<bool()>& condition) {
    // An empty condition means yes. A given one is asked on every call, before the clip is
    // checked.
    if (condition && !condition()) return;
    // Without its clip the menu stays silent rather than failing.
    if (source.clip) source.Play();
}

void MenuAudio::ButtonClicked(const std::function<bool()>& condition) { Play(audioSourceButtonClick, condition); }
void MenuAudio::BuyClick(const std::function<bool()>& condition) { Play(audioSourceClickBuy, condition); }
void MenuAudio::WrongClick(const std::function<bool()>& condition) { Play(audioSourceClickWrong, condition); }
void MenuAudio::PanelShowed() { Play(audioSourcePanelShow, nullptr); }
void MenuAudio::PanelHide() { Play(audioSourcePanelHide, nullptr); }

// Separates what is heard from the fade: with a mixer volume of 0.4 and a level halfway to 1,
// music reads 0.20 (level 0.50, target 1.00).
std::string MenuAudio::Describe() const {
    return fmt::format(
        "Menu audio music={:.2f} (level {:.2f}, target {:.2f}) background={:.2f} (level {:.2f}, target {:.2f}) "
        "effects={:.2f} muted={}",
        audioSourceMusic.volume(), musicGameVolume, musicTargetVolume, audioSourceBackground.volume(),
        backgroundGameVolume, backgroundTargetVolume, audioSourceButtonClick.volume(), isDeviceMuted_);
}

// ---- MenuAudioServices ----------------------------------------------------------

void MenuAudioServices::SetBackgroundVolume(float volume, bool immediately) {
    // Without an instance the value is lost, not kept for later, so volumes must be set again
    // after MenuAudio is created. The other forwarding calls behave the same way.
    if (MenuAudio* audio = MenuAudio::instance()) audio->SetBackgroundVolume(volume, immediately);
}
void MenuAudioServices::SetMusicVolume(float value, bool immediately) {
    if (MenuAudio* audio = MenuAudio::instance()) audio->SetMusicVolume(value, immediately);
}
void MenuAudioServices::PauseAmbient() {
    if (MenuAudio* audio = MenuAudio::instance()) audio->PauseAmbient();
}
void MenuAudioServices::UnPauseAmbient() {
    if (MenuAudio* audio = MenuAudio::instance()) audio->UnPauseAmbient();
}
// Read from the mixer itself, so these two getters work before any MenuAudio exists.
float MenuAudioServices::MainVolume() const { return AudioMixer::main(); }
float MenuAudioServices::BackgroundVolume() const { return AudioMixer::background(); }
void MenuAudioServices::WrongClick() {
    if (MenuAudio* audio = MenuAudio::instance()) audio->WrongClick();
}
void MenuAudioServices::ButtonClicked() {
    if (MenuAudio* audio = MenuAudio::instance()) audio->ButtonClicked(nullptr);
}
// Sets both targets without a jump, so the two loops fade side by side at the same rate.
void MenuAudioServices::SetMenuVolumes(float music, float background) {
    SetMusicVolume(music, false);
    SetBackgroundVolume(background, false);
}
