/*
 * Drives the loading of a city, from district bounds to a finished map. GenerateFromCityBounds
 * works out the tile grid and starts GenerateMap, which clears the previous city, starts the tile
 * grid and the water, loads the map data and then runs LoadCityDefinition to build the city and
 * wait for the slower parts. A failure in either routine only sets failed_ through GoBackToMenu;
 * the end of GenerateMap acts on it. Both are coroutines spread over many frames, so they test
 * Ended() after their waits before they go on.
 */
#include "citybuilder/loading/CityTileMap.h"

#include <malloc.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/loading/LoadingProgress.h"
#include "citybuilder/builder/CityGeometryBuilder.h"
#include "citybuilder/builder/Ways.h"
#include "citybuilder/loading/MapRootServices.h"
#include "engine/core/FrameBudget.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/physics/Physics.h"
#include "foundation/geo/GeoTiling.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/updates/Elapsed.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/web/DataLoadStrategy.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"

using engine::Log;

// Fills the result from the merged data alone: roads gets the highways that are not null and are
// linked for navigation, and districtCount is 0 without districts. It finishes without waiting a
// frame and adds nothing to the scene.
engine::Routine IMapCityArea::CreateCityArea(engine::Transform*, std::shared_ptr<DistrictsData> districts, int, int,
                                             std::shared_ptr<TerrabindMaterials>, std::vector<std::shared_ptr<CityData>>,
                                             std::shared_ptr<CityData> merged,
                                             std::shared_ptr<SpawnedPois>, std::shared_ptr<CityAreaResult> result) {
    if (merged)
        for (const auto& route : merged->highways)
            if (route && Navigation::IsLinked(*route)) result->roads.push_back(route);
    result->districtCount = districts ? static_cast<int>(districts->areas.size()) : 0;
    co_return;
}
// The co_return makes this a coroutine that ends at once, so a caller can co_yield it just like a
// version with work to do. The two below do the same.
engine::Routine IMapCityArea::AddNavConnectionsToPois(std::shared_ptr<CityAreaResult>,
                                                      std::vector<std::shared_ptr<NavConnection>>) {
    co_return;
}
engine::Routine IMapCityArea::AddWaterDistricts(std::shared_ptr<CityAreaResult>, std::shared_ptr<WaterArea>,
                                                std::shared_ptr<IPosMapper>, int, int,
                                                std::shared_ptr<TerrabindMaterials>) {
    co_return;
}
engine::Routine IMapCityArea::SetFireGridWater(engine::Transform*) { co_return; }

// Each stage is logged as well, so a headless run shows the loading order.
void CityTileMap::Progress(const char* key, float percent) const {
    // The demo city behind the menu neither moves the loading display nor writes these log lines.
    if (menuMode) return;
    LoadingProgress::SetProgress(LEManager::Get(key), percent);
    Log::Info("Loading progress " + std::to_string(static_cast<int>(percent)) + " " + key);
}

// The flag belongs to MapRootThreads and not to one map, so raising it here is seen by everything
// that reads it.
std::atomic<bool>& CityTileMap::END_THREADS() { return MapRootThreads::END_THREADS; }

CityTileMap::CityTileMap() = default;
CityTileMap::~CityTileMap() = default;

void CityTileMap::Awake() {
    current = this;
    buildingParent = engine::GameObject::Create("buildings", transform());
    // The lambda captures nothing, so it stays valid after this map is destroyed. Mind the
    // argument order: the merged data comes first here and last in MarkBoundaryHighways.
    DataLoadStrategy::markBoundaryHighways = [](CityData& merged, const GeoTile& topLeft, const GeoTile& end) {
        Ways::MarkBoundaryHighways(topLeft, end, merged);
    };
}

// Init has to come before GenerateMap, which reads the spawnWater it sets. The grid spans are not
// worked out on this path; they keep the values they already have.
void CityTileMap::Start() {
    if (!generateAtStart) return;
    Init(true);
    std::shared_ptr<SpawnedPois> pois = std::make_shared<SpawnedPois>();
    StartRoutine(GenerateMap(GeoTiling().tileForLatLon(lat, lon, ZOOM), pois));
}

void CityTileMap::OnDestroy() {
    // Raised before the releases below, so that work watching the flag is told to stop first.
    END_THREADS() = true;
    ReleasePositionMapper();
    ReleaseGeneration();
    // A newer map may have taken over current in its Awake; that one must stay.
    if (current == this) current = nullptr;
}

