/*
 * Builds a city tile's cached and packaged paths; both contain kTileFilesVersion, so changing it
 * makes the loaders look for differently named files.
 */
#include "mapdata/web/TileFiles.h"

#include "engine/core/Paths.h"

std::string CachedTileFile(const std::string& userDir, const GeoTile& tile, DataFormat format) {
    return engine::Paths::InFolder(userDir,
                                   "Maps/" + tile.ToString() + "_v" + kTileFilesVersion + "." + ExtForFormat(format));
}

std::string BuiltinTileBase(const std::string& dataDir, const GeoTile& tile) {
    return dataDir + "/BuiltinMaps/" + tile.ToString() + "_v" + kTileFilesVersion;
}
