#pragma once
// Encodes RGBA pixels (rows from the top) as a JPEG in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The JPEG bytes, or empty when the pixels do not match the size or the
// encoder fails. quality: 1 to 100.
std::string EncodeJpeg(const std::vector<std::uint8_t>& rgba, int width, int height, int quality);

}  // namespace engine
