#pragma once
#include <cstdint>
#include <span>

namespace Crc32 {

// The IEEE 802.3 CRC-32 over the selected bytes: byte 0 always, a later byte
// only when it and the byte before it are both non-zero.
std::uint32_t CountCrcNoZeros(std::span<const std::uint8_t> pBuf);

}  // namespace Crc32
