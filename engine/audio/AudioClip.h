#pragma once
// Sound clips. With the audio device open a clip holds decoded samples; in
// headless runs (device closed) it is a silent stand-in that still has its
// name, so lookups and caches behave the same.
#include <cstddef>
#include <cstdint>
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

    // A silent clip that still lasts the given seconds (tests, and sounds
    // made in code).
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float seconds);
    // Decoded sound made elsewhere (a video's track): `frames` frames of
    // interleaved 16-bit samples at `rate` with `channels`, converted to the
    // device's format; a silent stand-in of the same length when the device
    // is closed. Null (error logged) for an unusable format.
    static std::shared_ptr<AudioClip> CreateFromSamples(std::string name, const std::int16_t* samples,
                                                        std::size_t frames, int rate, int channels);

    bool silent() const { return chunk_ == nullptr; }
    // Playing time in seconds at pitch 1. Known for every decoded clip and, on
    // a closed device, for WAV files (their header); 0 when unknown.
    float length() const { return length_; }
    bool loaded() const { return loaded_; }
    // Frees the samples; the clip stays as an empty, unloaded one.
    void Unload();

    // The decoded samples (a Mix_Chunk), null for a silent or unloaded clip.
    void* chunk() const { return chunk_; }
    // Bytes of decoded samples held (0 for a silent or unloaded clip).
    std::size_t bytes() const;

    // Clips alive and loaded in this process (for leak checks).
    static int LoadedCount();

private:
    AudioClip() = default;
    void* chunk_ = nullptr;
    bool loaded_ = true;
    float length_ = 0;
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
