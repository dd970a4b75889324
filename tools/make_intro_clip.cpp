// Makes the packaged video clips, MPEG-4 video with an AAC sound track of our
// own (a short sting over a soft tone bed, pitched from the clip's title) in
// .mp4 files:
// - the intro: our title card ("CONTROL ROOM" in block letters on the
//   night-blue of the dispatch screens), faded in and out over three seconds;
// - a tip's clip: a night map of streets where a squad's marker drives to a
//   blinking incident, the streets and the two places drawn from the tip's
//   name, so each tip has its own.
//
// - a card: a title of our own on the same night-blue, for the duty's videos;
//   its tall cut is the same card for a tall window, a word a line.
//
//   make_intro_clip OUT_FILE
//   make_intro_clip --tip NAME OUT_FILE
//   make_intro_clip --card TITLE SECONDS OUT_FILE
//   make_intro_clip --tall-card TITLE SECONDS OUT_FILE  (a tall window's cut)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace {
constexpr int kFps = 15, kSeconds = 3;
// The clip's size: wide, or a tall window's cut of a card (1080 by 1920
// scaled down; its width a whole number of the encoder's 16-pixel blocks, as
// a decoder may show the padding of a part block).
int gWidth = 320, gHeight = 180;
constexpr int kTallWidth = 144, kTallHeight = 256;
constexpr int kMaxCardSeconds = 10;  // the repository carries the clips
constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// 5×7 block letters, one row per byte, bit 4 the left column.
struct Glyph {
    char c;
    std::uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
};

const Glyph* Find(char c) {
    for (const auto& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// The title card in RGB, `level` 0..1 its brightness (the fades). A tall
// card sets each word on a line of its own.
std::vector<std::uint8_t> TitleCard(float level, const std::string& title = "CONTROL ROOM", bool tall = false) {
    std::vector<std::uint8_t> rgb(gWidth * gHeight * 3);
    const std::uint8_t bg[3] = {12, 22, 48}, fg[3] = {240, 200, 60};
    const int scale = 4, advance = 6 * scale, lineStep = 10 * scale;
    std::vector<std::string> lines;
    if (tall) {
        std::size_t from = 0;
        while (from <= title.size()) {
            const std::size_t to = std::min(title.find(' ', from), title.size());
            if (to > from) lines.push_back(title.substr(from, to - from));
            from = to + 1;
        }
    } else {
        lines.push_back(title);
    }
    const int blockHeight = static_cast<int>(lines.size() - 1) * lineStep + 7 * scale;
    const int top = (gHeight - blockHeight) / 2;
    for (int y = 0; y < gHeight; ++y)
        for (int x = 0; x < gWidth; ++x) {
            bool on = false;
            for (std::size_t n = 0; n < lines.size() && !on; ++n) {
                const std::string& line = lines[n];
                const int textWidth = static_cast<int>(line.size()) * advance - scale;
                const int x0 = (gWidth - textWidth) / 2, y0 = top + static_cast<int>(n) * lineStep;
                const int col = (x - x0) / advance, cx = (x - x0) % advance / scale, cy = (y - y0) / scale;
                if (x >= x0 && col < static_cast<int>(line.size()) && cx < 5 && y >= y0 && cy < 7)
                    if (const Glyph* g = Find(line[col])) on = g->rows[cy] >> (4 - cx) & 1;
                // A rule under the title, like the status bar of a dispatch screen.
                if (n + 1 == lines.size() && y >= y0 + 9 * scale && y < y0 + 9 * scale + 2 && x >= x0 &&
                    x < x0 + textWidth)
                    on = true;
            }
            for (int k = 0; k < 3; ++k)
                rgb[(y * gWidth + x) * 3 + k] = static_cast<std::uint8_t>((on ? fg[k] : bg[k]) * level);
        }
    return rgb;
}

// A tip's frame at time t (seconds) in RGB: streets every `block` pixels, the
// incident at the far corner blinking, the squad driving there along the
// streets (first across, then down) over the clip's first two seconds.
std::vector<std::uint8_t> TipFrame(const std::string& name, float t) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    const int block = 30 + static_cast<int>(hash % 4) * 5;
    const int sx = block, sy = block, tx = block * (3 + static_cast<int>(hash >> 4) % 5),
              ty = block * (2 + static_cast<int>(hash >> 8) % 3);
    std::vector<std::uint8_t> rgb(gWidth * gHeight * 3);
    auto put = [&](int x, int y, const std::uint8_t c[3]) {
        if (x < 0 || y < 0 || x >= gWidth || y >= gHeight) return;
        for (int k = 0; k < 3; ++k) rgb[(y * gWidth + x) * 3 + k] = c[k];
    };
    const std::uint8_t ground[3] = {12, 22, 48}, street[3] = {52, 70, 104}, incident[3] = {240, 120, 40},
                       squad[3] = {80, 200, 255}, trail[3] = {40, 120, 170};
    for (int y = 0; y < gHeight; ++y)
        for (int x = 0; x < gWidth; ++x) put(x, y, x % block < 3 || y % block < 3 ? street : ground);
    // The way: across to the incident's column, then down to it.
    const float share = std::min(1.0f, t / 2.0f);
    const int across = std::abs(tx - sx), down = std::abs(ty - sy), length = across + down;
    const int travelled = static_cast<int>(share * static_cast<float>(length));
    int px = sx, py = sy;
    for (int step = 0; step <= travelled; ++step) {
        px = step <= across ? sx + (tx > sx ? step : -step) : tx;
        py = step <= across ? sy : sy + (ty > sy ? step - across : across - step);
        put(px + 1, py + 1, trail);
    }
    if (static_cast<int>(t * 4) % 2 == 0 || share >= 1.0f)
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) put(tx + 1 + dx, ty + 1 + dy, incident);
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (dx * dx + dy * dy <= 16) put(px + 1 + dx, py + 1 + dy, squad);
    return rgb;
}

