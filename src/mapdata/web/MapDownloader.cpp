/*
 * Gives a downloader its web client and sends a tile's request with the paths the derived class
 * supplies.
 */
#include "mapdata/web/MapDownloader.h"

MapDownloader::MapDownloader(std::shared_ptr<WebServiceManagerRoutines> client)
    : webServiceManager(std::move(client)) {
    // A client passed in is used as it is; only one made here gets its addresses.
    if (!webServiceManager) {
        webServiceManager = std::make_shared<WebServiceManagerRoutines>();
        webServiceManager->InitializeAddresses();
    }
}

engine::Routine MapDownloader::DownloadData(GeoTile tile, ResponsePtr response, bool isTexture) {
    co_yield webServiceManager->CustomRequest(GetRequestParams(tile), GetRequestDir(tile), isTexture, response);
}
