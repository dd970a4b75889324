#include <cstring>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/video/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

std::shared_ptr<VideoClip> AddressableLoader<VideoClip>::Load(const std::string& address) {
    auto file = Resources::Find(address, {".mp4", ".webm", ".avi"});
    if (!file) return nullptr;
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::filesystem::path(address).filename().string();
    clip->path = *file;
    return clip;
}

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    double timeBase = 0;
    bool flushing = false;

    ~Impl() {
        if (scale) sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

bool VideoDecoder::Open(const std::string& path) {
    Close();
    auto impl = std::make_unique<Impl>();
    int rc = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        Log::Error("Cannot open video " + path + ": " + AvError(rc));
        return false;
    }
    if ((rc = avformat_find_stream_info(impl->format, nullptr)) < 0) {
        Log::Error("Cannot read video " + path + ": " + AvError(rc));
        return false;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        Log::Error("No picture stream in video " + path);
        return false;
    }
    AVStream* st = impl->format->streams[impl->stream];
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, st->codecpar) < 0 ||
        (rc = avcodec_open2(impl->codec, decoder, nullptr)) < 0) {
        Log::Error("Cannot decode video " + path);
        return false;
    }
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 8192 ||
        impl->codec->height > 8192) {
        Log::Error("Video " + path + " has an unusable size");
        return false;
    }
    impl->timeBase = av_q2d(st->time_base);
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    impl_ = std::move(impl);
    return true;
}

void VideoDecoder::Close() { impl_.reset(); }
bool VideoDecoder::IsOpen() const { return impl_ != nullptr; }
int VideoDecoder::Width() const { return impl_ ? impl_->codec->width : 0; }
int VideoDecoder::Height() const { return impl_ ? impl_->codec->height : 0; }

double VideoDecoder::Duration() const {
    if (!impl_) return 0;
    AVStream* st = impl_->format->streams[impl_->stream];
    if (st->duration != AV_NOPTS_VALUE) return st->duration * impl_->timeBase;
    if (impl_->format->duration != AV_NOPTS_VALUE) return impl_->format->duration / double(AV_TIME_BASE);
    return 0;
}

bool VideoDecoder::NextFrame(std::vector<Color32>& pixels, double& seconds) {
    if (!impl_) return false;
    Impl& d = *impl_;
    for (;;) {
        int rc = avcodec_receive_frame(d.codec, d.frame);
        if (rc == 0) break;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) {
            Log::Error("Video decoding failed: " + AvError(rc));
            return false;
        }
        if (d.flushing) return false;
        // Feed the next packet of the picture stream (or start flushing).
        for (;;) {
            rc = av_read_frame(d.format, d.packet);
            if (rc < 0) {
                d.flushing = true;
                avcodec_send_packet(d.codec, nullptr);
                break;
            }
            if (d.packet->stream_index == d.stream) {
                rc = avcodec_send_packet(d.codec, d.packet);
                av_packet_unref(d.packet);
                if (rc < 0 && rc != AVERROR(EAGAIN)) {
                    Log::Error("Video decoding failed: " + AvError(rc));
                    return false;
                }
                break;
            }
            av_packet_unref(d.packet);
        }
    }
    const int w = d.codec->width, h = d.codec->height;
    if (d.frame->width != w || d.frame->height != h) {
        av_frame_unref(d.frame);
        Log::Error("Video frame size changed mid-stream");
        return false;
    }
    d.scale = sws_getCachedContext(d.scale, w, h, static_cast<AVPixelFormat>(d.frame->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scale) {
        av_frame_unref(d.frame);
        return false;
    }
    pixels.resize(static_cast<std::size_t>(w) * h);
    // Write the top row last so rows run bottom to top.
    auto* base = reinterpret_cast<std::uint8_t*>(pixels.data());
    std::uint8_t* dst[4] = {base + static_cast<std::size_t>(h - 1) * w * 4, nullptr, nullptr, nullptr};
    int dstStride[4] = {-w * 4, 0, 0, 0};
    sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, h, dst, dstStride);
    const std::int64_t pts = d.frame->best_effort_timestamp;
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : pts * d.timeBase;
    av_frame_unref(d.frame);
    return true;
}

}  // namespace engine
