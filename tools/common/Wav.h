#pragma once
// The game's sound files: 16-bit mono PCM WAV with a header that gives the
// true sizes (the game reads a clip's length from it when no device is open).
#include <cstdint>
#include <string>
#include <vector>

namespace packaged {

inline std::string WavBytes(const std::vector<std::int16_t>& samples, int rate) {
    std::string out;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto put16 = [&](std::uint16_t v) { out.push_back(static_cast<char>(v & 0xFF)); out.push_back(static_cast<char>(v >> 8)); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    put32(36 + bytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(bytes);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace packaged