// Half a second in and out.
float Fade(float t, float seconds) {
    if (t < 0.5f) return t / 0.5f;
    if (t > seconds - 0.5f) return (seconds - t) / 0.5f;
    return 1.0f;
}

// The sound at time t (seconds) of a clip lasting `seconds`, -1..1: a bell-like
// sting (two partials dying away over the first second) over a low fifth that
// fades in and out with the picture. `key` (from the title) sets the pitch.
float Sound(double t, float seconds, std::uint32_t key) {
    const double base = 110.0 * std::pow(2.0, static_cast<double>(key % 5) / 12.0);
    const double sting = std::exp(-4.0 * t) * (0.30 * std::sin(2 * kPi * base * 8 * t) +
                                               0.12 * std::sin(2 * kPi * base * 12 * t));
    const double bed = Fade(static_cast<float>(t), seconds) *
                       (0.14 * std::sin(2 * kPi * base * t) + 0.09 * std::sin(2 * kPi * base * 1.5 * t));
    return static_cast<float>(sting + bed);
}

std::uint32_t Key(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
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

// A new stream of `format` and its encoder, set up by `setUp` and opened; null
// when the encoder is missing or refuses the settings.
AVCodecContext* OpenStream(AVFormatContext* format, AVCodecID id, AVStream*& stream,
                           const std::function<void(AVCodecContext*)>& setUp) {
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder) return nullptr;
    stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    if (!stream || !codec) return nullptr;
    setUp(codec);
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec, encoder, nullptr) < 0) return nullptr;
    avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    return codec;
}

