#pragma once
// Endless random radio chatter on the audio manager's chatter source: one
// clip, then about its length of silence; nothing starts while the channel is
// muted. Keeps only the playing clip in memory.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class RadioChatter {
public:
    // The source must outlive the chatter (both belong to the audio manager).
    explicit RadioChatter(engine::AudioSource& chatterAudioSource);
    ~RadioChatter();

    engine::AudioSource& chatterAudioSource;
    std::vector<engine::AssetReference> chatterReferences;
    std::string audioPath = "Audio/Radio/chatter";
    std::int32_t chat1 = 0;
    std::int32_t chat2 = 0;

    // The chatter loop; with the developer switch radioChatter off it plays
    // nothing (it only waits).
    engine::Routine UpdateRadioChatter();
    engine::Routine PlayRandomChatter();
    // Releases the clip the source holds.
    void UnloadClip();
    void ToggleMute();

    // Draws 0..n-1 (tests replace it).
    std::function<int(int)> randomIndex;

private:
    engine::AsyncOperationHandle<engine::AudioClip> clipHandle_;
    // Cleared at destruction so a routine still holding `this` stops.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
