#pragma once
// What scenario events play: their sounds from the "Scenarios" folder on the
// gameplay scene's audio manager, videos through the duty's video player,
// cut-scene requests and the screen shake.
#include <cstdint>
#include <functional>
#include <string>

#include "story/services/ScenarioServices.h"

class StoryMedia : public IStoryMedia {
public:
    // The packaged path of a scenario sound id, without its variant number
    // and extension: "Audio/Scenarios/<id>".
    static std::string SoundPath(const std::string& soundId);

    bool MutedByCall() const override;
    // A one-shot over the radio voice, the background left sounding; ends
    // when the sound has started (or none was found), or with the audio manager.
    engine::Routine PlayOneShot(std::string soundId) override;
    void PlayEventBackground(const std::string& soundId, bool loop) override;
    void FadeOutEventBackground() override;
    // Playing from the start of the video until its end action runs; a newer
    // video takes the place of an older one that never reported its end.
    void PlayVideo(const std::string& name) override;
    bool IsVideoPlaying() const override { return playingVideo_ != 0; }
    void RunCutscene(const std::string& name, std::function<void()> afterEnd) override;
    bool IsCutsceneRunning() const override;
    engine::Routine ShakeRoutine(float strength, float duration, int32_t mode) override;

private:
    std::uint64_t lastVideo_ = 0;
    std::uint64_t playingVideo_ = 0;
};
