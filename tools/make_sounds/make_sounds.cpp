// The game's packaged sounds, made from code so that they are ours and the
// same on every machine: the ringing phone, the management ambience, the
// explosion, radio chatter clips, one ambience loop per weather label, the
// menu's interface sounds with its music and ambience loops and the scenario
// events' sounds, with the sound catalogue and the asset label table that
// name them.
//
//   make_sounds DATA_DIR           writes the files under DATA_DIR
//   make_sounds --check DATA_DIR   fails (listing them) when a file differs
//
// 16-bit mono WAV at 11025 Hz; noise comes from a fixed-seed generator.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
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

#include "../common/PackagedFiles.h"
#include "../common/Wav.h"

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
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (double s : samples) {
        const double c = s < -1 ? -1 : (s > 1 ? 1 : s);
        pcm.push_back(static_cast<std::int16_t>(std::lround(c * 32000)));
    }
    return packaged::WavBytes(pcm, kRate);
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

// A short tone whose pitch glides from f0 to f1, with a quick attack and an
// exponential decay: the body of the interface sounds.
std::vector<double> Blip(double seconds, double f0, double f1, double decay, double gain) {
    double phase = 0;
    return Make(seconds, [=](double t, Noise&) mutable {
        const double f = f0 + (f1 - f0) * (t / seconds);
        phase += 2 * kPi * f / kRate;
        const double attack = std::min(1.0, t / 0.004);
        return gain * attack * std::exp(-decay * t) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }, 7);
}

std::vector<double> Concat(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Equal temperament from A4 = 440 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// The menu music: a calm four-chord loop (A minor, F, C, G), two seconds a
// chord, a soft pad under an arpeggio. Every note's envelope closes at its
// chord's end, so the loop joins without a click.
std::vector<double> MenuMusic() {
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-21, -17, -14}, {-14, -10, -7}};
    const double chordSeconds = 2.0;
    const int repeats = 2;
    const double total = chordSeconds * 4 * repeats;
    return Make(total, [=](double t, Noise&) {
        const int index = static_cast<int>(t / chordSeconds) % 4;
        const double local = std::fmod(t, chordSeconds);
        const double pad = std::sin(kPi * local / chordSeconds);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const double f = Note(chords[index][k]);
            v += 0.07 * pad * (std::sin(2 * kPi * f * t) + 0.2 * std::sin(4 * kPi * f * t));
        }
        // Eight arpeggio steps a chord, an octave up, each closing before the next.
        const double step = chordSeconds / 8;
        const int n = static_cast<int>(local / step);
        const double s = std::fmod(local, step);
        const double f = Note(chords[index][n % 3] + 12);
        v += 0.09 * std::sin(kPi * s / step) * std::exp(-4 * s) * std::sin(2 * kPi * f * t);
        return v;
    }, 8);
}

// The menu room's ambience: a low hum of machines and air, looped with its
// head cross-faded into its tail.
std::vector<double> MenuAmbience() {
    const double seconds = 8.0, fade = 0.5;
    auto body = Filtered(0.03, 0.6, 0.25, 0.3);
    std::vector<double> raw = Make(seconds + fade, [&](double t, Noise& n) {
        return body(t, n) + 0.02 * std::sin(2 * kPi * 60 * t) + 0.01 * std::sin(2 * kPi * 120 * t);
    }, 9);
    const std::size_t length = static_cast<std::size_t>(seconds * kRate), overlap = raw.size() - length;
    std::vector<double> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < overlap; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(overlap);
        out[i] = out[i] * w + raw[length + i] * (1 - w);
    }
    return out;
}

