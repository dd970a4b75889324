/*
 * Packs tile JSON by decoding it into a record and encoding that record as MessagePack, so a tile
 * the decoder refuses throws instead of being packaged.
 */
#include "tools/citybake/TileEncoding.h"

#include <stdexcept>

#include "mapdata/tiles/TileCodec.h"

namespace citybake {

// Through the game's own reader and encoder: what is packaged is exactly what
// the loader decodes.
std::string EncodeTile(const std::string& tileJson) {
    // Repeated in both functions, so neither depends on the other having run first.
    MessagePackOptions::InstallDefault();
    TileResult<CityData> tile = TileCodec::DecodeJson<CityData>(tileJson);
    if (!tile.ok() || !tile.record) throw std::runtime_error("a baked tile is refused by the tile reader: " + tile.error);
    const std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(tile.record.get());
    // The string is a plain byte container here; copying by iterators keeps zero bytes.
    return std::string(bytes.begin(), bytes.end());
}

std::string EncodeWaterTile(const std::string& tileJson) {
    MessagePackOptions::InstallDefault();
    TileResult<WaterData> tile = TileCodec::DecodeJson<WaterData>(tileJson);
    if (!tile.ok() || !tile.record)
        throw std::runtime_error("a baked water tile is refused by the tile reader: " + tile.error);
    const std::vector<std::uint8_t> bytes = TileCodec::EncodeMessagePack(tile.record.get());
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace citybake