// The merged-scenes layer only changes a setting, while the buildings layer shows or hides the
// building root at once. Other layers are ignored.
void CityTileMap::HandleLayerChange(std::int32_t layer, bool isEnabled) {
    if (layer == MERGED_SCENES_LAYER) DevSection<CityGeometryConfig>().sceneMergeEnabled = isEnabled;
    if (layer != BUILDINGS_LAYER) return;
    engine::GameObject* root = buildingParent.Get();
    if (!root) {
        Log::Warning(kNoBuildingRootMessage);
        return;
    }
    root->SetActive(isEnabled);
}


// Runs before each generation, after a failed one and on destruction. Pointers are cleared as
// their objects go, so a second call in a row finds them empty.
void CityTileMap::ReleaseGeneration() {
    // The jams hold the roads; the roads go with the graphs.
    if (RoadblockJamController* jams = RoadblockJamController::instance()) {
        jams->ongoingJams.clear();
        jams->unjamsInProgress.clear();
        jams->refreshDisplay = nullptr;
    }
    trafficDisplay.reset();
    builder_.reset();
    if (generated_) {
        engine::Object::Destroy(generated_->gameObject());
        generated_ = nullptr;
    }
    if (engine::Pathfinder* paths = engine::Pathfinder::Active()) {
        // A search still running reads the graphs, so it has to finish before they are cleared.
        // roadGraph is reset right after, so that it does not lead to a graph that is gone.
        paths->WaitForSearches();
        paths->ClearGraphs();
    }
    roadGraph = nullptr;
    MapRootServices::TileGrid().Release();
}

// Clearing generateAtStart keeps a later Start from launching a second generation beside the one
// the caller starts.
void CityTileMap::Init(bool water) {
    gameObject()->SetActive(true);
    spawnWater = water;
    generateAtStart = false;
}

