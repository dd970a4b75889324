/*
 * Runs a table-driven CRC-32, one byte at a time, that passes over zero bytes and their successors
 * after the first byte.
 */
#include "foundation/serialization/Crc32.h"

#include <array>

namespace Crc32 {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t CountCrcNoZeros(std::span<const std::uint8_t> pBuf) {
    if (pBuf.empty()) return 0;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < pBuf.size(); ++i) {
        // The test reads the input itself, so 5 0 7 8 feeds only 5 and 8.
        if (i > 0 && (pBuf[i] == 0 || pBuf[i - 1] == 0)) continue;
        crc = kTable[(crc ^ pBuf[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

}  // namespace Crc32