// Encodes kFps * seconds frames of `paint` (time in seconds to RGB) and as
// many seconds of sound, keyed by `key`.
int Encode(const char* out, const std::function<std::vector<std::uint8_t>(float)>& paint, std::uint32_t key,
           int seconds = kSeconds) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", out) < 0 || !format) return Fail("no mp4 muxer");
    AVStream* stream = nullptr;
    AVCodecContext* codec = OpenStream(format, AV_CODEC_ID_MPEG4, stream, [](AVCodecContext* c) {
        c->width = gWidth;
        c->height = gHeight;
        c->time_base = AVRational{1, kFps};
        c->framerate = AVRational{kFps, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->gop_size = kFps;
        c->bit_rate = 150000;
    });
    if (!codec) return Fail("cannot open the MPEG-4 encoder");
    AVStream* soundStream = nullptr;
    AVCodecContext* sound = OpenStream(format, AV_CODEC_ID_AAC, soundStream, [](AVCodecContext* c) {
        c->sample_rate = kSampleRate;
        c->sample_fmt = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&c->ch_layout, 2);
        c->bit_rate = 96000;
        c->time_base = AVRational{1, kSampleRate};
        c->flags |= AV_CODEC_FLAG_BITEXACT;
    });
    if (!sound) return Fail("cannot open the AAC encoder");
    if (avio_open(&format->pb, out, AVIO_FLAG_WRITE) < 0) return Fail("cannot write the output file");
    AVDictionary* options = nullptr;
    av_dict_set(&options, "fflags", "+bitexact", 0);  // same bytes on every run
    format->flags |= AVFMT_FLAG_BITEXACT;
    codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avformat_write_header(format, &options) < 0) return Fail("cannot write the header");
    av_dict_free(&options);

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = gWidth;
    frame->height = gHeight;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    AVFrame* samples = av_frame_alloc();
    samples->format = sound->sample_fmt;
    samples->nb_samples = sound->frame_size;
    samples->sample_rate = kSampleRate;
    av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout);
    av_frame_get_buffer(samples, 0);
    const std::int64_t soundLength = static_cast<std::int64_t>(kSampleRate) * seconds;
    std::int64_t soundDone = 0;
    // Sound up to `until` samples, a frame at a time, the last one short.
    auto encodeSound = [&](std::int64_t until) {
        while (soundDone < std::min(until, soundLength)) {
            const int n = static_cast<int>(std::min<std::int64_t>(sound->frame_size, soundLength - soundDone));
            av_frame_make_writable(samples);
            samples->nb_samples = n;
            for (int k = 0; k < n; ++k) {
                const float v = Sound(static_cast<double>(soundDone + k) / kSampleRate, static_cast<float>(seconds), key);
                for (int c = 0; c < 2; ++c) reinterpret_cast<float*>(samples->data[c])[k] = v;
            }
            samples->pts = soundDone;
            soundDone += n;
            if (avcodec_send_frame(sound, samples) < 0 || !Drain(sound, format, soundStream, packet)) return false;
        }
        return true;
    };
    const int frames = kFps * seconds;
    for (int i = 0; i < frames; ++i) {
        const auto rgb = paint(static_cast<float>(i) / kFps);
        av_frame_make_writable(frame);
        // RGB to YUV 4:2:0 (BT.601, studio range).
        for (int y = 0; y < gHeight; ++y)
            for (int x = 0; x < gWidth; ++x) {
                const std::uint8_t* p = &rgb[(y * gWidth + x) * 3];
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
        // The sound keeps up with the picture, so the two interleave in the file.
        if (!encodeSound(static_cast<std::int64_t>(i + 1) * kSampleRate / kFps)) return Fail("sound encoding failed");
    }
    avcodec_send_frame(codec, nullptr);
    if (!Drain(codec, format, stream, packet)) return Fail("encoding failed");
    if (!encodeSound(soundLength)) return Fail("sound encoding failed");
    avcodec_send_frame(sound, nullptr);
    if (!Drain(sound, format, soundStream, packet)) return Fail("sound encoding failed");
    av_write_trailer(format);
    av_packet_free(&packet);
    av_frame_free(&frame);
    av_frame_free(&samples);
    avcodec_free_context(&codec);
    avcodec_free_context(&sound);
    avio_closep(&format->pb);
    avformat_free_context(format);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not the build's business
    const char* usage =
        "usage: make_intro_clip OUT_FILE | make_intro_clip --tip NAME OUT_FILE | "
        "make_intro_clip --card TITLE SECONDS OUT_FILE | make_intro_clip --tall-card TITLE SECONDS OUT_FILE";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s\n", usage);
        return 0;
    }
    // An option in the clip's place is a mistake, not a file to write.
    if (argc < 2 || argv[argc - 1][0] == '-') {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    if (argc == 4 && std::strcmp(argv[1], "--tip") == 0) {
        const std::string name = argv[2];
        return Encode(argv[3], [&name](float t) { return TipFrame(name, t); }, Key(name));
    }
    const bool tallCard = std::strcmp(argv[1], "--tall-card") == 0;
    if (argc == 5 && (std::strcmp(argv[1], "--card") == 0 || tallCard)) {
        const std::string title = argv[2];
        const int seconds = std::atoi(argv[3]);
        if (seconds < 1 || seconds > kMaxCardSeconds) return Fail("a card lasts 1 to 10 seconds");
        if (tallCard) {
            gWidth = kTallWidth;
            gHeight = kTallHeight;
        }
        // The longest line: the whole title, or a tall card's longest word.
        std::size_t longest = 0, run = 0;
        for (char c : title) {
            run = c == ' ' && tallCard ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        const int width = static_cast<int>(longest) * 24 - 4;
        if (width > gWidth) return Fail("the title is wider than the clip");
        for (char c : title)
            if (c != ' ' && !Find(c)) return Fail("the title has a letter the clips do not draw");
        return Encode(
            argv[4],
            [&title, seconds, tallCard](float t) {
                return TitleCard(Fade(t, static_cast<float>(seconds)), title, tallCard);
            },
            Key(title), seconds);
    }
    if (argc != 2 || argv[1][0] == '-') return Fail(usage);
    return Encode(argv[1], [](float t) { return TitleCard(Fade(t, static_cast<float>(kSeconds))); },
                  Key("CONTROL ROOM"));
}
