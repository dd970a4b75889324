/*
 * Keeps clip addresses by report key, and decoded clips by language and address. Load answers from
 * the kept clips or reads the clip and stores it once MakeRoom has dropped enough old ones; bytes_
 * stays the sum of the kept sizes.
 */
#include "calls/radio/VoiceClipCache.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"

VoiceClipCache::VoiceClipCache(std::size_t maxClips, std::size_t maxBytes)
    : maxClips_(std::max<std::size_t>(maxClips, 1)), maxBytes_(maxBytes) {}

const std::vector<std::string>& VoiceClipCache::Located(const std::string& key,
                                                        const std::function<std::vector<std::string>()>& locate) {
    auto found = located_.find(key);
    // An empty list is remembered too, so locate is not asked again for that key until Clear.
    if (found == located_.end()) found = located_.emplace(key, locate()).first;
    return found->second;
}

engine::AsyncOperationHandle<engine::AudioClip> VoiceClipCache::Load(const std::string& address) {
    const std::string key = engine::Resources::SpokenLanguage() + '\n' + address;
    if (auto found = clips_.find(key); found != clips_.end()) {
        found->second.lastUse = ++uses_;
        return engine::Addressables::Hold(found->second.clip);
    }
    auto handle = engine::Addressables::LoadAssetAsync<engine::AudioClip>(address);
    if (std::shared_ptr<engine::AudioClip> clip = handle.Result()) {
        const std::size_t bytes = clip->bytes();
        // A clip larger than the whole byte bound is still handed to the caller, but keeping it
        // would empty the cache for nothing.
        if (bytes <= maxBytes_) {
            MakeRoom(bytes);
            clips_[key] = Kept{clip, bytes, ++uses_};
            bytes_ += bytes;
        }
    }
    return handle;
}

void VoiceClipCache::MakeRoom(std::size_t bytes) {
    // With 128 clips kept and a bound of 128, one goes to leave a place for the newcomer.
    while (!clips_.empty() && (clips_.size() >= maxClips_ || bytes_ + bytes > maxBytes_)) {
        auto oldest = std::min_element(clips_.begin(), clips_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        bytes_ -= oldest->second.bytes;
        clips_.erase(oldest);
    }
}

void VoiceClipCache::Clear() {
    located_.clear();
    clips_.clear();
    bytes_ = 0;
}