using packaged::Output;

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
    // The menu's interface sounds and its two loops.
    out.push_back({"Audio/Menu/click.wav", Wav(Blip(0.06, 1900, 1700, 60, 0.35))});
    out.push_back({"Audio/Menu/panel_show.wav", Wav(Blip(0.16, 600, 1250, 18, 0.3))});
    out.push_back({"Audio/Menu/panel_hide.wav", Wav(Blip(0.16, 1250, 600, 18, 0.3))});
    out.push_back({"Audio/Menu/wrong.wav", Wav(Concat(Blip(0.11, 220, 210, 12, 0.4), Blip(0.16, 175, 165, 10, 0.4)))});
    out.push_back({"Audio/Menu/buy.wav", Wav(Concat(Blip(0.08, Note(12), Note(12), 20, 0.3), Blip(0.22, Note(19), Note(19), 12, 0.3)))});
    out.push_back({"Audio/Menu/menu_music.wav", Wav(MenuMusic())});
    out.push_back({"Audio/Menu/menu_ambience.wav", Wav(MenuAmbience())});
    // The scenario events' sounds, three variants of each (the audio manager
    // draws one of "<id>1".."<id>3"): the final chase's start, a siren sweeping
    // up, and its warning that the car is about to escape, a falling two-tone;
    // the VIP convoys showing up (first, second, third: a rising call, each
    // higher) and arriving (a short fall).
    struct EventSound {
        const char* id;
        double f0, f1, seconds;
    };
    const EventSound events[] = {{"final_chase_start", 600, 1300, 1.0}, {"final_chase_escaped", 900, 450, 1.0},
                                 {"vip", 500, 800, 0.8},          {"vip_second", 560, 900, 0.8},
                                 {"vip_third", 630, 1000, 0.8},   {"vip_arrived", 800, 500, 0.6}};
    for (const EventSound& e : events)
        for (int variant = 1; variant <= 3; ++variant) {
            const double shift = 1 + 0.06 * (variant - 2);
            out.push_back({std::string("Audio/Scenarios/") + e.id + std::to_string(variant) + ".wav",
                           Wav(Make(e.seconds, [=, phase = 0.0](double t, Noise&) mutable {
                               const double sweep = std::fmod(t * 2, 1.0);
                               phase += 2 * kPi * shift * (e.f0 + (e.f1 - e.f0) * sweep) / kRate;
                               const double fade = std::min({1.0, t / 0.01, (e.seconds - t) / 0.05});
                               return 0.3 * fade * std::sin(phase);
                           }, 30))});
        }
    // The crowd events' sounds: the concert's loop (a steady beat under a
    // chord), its half-time cheer and its end, and the protests' loops,
    // chanting (peaceful) or roaring (aggressive); the earthquake's low rumble
    // and the plane crash's impact, a short burst of roar.
    struct CrowdSound {
        const char* id;
        double f0, seconds, noise;
    };
    const CrowdSound crowds[] = {{"concert", 220, 2.0, 0.05},          {"concert_half", 440, 0.9, 0.2},
                                 {"concert_over", 330, 1.2, 0.1},      {"riot_peaceful", 180, 2.0, 0.15},
                                 {"riot_aggressive", 140, 2.0, 0.35},
                                 {"earthquake", 45, 3.0, 0.45},        {"planecrash_impact", 70, 1.5, 0.6}};
    for (const CrowdSound& c : crowds)
        for (int variant = 1; variant <= 3; ++variant) {
            const double shift = 1 + 0.05 * (variant - 2);
            out.push_back({std::string("Audio/Scenarios/") + c.id + std::to_string(variant) + ".wav",
                           Wav(Make(c.seconds, [=, phase = 0.0](double t, Noise& noise) mutable {
                               phase += 2 * kPi * shift * c.f0 / kRate;
                               const double beat = 0.6 + 0.4 * std::cos(2 * kPi * 2 * t);
                               const double fade = std::min({1.0, t / 0.02, (c.seconds - t) / 0.05});
                               const double tone = std::sin(phase) + 0.5 * std::sin(1.5 * phase);
                               return fade * (0.18 * beat * tone + c.noise * noise.Next());
                           }, 40 + variant))});
        }
    // The last duty's ending: a slow rising major chord that swells and fades,
    // beside the packaged data's root where the final screen's loader reads it.
    out.push_back({"last_duty_end.wav", Wav(Make(6.0, [](double t, Noise&) {
        const int notes[4] = {-9, -5, -2, 3};
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            const double entry = 0.6 * k;
            if (t < entry) continue;
            const double local = t - entry;
            const double envelope = std::min(1.0, local / 0.8) * std::max(0.0, (6.0 - t) / (6.0 - entry));
            const double f = Note(notes[k]);
            v += 0.09 * envelope * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t));
        }
        return v;
    }, 51))});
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

}  // namespace

int main(int argc, char** argv) {
    static const std::vector<Output> sounds = AllSounds();
    return packaged::WriteOrCheck(argc, argv, "make_sounds", "sound file(s)", "packaged_sounds",
                                  +[]() -> const std::vector<Output>& { return sounds; });
}
