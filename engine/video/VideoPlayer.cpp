#include "engine/video/VideoPlayer.h"

#include <optional>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
std::optional<bool> g_decoding;
}

void VideoPlayer::SetDecodingEnabled(bool enabled) { g_decoding = enabled; }

bool VideoPlayer::DecodingEnabled() {
    if (g_decoding) return *g_decoding;
    Display* display = Display::Main();
    return display && !display->IsHeadless();
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    decoder_.reset();
    pendingTime_ = -1;
    time_ = length_ = 0;
    playing_ = ended_ = false;
    prepared_ = false;
    if (!clip) return;
    if (!DecodingEnabled()) {
        prepared_ = true;
        return;
    }
    auto decoder = std::make_unique<VideoDecoder>();
    if (!decoder->Open(clip->path)) return;  // never prepared; the caller's wait decides
    length_ = decoder->Duration();
    if (!targetTexture) targetTexture = std::make_shared<Texture2D>(decoder->Width(), decoder->Height());
    decoder_ = std::move(decoder);
    prepared_ = true;
    ShowFramesUpTo(0);
}

void VideoPlayer::Play() {
    if (!prepared_) Prepare();
    if (!prepared_) return;
    playing_ = !ended_;
    if (!decoder_) {
        // Headless: the video is over as soon as it starts.
        playing_ = false;
        ended_ = true;
    }
}

void VideoPlayer::Stop() {
    playing_ = false;
    prepared_ = false;
    decoder_.reset();
    time_ = 0;
}

void VideoPlayer::Update() {
    if (!playing_ || !decoder_) return;
    time_ += Time::unscaledDeltaTime();
    ShowFramesUpTo(time_);
}

void VideoPlayer::ShowFramesUpTo(double seconds) {
    // Decode ahead one frame: the last frame whose time has come is shown.
    bool shown = false;
    std::vector<Color32> frame;
    while (true) {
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
        frame.swap(pending_);
        pendingTime_ = -1;
        shown = true;
    }
    if (shown && targetTexture) {
        if (targetTexture->width() != decoder_->Width() || targetTexture->height() != decoder_->Height())
            targetTexture->Resize(decoder_->Width(), decoder_->Height());
        targetTexture->SetPixels32(frame);
        targetTexture->Apply();
    }
}

}  // namespace engine
