/*
 * Builds the picture quads under the city in one routine spread over many frames. UpdateGrid
 * starts it; the routine makes the downloader, waits for the bundle lookup, creates the quads
 * within a frame budget and then polls them until they report finished. CreateSimpleTile reads the
 * grid's downloader, style and cache flags, so the downloader has to be set before the first quad
 * is made. GridComplete becomes true only when the polling runs to its end; a stop through
 * MapRootThreads::END_THREADS leaves it false.
 */
#include "citybuilder/loading/TileGrid.h"

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/state/GameStateServices.h"
#include "citybuilder/loading/CityTileBuilder.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "engine/core/FrameBudget.h"
#include "engine/log/Log.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/MapBundles.h"

SeamFn<std::vector<std::string>()> TileGrid::mapModFolders{"TileGrid::mapModFolders"};

using engine::Log;

namespace {
constexpr float kPollSeconds = 1.0f;
}  // namespace

TileGrid::BundleLookup TileGrid::DefaultBundleLookup() {
    return [](int sx, int sy, int ex, int ey, std::shared_ptr<BundleHolder> holder) {
        return MapBundles::Find(sx, sy, ex, ey, std::move(holder));
    };
}

void TileGrid::UpdateGrid() { StartRoutine(UpdateRoutine()); }

CityTileMaterial* TileGrid::CreateSimpleTile(int64_t tx, int64_t ty, int ix, int iy, std::shared_ptr<MapBundle> bundle,
                                             std::shared_ptr<std::vector<std::string>> workshopMaps) {
    // A listener set on the grid wins over the game camera. With neither a listener nor a camera
    // manager the builder is given null.
    CameraBase* camera = cameraListener;
    if (!camera)
        if (CameraManager* cameras = CameraManager::instance()) camera = cameras->gameCamera;
    return terrabind::builder::CityTileBuilder(transform(), tx, ty, static_cast<float>(ix), static_cast<float>(iy),
                                               mapDownloader)
        .SetTileStyle(tileStyle)
        .SetSkipCache(skipCache, skipBuiltin)
        .SetCameraListener(camera)
        .SetMapBundle(std::move(bundle))
        .SetWorkshopMaps(std::move(workshopMaps))
        .Build();
}

engine::Routine TileGrid::UpdateRoutine() {
    Log::Info("UpdateRoutine1");
    GridComplete = false;
    mapDownloader = makeDownloader ? makeDownloader(tileStyle) : std::make_shared<GraphicDownloader>(tileStyle);
    auto holder = std::make_shared<BundleHolder>();
    Log::Info("UpdateRoutine2");
    // The city's own tiles only: the border ring has no bundle of its own.
    if (findBundle)
        co_yield findBundle(static_cast<int>(startTx), static_cast<int>(startTy), static_cast<int>(startTx + w - 1),
                            static_cast<int>(startTy + h - 1), holder);
    Log::Info("MapBundles.Find End");
    Log::Info("UpdateRoutine3");
    mapBundle = holder->responseObject;
    if (MapRootThreads::END_THREADS) co_return;
    std::vector<CityTileMaterial*> working;
    allTiles.clear();
    co_yield nullptr;

    engine::FrameBudget budget;
    auto folders = std::make_shared<std::vector<std::string>>(mapModFolders ? mapModFolders()
                                                                            : std::vector<std::string>{});
    const bool quiet = DevSection<OptimizationConfig>().hideDebugAnoyingLogs;
    // Running from -1 to w inclusive gives w + 2 columns, and likewise h + 2 rows, so a city of 3
    // by 2 tiles creates 5 * 4 = 20 quads.
    for (int ix = -1; ix <= w; ++ix) {
        for (int iy = -1; iy <= h; ++iy) {
            if (!quiet) Log::Info("creating tile: " + std::to_string(ix) + " - " + std::to_string(iy));
            working.push_back(CreateSimpleTile(startTx + ix, startTy + iy, ix, iy, mapBundle, folders));
            // Tested after a quad is made, so each turn makes at least one and the loop advances
            // however small the budget is.
            if (budget.Spent()) {
                co_yield nullptr;
                budget.Restart();
            }
        }
    }
    // A copy, because working shrinks during the polling while allTiles keeps the full list. Until
    // this point allTiles is empty, even though quads already exist.
    allTiles = working;
    Log::Info("UpdateRoutine4");
    TotalGraphicsTiles = CurrentGraphicTiles = static_cast<int32_t>(working.size());

    for (;;) {
        // From the end: a finished tail is dropped and never walked again.
        while (!working.empty() && working.back()->IsLoadingFinished()) {
            working.pop_back();
            // This counts up to the last unfinished quad, not the unfinished ones alone. Of 20
            // quads, if only the first is still loading the count falls to 1; if only the last is
            // loading it stays at 20.
            CurrentGraphicTiles = static_cast<int32_t>(working.size());
        }
        if (working.empty()) break;
        // A cancelled load ends here too; the grid stays incomplete.
        if (MapRootThreads::END_THREADS) co_return;
        co_yield engine::WaitForSeconds(kPollSeconds);
        CurrentGraphicTiles = static_cast<int32_t>(working.size());
    }
    Log::Info("UpdateRoutine5");
    GridComplete = true;
}
