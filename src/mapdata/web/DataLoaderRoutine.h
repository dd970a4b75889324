#pragma once
// The second city-data loader, all on the main thread in routines: the
// per-user cache first, then the packaged tile, then a download routine per
// missing tile; merged with the routine form of the merge. No water, no
// loading texts. A tile that does not decode is logged and, when it was
// local, downloaded instead; a download that does not decode is retried.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/web/LoadedData.h"
#include "mapdata/web/MapDownloader.h"
#include "mapdata/tiles/TileCodec.h"
#include "mapdata/web/TileFiles.h"

class DataLoader {
public:
    static constexpr int ZOOM = 14;
    static constexpr const char* MAPS_VERSION = kTileFilesVersion;

    DataLoader(int gridSpanW, int gridSpanH, GeoTile topLeftTile, DataFormat format);
    virtual ~DataLoader() = default;

    int gridSpanW, gridSpanH;
    GeoTile topLeftTile;
    int zoom = ZOOM;
    DataFormat format;
    std::string persistentDataPath, streamingAssetsPath;
    bool skipCache = false, skipBuiltin = false, hideDebugAnoyingLogs = true;

    std::optional<std::string> FromDiskBytes(const GeoTile& tile) const;
    // The packaged resource "BuiltinMaps/{tile}_v1.0", else the packaged file
    // with the format's extension.
    std::optional<std::string> FromBuiltinBytes(const GeoTile& tile) const;
    std::string FilePathDisk(const GeoTile& tile) const;
};

// Downloads city-data tiles in routines: at most maxDataConcurrentRequests at
// once, each retried 0.1 s apart until a decodable answer arrives.
class DataDownloader : public MapDownloader {
public:
    DataDownloader(DataFormat format, std::shared_ptr<WebServiceManagerRoutines> client = {});

    DataFormat format;
    int maxDataConcurrentRequests = 3;
    std::string persistentDataPath;
    std::string dataTileFilters;
    // Whether an answer is usable; the loader checks that it decodes.
    std::function<bool(const std::string&)> acceptAnswer;

    engine::Routine DownloadDataQueued(GeoTile tile, Action action) override;
    void CacheResponse(const GeoTile& tile, const Response& response) override;
    std::string GetRequestParams(const GeoTile& tile) const override;
    std::string GetRequestDir(const GeoTile& tile) const override;
};

class DataLoaderRoutine : public DataLoader {
public:
    // Download routines are started on `owner` (the map root).
    DataLoaderRoutine(engine::Component* owner, int gridSpanW, int gridSpanH, GeoTile topLeftTile, DataFormat format,
                      std::shared_ptr<DataDownloader> downloader = {});

    engine::Routine Load(std::shared_ptr<LoadedData<CityData>> result);

    // Decodes into the list; false (logged) when the bytes are no tile.
    bool ProcessData(const std::string& bytes, int i, int j, std::vector<std::shared_ptr<CityData>>& list) const;

private:
    engine::Component* owner_;
    std::shared_ptr<DataDownloader> downloader_;
};
