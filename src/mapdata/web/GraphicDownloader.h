#pragma once
// Downloads map tile pictures from the web service: a limit on parallel
// downloads, endless retries with a growing random back-off, and every good
// picture queued for the disk cache, which is written one file per frame.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapdata/web/MapDownloader.h"
#include "mapdata/web/TileStyle.h"

class GraphicDownloader : public MapDownloader {
public:
    // The map data version of the cache file names.
    static constexpr const char* kMapsVersion = "1.0";

    // Slots and cache folder come from the configuration and the per-user
    // folder unless given.
    explicit GraphicDownloader(TileStyle style, std::shared_ptr<WebServiceManagerRoutines> client = {});

    TileStyle tileStyle() const { return tileStyle_; }
    std::string serverDirPrefix = "map";
    std::string cachePrefix = "tile";
    std::string urlPrefix = "MapTile";
    int maxGraphicConcurrentRequests = 25;
    std::string persistentDataPath;
    // A draw in [0, 1] for the back-off; tests pin it.
    std::function<float()> random01;

    engine::Routine DownloadDataQueued(GeoTile tile, Action action) override;
    void CacheResponse(const GeoTile& tile, const Response& response) override;
    std::string GetRequestParams(const GeoTile& tile) const override;
    std::string GetRequestDir(const GeoTile& tile) const override;
    std::string CachePath(const GeoTile& tile) const;

    // Some bytes arrived, the code is PASS, and the picture decoded and is not
    // the 8 by 8 placeholder.
    static bool CheckIfTextureIsOk(const Response& response);
    // Upper bound of the wait after `errors` failures, in seconds:
    // (min(errors, 7) + 2.5)^4.5 / 1000.
    static float BackoffBound(int errors);
    static float CalculateBackoff(int errors, float random01);

    // Once per frame: writes the newest queued picture and drops it.
    static void UpdateWriteFiles();
    static bool AllFileWrite() { return filesToWrite.empty(); }
    static void CleanStatic() { filesToWrite.clear(); }
    static std::size_t PendingFileWrites() { return filesToWrite.size(); }

private:
    TileStyle tileStyle_;
    static inline std::vector<std::pair<std::string, std::string>> filesToWrite;
};
