// Speaks the packaged texts with espeak-ng so that calls, radio reports and
// tutorial steps have voices: every call line (and the call's phone-line
// background), every unit and dispatcher radio message in each radio voice,
// every tutorial step and the two greetings. Clips go where the game looks for
// recorded ones, under OUT_DIR (the build tree's overlay of the data folder).
//
//   make_voices [--jobs N] [--espeak PROGRAM] [--language CODE] DATA_DIR OUT_DIR
//   make_voices --check DATA_DIR OUT_DIR     fails, listing them, when a clip is
//                                            missing or was made from another text
//
// --language speaks that language's texts (default en-US; a call's lines are
// then its file's "incident.<call>.dialog.<line>" texts) with its own voice.
//
// A manifest in OUT_DIR keys every clip by its text, voice and this tool's
// version, so a run only speaks what changed and removes clips whose text is
// gone. Speech runs in a pool of espeak-ng processes; the text goes through a
// pipe, never through a command line or a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../common/Wav.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Raised whenever the way a clip is made changes, so every clip is made again.
constexpr const char* kToolVersion = "voices-4";
constexpr const char* kManifest = "voices.manifest";

// ---- voices -------------------------------------------------------------------

enum class Effect { None, Radio, LineNoise };
enum class Format { Wav, Ogg };

struct Voice {
    std::string variant;  // espeak-ng's voice variant, after the language's voice
    int pitch;
    int speed;
    Effect effect;
};

// One voice per kind of speaker.
const std::map<std::string, Voice>& Voices() {
    static const std::map<std::string, Voice> voices = {
        {"operator", {"f2", 50, 165, Effect::None}},
        {"narrator", {"m2", 45, 160, Effect::None}},
        {"caller_male", {"m3", 40, 175, Effect::None}},
        {"caller_female", {"f3", 60, 175, Effect::None}},
        {"caller_male_old", {"grandpa", 35, 150, Effect::None}},
        {"caller_female_old", {"grandma", 55, 150, Effect::None}},
        {"caller_child", {"f5", 90, 180, Effect::None}},
        {"redirected", {"m6", 45, 170, Effect::None}},
        {"unit_male", {"m1", 40, 180, Effect::Radio}},
        {"unit_male_02", {"m4", 52, 185, Effect::Radio}},
        {"unit_female", {"f1", 58, 180, Effect::Radio}},
        {"unit_female_02", {"f4", 66, 185, Effect::Radio}},
        {"dispatcher_male", {"m5", 42, 170, Effect::Radio}},
        {"dispatcher_male_2", {"m7", 50, 170, Effect::Radio}},
        {"dispatcher_female", {"f2", 56, 170, Effect::Radio}},
        {"dispatcher_female_2", {"f5", 62, 170, Effect::Radio}},
        {"line", {"", 0, 0, Effect::LineNoise}},
    };
    return voices;
}

struct Clip {
    std::string path;   // under OUT_DIR
    std::string voice;  // a key of Voices()
    std::string text;   // what is said ("" for the line background)
    Format format = Format::Wav;
    std::string key;    // the manifest's key
};

std::uint64_t Fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// ---- texts --------------------------------------------------------------------

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The words a placeholder filled at run time is spoken as, in each language
// the clips are made for: words that fit any value.
struct FillWords {
    const char* scene;
    const char* address;
    const char* district;
    const char* coast;
    const char* plate;
};

const FillWords& FillWordsOf(const std::string& language) {
    static const FillWords english{"scene", "the given address", "this district", "a short way", "as reported"};
    static const FillWords polish{"miejsce", "podany adres", "ta dzielnica", "niedaleko", "jak zgłoszono"};
    return language == "pl-PL" ? polish : english;
}

