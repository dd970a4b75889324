/*
 * Loads a grid of city tiles in cooperating routines and fills the caller's result with the tile
 * list and the merged city. Load decodes local tiles itself and starts one download routine for
 * each remaining tile. The routines report back through a shared counter and a shared list, and
 * Load merges only when the counter is back at zero. Counter and list have no locks, so everything
 * that touches them has to stay on the main thread. The downloader decides whether an answer is
 * good through a check that Load installs, which ties its retries to the tile format.
 */
#include "mapdata/web/DataLoaderRoutine.h"

#include <chrono>
#include <span>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/ConfigFileWriter.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/updates/Elapsed.h"
#include "foundation/geo/GeoTiling.h"
#include "mapdata/tiles/CityDataParser.h"
#include "mapdata/web/DataLoadStrategy.h"

using engine::Log;

namespace {
// Treats an empty file like a missing one, so the caller tries the next source instead of decoding
// nothing.
std::optional<std::string> ReadTile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.empty()) return std::nullopt;
    return bytes;
}
// Used both to accept a download and to store it, so a downloaded tile is decoded twice: the first
// result is only tested and dropped.
TileResult<CityData> Decode(const std::string& bytes, DataFormat format) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return TileCodec::DecodeCityDataTile(std::span<const std::uint8_t>(data, bytes.size()), format);
}
}  // namespace

DataLoader::DataLoader(int spanW, int spanH, GeoTile topLeft, DataFormat dataFormat)
    : gridSpanW(spanW),
      gridSpanH(spanH),
      topLeftTile(topLeft),
      format(dataFormat),
      persistentDataPath(engine::Paths::UserDir()),
      streamingAssetsPath(engine::Paths::DataDir()) {
    // Read once at construction; the public fields can be changed afterwards, before Load runs.
    const DevConfig& dev = DevSection<DevConfig>();
    skipCache = dev.webService.skipCache;
    skipBuiltin = dev.webService.skipBuiltin;
    hideDebugAnoyingLogs = dev.optimizationConfig.hideDebugAnoyingLogs;
}

std::string DataLoader::FilePathDisk(const GeoTile& tile) const {
    return CachedTileFile(persistentDataPath, tile, format);
}

std::optional<std::string> DataLoader::FromDiskBytes(const GeoTile& tile) const {
    if (skipCache) return std::nullopt;
    const std::string path = FilePathDisk(tile);
    // No path is logged for a miss, only for a tile that was really read.
    std::optional<std::string> bytes = ReadTile(path);
    if (bytes && !hideDebugAnoyingLogs) Log::Info("Tile data loaded from local file: " + path);
    return bytes;
}

std::optional<std::string> DataLoader::FromBuiltinBytes(const GeoTile& tile) const {
    if (skipBuiltin) return std::nullopt;
    const std::string base = BuiltinTileBase(streamingAssetsPath, tile);
    // The name without an extension wins over the one with it, so when both are packaged the
    // second is never opened.
    if (std::optional<std::string> resource = ReadTile(base)) return resource;
    return ReadTile(base + "." + ExtForFormat(format));
}

DataDownloader::DataDownloader(DataFormat dataFormat, std::shared_ptr<WebServiceManagerRoutines> client)
    : MapDownloader(std::move(client)), format(dataFormat), persistentDataPath(engine::Paths::UserDir()) {
    const WebServiceConfig& web = DevSection<WebServiceConfig>();
    maxDataConcurrentRequests = web.maxDataConcurrentRequests;
    // Uses the other loader's encoding, so both send the same filter text to the server.
    dataTileFilters = DataLoadStrategy::QuerySafe(web.dataTileFilters);
}

std::string DataDownloader::GetRequestParams(const GeoTile& tile) const {
    return "CityDataTileSlim?tx=" + std::to_string(tile.tx) + "&ty=" + std::to_string(tile.ty) +
           "&zoom=" + std::to_string(tile.zoom) + "&" + dataTileFilters;
}

std::string DataDownloader::GetRequestDir(const GeoTile& tile) const {
    return "data_slim/" + std::to_string(tile.tx) + "-" + std::to_string(tile.ty) + "-" + std::to_string(tile.zoom) +
           "." + ExtForFormat(format);
}

void DataDownloader::CacheResponse(const GeoTile& tile, const Response& response) {
    // Only a body with bytes is stored, since ReadTile would treat an empty cache file as missing
    // anyway.
    if (!response.request || response.request->body.empty()) return;
    const std::string path = CachedTileFile(persistentDataPath, tile, format);
    if (path.empty()) return;  // no per-user folder, no cache
    std::string error;
    if (!WriteFileReplacing(path, response.request->body, 0644, &error)) Log::Warning("Tile not cached: " + error);
}

