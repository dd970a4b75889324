#pragma once
// Base of the routine tile downloaders: a running-request count and the
// routine web-service client, made with the downloader.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/web/WebServiceManagerRoutines.h"

class MapDownloader {
public:
    using Response = WebServiceManagerRoutines::Response;
    using ResponsePtr = WebServiceManagerRoutines::ResponsePtr;
    using Action = std::function<void(ResponsePtr)>;

    // Without a client, one is made from the configuration.
    explicit MapDownloader(std::shared_ptr<WebServiceManagerRoutines> client = {});
    virtual ~MapDownloader() = default;

    int RunningRequests = 0;
    // Set once an attempt of this downloader has failed (it keeps retrying);
    // waiters use it to stop holding up loading.
    bool LoadingError = false;
    std::shared_ptr<WebServiceManagerRoutines> webServiceManager;

    // Ends after calling `action` with the finished response.
    virtual engine::Routine DownloadDataQueued(GeoTile tile, Action action) = 0;
    virtual void CacheResponse(const GeoTile& tile, const Response& response) = 0;
    virtual std::string GetRequestParams(const GeoTile& tile) const = 0;
    virtual std::string GetRequestDir(const GeoTile& tile) const = 0;

    // Asks the servers for the tile's query and file path.
    engine::Routine DownloadData(GeoTile tile, ResponsePtr response, bool isTexture);
};
