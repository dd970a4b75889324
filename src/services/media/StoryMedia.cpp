/*
 * Hands the story's requests on to the audio manager, the platform's video player, the cut-scenes
 * and the screen shake. Sounds go out as routines started on the audio manager, and without a
 * manager they are logged and dropped. The only state kept here is the pair of video numbers,
 * which PlayVideo and its end callback share.
 */
#include "services/media/StoryMedia.h"

#include "calls/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "model/duty/DutyServices.h"
#include "services/cutscenes/Cutscenes.h"
#include "services/shake/ScreenShake.h"
#include "story/actions/PresentationActions.h"

using Reason = AudioManager::MuteReason;

std::string StoryMedia::SoundPath(const std::string& soundId) {
    return std::string("Audio/") + PlaySoundEventAction::EVENT_SOUND_FOLDER + "/" + soundId;
}

bool StoryMedia::MutedByCall() const {
    AudioManager* audio = AudioManager::instance();
    return audio && audio->IsMutedBy(Reason::CALL);
}

engine::Routine StoryMedia::PlayOneShot(std::string soundId) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) {
        engine::Log::Info("No audio manager plays " + soundId);
        co_return;
    }
    // On the manager's own routines, so the playback ends with it.
    engine::RoutineHandle playing = audio->StartRoutine(
        audio->PlaySound(SoundPath(soundId), PlaySoundEventAction::EVENT_SOUND_FOLDER, nullptr, Reason::EVENT, false, true));
    // The lambda refers to a local of this coroutine, which stays alive in its frame while the
    // routine is suspended here.
    co_yield engine::WaitWhile([&playing] { return playing.IsRunning(); });
}

void StoryMedia::PlayEventBackground(const std::string& soundId, bool loop) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) {
        engine::Log::Info("No audio manager plays " + soundId);
        return;
    }
    audio->backgroundEvent.loop = loop;
    audio->StartRoutine(
        audio->PlaySound(SoundPath(soundId), PlaySoundEventAction::EVENT_SOUND_FOLDER, nullptr, Reason::EVENT, true, false));
}

void StoryMedia::FadeOutEventBackground() {
    if (AudioManager* audio = AudioManager::instance()) audio->StopPlayingSoundBackgroundEvent();
}

void StoryMedia::PlayVideo(const std::string& name) {
    // Numbers start at 1, so 0 is free to mean that no video plays. If video 2 starts while 1
    // plays, the end of 1 finds 2 in playingVideo_ and changes nothing; only the end of 2 sets 0.
    const std::uint64_t video = ++lastVideo_;
    playingVideo_ = video;
    DutyServices::Platform().PlayVideo(name, [this, video] {
        if (playingVideo_ == video) playingVideo_ = 0;
    });
}

void StoryMedia::RunCutscene(const std::string& name, std::function<void()> afterEnd) {
    Cutscenes::RunCutscene(name, afterEnd, false);
}

bool StoryMedia::IsCutsceneRunning() const { return Cutscenes::IsCutsceneRunning(); }

engine::Routine StoryMedia::ShakeRoutine(float strength, float duration, int32_t mode) {
    return ScreenShake::ShakeRoutine(strength, duration, static_cast<ScreenShakeMode>(mode));
}
