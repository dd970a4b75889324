#pragma once
// Feeds a timeline the sound of the last duty's ending, which lies as a plain
// file ("last_duty_end.wav") in the packaged data: each time it is switched on
// it stops the timeline, loads the file, puts the sound into every clip of the
// timeline's audio tracks and plays the timeline (silent when the load fails).
#include "engine/core/Component.h"
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class PlayableDirector;
namespace engine {
class AudioClip;
}

class AudioClipLoader : public engine::Component {
public:
    static constexpr const char* kFile = "last_duty_end.wav";
    PlayableDirector* director = nullptr;

    // The load of a packaged sound file: the clip, or null with the reason.
    static SeamFn<std::shared_ptr<engine::AudioClip>(const std::string& file, std::string& error)> load;

    void OnEnable() override;

private:
    engine::Routine Load();
};