// What a speaker says of a line: the button label in braces and the rich-text
// tags are not spoken; the placeholders filled at run time become words that
// fit any value, time marks go.
std::string SpokenText(const std::string& raw, const FillWords& fill = FillWordsOf("en-US")) {
    std::string out;
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '{') {
            const auto end = raw.find('}', i);
            if (end == std::string::npos) break;
            const std::string inner = raw.substr(i + 1, end - i - 1);
            // "{0}" is a value filled in by the game; a label is not said.
            if (!inner.empty() && std::all_of(inner.begin(), inner.end(), ::isdigit)) out += fill.scene;
            i = end + 1;
        } else if (raw.compare(i, 2, "[[") == 0) {
            const auto end = raw.find("]]", i);
            if (end == std::string::npos) break;
            const std::string name = Lower(raw.substr(i + 2, end - i - 2));
            if (name.find("address") != std::string::npos) out += fill.address;
            else if (name.find("district") != std::string::npos) out += fill.district;
            else if (name.find("coast") != std::string::npos) out += fill.coast;
            else if (name.find("plate") != std::string::npos) out += fill.plate;
            i = end + 2;
        } else if (raw[i] == '<') {
            const auto end = raw.find('>', i);
            if (end == std::string::npos) break;
            i = end + 1;
        } else {
            out += raw[i++];
        }
    }
    return Trim(out);
}

// The caller's voice: what the line's speaker says of itself ("caller woman",
// "caller old man", "caller child"), else one drawn from the call id, the same
// on every run.
std::string CallerVoice(const std::string& speaker, const std::string& callId) {
    const std::string s = " " + Lower(speaker) + " ";
    auto has = [&](const char* word) { return s.find(word) != std::string::npos; };
    if (has("child") || has("kid") || has("boy") || has("girl")) return "caller_child";
    const std::uint64_t h = Fnv1a(callId);
    bool female = (h & 1) != 0;
    if (has("female") || has("woman") || has("mother") || has("grandma")) female = true;
    else if (has(" male") || has(" man") || has("father") || has("grandpa")) female = false;
    const bool old = has("old") || has("elderly") || has("grandma") || has("grandpa") || (h >> 8) % 6 == 0;
    return std::string(female ? "caller_female" : "caller_male") + (old ? "_old" : "");
}

// A line's speaker as the call file gives it (the game's own rule).
std::string LineVoice(const std::string& speaker, const std::string& callId) {
    const std::string s = Lower(speaker);
    if (s.find("operator") != std::string::npos) return "operator";
    if (s.find("redirected") != std::string::npos) return "redirected";
    return CallerVoice(speaker, callId);
}

bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string Text(const nlohmann::json& texts, const std::string& key) {
    const auto it = texts.find(key);
    return it != texts.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What the clips are spoken from: English lines as the call files give them,
// another language's from its file, by the keys the game shows them by.
struct Language {
    std::string code;
    nlohmann::json texts;
    bool English() const { return code == "en-US"; }
    std::string Spoken(const std::string& raw) const { return SpokenText(raw, FillWordsOf(code)); }
};

void AddCalls(const fs::path& data, const std::string& dir, const Language& language, std::vector<Clip>& clips) {
    std::error_code ec;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(data / dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory()) folders.push_back(it->path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) {
        const std::string id = folder.filename().string();
        pugi::xml_document doc;
        if (!PlainName(id) || !doc.load_file((folder / (id + ".xml")).c_str())) continue;
        const std::string sounds = dir + "/" + id + "/sounds/";
        bool any = false;
        for (pugi::xml_node incident : doc.child("data").children("incident")) {
            for (pugi::xml_node option : incident.child("dialog").children("dialogOption")) {
                const std::string line = option.attribute("id").as_string();
                const std::string text = language.Spoken(
                    language.English() ? option.attribute("texten").as_string()
                                       : Text(language.texts, "incident." + id + ".dialog." + line));
                if (!PlainName(line) || text.empty()) continue;
                clips.push_back({sounds + id + "_" + line + ".wav", LineVoice(option.attribute("operator").as_string(), id),
                                 text, Format::Wav, {}});
                any = true;
            }
        }
        if (!any) continue;
        // The line's hiss under the conversation, and the copy the call's load keeps.
        clips.push_back({sounds + id + "_0.wav", "line", "", Format::Wav, {}});
        clips.push_back({sounds + "c" + id + "_0.wav", "line", "", Format::Wav, {}});
    }
}

// A unit record's clips in each radio voice, and a dispatcher record's in its
// own, at the addresses the radio looks up. The text of a unit clip is the
// short text the game shows for that clip's variant number.
void AddRadio(const fs::path& data, const Language& language, std::vector<Clip>& clips) {
    const nlohmann::json& texts = language.texts;
    std::ifstream in(data / "Config" / "RadioMessageLibrary.json");
    const nlohmann::json library = nlohmann::json::parse(in, nullptr, false);
    if (library.is_discarded()) return;
    auto suffixes = [](const nlohmann::json& record) {
        std::vector<std::string> out;
        for (const auto& s : record.value("audioIndexToUse", nlohmann::json::array()))
            if (s.is_string()) out.push_back(s.get<std::string>());
        if (out.empty()) out.push_back("0");
        return out;
    };
    auto clipId = [](const nlohmann::json& record) {
        const std::string own = record.value("audioClipId", std::string());
        return own.empty() ? record.value("id", std::string()) : own;
    };
    const std::vector<std::pair<std::string, std::string>> unitVoices = {
        {"male", "unit_male"}, {"male_02", "unit_male_02"}, {"female", "unit_female"}, {"female_02", "unit_female_02"}};
    for (const auto& record : library.value("radioMessages", nlohmann::json::array())) {
        const std::string id = record.value("id", std::string());
        const std::string clip = clipId(record);
        if (!PlainName(id) || !PlainName(clip)) continue;
        const std::vector<std::string> list = suffixes(record);
        for (std::size_t n = 0; n < list.size(); ++n) {
            int variant = static_cast<int>(n);
            if (record.value("editorTryFix", false)) {
                const int lo = record.value("translateStartIndexx", -1), hi = record.value("translateEndIndexx", -1);
                if (variant < lo) variant = lo;
                else if (variant > hi) variant = hi;
            }
            const std::string text =
                language.Spoken(Text(texts, "text.radio.rvoice_" + id + "_" + std::to_string(variant) + "_short"));
            if (text.empty() || !PlainName(list[n])) continue;
            for (const auto& [folder, voice] : unitVoices)
                clips.push_back({"Audio/Radio/" + folder + "/rvoice_" + clip + "_" + list[n] + ".ogg", voice, text,
                                 Format::Ogg, {}});
        }
    }
    std::map<int, std::string> dispatcherVoice;
    int males = 0, females = 0;
    for (const auto& v : library.value("messageDispatcherIDMale", nlohmann::json::array()))
        if (v.is_number_integer()) dispatcherVoice[v.get<int>()] = males++ % 2 ? "dispatcher_male_2" : "dispatcher_male";
    for (const auto& v : library.value("messageDispatcherIDFemale", nlohmann::json::array()))
        if (v.is_number_integer())
            dispatcherVoice[v.get<int>()] = females++ % 2 ? "dispatcher_female_2" : "dispatcher_female";
    for (const auto& record : library.value("dispatcherRadioMessages", nlohmann::json::array())) {
        const std::string id = record.value("id", std::string());
        const std::string clip = clipId(record);
        const int voiceId = record.value("idDispatcher", 0);
        const std::string text = language.Spoken(Text(texts, "text.radio.rvoice_" + id + "_short"));
        if (!PlainName(id) || !PlainName(clip) || text.empty()) continue;
        const auto voice = dispatcherVoice.find(voiceId);
        for (const std::string& s : suffixes(record)) {
            if (!PlainName(s)) continue;
            clips.push_back({"Audio/Radio/Dispatcher/radioVoice_dispatcher_0" + std::to_string(voiceId) + "/rvoice_" + clip +
                                 "_" + s + ".ogg",
                             voice == dispatcherVoice.end() ? "dispatcher_male" : voice->second, text, Format::Ogg, {}});
        }
    }
}

// Every tutorial step's text, by the clip name the tutorial asks for.
void AddTutorials(const Language& language, std::vector<Clip>& clips) {
    const nlohmann::json& texts = language.texts;
    const std::string prefix = "text.descriptionsMobie.";
    for (const auto& [key, value] : texts.items()) {
        if (key.rfind(prefix, 0) != 0 || !value.is_string()) continue;
        const std::string name = key.substr(prefix.size());
        const std::string text = language.Spoken(value.get<std::string>());
        if (!PlainName(name) || text.empty()) continue;
        clips.push_back({"Tutorial/sounds/" + name + ".wav", "narrator", text, Format::Wav, {}});
    }
}

nlohmann::json ReadTexts(const fs::path& data, const std::string& code) {
    std::ifstream in(data / "Languages" / (code + ".json"));
    nlohmann::json texts = nlohmann::json::parse(in, nullptr, false);
    return texts.is_discarded() || !texts.is_object() ? nlohmann::json::object() : texts;
}

// A greeting in the language: the text its file gives where English says it,
// or says it with the other emergency number (then with this one put in).
std::string Greeting(const Language& language, const nlohmann::json& english, const std::string& number) {
    const std::string greeting = ", what is your emergency?";
    if (language.English()) return number + greeting;
    for (const std::string& said : {number, std::string(number == "112" ? "911" : "112")})
        for (const auto& [key, value] : english.items()) {
            if (!value.is_string() || value.get<std::string>() != said + greeting) continue;
            std::string own = Text(language.texts, key);
            if (own.compare(0, said.size(), said) != 0) continue;
            return language.Spoken(number + own.substr(said.size()));
        }
    return {};
}

std::vector<Clip> AllClips(const fs::path& data, const std::string& code) {
    std::vector<Clip> clips;
    const Language language{code, ReadTexts(data, code)};
    AddCalls(data, "Calls", language, clips);
    AddCalls(data, "Calls_911", language, clips);
    AddRadio(data, language, clips);
    AddTutorials(language, clips);
    // The greeting a call's first line takes when the city's number is rewritten.
    const nlohmann::json english = language.English() ? nlohmann::json::object() : ReadTexts(data, "en-US");
    for (const char* number : {"911", "112"}) {
        const std::string text = Greeting(language, english, number);
        if (!text.empty())
            clips.push_back({"Audio/Whats/" + std::string(number) + "_what.wav", "operator", text, Format::Wav, {}});
    }
    std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.path < b.path; });
    clips.erase(std::unique(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.path == b.path; }),
                clips.end());
    return clips;
}

