#pragma once
// Voice and radio clips loaded on demand by key and released after playback,
// so the many short clips are in memory only while they play. Holds are
// counted per key: every completed GetAsync is one hold, every UnloadAudioClip
// gives one back, and the clip's load handles are released with the last
// hold, so one playback's release never frees a clip another still plays.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "calls/audio/NamedSounds.h"
#include "foundation/updates/AsyncTask.h"

namespace engine {
class AudioClip;
}

// One load of a clip; id 0 is no load.
struct AudioClipLoad {
    std::uint64_t id = 0;
    std::shared_ptr<engine::AudioClip> clip;
};

// The packaged-asset side: where a key's clips are, a clip loaded from a
// location, and a load handed back.
class IAudioClipLoader {
public:
    virtual ~IAudioClipLoader() = default;
    virtual AsyncTask<std::vector<std::string>> FindLocations(const std::string& key) = 0;
    virtual AsyncTask<AudioClipLoad> LoadClip(const std::string& location) = 0;
    virtual bool IsValid(const AudioClipLoad& load) const = 0;
    virtual void Release(const AudioClipLoad& load) = 0;
};

// Clips through engine/assets' addressable loads: a key's location is the key
// itself when a clip is registered under it or a sound resource has that path.
class AddressablesAudioClipLoader : public IAudioClipLoader {
public:
    AsyncTask<std::vector<std::string>> FindLocations(const std::string& key) override;
    AsyncTask<AudioClipLoad> LoadClip(const std::string& location) override;
    bool IsValid(const AudioClipLoad& load) const override;
    void Release(const AudioClipLoad& load) override;

private:
    std::map<std::uint64_t, engine::AsyncOperationHandle<engine::AudioClip>> handles_;
    std::uint64_t nextId_ = 1;
};

class AudioLibrary : public INamedSounds {
public:
    struct StringToAuio {
        std::string path;
        engine::AssetReference audioClipReference;
    };

    explicit AudioLibrary(std::shared_ptr<IAudioClipLoader> loader = std::make_shared<AddressablesAudioClipLoader>());

    std::vector<StringToAuio> listAudio;

    // Completes with the clip, with none when the key names no clip, or with
    // the loader's failure.
    AsyncTask<std::shared_ptr<engine::AudioClip>> GetAsync(const std::string& key) override;
    // Gives one hold of the key back; the last one releases its loads. An
    // unknown key, or one already given back, does nothing.
    void UnloadAudioClip(const std::string& key) override;
    // The catalogue's references whose path starts with the prefix, in order.
    std::vector<engine::AssetReference> GetAll(const std::string& prefix) const override;
    // The packaged catalogue "Audio/AudioLibrary.txt": one "path<TAB>address" a line.
    static std::vector<StringToAuio> PackagedCatalogue();

    int Holds(const std::string& key) const;
    bool IsHeld(const std::string& key) const { return Holds(key) > 0; }

    // The game's library (installed by the duty screen's wiring); null before.
    static AudioLibrary* Main() { return main_; }
    static void SetMain(AudioLibrary* library) { main_ = library; }

private:
    struct Held {
        int holds = 0;
        std::vector<AudioClipLoad> loads;
    };
    std::shared_ptr<IAudioClipLoader> loader_;
    // Shared with the pending loads, which may complete after the library is gone.
    std::shared_ptr<std::map<std::string, Held>> soundHandles_;
    static inline AudioLibrary* main_ = nullptr;
};
