/*
 * Runs the gameplay scene's sound sources: Create loads the scene clips, Start subscribes to duty,
 * call, weather and volume events, and Update advances the sources and polls the device's silence.
 * Muting is a set of reasons kept in one bit mask, and the game channels sound again only when the
 * last reason is gone. The management ambience has its own flag beside that mask. Each sound that
 * is played leaves a held handle or key behind, which a routine gives back once playback is over,
 * or OnDestroy does if the scene ends first.
 */
#include "calls/audio/AudioManager.h"

#include <algorithm>
#include <random>

#include "app/state/GameStateServices.h"
#include "app/audio/AudioMixer.h"
#include "calls/audio/NamedSounds.h"
#include "calls/audio/RadioChatter.h"
#include "calls/audio/WeatherSound.h"
#include "calls/window/CallWindow.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"

namespace {

using Reason = AudioManager::MuteReason;

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// Both ends are included, so a call with 1 and 3 can give 1, 2 or 3. The generator is seeded once
// and shared by later calls.
int DefaultRandomRange(int low, int high) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Scene clips of the packaged sounds; a missing one stays none.
std::shared_ptr<engine::AudioClip> SceneClip(const std::string& address,
                                             std::vector<engine::AsyncOperationHandle<engine::AudioClip>>& handles) {
    auto handle = engine::Addressables::LoadAssetAsync<engine::AudioClip>(address);
    std::shared_ptr<engine::AudioClip> clip = handle.Result();
    // The handle is kept even when it brought no clip, because OnDestroy releases by handle.
    handles.push_back(handle);
    return clip;
}

}  // namespace

// The default answer is an already completed task holding null, so PlaySound counts it as a miss
// without waiting a frame.
AsyncTask<std::shared_ptr<engine::AudioClip>> INamedSounds::GetAsync(const std::string&) {
    AsyncTaskSource<std::shared_ptr<engine::AudioClip>> none;
    none.SetResult(nullptr);
    return none.Task();
}