// Returns west, south, east, north in degrees, from bounds held in projected metres. The limits
// start inverted, so the first point replaces them; lowest() is needed because the float min() is
// a tiny positive number.
std::vector<float> CityTileMap::GetBbox(const std::vector<std::shared_ptr<DistrictBounds>>& areas) {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& area : areas) {
        if (!area) continue;
        for (const OsmPolygon& polygon : area->bounds) {
            for (float x : polygon.x) minX = std::min(minX, x), maxX = std::max(maxX, x);
            for (float y : polygon.y) minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // Still inverted means that no area had a point, which gives four zeros.
    if (minX > maxX) return {0, 0, 0, 0};
    return {MercatorProjection::metersToLon(minX), MercatorProjection::metersToLat(minY),
            MercatorProjection::metersToLon(maxX), MercatorProjection::metersToLat(maxY)};
}

// The zoom is the ZOOM constant, whatever zoom the tile itself carries. Tile 5, 7 gives
// "CityDataTileSlim?tx=5&ty=7&zoom=", then ZOOM, "&" and the configured filters.
std::string CityTileMap::RequestForTile(const GeoTile& tile) {
    return "CityDataTileSlim?tx=" + std::to_string(tile.tx) + "&ty=" + std::to_string(tile.ty) +
           "&zoom=" + std::to_string(ZOOM) + "&" + DevSection<WebServiceConfig>().dataTileFilters;
}

// Tile 5, 7 gives "data_slim/5-7-", then ZOOM and ".bytes". The filters are not part of the name,
// so changing them does not change the path.
std::string CityTileMap::RequestForCachedTile(const GeoTile& tile) {
    return "data_slim/" + std::to_string(tile.tx) + "-" + std::to_string(tile.ty) + "-" + std::to_string(ZOOM) +
           ".bytes";
}

// The grid runs from the origin towards positive x and negative z, hence the minus in h. A 3 by 2
// grid with a quad size of 4 has its corners at x 0 or 12 and z 0 or -8.
engine::Vector3 CityTileMap::RandomCorner() const {
    const float q = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    const float w = q * static_cast<float>(gridSpanW), h = -q * static_cast<float>(gridSpanH);
    switch (GameRandom::Shared().Range(0, 4)) {
        case 0: return {0, 0, 0};
        case 1: return {w, 0, 0};
        case 2: return {0, 0, h};
        default: return {w, 0, h};
    }
}

// The figures are glibc's for the C heap, whatever the labels say. uordblks leaves out large
// blocks that malloc maps separately; hblkhd counts those, so the totals add it.
void CityTileMap::ShowMemoryLogs() {
    const struct mallinfo2 info = mallinfo2();
    Log::Info("managedMemoryInUse=" + std::to_string(info.uordblks));
    Log::Info("managedUsedSize=" + std::to_string(info.uordblks + info.hblkhd));
    Log::Info("managedHeapSize=" + std::to_string(info.arena));
    Log::Info("totalAllocatedMemory=" + std::to_string(info.uordblks + info.hblkhd));
    Log::Info("totalReservedMemory=" + std::to_string(info.arena + info.hblkhd));
    Log::Info("unusedReservedMemory=" + std::to_string(info.fordblks));
    Log::Info("Config.instance.playerConfig.options.graphics.qualityLevel=" +
              std::to_string(static_cast<int>(Config::instance().playerConfig.options.graphics.qualityLevel)));
}

// waterSet means that the water is settled, not that there is any: a null area sets it too, and
// LoadCityDefinition waits on this flag alone.
void CityTileMap::SetWaterPolygon(std::shared_ptr<WaterArea> water) {
    waterArea = std::move(water);
    waterSet = true;
}

// Between ReleaseGeneration and the next display there is nothing to update, and the call is
// dropped.
void CityTileMap::UpdateTrafficDisplayForRoads(const std::vector<NavConnection*>& roads) {
    if (trafficDisplay) trafficDisplay->UpdateDisplay(roads);
}

void CityTileMap::UpdateTrafficDisplayForRoads(const JamTree& jam, bool isFlood) {
    if (trafficDisplay) trafficDisplay->UpdateDisplay(jam, isFlood);
}

void CityTileMap::GenerateFromCityBounds(std::shared_ptr<DistrictsData> districtsData,
                                         std::shared_ptr<SpawnedPois> spawnedPois) {
    Log::Info("!!!!!!!!!!!!!!GenerateFromCityBounds!!!!!!!!!!!!!!!!");
    ShowMemoryLogs();
    const std::size_t count = districtsData ? districtsData->areas.size() : 0;
    if (districtsData) {
        Log::Info("Loading districtsData.name=" + districtsData->name);
        if (count > 0 && districtsData->areas[0])
            Log::Info("Loading districtsData.areas[0].Name=" + districtsData->areas[0]->Name());
    }
    Log::Info("GenerateFromCityBounds");
    Log::Info("districtsDataAreasLength =" + std::to_string(count));
    // Without districts the box is all zeros, both corners fall in the same tile and the grid
    // becomes 1 by 1.
    const std::vector<float> bbox =
        GetBbox(districtsData ? districtsData->areas : std::vector<std::shared_ptr<DistrictBounds>>{});
    GeoTiling tiling;
    // Tile rows count from north to south, so the top left tile takes the largest latitude,
    // bbox[3], with the smallest longitude, bbox[0].
    const GeoTile topLeft = tiling.tileForLatLon(bbox[3], bbox[0], ZOOM);
    const GeoTile bottomRight = tiling.tileForLatLon(bbox[1], bbox[2], ZOOM);
    // Both end tiles belong to the grid, hence the + 1: tx 100 to 102 is 3 columns.
    gridSpanW = static_cast<int>(bottomRight.tx - topLeft.tx + 1);
    gridSpanH = static_cast<int>(bottomRight.ty - topLeft.ty + 1);
    SetMapClickPlane();
    districtBounds = std::move(districtsData);
    StartRoutine(GenerateMap(topLeft, std::move(spawnedPois)));
}

// Reads the grid spans, so they must be set first. A plane left from an earlier city is found by
// name and resized instead of a second one being added.
void CityTileMap::SetMapClickPlane() {
    static constexpr const char* kName = "MapClickPlane";
    engine::GameObject* plane = nullptr;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name == kName) plane = child->gameObject();
    if (!plane) plane = engine::GameObject::Create(kName, transform()).Get();
    plane->transform()->SetPosition({0, -0.01f, 0});
    auto* collider = plane->GetComponent<engine::PlaneCollider>();
    if (!collider) collider = plane->AddComponent<engine::PlaneCollider>();
    const float q = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    const float w = static_cast<float>(gridSpanW) * q, h = static_cast<float>(gridSpanH) * q;
    // The rectangle starts at its lowest z, because the grid extends towards negative z: 5 by 3
    // tiles of size 4 give {0, -12, 20, 12}.
    collider->area = {0, -h, w, h};
}

