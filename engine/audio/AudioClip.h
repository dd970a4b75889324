#pragma once
// Sound clips. With the audio device open a clip holds decoded samples; in
// headless runs (device closed) it is a silent stand-in that still has its
// name, so lookups and caches behave the same.
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;

    // Reads a WAV, OGG or MP3 file; null (error logged) when it cannot be
    // read or decoded.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    // The same from bytes in memory (a content-pack entry); `label` names the
    // source in the log.
    static std::shared_ptr<AudioClip> LoadFromMemory(const void* data, std::size_t size, const std::string& label);

    bool silent() const { return chunk_ == nullptr; }
    bool loaded() const { return loaded_; }
    // Frees the samples; the clip stays as an empty, unloaded one.
    void Unload();

    // The decoded samples (a Mix_Chunk), null for a silent or unloaded clip.
    void* chunk() const { return chunk_; }

    // Clips alive and loaded in this process (for leak checks).
    static int LoadedCount();

private:
    AudioClip() = default;
    void* chunk_ = nullptr;
    bool loaded_ = true;
};

// The audio device.
class Audio {
public:
    // Opens the device; false (warning logged) when there is none, in which
    // case clips load as silent stand-ins.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Plays a clip once on a free channel; nothing for a silent clip.
    static void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
};

}  // namespace engine
