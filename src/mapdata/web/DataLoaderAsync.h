#pragma once
// The tile loading run: for every tile of the grid, row by row, the packaged
// copy, else the per-user cache, else a download. Packaged and cached tiles
// are decoded in the first step on the main thread; downloads arrive on
// worker threads; the routine polls every 0.1 s and finishes the strategy on
// the main thread once every tile is in. A stop of the map root's threads
// ends the routine without finishing.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/web/DataDownloaderAsync.h"
#include "mapdata/web/ILoadingDataStrategy.h"

class DataLoaderAsync {
public:
    // The same city is loaded again (the loading texts say so); cleared when a
    // run finishes.
    static inline std::atomic<bool> IsReloading{false};
    static constexpr int ZOOM = 14;

    DataLoaderAsync(int gridSpanW, int gridSpanH, GeoTile topLeftTile, std::shared_ptr<ILoadingDataStrategy> strategy,
                    bool water);
    // A dropped load cancels its downloads (the downloader may outlive it).
    ~DataLoaderAsync();
    DataLoaderAsync(const DataLoaderAsync&) = delete;
    DataLoaderAsync& operator=(const DataLoaderAsync&) = delete;

    int gridSpanW, gridSpanH;
    GeoTile topLeftTile;
    int zoom = ZOOM;
    std::shared_ptr<ILoadingDataStrategy> loadingStrategy;
    bool water;
    bool IsDone = false;
    // Folders and switches, from the engine and the configuration.
    std::string persistentDataPath, streamingAssetsPath;
    bool skipCache = false, skipBuiltin = false, hideDebugAnoyingLogs = true;
    // Made by Load when it is not given (tests give one on their servers).
    std::shared_ptr<DataDownloaderAsync> downloader;

    engine::Routine Load();
    // The packaged tile "BuiltinMaps/{tile}_v1.0" (water: "water_{tile}"), or none.
    std::optional<std::string> FromBuiltinBytes(const GeoTile& tile) const;
    std::optional<std::string> FromDiskBytes(const GeoTile& tile) const;

private:
    engine::Routine GenerateMapThread();
    bool CompletionCheck(bool fromDisk, bool fromServer, const GeoTile& bottomRightPlus);
    GeoTile TileAt(int64_t tx, int64_t ty) const;
};