// Despite the name, nothing is left or freed here: it logs and sets failed_. The caller has to
// stop its own work, and GenerateMap then does the release and the change of state.
void CityTileMap::GoBackToMenu(const char* message) {
    Log::Warning(menuMode ? std::string(kDemoCityFailedMessage) + message : std::string(message));
    failed_ = true;
}

engine::Routine CityTileMap::GenerateMap(GeoTile topLeftTile, std::shared_ptr<SpawnedPois> spawnedPois) {
    engine::FrameBudget budget;
    generationStart_ = std::chrono::steady_clock::now();
    // A failed load or a destroyed map leaves this flag up, so it is lowered before any new loader
    // starts.
    END_THREADS() = false;
    failed_ = false;
    ReleaseGeneration();
    // Has to be reset before the water loading starts, or an early answer would be wiped and the
    // later wait would not end.
    waterSet = false;
    waterArea = nullptr;
    auto loaded = std::make_shared<LoadedData<CityData>>();
    topLeftTileDebug = topLeftTile;
    Progress("text.descriptions.starting_map_generation", 20);
    if (budget.Spent()) co_yield nullptr;

    if (Ended()) co_return;
    MapRootServices::TileGrid().Start(transform(), topLeftTile, gridSpanW, gridSpanH);

    if (spawnWater) {
        const bool hasWaters = spawnedPois && !spawnedPois->waters.empty();
        // The water can arrive after the map object is destroyed. The handle then tests false, and
        // the captured this is not touched.
        engine::Handle<engine::GameObject> self(gameObject());
        MapRootServices::Water().StartLoading(transform(), topLeftTile, gridSpanW, gridSpanH, hasWaters,
                                              [self, this](std::shared_ptr<WaterArea> water) {
                                                  if (self) SetWaterPolygon(std::move(water));
                                              });
    } else {
        // With no water to load, nothing else would set the flag that LoadCityDefinition waits
        // for.
        waterSet = true;
    }

    // loaded is shared with the strategy: the merged data and the tile list are read from it once
    // the loader is done.
    auto strategy = std::make_shared<DataLoadStrategy>(tileFormat, loaded);
    strategy->reportProgress = !menuMode;
    auto loader = std::make_shared<DataLoaderAsync>(gridSpanW, gridSpanH, topLeftTile, strategy, false);
    if (downloader) loader->downloader = downloader;
    // The downloader retries a tile for ever; once it raises its failure flag
    // the city cannot be complete, so the load goes back to the menu instead
    // of waiting. The loading routine owns its loader.
    LoadingProgress::SetDownloadFailed(false);
    // The loader is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // frame, while captures live in the lambda object, which is gone after this statement.
    engine::RoutineHandle loading =
        StartRoutine([](std::shared_ptr<DataLoaderAsync> run) -> engine::Routine { co_yield run->Load(); }(loader));
    while (loading.IsRunning()) {
        if (LoadingProgress::DownloadFailed()) {
            // Leaves the loop with failed_ set, so the city is not built and control reaches the
            // failure handling at the end.
            StopRoutine(loading);
            // Stops the retries still queued and the water loader.
            END_THREADS() = true;
            GoBackToMenu(kDownloadFailedMessage);
            break;
        }
        co_yield nullptr;
        if (Ended()) {
            // The loading runs as a routine of its own and would carry on after this one returns.
            StopRoutine(loading);
            co_return;
        }
    }
    if (!failed_) {
        // The loading routine can also stop without finishing; IsDone keeps incomplete data from
        // being built.
        if (Ended() || !loader->IsDone) co_return;
        co_yield LoadCityDefinition(topLeftTile, loaded->merged, loaded->list, spawnedPois);
    }
    // Tested again because LoadCityDefinition may have set failed_ in the meantime.
    if (!failed_) co_return;
    if (menuMode) {
        // The menu is already there: the demo city just stays empty.
        ReleaseGeneration();
        co_return;
    }
    // The menu comes back in a later frame: the start strategy that asked for
    // this city may still be running below this call, and leaving the state
    // frees it.
    ReleaseGeneration();
    co_yield nullptr;
    if (GameStateManager* manager = GameStateManager::instance()) manager->SetState(std::make_shared<MainMenuState>());
}

