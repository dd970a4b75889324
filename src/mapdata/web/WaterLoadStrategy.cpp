/*
 * Supplies the water side of tile loading: request and file names, decoding of each tile into a
 * shared list, and one water area built from that list at the end. OnLoadingStart has to run
 * before OnLoadingEnd, which measures from its time stamp, and the ProcessData calls belong in
 * between. A tile that cannot be decoded throws to the caller, while a failure to build the area
 * is logged and reaches the end action as null.
 */
#include "mapdata/web/WaterLoadStrategy.h"

#include <span>
#include <stdexcept>

#include "app/config/ConfigFileWriter.h"
#include "app/state/LEManager.h"
#include "app/loading/LoadingProgress.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/updates/Elapsed.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/water/WaterArea.h"

using engine::Log;

WaterLoadStrategy::WaterLoadStrategy(EndAction onEnd, bool hadWater)
    : actionOnEnd(std::move(onEnd)),
      hadWaterPreviously(hadWater),
      persistentDataPath(engine::Paths::UserDir()),
      streamingAssetsPath(engine::Paths::DataDir()),
      downloadingText_(LEManager::Get("text.descriptions.downloading_water_tile")) {}

std::string WaterLoadStrategy::GenerateRequestURL(const GeoTile& tile) const {
    return "WaterTile?tx=" + std::to_string(tile.tx) + "&ty=" + std::to_string(tile.ty) +
           "&zoom=" + std::to_string(tile.zoom);
}

std::string WaterLoadStrategy::CacheRequestURL(const GeoTile& tile) const {
    // Tile 8793, 5361 at zoom 14 becomes "water/8793-5361-14.bytes" here and
    // "WaterTile?tx=8793&ty=5361&zoom=14" as a query.
    return "water/" + std::to_string(tile.tx) + "-" + std::to_string(tile.ty) + "-" + std::to_string(tile.zoom) +
           ".bytes";
}

std::string WaterLoadStrategy::FilePathDisk(const GeoTile& tile) const {
    return engine::Paths::InFolder(persistentDataPath, "Maps/water_" + tile.ToString() + "_v" + WATER_VERSION + ".bytes");
}

std::string WaterLoadStrategy::FilePathBuiltin(const GeoTile& tile) const {
    // Unlike the cached copy, the packaged name ends at the version, without ".bytes".
    return streamingAssetsPath + "/BuiltinMaps/water_" + tile.ToString() + "_v" + WATER_VERSION;
}

void WaterLoadStrategy::CacheResponse(const GeoTile& tile, const std::string& bytes) {
    const std::string path = FilePathDisk(tile);
    if (path.empty()) return;  // no per-user folder, no cache
    std::string error;
    // A failed write costs only the cached copy: it is logged and loading goes on.
    if (!WriteFileReplacing(path, bytes, 0644, &error)) Log::Warning("Water tile not cached: " + error);
}

// The tile's grid position is not used. The count in the loading text includes tiles read from
// disk: a download that brings the list to 3 of 9 shows "[3/9]", while a tile from disk leaves the
// text alone.
void WaterLoadStrategy::ProcessData(const std::string& bytes, int /*i*/, int /*j*/, bool downloaded, int total) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    TileResult<WaterData> tile = TileCodec::DecodeWaterTile(std::span<const std::uint8_t>(data, bytes.size()));
    // A decoding error and a decoded tile without a record both throw before the list is touched,
    // so LoadedTiles() counts only usable tiles.
    if (!tile.ok() || !tile.record) throw std::runtime_error(tile.ok() ? "the tile holds no water data" : tile.error);
    waterDataList.Add(tile.record);
    // Water tiles arrive beside the city data; they take the loading text
    // only once the city data no longer needs it.
    if (downloaded && LoadingProgress::Percent() > 40)
        LoadingProgress::SetProgress(downloadingText_ + " [" + std::to_string(waterDataList.Count()) + "/" +
                                     std::to_string(total) + "]");
}

void WaterLoadStrategy::OnLoadingStart() { watch_ = std::chrono::steady_clock::now(); }

void WaterLoadStrategy::OnLoadingEnd(bool fromDisk, bool fromServer, const GeoTile& topLeft,
                                     const GeoTile& bottomRightPlus) {
    // Taken first, so the time spent building the area is not part of loadMs.
    loadedData->loadMs = MillisecondsSince(watch_);
    // Tiles from disk alone give "fromDiskWater"; no tiles at all give "nothingWasLoadedWater".
    loadedData->analyticsLabel = LoadingLabel(fromDisk, fromServer) + "Water";
    Log::Info(loadedData->analyticsLabel + " " + std::to_string(loadedData->loadMs));
    LoadingProgress::SetProgress(LEManager::Get("text.descriptions.processing_water_tile"));
    std::shared_ptr<WaterArea> area = GeneratePolygons(topLeft, bottomRightPlus);
    // Called even when the area is null, so the receiver has to handle that case.
    if (actionOnEnd) actionOnEnd(std::move(area));
}

std::shared_ptr<WaterArea> WaterLoadStrategy::GeneratePolygons(const GeoTile& topLeft, const GeoTile& bottomRightPlus) {
    // Covers both the mapper and the overridable BuildArea, so a standard exception from either
    // becomes a null area and the end action still runs.
    try {
        auto mapper = std::make_shared<WebMercatorMapper>(-topLeft.my, topLeft.mx, kZoom, kQuadSize);
        // The corner counts as one past the last tile, so the difference is the number of columns:
        // 8793 to 8797 is 4 columns, or 16 units. An inclusive corner would make the map one tile
        // too narrow.
        const auto width = static_cast<float>(bottomRightPlus.tx - topLeft.tx) * kQuadSize;
        const auto height = static_cast<float>(bottomRightPlus.ty - topLeft.ty) * kQuadSize;
        return BuildArea(waterDataList.ToList(), std::move(mapper), width, height);
    } catch (const std::exception& e) {
        Log::Exception(e);
        return nullptr;
    }
}

std::shared_ptr<WaterArea> WaterLoadStrategy::BuildArea(std::vector<std::shared_ptr<WaterData>> tiles,
                                                        std::shared_ptr<const WebMercatorMapper> mapper,
                                                        float mapWidth, float mapHeight) {
    return std::make_shared<WaterArea>(std::move(tiles), std::move(mapper), hadWaterPreviously, mapWidth, mapHeight);
}
