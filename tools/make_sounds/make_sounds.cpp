// The game's packaged sounds, made from code so that they are ours and the
// same on every machine: the ringing phone, the management ambience, the
// explosion, radio chatter clips and one ambience loop per weather label,
// with the sound catalogue and the asset label table that name them.
//
//   make_sounds DATA_DIR           writes the files under DATA_DIR
//   make_sounds --check DATA_DIR   fails (listing them) when a file differs
//
// 16-bit mono WAV at 11025 Hz; noise comes from a fixed-seed generator.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 11025;
constexpr double kPi = 3.14159265358979323846;

// A small linear congruential generator: the same noise everywhere.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

std::string Wav(const std::vector<double>& samples) {
    std::string out;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto put16 = [&](std::uint16_t v) { out.push_back(static_cast<char>(v & 0xFF)); out.push_back(static_cast<char>(v >> 8)); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    put32(36 + bytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(bytes);
    for (double s : samples) {
        const double c = s < -1 ? -1 : (s > 1 ? 1 : s);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32000))));
    }
    return out;
}

std::vector<double> Make(double seconds, const std::function<double(double, Noise&)>& at, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(static_cast<double>(i) / kRate, noise);
    return out;
}

// Low-passed noise: the body of wind and rain.
std::function<double(double, Noise&)> Filtered(double smooth, double gain, double gustHz, double gustDepth) {
    auto last = std::make_shared<double>(0);
    return [=](double t, Noise& n) {
        *last += (n.Next() - *last) * smooth;
        const double gust = 1 - gustDepth + gustDepth * (0.5 + 0.5 * std::sin(2 * kPi * gustHz * t));
        return *last * gain * gust;
    };
}

struct Output {
    std::string path;  // under the data folder
    std::string bytes;
};

std::vector<Output> AllSounds() {
    std::vector<Output> out;
    // The ringing: two 0.4 s bursts of 440 + 480 Hz, then silence.
    out.push_back({"Audio/Scene/phone_ring.wav", Wav(Make(3.0, [](double t, Noise&) {
                       const double c = std::fmod(t, 3.0);
                       const bool on = c < 0.4 || (c > 0.6 && c < 1.0);
                       return on ? 0.25 * (std::sin(2 * kPi * 440 * t) + std::sin(2 * kPi * 480 * t)) : 0.0;
                   }, 1))});
    out.push_back({"Audio/Scene/management_ambience.wav", Wav(Make(4.0, [](double t, Noise& n) {
                       return 0.05 * std::sin(2 * kPi * 110 * t) + 0.03 * std::sin(2 * kPi * 165 * t) + 0.01 * n.Next();
                   }, 2))});
    out.push_back({"Audio/Scene/explosion.wav", Wav(Make(1.5, [](double t, Noise& n) {
                       return n.Next() * std::exp(-3.0 * t) * 0.9;
                   }, 3))});
    // Chatter: a squelch, a few syllable-like tone bursts, a squelch.
    for (int k = 1; k <= 4; ++k) {
        const double length = 1.2 + 0.3 * k;
        out.push_back({"Audio/Radio/chatter/chatter_0" + std::to_string(k) + ".wav",
                       Wav(Make(length, [=](double t, Noise& n) {
                           if (t < 0.08 || t > length - 0.08) return 0.3 * n.Next();
                           const double syllable = std::fmod(t * (3.0 + k), 1.0);
                           const double envelope = syllable < 0.7 ? std::sin(kPi * syllable / 0.7) : 0.0;
                           const double pitch = 180 + 40 * k + 30 * std::sin(2 * kPi * 2 * t);
                           return 0.2 * envelope * std::sin(2 * kPi * pitch * t) + 0.04 * n.Next();
                       }, 10 + static_cast<std::uint32_t>(k)))});
    }
    struct Weather {
        const char* label;
        double smooth, gain, gustHz, gustDepth;
    };
    const Weather weathers[] = {{"Light_Wind", 0.02, 1.5, 0.25, 0.5},  {"Medium_Wind", 0.04, 2.0, 0.4, 0.6},
                                {"Strong_Wind", 0.06, 2.5, 0.6, 0.7},  {"Light_Rain", 0.5, 0.15, 0.0, 0.0},
                                {"Medium_Rain", 0.6, 0.3, 0.0, 0.0},   {"Strong_Rain", 0.7, 0.5, 0.1, 0.2},
                                {"Storm", 0.5, 0.6, 0.3, 0.5}};
    std::uint32_t seed = 20;
    for (const Weather& w : weathers)
        out.push_back({std::string("Audio/Weather/") + w.label + ".wav",
                       Wav(Make(3.0, Filtered(w.smooth, w.gain, w.gustHz, w.gustDepth), seed++))});
    // The sound catalogue (chatter clips by path) and the asset label table.
    std::string catalogue = "# The sound library's catalogue: path<TAB>address (made by tools/make_sounds)\n";
    for (int k = 1; k <= 4; ++k)
        catalogue += "Audio/Radio/chatter/chatter_0" + std::to_string(k) + "\tAudio/Radio/chatter/chatter_0" +
                     std::to_string(k) + ".wav\n";
    out.push_back({"Audio/AudioLibrary.txt", catalogue});
    std::string labels = "# Asset labels: label<TAB>address (made by tools/make_sounds)\n";
    for (const Weather& w : weathers) labels += std::string(w.label) + "\tAudio/Weather/" + w.label + ".wav\n";
    out.push_back({"AssetLabels.txt", labels});
    return out;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: make_sounds [--check] DATA_DIR\n";
        return 2;
    }
    const fs::path root = argv[argc - 1];
    int stale = 0;
    for (const Output& o : AllSounds()) {
        const fs::path file = root / o.path;
        if (check) {
            if (!fs::exists(file) || ReadAll(file) != o.bytes) {
                std::cerr << "stale: " << o.path << "\n";
                ++stale;
            }
            continue;
        }
        fs::create_directories(file.parent_path());
        const fs::path temp = file.string() + ".tmp";
        std::ofstream(temp, std::ios::binary) << o.bytes;
        fs::rename(temp, file);
    }
    if (stale) std::cerr << stale << " packaged sound file(s) differ: run the packaged_sounds target\n";
    return stale ? 1 : 0;
}
