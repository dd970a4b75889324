/*
 * Drives a VideoDecoder by a clock of its own and copies the frame due into a texture, with the
 * sound track playing beside it. Prepare resets the state, reads the whole sound track and shows
 * the opening picture; Play starts the clock and Update moves it on. ShowFramesUpTo decides which
 * frame is due and marks the end, at which Update stops the sound. Without decoding, decoder_
 * stays null and Play ends the video at once.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// While unset, the main display decides; a value set here wins over it.
std::optional<bool> g_decoding;
}

void VideoPlayer::SetDecodingEnabled(bool enabled) { g_decoding = enabled; }

bool VideoPlayer::DecodingEnabled() {
    if (g_decoding) return *g_decoding;
    Display* display = Display::Main();
    return display && !display->IsHeadless();
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { StopSound(); }

void VideoPlayer::SetVolume(float volume, bool muted) {
    // Kept in the fields too, so that LoadSound can give them to a later clip's source.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    muted_ = muted;
    if (sound_) {
        sound_->SetVolume(volume_);
        sound_->SetMute(muted_);
    }
}

bool VideoPlayer::isSoundPlaying() const { return sound_ && soundStarted_ && sound_->isPlaying(); }

// Sets sound_ only when every step succeeds; otherwise it stays null and the picture plays without
// sound.
void VideoPlayer::LoadSound(VideoDecoder& decoder) {
    if (!decoder.HasSound()) return;
    VideoSound track;
    if (!decoder.DecodeSound(track)) return;
    auto clip = AudioClip::CreateFromSamples(this->clip->name, track.samples.data(),
                                             track.samples.size() / static_cast<std::size_t>(track.channels),
                                             track.rate, track.channels);
    if (!clip) return;
    sound_ = std::make_unique<AudioSource>();
    sound_->clip = std::move(clip);
    sound_->SetVolume(volume_);
    sound_->SetMute(muted_);
}

void VideoPlayer::StartSound() {
    if (!sound_) return;
    // Tested before the started check, which would otherwise return and leave the sound paused.
    if (soundStarted_ && sound_->isPaused()) {
        sound_->UnPause();
        return;
    }
    if (soundStarted_) return;
    soundStarted_ = true;
    sound_->Play();
    char text[160];
    std::snprintf(text, sizeof text, "Video sound started: %s (%.2f s, volume %.2f%s)%s", clip ? clip->name.c_str() : "",
                  static_cast<double>(sound_->clip->length()), static_cast<double>(volume_), muted_ ? ", muted" : "",
                  Audio::IsOpen() ? "" : " with no audio device");
    Log::Info(text);
}

void VideoPlayer::StopSound() {
    if (!sound_) return;
    if (soundStarted_) Log::Info("Video sound stopped: " + (clip ? clip->name : std::string()));
    sound_->Stop();
    sound_.reset();
    soundStarted_ = false;
}

void VideoPlayer::Prepare() {
    StopSound();
    decoder_.reset();
    pendingTime_ = -1;
    time_ = length_ = 0;
    playing_ = ended_ = false;
    prepared_ = false;
    if (!clip) return;
    if (!DecodingEnabled()) {
        // No picture, but the sound is read so the log can say what would play.
        std::error_code missing;
        if (std::filesystem::is_regular_file(clip->path, missing)) {
            VideoDecoder decoder;
            if (decoder.Open(clip->path)) LoadSound(decoder);
        }
        prepared_ = true;
        return;
    }
    auto decoder = std::make_unique<VideoDecoder>();
    if (!decoder->Open(clip->path)) return;  // never prepared; the caller's wait decides
    length_ = decoder->Duration();
    LoadSound(*decoder);
    // A texture set by the caller is kept, and resized when a frame of another size is shown.
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>(decoder->Width(), decoder->Height());
    decoder_ = std::move(decoder);
    prepared_ = true;
    ShowFramesUpTo(0);
}

void VideoPlayer::Play() {
    if (!prepared_) Prepare();
    if (!prepared_) return;
    // An ended video does not start again here. Stop clears prepared_, so a Play after it prepares
    // anew from the beginning.
    playing_ = !ended_;
    if (playing_) StartSound();
    if (!decoder_) {
        // Headless: the video is over as soon as it starts.
        playing_ = false;
        ended_ = true;
        StopSound();
    }
}

void VideoPlayer::Pause() {
    playing_ = false;
    if (sound_) sound_->Pause();
}

void VideoPlayer::Stop() {
    StopSound();
    playing_ = false;
    prepared_ = false;
    decoder_.reset();
    time_ = 0;
}

void VideoPlayer::Update() {
    if (sound_) sound_->Update();
    if (!playing_ || !decoder_) return;
    // Unscaled time keeps the picture at real speed when game time is slowed or halted.
    time_ += Time::unscaledDeltaTime();
    ShowFramesUpTo(time_);
    // The sound ends with the picture, even when its track runs longer.
    if (ended_) StopSound();
}

// With frames at 0, 0.04 and 0.08 and seconds at 0.05, the first two are taken, 0.04 is shown and
// 0.08 waits in pending_ for a later call.
void VideoPlayer::ShowFramesUpTo(double seconds) {
    // Decode ahead one frame: the last frame whose time has come is shown.
    bool shown = false;
    std::vector<Color32> frame;
    while (true) {
        // A negative time means pending_ holds no waiting frame.
        if (pendingTime_ < 0) {
            double t = 0;
            if (!decoder_->NextFrame(pending_, t)) {
                ended_ = true;
                playing_ = false;
                break;
            }
            pendingTime_ = t;
        }
        if (pendingTime_ > seconds) break;
        // Swapping avoids copying the picture and hands the old buffer back for the next decode.
        frame.swap(pending_);
        pendingTime_ = -1;
        shown = true;
    }
    // Uploads once per call, however many frames came due.
    if (shown && targetTexture) {
        if (targetTexture->width() != decoder_->Width() || targetTexture->height() != decoder_->Height())
            targetTexture->Resize(decoder_->Width(), decoder_->Height());
        targetTexture->SetPixels32(frame);
        targetTexture->Apply();
    }
}

}  // namespace engine
