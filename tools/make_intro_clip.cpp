// Makes the packaged intro clip: our title card ("CONTROL ROOM" in block
// letters on the night-blue of the dispatch screens), faded in and out over
// three seconds, encoded as MPEG-4 video in an .mp4 file.
//
//   make_intro_clip OUT_FILE
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace {
constexpr int kWidth = 320, kHeight = 180, kFps = 15, kSeconds = 3;

// 5×7 block letters, one row per byte, bit 4 the left column.
struct Glyph {
    char c;
    std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
};

const Glyph* Find(char c) {
    for (const auto& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// The title card in RGB, `level` 0..1 its brightness (the fades).
std::vector<std::uint8_t> TitleCard(float level) {
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
    const std::uint8_t bg[3] = {12, 22, 48}, fg[3] = {240, 200, 60};
    const std::string title = "CONTROL ROOM";
    const int scale = 4, advance = 6 * scale;
    const int textWidth = static_cast<int>(title.size()) * advance - scale;
    const int x0 = (kWidth - textWidth) / 2, y0 = (kHeight - 7 * scale) / 2;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool on = false;
            const int col = (x - x0) / advance, cx = (x - x0) % advance / scale, cy = (y - y0) / scale;
            if (x >= x0 && col < static_cast<int>(title.size()) && cx < 5 && y >= y0 && cy < 7)
                if (const Glyph* g = Find(title[col])) on = g->rows[cy] >> (4 - cx) & 1;
            // A rule under the title, like the status bar of a dispatch screen.
            if (y >= y0 + 9 * scale && y < y0 + 9 * scale + 2 && x >= x0 && x < x0 + textWidth) on = true;
            for (int k = 0; k < 3; ++k)
                rgb[(y * kWidth + x) * 3 + k] = static_cast<std::uint8_t>((on ? fg[k] : bg[k]) * level);
        }
    return rgb;
}

int Fail(const char* what) {
    std::fprintf(stderr, "make_intro_clip: %s\n", what);
    return 1;
}

bool Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    while (avcodec_receive_packet(codec, packet) == 0) {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: make_intro_clip OUT_FILE");
    const char* out = argv[1];
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", out) < 0 || !format) return Fail("no mp4 muxer");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return Fail("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = kWidth;
    codec->height = kHeight;
    codec->time_base = AVRational{1, kFps};
    codec->framerate = AVRational{kFps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = kFps;
    codec->bit_rate = 150000;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return Fail("cannot open the encoder");
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    if (avio_open(&format->pb, out, AVIO_FLAG_WRITE) < 0) return Fail("cannot write the output file");
    AVDictionary* options = nullptr;
    av_dict_set(&options, "fflags", "+bitexact", 0);  // same bytes on every run
    format->flags |= AVFMT_FLAG_BITEXACT;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avformat_write_header(format, &options) < 0) return Fail("cannot write the header");
    av_dict_free(&options);

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    const int frames = kFps * kSeconds;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kFps;
        float level = 1.0f;
        if (t < 0.5f) level = t / 0.5f;
        if (t > kSeconds - 0.5f) level = (kSeconds - t) / 0.5f;
        const auto rgb = TitleCard(level);
        av_frame_make_writable(frame);
        // RGB to YUV 4:2:0 (BT.601, studio range).
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = &rgb[(y * kWidth + x) * 3];
                frame->data[0][y * frame->linesize[0] + x] =
                    static_cast<std::uint8_t>(16 + (66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256);
                if (x % 2 == 0 && y % 2 == 0) {
                    frame->data[1][y / 2 * frame->linesize[1] + x / 2] =
                        static_cast<std::uint8_t>(128 + (-38 * p[0] - 74 * p[1] + 112 * p[2] + 128) / 256);
                    frame->data[2][y / 2 * frame->linesize[2] + x / 2] =
                        static_cast<std::uint8_t>(128 + (112 * p[0] - 94 * p[1] - 18 * p[2] + 128) / 256);
                }
            }
        frame->pts = i;
        if (avcodec_send_frame(codec, frame) < 0 || !Drain(codec, format, stream, packet))
            return Fail("encoding failed");
    }
    avcodec_send_frame(codec, nullptr);
    if (!Drain(codec, format, stream, packet)) return Fail("encoding failed");
    av_write_trailer(format);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&format->pb);
    avformat_free_context(format);
    return 0;
}
