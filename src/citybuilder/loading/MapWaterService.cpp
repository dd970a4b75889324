/*
 * Starts one water load at a time: the previous host object is destroyed, then a new one runs the
 * loader's routine.
 */
#include "citybuilder/loading/MapWaterService.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/web/WaterLoadStrategy.h"

namespace {
// Runs the water loader; its routines end with the map root.
class WaterLoaderHost : public engine::Component {};
}  // namespace

void MapWaterService::StartLoading(engine::Transform* mapRoot, const GeoTile& topLeft, int gridSpanW, int gridSpanH,
                                   bool hasWaters, std::function<void(std::shared_ptr<WaterArea>)> done) {
    if (engine::GameObject* previous = object_.Get()) engine::Destroy(previous);
    object_ = {};
    loader_ = nullptr;
    if (!mapRoot) {
        engine::Log::Error("Water not loaded: no map root");
        if (done) done(nullptr);
        return;
    }
    object_ = engine::GameObject::Create("waterLoader", mapRoot);
    auto* host = object_->AddComponent<WaterLoaderHost>();
    // The callback moves into the strategy here, so done must not be used below this line.
    auto strategy = std::make_shared<WaterLoadStrategy>(std::move(done), hasWaters);
    loader_ = std::make_shared<DataLoaderAsync>(gridSpanW, gridSpanH, topLeft, strategy, true);
    if (client) loader_->downloader = DataDownloaderAsync::Create(loader_->persistentDataPath, client);
    // The loader is passed as a parameter, so the coroutine's frame holds its own reference. A
    // capture would live in the temporary lambda and be gone when the routine resumes.
    host->StartRoutine([](std::shared_ptr<DataLoaderAsync> run) -> engine::Routine { co_yield run->Load(); }(loader_));
}

