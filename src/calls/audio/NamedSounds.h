#pragma once
// The game's named sounds (scenario sounds, chatter clips) as the audio
// manager plays them: a clip by key with counted holds, a hold given back, and
// the catalogue's references under a path. The duty screen's sound library
// installs itself here; without it no named sound is found.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "foundation/updates/AsyncTask.h"
#include "engine/core/Seam.h"

namespace engine {
class AudioClip;
}

class INamedSounds {
public:
    virtual ~INamedSounds() = default;
    // Completes with the clip, or with none when the key names no clip.
    virtual AsyncTask<std::shared_ptr<engine::AudioClip>> GetAsync(const std::string& key);
    virtual void UnloadAudioClip(const std::string& /*key*/) {
        SeamBase::DefaultReached("INamedSounds::UnloadAudioClip");
    }
    virtual std::vector<engine::AssetReference> GetAll(const std::string& /*prefix*/) const {
        SeamBase::DefaultReached("INamedSounds::GetAll");
        return {};
    }
};

struct AudioServices {
    static Seam<INamedSounds> namedSounds;
    static INamedSounds& NamedSounds() { return namedSounds.Get(); }
};
