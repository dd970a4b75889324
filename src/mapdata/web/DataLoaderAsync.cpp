/*
 * Walks the tile grid once, hands each local tile to the strategy for decoding and queues the rest
 * for download, then polls until the strategy has counted enough tiles. The strategy is the only
 * place where results gather: the routine and the download callbacks both feed it, and its count
 * alone decides completion. The loader keeps no tile data itself, so the same run serves different
 * kinds of tile.
 */
#include "mapdata/web/DataLoaderAsync.h"

#include <exception>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/ConfigFileWriter.h"
#include "app/state/GameStateServices.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/geo/GeoTiling.h"

using engine::Log;

namespace {
constexpr const char* kMapsVersion = "1.0";
}

DataLoaderAsync::DataLoaderAsync(int spanW, int spanH, GeoTile topLeft, std::shared_ptr<ILoadingDataStrategy> strategy,
                                 bool waterRun)
    : gridSpanW(spanW),
      gridSpanH(spanH),
      topLeftTile(topLeft),
      loadingStrategy(std::move(strategy)),
      water(waterRun),
      persistentDataPath(engine::Paths::UserDir()),
      streamingAssetsPath(engine::Paths::DataDir()) {
    // The switches are copied here, so a later change of the configuration does not affect this
    // loader, though the public fields can still be set before Load.
    const WebServiceConfig& web = DevSection<WebServiceConfig>();
    skipCache = web.skipCache;
    skipBuiltin = web.skipBuiltin;
    hideDebugAnoyingLogs = DevSection<OptimizationConfig>().hideDebugAnoyingLogs;
}

DataLoaderAsync::~DataLoaderAsync() {
    // The download callbacks hold the strategy and not this loader, so one that still runs during
    // or after the cancel touches no destroyed object.
    if (downloader) downloader->Cancel();
}

GeoTile DataLoaderAsync::TileAt(int64_t tx, int64_t ty) const { return GeoTiling().tileForXY(tx, ty, zoom); }

std::optional<std::string> DataLoaderAsync::FromBuiltinBytes(const GeoTile& tile) const {
    if (skipBuiltin) return std::nullopt;
    const std::string path = streamingAssetsPath + "/BuiltinMaps/" + (water ? "water_" : "") + tile.ToString() +
                             "_v" + kMapsVersion;
    std::string bytes;
    // An empty file counts as missing, which lets the search go on to the cache and then to the
    // server.
    if (!ReadWholeFile(path, &bytes) || bytes.empty()) return std::nullopt;
    return bytes;
}

std::optional<std::string> DataLoaderAsync::FromDiskBytes(const GeoTile& tile) const {
    if (skipCache) return std::nullopt;
    // The path comes from the strategy, so the file name and extension match the format that the
    // strategy will decode.
    const std::string path = loadingStrategy->FilePathDisk(tile);
    std::string bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.empty()) return std::nullopt;
    if (!hideDebugAnoyingLogs) Log::Info("Tile data loaded from local file: " + path);
    return bytes;
}

engine::Routine DataLoaderAsync::Load() { co_yield GenerateMapThread(); }

bool DataLoaderAsync::CompletionCheck(bool fromDisk, bool fromServer, const GeoTile& bottomRightPlus) {
    // A 3 by 2 grid needs 6 decoded tiles. Tiles that failed to decode are not counted, so they
    // hold the run open until a download replaces them.
    if (loadingStrategy->LoadedTiles() < gridSpanW * gridSpanH) return false;
    // The strategy finishes before IsDone is set, so code that sees IsDone finds the merged result
    // already in place.
    loadingStrategy->OnLoadingEnd(fromDisk, fromServer, topLeftTile, bottomRightPlus);
    IsReloading = false;
    IsDone = true;
    return true;
}

engine::Routine DataLoaderAsync::GenerateMapThread() {
    loadingStrategy->OnLoadingStart();
    const int64_t tx = topLeftTile.tx, ty = topLeftTile.ty;
    bool fromDisk = false, fromServer = false;
    if (!downloader) downloader = DataDownloaderAsync::Create(persistentDataPath);
    // One past the last column and row: a 3 by 2 grid from tile (100, 200) covers columns 100 to
    // 102 and rows 200 to 201, and this tile is (103, 202).
    const GeoTile bottomRightPlus = TileAt(tx + gridSpanW, ty + gridSpanH);
    const int total = gridSpanW * gridSpanH;
    // A local shared pointer for the callbacks to copy, which keeps the strategy alive for as long
    // as a queued download may call it.
    std::shared_ptr<ILoadingDataStrategy> strategy = loadingStrategy;
    for (int j = 0; j < gridSpanH; ++j) {
        for (int i = 0; i < gridSpanW; ++i) {
            if (MapRootThreads::END_THREADS) co_return;
            const GeoTile tile = TileAt(tx + i, ty + j);
            std::optional<std::string> bytes = FromBuiltinBytes(tile);
            if (!bytes) bytes = FromDiskBytes(tile);
            // Everything is captured by value: the callback may run on a worker thread after the
            // loop has moved on to other i and j.
            auto download = [strategy, i, j, total](const std::string& downloaded) {
                strategy->ProcessData(downloaded, i, j, true, total);
            };
            if (!bytes) {
                fromServer = true;
                downloader->AddRequestToQueue(tile, download, strategy);
                continue;
            }
            fromDisk = true;
            try {
                strategy->ProcessData(*bytes, i, j, false, total);
            } catch (const std::exception& e) {
                // The failed tile was not counted, so queuing a download for the same i and j
                // fills the gap without counting the place twice.
                Log::Warning("Exception when trying to process data " + std::to_string(i) + " " + std::to_string(j) +
                             " - " + e.what());
                downloader->AddRequestToQueue(tile, download, strategy);
            }
        }
    }
    for (;;) {
        // Tested before the first wait, so a grid read wholly from local files finishes without a
        // 0.1 s delay.
        if (CompletionCheck(fromDisk, fromServer, bottomRightPlus)) co_return;
        co_yield engine::WaitForSecondsRealtime(0.1f);
        if (MapRootThreads::END_THREADS) co_return;
        // Gives the downloader a turn on each poll, about every 0.1 s, for as long as tiles are
        // outstanding.
        downloader->TryToRunRequest();
    }
}
