#pragma once
// Plays a video clip into a texture. Prepare opens the decoder; Play advances
// the video time with the frame's real time and shows the frame due. With no
// window (headless runs) nothing is decoded: a clip is prepared at once and
// ends as soon as it is played.
// A clip's sound track plays through the engine's audio with the picture, at
// the volume given, from Play to the picture's end or Stop; with no audio
// device it plays silently and the log says what it would play.
// The methods are virtual so that tests can stand in a scripted player.
#include <memory>

#include "engine/core/Component.h"
#include "engine/video/VideoClip.h"

namespace engine {

class AudioSource;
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
    virtual void Pause();
    virtual bool isPlaying() const { return playing_; }
    // Seconds of video time shown.
    virtual double time() const { return time_; }
    double length() const { return length_; }

    // The sound's volume (0..1) and mute; kept across clips.
    void SetVolume(float volume, bool muted);
    float volume() const { return volume_; }
    bool muted() const { return muted_; }
    // The clip's sound plays now.
    bool isSoundPlaying() const;

    void Update() override;

    // Decoding is on only with a window (set by tests that decode headless).
    static void SetDecodingEnabled(bool enabled);
    static bool DecodingEnabled();

private:
    void ShowFramesUpTo(double seconds);
    void LoadSound(VideoDecoder& decoder);
    void StartSound();
    void StopSound();

    std::unique_ptr<VideoDecoder> decoder_;
    std::vector<Color32> pending_;
    double pendingTime_ = -1;
    double time_ = 0, length_ = 0;
    bool prepared_ = false, playing_ = false, ended_ = false;
    std::unique_ptr<AudioSource> sound_;
    bool soundStarted_ = false;
    float volume_ = 1;
    bool muted_ = false;
};

}  // namespace engine
