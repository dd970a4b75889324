#pragma once
// Where a city-data tile lives on disk, for every loader alike: the per-user
// cache "<user>/Maps/{tile}_v1.0.{ext}" and the packaged copy under
// "<data>/BuiltinMaps/".
#include <string>

#include "foundation/geo/GeoTile.h"
#include "mapdata/tiles/TileCodec.h"

inline constexpr const char* kTileFilesVersion = "1.0";

// Empty when there is no per-user folder (then nothing is cached).
std::string CachedTileFile(const std::string& userDir, const GeoTile& tile, DataFormat format);
// The packaged tile's path without its extension; older packages have none.
std::string BuiltinTileBase(const std::string& dataDir, const GeoTile& tile);
