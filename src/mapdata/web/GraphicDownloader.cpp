/*
 * Fetches tile pictures in routines, retries each one until it is usable, then queues its bytes
 * for the disk cache and passes the answer to the caller. Retry waits grow with the number of
 * failures and are randomised so that tiles failing together do not all ask again at once. Disk
 * writes are separate from downloads: CacheResponse only adds to a static queue shared by every
 * instance, and UpdateWriteFiles has to be called repeatedly to empty it.
 */
#include "mapdata/web/GraphicDownloader.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/ConfigFileWriter.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "mapdata/web/Backoff.h"
#include "engine/render/Texture.h"

using engine::Log;

GraphicDownloader::GraphicDownloader(TileStyle style, std::shared_ptr<WebServiceManagerRoutines> client)
    : MapDownloader(std::move(client)), tileStyle_(style) {
    // Changes the three names together, so the query, the static path and the cache file agree on
    // the kind of picture; other styles keep the defaults from the class.
    if (style == TileStyle::Quorvane_Shader) {
        serverDirPrefix = "shader";
        cachePrefix = "shader";
        urlPrefix = "ShaderTile";
    } else if (style == TileStyle::Quorvane) {
        Log::Warning("Plain png tiles are deprecated - use shader Quorvane tiles");
    }
    maxGraphicConcurrentRequests = DevSection<WebServiceConfig>().maxGraphicConcurrentRequests;
    persistentDataPath = engine::Paths::UserDir();
    // The generator sits behind a shared pointer, so copies of random01 continue one sequence
    // instead of each repeating the same draws.
    auto rng = std::make_shared<std::mt19937>(std::random_device{}());
    random01 = [rng] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*rng); };
}

std::string GraphicDownloader::GetRequestParams(const GeoTile& tile) const {
    return urlPrefix + "?tx=" + std::to_string(tile.tx) + "&ty=" + std::to_string(tile.ty) +
           "&zoom=" + std::to_string(tile.zoom);
}

std::string GraphicDownloader::GetRequestDir(const GeoTile& tile) const {
    return serverDirPrefix + "/" + std::to_string(tile.tx) + "-" + std::to_string(tile.ty) + "-" +
           std::to_string(tile.zoom) + ".png";
}

// Tile 5, 7 at zoom 14 with the default prefix becomes "Maps/tile_tx5_ty7_z14_v1.0.png". The
// prefix keeps shader and plain pictures of one tile apart.
std::string GraphicDownloader::CachePath(const GeoTile& tile) const {
    return engine::Paths::InFolder(persistentDataPath, "Maps/" + cachePrefix + "_tx" + std::to_string(tile.tx) + "_ty" +
                                                           std::to_string(tile.ty) + "_z" + std::to_string(tile.zoom) +
                                                           "_v" + kMapsVersion + ".png");
}

bool GraphicDownloader::CheckIfTextureIsOk(const Response& response) {
    if (!response.request || response.request->body.empty()) return false;
    if (response.code != WebServiceManager::ResponseCode::PASS) return false;
    const auto& texture = response.request->texture;
    // Both sides have to be 8 for a rejection, so an 8 by 16 picture would pass.
    return texture && !(texture->width() == 8 && texture->height() == 8);
}

// One failure gives 3.5^4.5, about 281 ms or 0.28 s. From seven failures on, the bound stays at
// 9.5^4.5, about 25.1 s.
float GraphicDownloader::BackoffBound(int errors) {
    return static_cast<float>(RetryBackoffBoundMs(errors, 7) / 1000.0);
}

float GraphicDownloader::CalculateBackoff(int errors, float random) {
    // The wait falls anywhere between zero and the bound: a draw of 0.5 after one failure waits
    // about 0.14 s. Clamping keeps a replaced random01 from giving a negative or longer wait.
    return std::clamp(random, 0.0f, 1.0f) * BackoffBound(errors);
}

engine::Routine GraphicDownloader::DownloadDataQueued(GeoTile tile, Action action) {
    while (RunningRequests >= maxGraphicConcurrentRequests) co_yield engine::WaitForSecondsRealtime(0.1f);
    // Taken with no yield since the limit was tested, and kept during the back-off waits, so a
    // failing tile goes on occupying one of the parallel downloads.
    ++RunningRequests;
    auto response = std::make_shared<Response>();
    int errors = 0;
    for (;;) {
        co_yield DownloadData(tile, response, true);
        if (CheckIfTextureIsOk(*response)) break;
        ++errors;
        LoadingError = true;
        // Without a random source the full bound is used, which is the longest wait for that
        // number of failures.
        const float wait = CalculateBackoff(errors, random01 ? random01() : 1.0f);
        Log::Info("sleeping for graphic tile: " + tile.ToString() + " for " + std::to_string(wait));
        co_yield engine::WaitForSecondsRealtime(wait);
    }
    CacheResponse(tile, *response);
    --RunningRequests;
    if (action) action(response);
}

void GraphicDownloader::CacheResponse(const GeoTile& tile, const Response& response) {
    if (!response.request || response.request->body.empty()) return;
    std::string path = CachePath(tile);
    if (path.empty()) return;  // no per-user folder, no cache
    // The body is copied, because the response is still handed to the action afterwards.
    filesToWrite.emplace_back(std::move(path), response.request->body);
}

// Takes from the back, which avoids shifting the remaining entries; older pictures wait while new
// ones keep arriving.
void GraphicDownloader::UpdateWriteFiles() {
    if (filesToWrite.empty()) return;
    auto [path, bytes] = std::move(filesToWrite.back());
    // Removed before the write is tried, so a picture that cannot be written is logged once and
    // dropped, and the queue keeps moving.
    filesToWrite.pop_back();
    std::string error;
    if (!WriteFileReplacing(path, bytes, 0644, &error)) Log::Warning("Tile picture not cached: " + error);
}
