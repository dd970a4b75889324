#pragma once
// The stored form of the map data records: the bytes of a city-data tile (one
// CityData) and of a water tile (one WaterData), as MessagePack or as JSON.
//
// MessagePack: every record is a map of short string keys in a fixed order
// (the field tables in TileFields.h); the encoder writes exact pair counts,
// the keys in table order and integers in their shortest form. An empty
// array or string is written as nil, and nil reads as empty (or, for a
// record, as none). JSON: the same records with the fields' full names.
//
// Tiles come from the network, the per-user cache and mods, so decoding
// checks everything before it trusts it: lengths against the bytes that
// remain, integers against their field, coordinates finite, x and y of equal
// length, triangle indices in range, fire grids at most 1024 x 1024, unknown
// values skipped to a bounded depth, and a cap on what one tile may allocate.
// A refused tile gives an error text and no record; nothing is logged here
// (the loader logs one warning per failed tile).
//
// Thread-safe: tiles are decoded on worker threads.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/DataFormat.h"
#include "mapdata/tiles/FixedModel.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/tiles/OsmLine.h"
#include "mapdata/tiles/OsmNamedPolygon.h"
#include "mapdata/tiles/TrafficSummary.h"
#include "mapdata/tiles/WaterData.h"

// The tile cache's file extension: "json" or "bytes".
const char* ExtForFormat(DataFormat format);

template <class T>
struct TileResult {
    // None when refused, or when the bytes hold nil.
    std::shared_ptr<T> record;
    // Empty when decoded.
    std::string error;
    bool ok() const { return error.empty(); }
};

// T is one of OsmShape, OsmPolygon, OsmNamedPolygon, OsmLine, OsmRoute,
// OsmBuilding, OsmPOI, FixedModel, TrafficData, TrafficSummary, MinigridData,
// WaterData, CityData. A decoded CityData is registered in the list of all
// city data (CityData::Create); a refused one is not.
namespace TileCodec {

// None is written as nil.
template <class T>
std::vector<std::uint8_t> EncodeMessagePack(const T* record);
template <class T>
TileResult<T> DecodeMessagePack(std::span<const std::uint8_t> bytes,
                                const MessagePackOptions& options = MessagePackOptions::Default());

// Members in table order; none is null. Two-space indentation when indent.
template <class T>
std::string EncodeJson(const T* record, bool indent = false);
template <class T>
TileResult<T> DecodeJson(std::string_view text);

// A whole tile in the given form; a tile that holds no record is refused.
TileResult<CityData> DecodeCityDataTile(std::span<const std::uint8_t> bytes, DataFormat format);
// Water tiles are always MessagePack.
TileResult<WaterData> DecodeWaterTile(std::span<const std::uint8_t> bytes);

}  // namespace TileCodec