engine::Routine CityTileMap::LoadCityDefinition(GeoTile tile, std::shared_ptr<CityData> cityData,
                                                std::vector<std::shared_ptr<CityData>> cityDataList,
                                                std::shared_ptr<SpawnedPois> spawnedPois) {
    Log::Info("LoadCityDefinition1");
    // A negative setting is raised to 0 before the cast; -1 would otherwise turn into a huge
    // unsigned number and every city would have too few roads.
    const auto minRoads = static_cast<std::size_t>(std::max(0, DevSection<CityGeometryConfig>().minRoadsCount));
    if (!cityData || cityData->highways.size() < minRoads) {
        GoBackToMenu(kTooFewRoadsMessage);
        co_return;
    }
    Log::Info("Parsing data");
    auto result = std::make_shared<CityAreaResult>();
    Log::Info("LoadCityDefinition2");
    // result is filled during this step and read by the rest of the routine. The step may also
    // fail, which shows only in failed_.
    co_yield UpdateCityData(tile, cityData, std::move(cityDataList), result, spawnedPois);
    if (failed_ || Ended()) co_return;

    Log::Info("LoadCityDefinition3");
    while (!waterSet) {
        // The water tiles come through a downloader of their own, which
        // raises the same failure flag.
        if (LoadingProgress::DownloadFailed()) {
            END_THREADS() = true;
            GoBackToMenu(kDownloadFailedMessage);
            co_return;
        }
        co_yield nullptr;
        if (Ended()) co_return;
    }
    // The game manager may appear later than the map data, and SetCityData below needs it. The
    // demo city goes on without one.
    while (!menuMode && !GameManager::instance()) {
        co_yield nullptr;
        if (Ended()) co_return;
    }
    // Set only after the waits, so a load that ends during them leaves the previous city and
    // cityArea untouched.
    city = result;
    cityArea = result->area;
    co_yield UpdateWaterNavMesh();
    if (Ended()) co_return;

    Log::Info("LoadCityDefinition3a");
    if (GameManager* duty = menuMode ? nullptr : GameManager::instance())
        co_yield duty->SetCityData(cityData, cityArea);

    if (Ended()) co_return;
    Log::Info("LoadCityDefinition4");
    IMapTileGrid& grid = MapRootServices::TileGrid();
    // The pictures load on their own; this loop only watches them. In menu mode it waits without
    // reporting.
    while (!grid.GridComplete()) {
        if (menuMode) {
            co_yield nullptr;
            if (Ended()) co_return;
            continue;
        }
        try {
            const int total = grid.TotalGraphicsTiles();
            // What is not outstanding counts as finished: with 40 in total and 10 left, 30 are
            // done and the bar stands at 99.75. A total of 0 shows 99 and avoids the division.
            const int finished = total - grid.CurrentGraphicTiles();
            const std::string text = LEManager::Get("text.descriptions.downloading_data_tile") + " [" +
                                     std::to_string(finished) + "/" + std::to_string(total) + "]";
            LoadingProgress::SetProgress(text, 99.0f + (total > 0 ? static_cast<float>(finished) / total : 0.0f));
        } catch (const std::exception& e) {
            // A failure while building or showing the text is only logged; the wait for the grid
            // goes on.
            Log::Error(std::string("error setting progress: ") + e.what());
        }
        co_yield nullptr;
        if (Ended()) co_return;
    }

    Log::Info("LoadCityDefinition5");
    co_yield MapRootServices::City().SetFireGridWater(transform());

    if (Ended()) co_return;
    Log::Info("LoadCityDefinition6");
    // Returns before MapLoaded, so its subscribers are not told about a demo city.
    if (menuMode) {
        Log::Info(std::string(kDemoCityLoadedMessage) + " districts=" + std::to_string(result->districtCount) +
                  " roads=" + std::to_string(cityData->highways.size()) +
                  " ms=" + std::to_string(MillisecondsSince(generationStart_)));
        co_return;
    }
    Log::Info("MapLoaded districts=" + std::to_string(result->districtCount) +
              " roads=" + std::to_string(cityData->highways.size()) +
              " waterDistricts=" + std::to_string(result->waterDistrictCount) +
              " ms=" + std::to_string(MillisecondsSince(generationStart_)));
    // Reached only when no step failed and the map has not ended, so subscribers get a complete
    // city. The tile passed on is the grid's top left one.
    if (MapLoaded.SubscriberCount() > 0) MapLoaded.Invoke(*this, cityData, cityArea, tile);
    Log::Info("LoadCityDefinition7");
}



