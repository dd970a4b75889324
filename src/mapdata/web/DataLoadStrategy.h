#pragma once
// The city-data kind of the tile loader: tiles named "tile_tx{x}_ty{y}_z{z}",
// cached in "<user>/Maps/{tile}_v1.0.{bytes|json}", asked as
// "CityDataTileSlim?tx=..&ty=..&zoom=..&{filters}" or the static file
// "data_slim/{x}-{y}-{z}.{bytes|json}" (the extension follows the format, so
// a file is never decoded in the wrong one), and merged when all are in.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "foundation/collections/LockedList.h"
#include "engine/core/Seam.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/web/ILoadingDataStrategy.h"
#include "mapdata/web/LoadedData.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/web/TileFiles.h"

class DataLoadStrategy : public ILoadingDataStrategy {
public:
    static constexpr const char* MAPS_VERSION = kTileFilesVersion;

    // Marks the merged roads outside the tile range as boundary roads; the map
    // root installs it. Unset: nothing is marked.
    static SeamFn<void(CityData& merged, const GeoTile& topLeft, const GeoTile& bottomRightPlus)> markBoundaryHighways;

    // Folders and the query filter from the engine and the configuration
    // unless given; the loading texts are read here, on the main thread.
    DataLoadStrategy(DataFormat format, std::shared_ptr<LoadedData<CityData>> loadedData);

    DataFormat format;
    std::shared_ptr<LoadedData<CityData>> loadedData;
    std::string persistentDataPath, streamingAssetsPath;
    // The configured dataTileFilters, reduced to query-safe characters.
    std::string dataTileFilters;
    // Whether each tile read moves the loading screen's progress (not for a
    // city no loading screen shows).
    bool reportProgress = true;

    int LoadedTiles() const override { return cityDataList.Count(); }
    void CacheResponse(const GeoTile& tile, const std::string& bytes) override;
    void ProcessData(const std::string& bytes, int i, int j, bool downloaded, int total) override;
    std::string GenerateRequestURL(const GeoTile& tile) const override;
    std::string CacheRequestURL(const GeoTile& tile) const override;
    std::string FilePathDisk(const GeoTile& tile) const override;
    std::string FilePathBuiltin(const GeoTile& tile) const override;
    void OnLoadingStart() override;
    void OnLoadingEnd(bool fromDisk, bool fromServer, const GeoTile& topLeft, const GeoTile& bottomRightPlus) override;

    // Letters, digits, "-", "_", ".", "~", "=" and "&" stay; every other byte
    // is percent-encoded, so a filter can only add query pairs.
    static std::string QuerySafe(const std::string& filters);

private:
    std::chrono::steady_clock::time_point watch_;
    LockedList<std::shared_ptr<CityData>> cityDataList;
    std::string downloadingText_, loadingText_;
};
