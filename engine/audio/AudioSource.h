#pragma once
// A sound player with its own state: clip, volume, mute, pause, pitch, loop and
// delayed start. Its play position follows the frame clock's unscaled time, so
// it plays (and ends) the same with or without a device; with the device open
// it also sounds on a mixer channel of its own while it plays. The owner calls
// Update() once per frame to start a delayed play, end a finished one and pass
// volume changes to the channel.
//
// The mixer plays samples at their own rate: pitch changes how fast the
// position runs (a sped-up voice ends early, cut off), not the sound's tone.
// Main thread only.
#include <memory>

namespace engine {

class AudioClip;

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip of the next Play; changing it does not stop the current one.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float value);
    bool mute() const { return mute_; }
    void SetMute(bool muted);
    float pitch() const { return pitch_; }
    // Clamped to [0.01, 100].
    void SetPitch(float value);

    // From the start of the clip, at once (a play already running restarts).
    void Play();
    // After the given unscaled seconds; isPlaying is true while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();

    // Playing, waiting for a delayed start, or paused in either.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip (0 before a delayed start).
    float time() const;

    void Update();

private:
    double Now() const;
    // Position at the given clock, without ending the play.
    double PositionAt(double now) const;
    bool Finished(double now) const;
    void StartChannel();
    void HaltChannel();
    void ApplyVolume();

    std::shared_ptr<AudioClip> playing_;
    float volume_ = 1, pitch_ = 1;
    bool mute_ = false;
    bool active_ = false;  // Play/PlayDelayed until Stop or the end
    bool paused_ = false;
    bool channelStarted_ = false;
    double startAt_ = 0;         // clock of position 0 (after the delay)
    double basePosition_ = 0;    // position at startAt_, when pitch or pause changed
    double pausedAt_ = 0;
    int channel_ = -1;
};

}  // namespace engine
