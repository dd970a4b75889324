/*
 * Decodes city-data tiles one at a time into a shared list and, once the loader reports the grid
 * complete, merges that list into the result object. The constructor resolves folders, filters and
 * loading texts once; the URL and path methods only combine those with tile numbers. ProcessData
 * may run on several threads at a time, and the list it adds to is what LoadedTiles counts.
 * OnLoadingStart has to come before OnLoadingEnd, because the load time is measured between the
 * two.
 */
#include "mapdata/web/DataLoadStrategy.h"

#include <cmath>
#include <span>
#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/ConfigFileWriter.h"
#include "app/state/LEManager.h"
#include "app/loading/LoadingProgress.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/updates/Elapsed.h"
#include "mapdata/tiles/CityDataParser.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/web/MapAnalytics.h"

// Unset, it tests false and OnLoadingEnd skips the marking. The routine-based loader calls this
// same static seam after its own merge.
SeamFn<void(CityData& merged, const GeoTile& topLeft, const GeoTile& bottomRightPlus)>
    DataLoadStrategy::markBoundaryHighways{"DataLoadStrategy::markBoundaryHighways"};

using engine::Log;

namespace {
std::string Numbers(const GeoTile& tile, const char* sep) {
    return std::to_string(tile.tx) + sep + std::to_string(tile.ty) + sep + std::to_string(tile.zoom);
}
}  // namespace

DataLoadStrategy::DataLoadStrategy(DataFormat dataFormat, std::shared_ptr<LoadedData<CityData>> result)
    : format(dataFormat),
      loadedData(std::move(result)),
      persistentDataPath(engine::Paths::UserDir()),
      streamingAssetsPath(engine::Paths::DataDir()) {
    // OnLoadingEnd writes through this pointer without a check, so a null argument gets a fresh
    // object, which the caller can reach through the public field.
    if (!loadedData) loadedData = std::make_shared<LoadedData<CityData>>();
    dataTileFilters = QuerySafe(DevSection<WebServiceConfig>().dataTileFilters);
    downloadingText_ = LEManager::Get("text.descriptions.downloading_data_tile");
    loadingText_ = LEManager::GetFormat(
        "text.descriptions.loading_data_tile",
        LEManager::Get(DataLoaderAsync::IsReloading ? "text.descriptions.reloading" : "text.descriptions.loading"));
}

// Encodes byte by byte, so a multi-byte character becomes several escapes. A percent sign is
// encoded too: a filter that already holds "%20" goes out as "%2520", so the configuration should
// hold plain text.
std::string DataLoadStrategy::QuerySafe(const std::string& filters) {
    std::string out;
    for (const char c : filters) {
        if (c == '=' || c == '&') out.push_back(c);
        else out += engine::net::PercentEncode(std::string_view(&c, 1));
    }
    return out;
}

// The filters are appended as they are because the constructor has already encoded them; encoding
// again here would escape their percent signs.
std::string DataLoadStrategy::GenerateRequestURL(const GeoTile& tile) const {
    return "CityDataTileSlim?tx=" + std::to_string(tile.tx) + "&ty=" + std::to_string(tile.ty) +
           "&zoom=" + std::to_string(tile.zoom) + "&" + dataTileFilters;
}

std::string DataLoadStrategy::CacheRequestURL(const GeoTile& tile) const {
    return "data_slim/" + Numbers(tile, "-") + "." + ExtForFormat(format);
}

std::string DataLoadStrategy::FilePathDisk(const GeoTile& tile) const {
    return CachedTileFile(persistentDataPath, tile, format);
}

std::string DataLoadStrategy::FilePathBuiltin(const GeoTile& tile) const {
    return BuiltinTileBase(streamingAssetsPath, tile) + "." + ExtForFormat(format);
}

// A failed write is only logged: the tile's bytes are decoded from memory, so the load does not
// depend on the file.
void DataLoadStrategy::CacheResponse(const GeoTile& tile, const std::string& bytes) {
    const std::string path = FilePathDisk(tile);
    if (path.empty()) return;  // no per-user folder, no cache
    std::string error;
    if (!WriteFileReplacing(path, bytes, 0644, &error)) Log::Warning("Tile not cached: " + error);
}

void DataLoadStrategy::ProcessData(const std::string& bytes, int i, int j, bool downloaded, int total) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    TileResult<CityData> tile = TileCodec::DecodeCityDataTile(std::span<const std::uint8_t>(data, bytes.size()), format);
    // Raised before anything is added, so a bad tile leaves LoadedTiles unchanged and the loader
    // can still fetch a replacement for the same place.
    if (!tile.ok() || !tile.record) throw std::runtime_error(tile.ok() ? "the tile holds no city data" : tile.error);
    // The grid position is set before the tile is added, because the add may complete the count
    // and let the main thread start merging.
    tile.record->localX = i;
    tile.record->localY = j;
    cityDataList.Add(tile.record);
    // Add and Count are separate steps, so when worker threads overlap, two calls can report the
    // same number.
    const int count = cityDataList.Count();
    if (!reportProgress) return;
    const std::string stage = (downloaded ? downloadingText_ : loadingText_) + " [" + std::to_string(count) + "/" +
                              std::to_string(total) + "]";
    // Reading tiles covers 20 to 40 percent of the bar. With 3 of 9 tiles in, 20 * 3 / 9 is 6.67,
    // cut to 6, which gives 26; 9 of 9 gives 40. A total of zero goes straight to 40 instead of
    // dividing by it.
    const int percent = total > 0 ? 20 + static_cast<int>(std::trunc(20.0 * count / total)) : 40;
    LoadingProgress::SetProgress(stage, static_cast<float>(percent));
}

void DataLoadStrategy::OnLoadingStart() { watch_ = std::chrono::steady_clock::now(); }

void DataLoadStrategy::OnLoadingEnd(bool fromDisk, bool fromServer, const GeoTile& topLeft,
                                    const GeoTile& bottomRightPlus) {
    // Taken before the merge, so it covers reading, downloading and decoding, including the
    // loader's polling waits, while mergeMs covers the merge alone.
    loadedData->loadMs = MillisecondsSince(watch_);
    loadedData->analyticsLabel = LoadingLabel(fromDisk, fromServer);
    Log::Info(loadedData->analyticsLabel + " " + std::to_string(loadedData->loadMs));
    loadedData->list = cityDataList.ToList();
    const auto mergeStart = std::chrono::steady_clock::now();
    loadedData->merged = CityDataParser::merge(loadedData->list);
    loadedData->mergeMs = MillisecondsSince(mergeStart);
    // Runs after mergeMs is taken, so marking is not part of the merge time. The second test
    // covers a merge that returned no city.
    if (markBoundaryHighways && loadedData->merged) markBoundaryHighways(*loadedData->merged, topLeft, bottomRightPlus);
    IMapAnalytics& analytics = MapAnalytics::Get();
    // Both durations are held in milliseconds and multiplied by 1000 here, so 250 ms is sent as
    // 250000.
    analytics.Timing("Terrabind", loadedData->loadMs * 1000, "tilesLoading", loadedData->analyticsLabel);
    analytics.Timing("Terrabind", loadedData->mergeMs * 1000, "merge", std::to_string(loadedData->list.size()));
}