// Takes a slot, repeats the request until the answer is good, then frees the slot, hands the
// answer on and caches it. There is no limit on attempts, so the action runs once, with a usable
// answer, or not at all.
engine::Routine DataDownloader::DownloadDataQueued(GeoTile tile, Action action) {
    while (RunningRequests >= maxDataConcurrentRequests) co_yield engine::WaitForSecondsRealtime(0.1f);
    // Nothing yields between the last test of the limit and this line, so no other routine can
    // take the same slot in between.
    ++RunningRequests;
    auto response = std::make_shared<Response>();
    // The slot stays taken across retries. With a limit of 3, three tiles that keep failing hold
    // back the others until one of them succeeds.
    for (;;) {
        co_yield DownloadData(tile, response, false);
        // The pause comes before the test, so it spaces out the retries and also delays a good
        // answer by 0.1 s.
        co_yield engine::WaitForSecondsRealtime(0.1f);
        // The request pointer is tested before its body is read, and the costly decode check comes
        // last, only for answers that passed the rest.
        const bool good = response->code == WebServiceManager::ResponseCode::PASS && response->request &&
                          !response->request->body.empty() &&
                          (!acceptAnswer || acceptAnswer(response->request->body));
        if (good) break;
    }
    // Freed before the action runs, so a waiting download does not depend on how long the action
    // and the cache write take.
    --RunningRequests;
    if (action) action(response);
    CacheResponse(tile, *response);
}

DataLoaderRoutine::DataLoaderRoutine(engine::Component* owner, int spanW, int spanH, GeoTile topLeft,
                                     DataFormat dataFormat, std::shared_ptr<DataDownloader> downloader)
    : DataLoader(spanW, spanH, topLeft, dataFormat), owner_(owner), downloader_(std::move(downloader)) {}

// On failure the list is left untouched. Load uses the false result to fall back to a download;
// the download callback ignores it, because the answer has already passed the same decode.
bool DataLoaderRoutine::ProcessData(const std::string& bytes, int i, int j,
                                    std::vector<std::shared_ptr<CityData>>& list) const {
    TileResult<CityData> tile = Decode(bytes, format);
    if (!tile.ok() || !tile.record) {
        Log::Warning("Tile " + std::to_string(i) + " " + std::to_string(j) + " could not be decoded - " +
                     (tile.ok() ? std::string("no city data") : tile.error));
        return false;
    }
    tile.record->localX = i;
    tile.record->localY = j;
    list.push_back(tile.record);
    return true;
}

// The result must not be null: it is written to without a check and, unlike in the strategy class,
// no replacement is made.
engine::Routine DataLoaderRoutine::Load(std::shared_ptr<LoadedData<CityData>> result) {
    const auto watch = std::chrono::steady_clock::now();
    const int64_t startX = topLeftTile.tx, startY = topLeftTile.ty;
    // Shared with the download callbacks, which add to it while this routine is suspended.
    auto list = std::make_shared<std::vector<std::shared_ptr<CityData>>>();
    bool fromDisk = false, fromServer = false;
    std::shared_ptr<DataDownloader> downloader = downloader_ ? downloader_ : std::make_shared<DataDownloader>(format);
    const DataFormat tileFormat = format;
    // Replaces any check set on a downloader that was passed in. It captures a copy of the format
    // and not this loader.
    downloader->acceptAnswer = [tileFormat](const std::string& bytes) {
        TileResult<CityData> tile = Decode(bytes, tileFormat);
        return tile.ok() && tile.record;
    };
    // Counts downloads that have been requested but not answered; shared for the same reason as
    // the list.
    auto pending = std::make_shared<int>(0);
    const GeoTiling tiling;
    const GeoTile bottomRightPlus = tiling.tileForXY(startX + gridSpanW, startY + gridSpanH, zoom);
    for (int j = 0; j < gridSpanH; ++j) {
        for (int i = 0; i < gridSpanW; ++i) {
            const GeoTile tile = tiling.tileForXY(startX + i, startY + j, zoom);
            // The cache is asked before the packaged data here, so a cached tile takes precedence
            // over a packaged one.
            std::optional<std::string> bytes = FromDiskBytes(tile);
            if (!bytes) bytes = FromBuiltinBytes(tile);
            if (bytes && ProcessData(*bytes, i, j, *list)) {
                fromDisk = true;
                // Hands control back after each local tile, so a large grid is not decoded in one
                // uninterrupted step.
                co_yield nullptr;
                continue;
            }
            fromServer = true;
            // Raised before the routine is started, so an answer can never lower the counter
            // before its request was counted.
            ++*pending;
            // Holds a plain pointer to this loader, so the loader has to stay alive until the
            // started downloads have answered.
            auto onAnswer = [this, pending, list, i, j](WebServiceManagerRoutines::ResponsePtr answer) {
                --*pending;
                ProcessData(answer->request->body, i, j, *list);
            };
            if (owner_) owner_->StartRoutine(downloader->DownloadDataQueued(tile, onAnswer));
        }
    }
    while (*pending >= 1) co_yield nullptr;
    result->loadMs = MillisecondsSince(watch);
    result->analyticsLabel = LoadingLabel(fromDisk, fromServer);
    Log::Info(result->analyticsLabel + " " + std::to_string(result->loadMs));
    // Local tiles were added row by row and downloads in the order they arrived, so a tile's place
    // is given by localX and localY, not by its index.
    result->list = *list;
    const auto mergeStart = std::chrono::steady_clock::now();
    // The routine form of the merge fills an existing city, so an empty one is made first. The
    // merge time below includes the time this routine spends suspended during the merge.
    result->merged = CityData::Create();
    co_yield CityDataParser::merge(result->list, result->merged);
    result->mergeMs = MillisecondsSince(mergeStart);
    if (DataLoadStrategy::markBoundaryHighways)
        DataLoadStrategy::markBoundaryHighways(*result->merged, topLeftTile, bottomRightPlus);
}