// ---- sound --------------------------------------------------------------------

struct Pcm {
    int rate = 22050;
    std::vector<std::int16_t> samples;
};

std::uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// espeak-ng streams its WAV with placeholder sizes: read the format, take
// every sample after the data chunk's header.
bool ParseWav(const std::string& bytes, Pcm& out) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    std::size_t at = 12;
    bool fmt = false;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Le32(bytes, at + 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            const int channels = static_cast<unsigned char>(bytes[at + 10]);
            const int bits = static_cast<unsigned char>(bytes[at + 22]);
            out.rate = static_cast<int>(Le32(bytes, at + 12));
            if (channels != 1 || bits != 16 || out.rate <= 0) return false;
            fmt = true;
        } else if (id == "data") {
            if (!fmt) return false;
            const std::size_t begin = at + 8;
            const std::size_t count = (bytes.size() - begin) / 2;
            out.samples.resize(count);
            std::memcpy(out.samples.data(), bytes.data() + begin, count * 2);
            return true;
        }
        if (size > bytes.size()) return false;
        at += 8 + size + (size & 1);
    }
    return false;
}

// The game's clips are 16-bit mono at 11025 Hz: espeak-ng's 22050 Hz is
// smoothed and halved (other rates are kept).
constexpr int kGameRate = 11025;
void ToGameRate(Pcm& pcm) {
    if (pcm.rate != 2 * kGameRate) return;
    const auto& s = pcm.samples;
    std::vector<std::int16_t> half(s.size() / 2);
    for (std::size_t i = 0; i < half.size(); ++i) {
        const int before = 2 * i > 0 ? s[2 * i - 1] : s[2 * i];
        half[i] = static_cast<std::int16_t>((before + 2 * s[2 * i] + s[2 * i + 1]) / 4);
    }
    pcm.samples = std::move(half);
    pcm.rate = kGameRate;
}

// Cuts the leading and trailing quiet, keeping a short breath at each end.
void TrimQuiet(Pcm& pcm) {
    const auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > 300; };
    auto& s = pcm.samples;
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) return;
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    const std::size_t pad = static_cast<std::size_t>(pcm.rate / 20);
    const std::size_t from = static_cast<std::size_t>(first - s.begin()) > pad ? (first - s.begin()) - pad : 0;
    const std::size_t to = std::min(s.size(), static_cast<std::size_t>(last - s.begin()) + pad);
    s = std::vector<std::int16_t>(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to));
}

