#pragma once
// A video file of the packaged data and its decoder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/Math.h"

namespace engine {

class VideoClip {
public:
    std::string name;
    std::string path;  // the file
};

// An address names a clip of the packaged data folder (.mp4, .webm or .avi).
template <>
struct AddressableLoader<VideoClip> {
    static std::shared_ptr<VideoClip> Load(const std::string& address);
};

// A video's sound track decoded whole: interleaved 16-bit samples.
struct VideoSound {
    std::vector<std::int16_t> samples;
    int rate = 0, channels = 0;
    double seconds() const {
        return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
};

// Decodes a video file's picture frames in order, as RGBA rows bottom to top
// (the texture layout). Open failures are logged.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    int Width() const;
    int Height() const;
    // Seconds; 0 when the file does not say.
    double Duration() const;
    // The next frame and its time in seconds; false at the end or on an error.
    bool NextFrame(std::vector<Color32>& pixels, double& seconds);

    // Whether the file has a sound track.
    bool HasSound() const;
    // The whole sound track at `rate` with `channels`, read apart from the
    // picture so it does not move the frames' place; false (logged) when the
    // file has none or it cannot be decoded.
    bool DecodeSound(VideoSound& sound, int rate = 44100, int channels = 2);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
