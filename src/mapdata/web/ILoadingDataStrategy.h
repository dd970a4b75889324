#pragma once
// How one kind of map tile is named, cached, requested, decoded and finished
// by the tile loader. ProcessData runs on the main thread for packaged and
// cached tiles and on worker threads for downloaded ones; it raises an
// exception when the bytes do not decode (nothing is then counted).
#include <string>

#include "foundation/geo/GeoTile.h"

class ILoadingDataStrategy {
public:
    virtual ~ILoadingDataStrategy() = default;

    // Tiles decoded so far.
    virtual int LoadedTiles() const = 0;
    // Stores a downloaded tile in the per-user cache, unchanged.
    virtual void CacheResponse(const GeoTile& tile, const std::string& bytes) = 0;
    virtual void ProcessData(const std::string& bytes, int i, int j, bool downloaded, int total) = 0;
    // The web service's query path and static-file path of the tile.
    virtual std::string GenerateRequestURL(const GeoTile& tile) const = 0;
    virtual std::string CacheRequestURL(const GeoTile& tile) const = 0;
    // The tile's file in the per-user cache and in the packaged data.
    virtual std::string FilePathDisk(const GeoTile& tile) const = 0;
    virtual std::string FilePathBuiltin(const GeoTile& tile) const = 0;
    virtual void OnLoadingStart() = 0;
    // Every tile is in; the range runs from the top-left tile to the tile one
    // past the last column and row.
    virtual void OnLoadingEnd(bool fromDisk, bool fromServer, const GeoTile& topLeft,
                              const GeoTile& bottomRightPlus) = 0;
};
