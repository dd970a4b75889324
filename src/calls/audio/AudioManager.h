#pragma once
// The game's audio channels in the gameplay scene: weather ambience, event
// sounds, the ringing phone, radio voices, radio chatter and the management
// ambience. Applies the player's volumes, silences the channels for named
// reasons that may overlap (a channel sounds again only when the last reason
// goes), plays radio voices and scenario sounds and releases every clip it was
// handed once it is done, and cross-fades a channel to another clip. Owns the
// radio chatter and the weather ambience. One per gameplay scene.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/updates/SceneSingleton.h"

class RadioChatter;
class RadioMessage;
class WeatherSound;

class AudioManager : public SceneSingleton<AudioManager> {
public:
    enum class MuteReason : std::int32_t {
        NONE = 0,
        MANAGEMENT_UI = 1,
        CALL = 2,
        TUTORIAL = 4,
        ESC_MENU = 8,
        RVOICE = 16,
        EVENT = 32,
        UNIT = 64,
        CUTSCENE = 128,
        DEVICE = 256,
    };
    // "CALL" or, for several flags, "CALL, TUTORIAL".
    static std::string ReasonName(MuteReason reason);

    struct FadeRoutine {
        engine::RoutineHandle routine;
        float finalVolume = 1;
    };

    static constexpr float RADIO_MESSAGE_DELAY = 0.7f;

    MuteReason muted = MuteReason::NONE;
    engine::AudioSource background;
    engine::AudioSource backgroundEvent;
    engine::AudioSource callAudio;
    engine::AudioSource rvoice;
    engine::AudioSource chatterAudioSource;
    engine::AudioSource managementAudioSource;
    const RadioMessage* lastPlayedRadioMassage = nullptr;
    std::unique_ptr<RadioChatter> radioChatter;
    std::unique_ptr<WeatherSound> weatherSound;
    std::shared_ptr<engine::AudioClip> explosionClip;
    double lastMessageTime = -1000;
    double lastMessageTime2 = -1000;
    std::map<engine::AudioSource*, FadeRoutine> fadeRoutines;

    // The gameplay scene's manager with its scene clips (ringing, management
    // ambience, explosion) from the packaged sounds.
    static AudioManager* Create();
    AudioManager();
    ~AudioManager() override;

    engine::AudioSource& BackgroundEvent() { return backgroundEvent; }
    bool IsDeviceMuted() const { return isDeviceMuted_; }

    void Mute(MuteReason reason);
    void UnMute(MuteReason reason);
    bool IsMutedBy(MuteReason reason) const;
    bool IsCallPlaying() const { return callAudio.isPlaying(); }
    bool IsRvoicePlaying() const { return rvoice.isPlaying(); }
    bool IsPlayingSameOneShotRadioMessage(const RadioMessage* message) const;

    // Plays a loaded clip on the radio-voice source and releases its handle
    // afterwards (one-shots 10 s of real time after they start, or when they
    // end if later; other clips when the source stops).
    void PlayAudio(engine::AsyncOperationHandle<engine::AudioClip> clip, MuteReason muteReason, bool muteBackground = true,
                   bool playAsOneShot = false, const RadioMessage* radioMessage = nullptr);
    // Loads a numbered variant (id + 1..3) of a named sound and plays it;
    // resultId gets the variant, or 1 after six failed attempts.
    engine::Routine PlaySound(std::string id, std::string soundFolder, std::shared_ptr<engine::RoutineResponse<int>> resultId,
                              MuteReason muteReason, bool muteBackground = true, bool playAsOneShot = false);
    void StopPlayingSoundBackgroundEvent();
    void CrossFadeBetweenClips(engine::AudioSource& audioSource, std::shared_ptr<engine::AudioClip> clipToPlay);
    void PlayBombExplosion();
    void AudioVolumeChanged();

    void DutyMute() { Mute(MuteReason::MANAGEMENT_UI); }
    void DutyUnMute() { UnMute(MuteReason::MANAGEMENT_UI); }
    void ManagementMute();
    void ManagementUnmute(std::int32_t dutyNumber);
    void DeviceMute();
    void DeviceUnmute();
    void CallStarted();
    void CallPickedUp();
    void CallEnded();
    void OnCallPickUpDeadline();

    // The draw of PlaySound's variants, 1..3 (tests replace it).
    std::function<int(int, int)> randomRange;
    // The device's silent mode (default: the menu audio's answer).
    std::function<bool()> deviceMuted;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyMuteToGameChannels(bool mute, bool withCall);
    engine::Routine ReleaseOneShot(std::uint64_t id, std::shared_ptr<engine::AudioClip> clip);
    engine::Routine ReleaseWhenStopped(std::uint64_t id);
    engine::Routine UnmuteOnEnd(MuteReason muteReason);
    engine::Routine ReleaseNamedOneShot(std::string key, std::shared_ptr<engine::AudioClip> clip);
    engine::Routine ReleaseNamedWhenStopped(std::string key, bool eventSource);
    engine::Routine CrossFade(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clipToPlay);
    engine::Routine FadeSource(engine::AudioSource* source, float duration, float endVolume);
    void ReleaseHeld(std::uint64_t id);

    bool isDeviceMuted_ = false;
    bool isManagementMuted_ = false;
    bool started_ = false;
    // Clip handles handed to PlayAudio and not yet released; what is left
    // goes with the manager.
    std::map<std::uint64_t, engine::AsyncOperationHandle<engine::AudioClip>> held_;
    std::uint64_t nextHeld_ = 1;
    // Named-sound keys held by playbacks, given back at destruction when
    // their routine did not.
    std::vector<std::string> heldKeys_;
    std::vector<engine::Subscription> subscriptions_;
    engine::RoutineHandle chatterRoutine_;

public:
    // The scene clips' loads, released with the manager.
    std::vector<engine::AsyncOperationHandle<engine::AudioClip>> sceneClips;
};

inline AudioManager::MuteReason operator|(AudioManager::MuteReason a, AudioManager::MuteReason b) {
    return static_cast<AudioManager::MuteReason>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