// A handheld radio's narrow band and a little drive.
void RadioBand(Pcm& pcm) {
    const double dt = 1.0 / pcm.rate;
    const double hpA = 1.0 / (1.0 + dt * 2 * M_PI * 300);
    const double lpA = dt * 2 * M_PI * 3200 / (1.0 + dt * 2 * M_PI * 3200);
    double prevIn = 0, hp = 0, lp = 0;
    for (std::int16_t& s : pcm.samples) {
        const double in = s / 32768.0;
        hp = hpA * (hp + in - prevIn);
        prevIn = in;
        lp += lpA * (hp - lp);
        const double out = std::tanh(2.2 * lp) * 0.8;
        s = static_cast<std::int16_t>(std::lround(out * 32767));
    }
}

// Two seconds of quiet telephone-line hiss that loops without a seam.
Pcm LineNoise() {
    Pcm pcm;
    pcm.rate = kGameRate;
    pcm.samples.resize(static_cast<std::size_t>(pcm.rate) * 2);
    std::uint32_t state = 20240611u;
    double lp = 0;
    for (std::int16_t& s : pcm.samples) {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        lp += 0.15 * (white - lp);
        s = static_cast<std::int16_t>(std::lround(lp * 600));
    }
    return pcm;
}

std::string OggBytes(const Pcm& pcm) {
    std::string out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, pcm.rate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    auto putPage = [&] { out.append(reinterpret_cast<char*>(page.header), static_cast<std::size_t>(page.header_len));
                         out.append(reinterpret_cast<char*>(page.body), static_cast<std::size_t>(page.body_len)); };
    while (ogg_stream_flush(&os, &page) != 0) putPage();
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) putPage();
            }
        }
    };
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < pcm.samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, pcm.samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) buffer[0][i] = pcm.samples[at + i] / 32768.0f;
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &page) != 0) putPage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Runs espeak-ng with the text on its standard input and its WAV read back
// from its standard output.
bool Speak(const std::string& espeak, const std::string& voice, const Voice& v, const std::string& text, Pcm& out,
           std::string& error) {
    // Close-on-exec, so that a speaker started at the same time by another
    // worker holds no end of these pipes (its stdin would never see the end).
    int in[2], res[2];
    if (pipe2(in, O_CLOEXEC) != 0) return error = "pipe failed", false;
    if (pipe2(res, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return error = "pipe failed", false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, res[1], 1);
    const std::string pitch = std::to_string(v.pitch), speed = std::to_string(v.speed);
    std::vector<std::string> args = {espeak, "-v", voice, "-p", pitch, "-s", speed, "--stdout", "--stdin"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, espeak.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(res[1]);
    if (spawned != 0) {
        close(in[1]);
        close(res[0]);
        return error = "cannot start " + espeak, false;
    }
    // Texts are far below a pipe's buffer, so writing all before reading is safe.
    const std::string line = text + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(in[1], line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(in[1]);
    std::string bytes;
    char buf[65536];
    for (ssize_t n; (n = read(res[0], buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
    close(res[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return error = espeak + " failed", false;
    if (!ParseWav(bytes, out)) return error = espeak + " gave no 16-bit mono WAV", false;
    return true;
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << bytes;
        if (!out) return false;
    }
    fs::rename(temp, file, ec);
    return !ec;
}

std::map<std::string, std::string> ReadManifest(const fs::path& file) {
    std::map<std::string, std::string> entries;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) entries[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return entries;
}

int Usage() {
    std::cerr << "usage: make_voices [--jobs N] [--espeak PROGRAM] [--language CODE] [--check] DATA_DIR OUT_DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    bool check = false;
    std::string espeak = "espeak-ng", language = "en-US";
    unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--jobs" && i + 1 < argc) jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--espeak" && i + 1 < argc) espeak = argv[++i];
        else if (a == "--language" && i + 1 < argc) language = argv[++i];
        else if (!a.empty() && a[0] == '-') return Usage();
        else positional.push_back(a);
    }
    if (positional.size() != 2) return Usage();
    const fs::path data = positional[0], out = positional[1];
    if (!fs::is_directory(data)) {
        std::cerr << "make_voices: no data folder " << data << "\n";
        return 2;
    }
    // The language's own voice: "en-US" speaks with espeak-ng's "en-us",
    // another language with its language's voice ("pl-PL" with "pl").
    const std::string languageVoice = language == "en-US" ? "en-us" : Lower(language.substr(0, language.find('-')));

    std::vector<Clip> clips = AllClips(data, language);
    for (Clip& c : clips) {
        const Voice& v = Voices().at(c.voice);
        c.key = Hex(Fnv1a(std::string(kToolVersion) + "|" + languageVoice + "+" + v.variant + "|" + std::to_string(v.pitch) +
                          "|" + std::to_string(v.speed) + "|" + std::to_string(static_cast<int>(v.effect)) + "|" +
                          std::to_string(static_cast<int>(c.format)) + "|" + c.text));
    }
    const std::map<std::string, std::string> before = ReadManifest(out / kManifest);
    std::vector<const Clip*> todo;
    std::error_code ec;
    for (const Clip& c : clips) {
        const auto found = before.find(c.path);
        if (found == before.end() || found->second != c.key || !fs::is_regular_file(out / c.path, ec))
            todo.push_back(&c);
    }

    if (check) {
        for (const Clip* c : todo) std::cerr << "missing or stale clip: " << c->path << "\n";
        if (!todo.empty()) {
            std::cerr << todo.size() << " of " << clips.size() << " voice clips missing: build the voices target\n";
            return 1;
        }
        std::cout << "voices: all " << clips.size() << " clips present\n";
        return 0;
    }

    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex log;
    std::set<std::string> made;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < todo.size();) {
            const Clip& c = *todo[i];
            const Voice& v = Voices().at(c.voice);
            Pcm pcm;
            std::string error;
            if (v.effect == Effect::LineNoise) {
                pcm = LineNoise();
            } else if (!Speak(espeak, languageVoice + "+" + v.variant, v, c.text, pcm, error)) {
                std::lock_guard<std::mutex> lock(log);
                std::cerr << "make_voices: " << c.path << ": " << error << "\n";
                ++failed;
                continue;
            } else {
                TrimQuiet(pcm);
                ToGameRate(pcm);
                if (v.effect == Effect::Radio) RadioBand(pcm);
            }
            const std::string bytes = c.format == Format::Ogg ? OggBytes(pcm) : packaged::WavBytes(pcm.samples, pcm.rate);
            std::lock_guard<std::mutex> lock(log);
            if (bytes.empty() || !WriteFile(out / c.path, bytes)) {
                std::cerr << "make_voices: cannot write " << (out / c.path) << "\n";
                ++failed;
            } else {
                made.insert(c.path);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < std::min<std::size_t>(jobs, std::max<std::size_t>(1, todo.size())); ++i) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    // Clips whose text is gone from the data go too; a failed clip keeps no entry,
    // so the next run tries it again.
    std::set<std::string> wanted;
    for (const Clip& c : clips) wanted.insert(c.path);
    int removed = 0;
    for (const auto& [path, key] : before) {
        // Only names this tool wrote below OUT_DIR are removed.
        if (wanted.count(path) || path.empty() || path[0] == '/' || path.find("..") != std::string::npos) continue;
        if (fs::remove(out / path, ec)) ++removed;
    }
    std::ostringstream manifest;
    for (const Clip& c : clips) {
        const auto old = before.find(c.path);
        if (made.count(c.path)) manifest << c.path << "\t" << c.key << "\n";
        else if (old != before.end() && old->second == c.key) manifest << c.path << "\t" << c.key << "\n";
    }
    if (!WriteFile(out / kManifest, manifest.str())) {
        std::cerr << "make_voices: cannot write the manifest in " << out << "\n";
        return 1;
    }
    std::cout << "voices: " << made.size() << " made, " << clips.size() - todo.size() << " up to date, " << removed
              << " removed\n";
    return failed ? 1 : 0;
}
