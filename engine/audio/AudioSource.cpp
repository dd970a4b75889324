/*
 * Runs a play by the clock and lets a mixer channel follow it. The position is basePosition_ plus
 * the time since startAt_ multiplied by the pitch, and the end of a play is judged from that, not
 * from the mixer. Update starts the channel once a delay is over and stops a finished play. A
 * mixer channel can pass to another sound, so the code checks that channel_ still carries the
 * chunk of playing_ before acting on it.
 */
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::~AudioSource() { HaltChannel(); }

double AudioSource::Now() const { return Time::unscaledTimeAsDouble(); }

void AudioSource::SetVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool muted) {
    mute_ = muted;
    ApplyVolume();
}

void AudioSource::SetPitch(float value) {
    value = std::clamp(value, 0.01f, 100.0f);
    if (value == pitch_) return;
    // The position so far stays; only its rate from now on changes.
    const double now = paused_ ? pausedAt_ : Now();
    // Example: started at 10, pitch 1 changed to 2 at 12. The base becomes 2 and the start 12, so
    // at 13 the position is 4. PositionAt must run before startAt_ and pitch_ change.
    if (active_ && now >= startAt_) {
        basePosition_ = PositionAt(now);
        startAt_ = now;
    }
    pitch_ = value;
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    // Has to come before playing_ changes, since it recognises its channel by the old clip's
    // chunk.
    HaltChannel();
    playing_ = clip;
    active_ = playing_ != nullptr;
    paused_ = false;
    basePosition_ = 0;
    startAt_ = Now() + std::max(0.0f, seconds);
    if (active_ && seconds <= 0) StartChannel();
}

void AudioSource::Stop() {
    HaltChannel();
    active_ = false;
    paused_ = false;
    playing_.reset();
}

void AudioSource::Pause() {
    if (!active_ || paused_) return;
    paused_ = true;
    pausedAt_ = Now();
    if (channelStarted_ && channel_ >= 0 && Mix_GetChunk(channel_) == playing_->chunk()) Mix_Pause(channel_);
}

// Example at pitch 1: started at 10, paused at 13, resumed at 18. The start moves to 15, so the
// position is still 3.
void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // The clock stood still while paused: position 0 (or the delayed start) moves on by the pause.
    startAt_ += Now() - pausedAt_;
    if (channelStarted_ && channel_ >= 0 && Mix_GetChunk(channel_) == playing_->chunk()) Mix_Resume(channel_);
}

double AudioSource::PositionAt(double now) const {
    if (!active_) return 0;
    if (paused_) now = pausedAt_;
    if (now < startAt_) return 0;
    return basePosition_ + (now - startAt_) * pitch_;
}

bool AudioSource::Finished(double now) const {
    if (!active_) return true;
    // loop is read live: switched off at position 25 of a 10 second clip, the play ends at the
    // next Update.
    if (loop || paused_) return false;
    return PositionAt(now) >= playing_->length();
}

bool AudioSource::isPlaying() const { return active_ && !Finished(Now()); }

float AudioSource::time() const {
    if (!active_) return 0;
    double position = PositionAt(Now());
    const double length = playing_->length();
    if (loop && length > 0) position = std::fmod(position, length);
    return static_cast<float>(std::min(position, length));
}

void AudioSource::Update() {
    if (!active_) return;
    const double now = Now();
    if (Finished(now)) {
        Stop();
        return;
    }
    if (!paused_ && !channelStarted_ && now >= startAt_) StartChannel();
}

void AudioSource::StartChannel() {
    // Set even when nothing can sound, so Update does not try again each frame and the play runs
    // on by the clock.
    channelStarted_ = true;
    if (!Audio::IsOpen() || !playing_ || !playing_->chunk()) return;
    auto* chunk = static_cast<Mix_Chunk*>(playing_->chunk());
    channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    ApplyVolume();
}

void AudioSource::HaltChannel() {
    // The channel may have ended and gone to another sound; only ours is halted.
    if (channel_ >= 0 && playing_ && Audio::IsOpen() && Mix_GetChunk(channel_) == playing_->chunk() &&
        Mix_Playing(channel_))
        Mix_HaltChannel(channel_);
    channel_ = -1;
    channelStarted_ = false;
}

void AudioSource::ApplyVolume() {
    if (channel_ < 0 || !playing_ || !Audio::IsOpen() || Mix_GetChunk(channel_) != playing_->chunk()) return;
    Mix_Volume(channel_, mute_ ? 0 : static_cast<int>(volume_ * MIX_MAX_VOLUME));
}

}  // namespace engine
