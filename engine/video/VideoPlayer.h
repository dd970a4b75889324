#pragma once
// Plays a video clip into a texture. Prepare opens the decoder; Play advances
// the video time with the frame's real time and shows the frame due. With no
// window (headless runs) nothing is decoded: a clip is prepared at once and
// ends as soon as it is played.
// The methods are virtual so that tests can stand in a scripted player.
#include <memory>

#include "engine/core/Component.h"
#include "engine/video/VideoClip.h"

namespace engine {

class Texture2D;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;
    // The picture goes here; made at the video's size on Prepare when unset.
    std::shared_ptr<Texture2D> targetTexture;

    virtual void Prepare();
    virtual bool isPrepared() const { return prepared_; }
    // Prepares first when needed.
    virtual void Play();
    virtual void Stop();
    // Holds the picture where it is; Play goes on from there.
    virtual void Pause() { playing_ = false; }
    virtual bool isPlaying() const { return playing_; }
    // Seconds of video time shown.
    virtual double time() const { return time_; }
    double length() const { return length_; }

    void Update() override;

    // Decoding is on only with a window (set by tests that decode headless).
    static void SetDecodingEnabled(bool enabled);
    static bool DecodingEnabled();

private:
    void ShowFramesUpTo(double seconds);

    std::unique_ptr<VideoDecoder> decoder_;
    std::vector<Color32> pending_;
    double pendingTime_ = -1;
    double time_ = 0, length_ = 0;
    bool prepared_ = false, playing_ = false, ended_ = false;
};

}  // namespace engine