// Names follow the order of the table: CALL and EVENT together give "CALL, EVENT". A bit that has
// no entry adds nothing to the text.
std::string AudioManager::ReasonName(MuteReason reason) {
    static const std::pair<MuteReason, const char*> names[] = {
        {Reason::MANAGEMENT_UI, "MANAGEMENT_UI"}, {Reason::CALL, "CALL"},         {Reason::TUTORIAL, "TUTORIAL"},
        {Reason::ESC_MENU, "ESC_MENU"},           {Reason::RVOICE, "RVOICE"},     {Reason::EVENT, "EVENT"},
        {Reason::UNIT, "UNIT"},                   {Reason::CUTSCENE, "CUTSCENE"}, {Reason::DEVICE, "DEVICE"}};
    const auto bits = static_cast<std::int32_t>(reason);
    if (bits == 0) return "NONE";
    std::string out;
    for (const auto& [flag, name] : names)
        if (bits & static_cast<std::int32_t>(flag)) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

AudioManager* AudioManager::Create() {
    auto object = engine::GameObject::Create("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    // The ring and the ambience get their clips here but stay silent until played; the ring waits
    // for CallStarted.
    manager->callAudio.clip = SceneClip("Audio/Scene/phone_ring", manager->sceneClips);
    manager->callAudio.loop = true;
    manager->managementAudioSource.clip = SceneClip("Audio/Scene/management_ambience", manager->sceneClips);
    manager->managementAudioSource.loop = true;
    manager->explosionClip = SceneClip("Audio/Scene/explosion", manager->sceneClips);
    manager->background.loop = true;
    return manager;
}

void AudioManager::Start() {
    engine::Log::Info("AudioManager Start");
    // A range set before Start is kept, which lets the choice of sound variants be made
    // predictable.
    if (!randomRange) randomRange = DefaultRandomRange;
    radioChatter = std::make_unique<RadioChatter>(chatterAudioSource);
    // The weather sounds get the manager's own cross-fade and routine starter, so their fades
    // share fadeRoutines with the others and a volume change can stop them too.
    weatherSound = std::make_unique<WeatherSound>(
        background, [this](engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
            CrossFadeBetweenClips(source, std::move(clip));
        },
        [this](engine::Routine routine) { StartRoutine(std::move(routine)); });
    chatterRoutine_ = StartRoutine(radioChatter->UpdateRadioChatter());
    rvoice.SetVolume(1);
    // Without a duty in the scene these three subscriptions are left out, and the call and volume
    // events still work.
    if (GameManager* duty = GameManager::instance()) {
        subscriptions_.push_back(duty->DutyStarted.Subscribe([this] {
            DutyUnMute();
            ManagementMute();
        }));
        subscriptions_.push_back(duty->DutyEnded.Subscribe([this] { DutyMute(); }));
        subscriptions_.push_back(duty->ManagementStarted.Subscribe([this](std::int32_t n) { ManagementUnmute(n); }));
    }
    subscriptions_.push_back(CallWindow::CallStarted.Subscribe([this] { CallStarted(); }));
    subscriptions_.push_back(CallWindow::CallPickedUp.Subscribe([this] { CallPickedUp(); }));
    subscriptions_.push_back(CallWindow::CallEnded.Subscribe([this] { CallEnded(); }));
    subscriptions_.push_back(CallWindow::OnCallPickUpDeadline.Subscribe([this] { OnCallPickUpDeadline(); }));
    for (AudioMixer::VolumeChanged* volume : {&AudioMixer::MainVolumeChanged, &AudioMixer::AmbientVolumeChanged,
                                    &AudioMixer::BackgroundVolumeChanged, &AudioMixer::DialogsVolumeChanged})
        subscriptions_.push_back(volume->Subscribe([this] { AudioVolumeChanged(); }));
    engine::Log::Info("AudioManager Start2");
    subscriptions_.push_back(LevelDataHelper::WeatherTimeChanged.Subscribe([this](std::int32_t hour) {
        if (weatherSound) weatherSound->UpdateSounds(hour);
    }));
    AudioVolumeChanged();
    // The game channels begin muted for the management screen. If the device is not silent,
    // DeviceUnmute below clears only its own reason, so they stay muted until MANAGEMENT_UI is
    // lifted as well.
    Mute(Reason::MANAGEMENT_UI);
    if (deviceMuted ? deviceMuted() : GameStateServices::MenuAudio().IsDeviceMuted())
        DeviceMute();
    else
        DeviceUnmute();
    // Update leaves the device check alone until this is set, so it can't run ahead of the first
    // mute state.
    started_ = true;
}

void AudioManager::Update() {
    for (engine::AudioSource* source :
         {&background, &backgroundEvent, &callAudio, &rvoice, &chatterAudioSource, &managementAudioSource})
        source->Update();
    if (!started_) return;
    const bool silent = deviceMuted ? deviceMuted() : GameStateServices::MenuAudio().IsDeviceMuted();
    // Only a change acts: the flag is compared with the polled state, so Mute and its log line
    // don't repeat each frame.
    if (!isDeviceMuted_ && silent) DeviceMute();
    else if (isDeviceMuted_ && !silent) DeviceUnmute();
}

void AudioManager::OnDestroy() {
    SceneSingleton<AudioManager>::OnDestroy();
    // Subscriptions go first, so that no event reaches the manager while its helpers and clips are
    // being released.
    subscriptions_.clear();
    radioChatter.reset();   // releases its clip
    weatherSound.reset();   // releases its handles
    for (auto& [id, handle] : held_) engine::Addressables::Release(handle);
    held_.clear();
    // The list has one entry per sound still held, duplicates included, so a key played twice is
    // unloaded twice.
    for (const std::string& key : heldKeys_) AudioServices::NamedSounds().UnloadAudioClip(key);
    heldKeys_.clear();
    for (auto& handle : sceneClips) engine::Addressables::Release(handle);
    sceneClips.clear();
}

// The management ambience is not among these channels; ManagementMute and DeviceMute handle it.
void AudioManager::ApplyMuteToGameChannels(bool mute, bool withCall) {
    for (engine::AudioSource* source : {&background, &backgroundEvent, &chatterAudioSource, &rvoice})
        source->SetMute(mute);
    if (withCall) callAudio.SetMute(mute);
}

void AudioManager::Mute(MuteReason reason) {
    engine::Log::Info("Mute reason=" + ReasonName(reason));
    muted = muted | reason;
    // The ring is silenced only for DEVICE and ESC_MENU. Under any other reason, such as CALL or
    // TUTORIAL, a new incoming call can still be heard.
    ApplyMuteToGameChannels(true, reason == Reason::DEVICE || reason == Reason::ESC_MENU);
}

void AudioManager::UnMute(MuteReason reason) {
    engine::Log::Info("UnMute reason=" + ReasonName(reason));
    // Reasons are bits, not counts: one UnMute clears a reason however often it was set. With CALL
    // and ESC_MENU both set, UnMute(CALL) leaves ESC_MENU and returns below without touching a
    // source.
    muted = static_cast<MuteReason>(static_cast<std::int32_t>(muted) & ~static_cast<std::int32_t>(reason));
    if (muted != Reason::NONE) return;
    ApplyMuteToGameChannels(false, true);
}

bool AudioManager::IsMutedBy(MuteReason reason) const {
    return (static_cast<std::int32_t>(muted) & static_cast<std::int32_t>(reason)) != 0;
}

// Within RADIO_MESSAGE_DELAY of either stored time the answer is true for any message, even null.
// After that it is true only while rvoice plays and the message is the very same object, compared
// by address.
bool AudioManager::IsPlayingSameOneShotRadioMessage(const RadioMessage* message) const {
    const double now = Now();
    if (now < lastMessageTime + RADIO_MESSAGE_DELAY || now < lastMessageTime2 + RADIO_MESSAGE_DELAY) return true;
    return rvoice.isPlaying() && message && message == lastPlayedRadioMassage;
}

void AudioManager::ManagementMute() {
    isManagementMuted_ = true;
    managementAudioSource.SetMute(true);
}

void AudioManager::ManagementUnmute(std::int32_t) {
    isManagementMuted_ = false;
    // On a silent device only the flag changes; DeviceUnmute reads it later and opens the ambience
    // then.
    if (!isDeviceMuted_) managementAudioSource.SetMute(false);
}

void AudioManager::DeviceMute() {
    Mute(Reason::DEVICE);
    managementAudioSource.SetMute(true);
    isDeviceMuted_ = true;
}

void AudioManager::DeviceUnmute() {
    UnMute(Reason::DEVICE);
    // Restores the management state rather than simply unmuting: if the duty muted the ambience
    // before or during the device's silence, it stays muted.
    managementAudioSource.SetMute(isManagementMuted_);
    isDeviceMuted_ = false;
}

void AudioManager::CallStarted() { callAudio.Play(); }

void AudioManager::CallPickedUp() {
    callAudio.Stop();
    // The ring is stopped before the game channels go quiet for the talk; CallEnded lifts this
    // reason again.
    Mute(Reason::CALL);
}

void AudioManager::CallEnded() { UnMute(Reason::CALL); }

void AudioManager::OnCallPickUpDeadline() { callAudio.Stop(); }

void AudioManager::AudioVolumeChanged() {
    // Running fades must stop first, or they would overwrite the new volumes on the next frame
    // with values based on the old ones.
    for (auto& [source, fade] : fadeRoutines) StopRoutine(fade.routine);
    fadeRoutines.clear();
    const float main = AudioMixer::main();
    for (engine::AudioSource* source : {&backgroundEvent, &background, &rvoice, &callAudio})
        source->SetVolume(main * AudioMixer::background());
    chatterAudioSource.SetVolume(main * AudioMixer::ambient());
    // The ambience is capped: main 1.0 with ambient 0.9 gives 0.6, while 0.5 with 0.8 gives 0.4.
    managementAudioSource.SetVolume(std::min(main * AudioMixer::ambient(), 0.6f));
}

// Takes over the caller's handle: it is released at once on a silent device, and otherwise held
// under a fresh id until the matching routine gives it back.
void AudioManager::PlayAudio(engine::AsyncOperationHandle<engine::AudioClip> clip, MuteReason muteReason,
                             bool muteBackground, bool playAsOneShot, const RadioMessage* radioMessage) {
    if (isDeviceMuted_) {
        engine::Addressables::Release(clip);
        return;
    }
    std::shared_ptr<engine::AudioClip> audio = clip.Result();
    const std::uint64_t id = nextHeld_++;
    held_.emplace(id, clip);
    if (muteBackground) Mute(muteReason);
    if (playAsOneShot) {
        if (radioMessage) {
            lastPlayedRadioMassage = radioMessage;
            // This time and the message pointer are what IsPlayingSameOneShotRadioMessage checks,
            // so a one-shot without a message does not delay the next one.
            lastMessageTime = Now();
            if (audio) engine::Log::Info("Radio voice played: " + audio->name);
        }
        // Over whatever the source plays.
        rvoice.clip = audio;
        rvoice.Play();
        StartRoutine(ReleaseOneShot(id, audio));
    } else {
        rvoice.clip = audio;
        rvoice.Play();
        StartRoutine(ReleaseWhenStopped(id));
    }
    // Must come after Play: the routine ends as soon as rvoice is not playing, so started earlier
    // it would lift the reason at once.
    if (muteBackground) StartRoutine(UnmuteOnEnd(muteReason));
}

void AudioManager::ReleaseHeld(std::uint64_t id) {
    auto found = held_.find(id);
    // An id that is already gone is ignored, so a handle is released once at most.
    if (found == held_.end()) return;
    engine::Addressables::Release(found->second);
    held_.erase(found);
}

engine::Routine AudioManager::ReleaseOneShot(std::uint64_t id, std::shared_ptr<engine::AudioClip> clip) {
    // The clip is held for at least ten real seconds, then for as long as rvoice still plays it. A
    // 4 second clip is released after about 10 seconds, a 14 second one after about 14, and sooner
    // if another clip has replaced it by then.
    co_yield engine::WaitForSecondsRealtime(10);
    while (rvoice.isPlaying() && rvoice.clip == clip) co_yield nullptr;
    ReleaseHeld(id);
}

// Waits for rvoice to fall silent whatever clip it holds, so a sound that follows without a gap
// also delays this release.
engine::Routine AudioManager::ReleaseWhenStopped(std::uint64_t id) {
    while (rvoice.isPlaying()) co_yield nullptr;
    ReleaseHeld(id);
}

engine::Routine AudioManager::UnmuteOnEnd(MuteReason muteReason) {
    while (rvoice.isPlaying()) co_yield nullptr;
    UnMute(muteReason);
    engine::Log::Info("PlaySound UnMute  = " + ReasonName(muteReason));
}

// Tries up to six times to load a numbered variant of the sound, then plays it and reports the
// variant through resultId. Texts and pointers are taken by value because the routine outlives the
// call that started it. On a silent device it ends without setting resultId.
engine::Routine AudioManager::PlaySound(std::string id, std::string soundFolder,
                                        std::shared_ptr<engine::RoutineResponse<int>> resultId, MuteReason muteReason,
                                        bool muteBackground, bool playAsOneShot) {
    if (isDeviceMuted_) co_return;
    if (soundFolder.empty()) soundFolder = "voice1";  // takes no part in the key
    std::shared_ptr<engine::AudioClip> clip;
    std::string key;
    int variant = 1;
    for (int attempt = 1; attempt <= 6 && !clip; ++attempt) {
        // The fourth try always takes variant 1, so a sound that exists only as its first variant
        // is found by then even if the random picks missed it. For id "siren" and variant 2 the
        // key is "siren2".
        variant = attempt == 4 ? 1 : randomRange(1, 3);
        key = id + std::to_string(variant);
        AsyncTask<std::shared_ptr<engine::AudioClip>> loading = AudioServices::NamedSounds().GetAsync(key);
        while (!loading.IsCompleted()) co_yield nullptr;
        // A faulted or canceled load counts as a miss and leads to the next try; its Result is not
        // read, since that could throw.
        if (!loading.IsFaulted() && !loading.IsCanceled()) clip = loading.Result();
    }
    if (!clip) {
        engine::Log::Error("No sound! " + id);
        // A failure reports 1 as well, so the number alone does not tell whether a sound was
        // played.
        if (resultId) resultId->Set(1);
        co_return;
    }
    // Noted before playback, so that OnDestroy can unload the clip if the scene ends before the
    // release routine does.
    heldKeys_.push_back(key);
    if (muteBackground) Mute(muteReason);
    if (playAsOneShot) {
        rvoice.clip = clip;
        rvoice.Play();
        // One-shots go to rvoice even for the EVENT reason; only a normal EVENT sound uses
        // backgroundEvent.
        StartRoutine(ReleaseNamedOneShot(key, clip));
    } else if (muteReason == Reason::EVENT) {
        backgroundEvent.clip = clip;
        backgroundEvent.Play();
        StartRoutine(ReleaseNamedWhenStopped(key, true));
    } else {
        rvoice.clip = clip;
        rvoice.Play();
        StartRoutine(ReleaseNamedWhenStopped(key, false));
    }
    if (muteBackground) StartRoutine(UnmuteOnEnd(muteReason));
    if (resultId) resultId->Set(variant);
}

engine::Routine AudioManager::ReleaseNamedOneShot(std::string key, std::shared_ptr<engine::AudioClip> clip) {
    co_yield engine::WaitForSecondsRealtime(10);
    while (rvoice.isPlaying() && rvoice.clip == clip) co_yield nullptr;
    // Removes a single entry, because the same key may be in the list again for another playback
    // that has its own routine.
    auto found = std::find(heldKeys_.begin(), heldKeys_.end(), key);
    if (found != heldKeys_.end()) heldKeys_.erase(found);
    AudioServices::NamedSounds().UnloadAudioClip(key);
}

engine::Routine AudioManager::ReleaseNamedWhenStopped(std::string key, bool eventSource) {
    engine::AudioSource& source = eventSource ? backgroundEvent : rvoice;
    while (source.isPlaying()) co_yield nullptr;
    // The source lets go of the clip before the key is unloaded, so it does not keep pointing at
    // it.
    source.clip.reset();
    auto found = std::find(heldKeys_.begin(), heldKeys_.end(), key);
    if (found != heldKeys_.end()) heldKeys_.erase(found);
    AudioServices::NamedSounds().UnloadAudioClip(key);
}

void AudioManager::StopPlayingSoundBackgroundEvent() {
    engine::Log::Info("StopPlayingSoundBackgroundEvent");
    // No clip to play means the event sound fades out and stops, after which the source's volume
    // is brought back for its next sound.
    CrossFadeBetweenClips(backgroundEvent, nullptr);
}

void AudioManager::CrossFadeBetweenClips(engine::AudioSource& audioSource, std::shared_ptr<engine::AudioClip> clipToPlay) {
    auto found = fadeRoutines.find(&audioSource);
    if (found != fadeRoutines.end()) {
        StopRoutine(found->second.routine);
        audioSource.SetVolume(found->second.finalVolume);
    }
    FadeRoutine entry;
    entry.finalVolume = audioSource.volume();
    fadeRoutines[&audioSource] = entry;
    // Started after the entry exists: a source that is silent ends its fade at once.
    engine::RoutineHandle routine = StartRoutine(CrossFade(&audioSource, std::move(clipToPlay)));
    // Looked up again because CrossFade may already have finished and erased the entry. The handle
    // is stored only for a routine that is still running.
    auto now = fadeRoutines.find(&audioSource);
    if (now != fadeRoutines.end() && routine.IsRunning()) now->second.routine = routine;
}

// A playing source fades down for half a second, changes clip while silent and fades back up for
// another half to the volume it started with. An idle source takes the new clip at once with its
// volume unchanged.
engine::Routine AudioManager::CrossFade(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clipToPlay) {
    if (source->isPlaying()) {
        const float volume = source->volume();
        co_yield FadeSource(source, 0.5f, 0);
        source->clip = clipToPlay;
        if (clipToPlay) source->Play(); else source->Stop();
        co_yield FadeSource(source, 0.5f, volume);
    } else {
        source->clip = clipToPlay;
        if (clipToPlay) source->Play();
    }
    // Marks the fade as finished, so that the next one takes the source's current volume as its
    // base.
    fadeRoutines.erase(source);
}

engine::Routine AudioManager::FadeSource(engine::AudioSource* source, float duration, float endVolume) {
    const double start = engine::Time::timeAsDouble();
    const float startVolume = source->volume();
    if (duration <= 0) {
        source->SetVolume(endVolume);
        co_return;
    }
    while (true) {
        // The share of time passed, held between 0 and 1 so that a long frame can't overshoot.
        // Fading from 0.8 to 0 over 0.5 seconds, after 0.125 seconds t is 0.25 and the volume 0.6.
        const float t = std::clamp(static_cast<float>((engine::Time::timeAsDouble() - start) / duration), 0.0f, 1.0f);
        const float volume = std::clamp(startVolume + (endVolume - startVolume) * t, 0.0f, 1.0f);
        source->SetVolume(volume);
        if (volume == endVolume) co_return;
        co_yield nullptr;
    }
}

void AudioManager::PlayBombExplosion() {
    if (!explosionClip) {
        engine::Log::Error("explosion clip is null");
        return;
    }
    // The explosion takes the chatter's source, replacing the clip there, and so follows the
    // ambient volume and the game channels' mute.
    chatterAudioSource.clip = explosionClip;
    chatterAudioSource.Play();
}
