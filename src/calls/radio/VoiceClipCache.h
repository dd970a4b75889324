#pragma once
// The units' radio voices kept once read. Squads repeat the same few reports
// all duty long, and reading a clip (its file looked for under each voice
// folder, then decoded) on the frame a report is told made that frame one of
// the slowest. A clip stays while the cache holds fewer than its clip and
// byte bounds; past them the one used longest ago goes first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"

namespace engine {
class AudioClip;
}

class VoiceClipCache {
public:
    explicit VoiceClipCache(std::size_t maxClips = 128, std::size_t maxBytes = std::size_t{16} << 20);

    // The addresses that hold a clip for a report's voice, found by `locate`
    // at the first ask of `key` and remembered after.
    const std::vector<std::string>& Located(const std::string& key,
                                            const std::function<std::vector<std::string>()>& locate);
    // A handle on the clip at the address, read at the first ask in the
    // language spoken then (a change of language reads it again); the caller
    // releases it as a loaded one. A clip that cannot be read is not kept.
    engine::AsyncOperationHandle<engine::AudioClip> Load(const std::string& address);
    // Drops every clip and look-up (the duty's end).
    void Clear();

    std::size_t ClipCount() const { return clips_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Kept {
        std::shared_ptr<engine::AudioClip> clip;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    void MakeRoom(std::size_t bytes);

    std::size_t maxClips_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
    std::map<std::string, std::vector<std::string>> located_;
    // By spoken language and address.
    std::map<std::string, Kept> clips_;
};
