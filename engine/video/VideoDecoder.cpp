/*
 * Finds packaged clips and decodes their pictures and sound with FFmpeg. Open builds a complete
 * Impl before storing it, and NextFrame then pulls frames one at a time, feeding packets as the
 * codec asks for them and converting each picture to bottom-up RGBA. DecodeSound needs an open
 * decoder for the path and the sound stream's index, but reads through a demuxer and codec of its
 * own. FFmpeg objects belong to Impl or SoundReader, whose destructors free them on early returns
 * too.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/video/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

// Gives null when no file matches. The clip's name is the last part of the address, not of the
// file found.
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
    int soundStream = -1;
    std::string path;
    double timeBase = 0;
    // Set once no more packets can be read; from then on the codec only hands out the frames it
    // still holds.
    bool flushing = false;

    // The free calls accept null pointers, so an Impl left half built by a failed Open is released
    // here as well.
    ~Impl() {
        if (scale) sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
// Defined here because unique_ptr can only delete Impl where the type is complete.
VideoDecoder::~VideoDecoder() = default;

namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// Closes the former video first and stores the new one last, so a failed Open leaves the decoder
// closed.
bool VideoDecoder::Open(const std::string& path) {
    Close();
    auto impl = std::make_unique<Impl>();
    int rc = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        Log::Error("Cannot open video " + path + ": " + AvError(rc));
        return false;
    }
    // Reads some packets ahead, since certain formats do not give all stream parameters in their
    // header.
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
    // Bounds the picture buffer: 8192 x 8192 pixels of 4 bytes are 256 MiB.
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 8192 ||
        impl->codec->height > 8192) {
        Log::Error("Video " + path + " has an unusable size");
        return false;
    }
    // Sound is optional: a negative result is kept and makes HasSound false. Passing the picture
    // stream prefers sound that belongs to the same programme.
    impl->soundStream = av_find_best_stream(impl->format, AVMEDIA_TYPE_AUDIO, -1, impl->stream, nullptr, 0);
    impl->path = path;
    // Seconds per timestamp unit: with a time base of 1/90000, timestamp 180000 is 2 seconds.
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
    // A stream's duration counts in its own time base, the container's in millionths of a second:
    // 12500000 there is 12.5 seconds.
    if (st->duration != AV_NOPTS_VALUE) return st->duration * impl_->timeBase;
    if (impl_->format->duration != AV_NOPTS_VALUE) return impl_->format->duration / double(AV_TIME_BASE);
    return 0;
}

// Asks the codec for a frame first and feeds it only when it wants input, because one packet may
// yield no frame yet or several.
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
        // The codec has already had the null packet, so there is nothing left to feed it.
        if (d.flushing) return false;
        // Feed the next packet of the picture stream (or start flushing).
        for (;;) {
            rc = av_read_frame(d.format, d.packet);
            // The end of the file and a read error are treated alike: the null packet makes the
            // codec release the frames it held back for reordering.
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
            // Packets of other streams are dropped, and must be unreferenced before the next read
            // fills the packet again.
            av_packet_unref(d.packet);
        }
    }
    const int w = d.codec->width, h = d.codec->height;
    // The scaler is set up for w by h pixels, so a frame of another size is refused.
    if (d.frame->width != w || d.frame->height != h) {
        av_frame_unref(d.frame);
        Log::Error("Video frame size changed mid-stream");
        return false;
    }
    // Reuses the context while size and pixel format stay the same, and replaces it when they
    // change.
    d.scale = sws_getCachedContext(d.scale, w, h, static_cast<AVPixelFormat>(d.frame->format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scale) {
        av_frame_unref(d.frame);
        return false;
    }
    pixels.resize(static_cast<std::size_t>(w) * h);
    // Write the top row last so rows run bottom to top.
    auto* base = reinterpret_cast<std::uint8_t*>(pixels.data());
    // Starts at the last row and steps back with a negative stride. For a 4 x 3 picture the rows
    // go to bytes 32, 16 and 0.
    std::uint8_t* dst[4] = {base + static_cast<std::size_t>(h - 1) * w * 4, nullptr, nullptr, nullptr};
    int dstStride[4] = {-w * 4, 0, 0, 0};
    sws_scale(d.scale, d.frame->data, d.frame->linesize, 0, h, dst, dstStride);
    const std::int64_t pts = d.frame->best_effort_timestamp;
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : pts * d.timeBase;
    av_frame_unref(d.frame);
    return true;
}

bool VideoDecoder::HasSound() const { return impl_ && impl_->soundStream >= 0; }

namespace {
// The sound decoder's own demuxer, codec and resampler, freed together.
struct SoundReader {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resample = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~SoundReader() {
        swr_free(&resample);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }
};

// Longer tracks than this are not a packaged clip's; they are cut there.
constexpr double kMaxSoundSeconds = 600;
}  // namespace

// Clears the result first, then decodes packet by packet, resampling to 16-bit interleaved samples
// and cutting at the track's length. Rates and channel counts that are not positive, or more than
// 8 channels, return false without a log line.
bool VideoDecoder::DecodeSound(VideoSound& sound, int rate, int channels) {
    sound = VideoSound{};
    if (!impl_ || impl_->soundStream < 0 || rate <= 0 || channels <= 0 || channels > 8) return false;
    const std::string& path = impl_->path;
    SoundReader r;
    int rc = avformat_open_input(&r.format, path.c_str(), nullptr, nullptr);
    // The stream index comes from Open's own demuxer, so it is checked against the streams this
    // second one found.
    if (rc < 0 || (rc = avformat_find_stream_info(r.format, nullptr)) < 0 ||
        impl_->soundStream >= static_cast<int>(r.format->nb_streams)) {
        Log::Error("Cannot read the sound of video " + path + ": " + AvError(rc));
        return false;
    }
    AVStream* st = r.format->streams[impl_->soundStream];
    const AVCodec* decoder = avcodec_find_decoder(st->codecpar->codec_id);
    r.codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (!r.codec || avcodec_parameters_to_context(r.codec, st->codecpar) < 0 ||
        avcodec_open2(r.codec, decoder, nullptr) < 0) {
        Log::Error("Cannot decode the sound of video " + path);
        return false;
    }
    // Some files give only a channel count; the resampler needs a real layout, so the usual one
    // for that count is taken.
    if (r.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&r.codec->ch_layout, r.codec->ch_layout.nb_channels);
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    if (r.codec->sample_rate <= 0 ||
        swr_alloc_set_opts2(&r.resample, &layout, AV_SAMPLE_FMT_S16, rate, &r.codec->ch_layout,
                            r.codec->sample_fmt, r.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(r.resample) < 0) {
        av_channel_layout_uninit(&layout);
        Log::Error("Cannot convert the sound of video " + path);
        return false;
    }
    av_channel_layout_uninit(&layout);
    r.frame = av_frame_alloc();
    r.packet = av_packet_alloc();
    // The encoder pads the last block; the track's own length cuts that off.
    double seconds = kMaxSoundSeconds;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        seconds = std::min(seconds, static_cast<double>(st->duration) * av_q2d(st->time_base));
    // Counts samples over all channels in whole sample frames, so the cut never splits one: 2.5 s
    // at 44100 Hz in stereo is 110250 x 2 = 220500.
    const std::size_t maxSamples = static_cast<std::size_t>(std::lround(seconds * rate)) * channels;

    // Appends what the resampler gives for `frame` (null drains it).
    auto convert = [&](const AVFrame* frame) {
        const int in = frame ? frame->nb_samples : 0;
        // An upper bound that includes samples the resampler still buffers. The vector grows to it
        // and is then trimmed: with room for 1100 and 1024 delivered in stereo, it grows by 2200
        // and keeps 2048.
        const int room = swr_get_out_samples(r.resample, in);
        if (room <= 0) return;
        const std::size_t old = sound.samples.size();
        sound.samples.resize(old + static_cast<std::size_t>(room) * channels);
        auto* out = reinterpret_cast<std::uint8_t*>(sound.samples.data() + old);
        const int got = swr_convert(r.resample, &out, room, frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, in);
        // A negative result is an error; clamped to 0, it adds nothing.
        sound.samples.resize(old + static_cast<std::size_t>(std::max(got, 0)) * channels);
    };
    // Empties the codec after each packet, so that it can accept the next one.
    auto receive = [&]() {
        while (avcodec_receive_frame(r.codec, r.frame) == 0) {
            convert(r.frame);
            av_frame_unref(r.frame);
        }
    };
    while (sound.samples.size() < maxSamples && av_read_frame(r.format, r.packet) >= 0) {
        if (r.packet->stream_index == impl_->soundStream) {
            rc = avcodec_send_packet(r.codec, r.packet);
            // A damaged packet is skipped and the rest of the track still decoded; other errors
            // give up.
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
                av_packet_unref(r.packet);
                Log::Error("Sound decoding failed in video " + path + ": " + AvError(rc));
                return false;
            }
            receive();
        }
        av_packet_unref(r.packet);
    }
    // The order matters: the codec's last frames must pass through the resampler before the
    // resampler itself is drained.
    avcodec_send_packet(r.codec, nullptr);
    receive();
    convert(nullptr);
    if (sound.samples.size() > maxSamples) sound.samples.resize(maxSamples);
    // Set only on success, so after a failure seconds() gives 0.
    sound.rate = rate;
    sound.channels = channels;
    return true;
}

}  // namespace engine
