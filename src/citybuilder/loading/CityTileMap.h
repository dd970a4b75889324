#pragma once
// The root of the city map. It turns a city's districts into a playable map:
// lays out the grid of map tiles over all districts, starts the tile pictures
// and the water, loads and merges the city-data tiles, gives every shape world
// coordinates, builds the road layer and the city area, scans the road graph
// (the path facility's graph 0) and the water navigation mesh (graph 1),
// hands the city to the duty controller, waits for the pictures and raises
// MapLoaded. Every step gives up the frame after the loading budget so the
// loading screen keeps drawing. Destroying the root (or a cancel on the
// loading screen) stops every step and frees what the generation made.
#include <atomic>
#include <cstdint>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/config/world/TrafficConfig.h"
#include "citybuilder/builder/CityGeometryOptions.h"
#include "citybuilder/traffic/TrafficDisplay.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/maths/Bbox.h"
#include "foundation/geo/GeoTile.h"
#include "mapdata/web/LoadedData.h"
#include "mapdata/tiles/DataFormat.h"

class CityArea;
struct CityAreaResult;
class CityGeometryBuilder;
struct CityData;
class NavConnection;
class DistrictBounds;
class DistrictsData;
class RoadGraph;
class SpawnedPois;
class WaterArea;
struct TerrabindMaterials;
class WebMercatorMapper;
class DataDownloaderAsync;
struct JamTree;

class CityTileMap : public engine::Component {
public:
    static constexpr int ZOOM = 14;
    // The stop flag of city loading, shared with the loaders and workers.
    static std::atomic<bool>& END_THREADS();

    using LoadedDataDelegate = engine::Event<CityTileMap&, const std::shared_ptr<CityData>&,
                                             const std::shared_ptr<CityArea>&, const GeoTile&>;
    LoadedDataDelegate MapLoaded;

    // The map root of the current scene, while one exists.
    static CityTileMap* instance() { return current; }

    // Scene values.
    float lat = 0, lon = 0;
    int gridSpanW = 1, gridSpanH = 1;
    DataFormat tileFormat = DataFormat::MSGPACK;
    WayCongestionDisplayMode trafficDisplayMode = WayCongestionDisplayMode::LIT_JAMS;
    // The districts' look; without it districts get their selection areas
    // but draw no borders.
    std::shared_ptr<TerrabindMaterials> worldMaterials;
    // The water districts' look; without it they draw no borders.
    std::shared_ptr<TerrabindMaterials> waterMaterials;

    // Made while loading.
    std::shared_ptr<WebMercatorMapper> posMapper;
    std::shared_ptr<DistrictsData> districtBounds;
    RoadGraph* roadGraph = nullptr;
    std::shared_ptr<CityArea> cityArea;
    std::shared_ptr<CityAreaResult> city;
    GeoTile topLeftTileDebug;
    CityGeometryOptions geometryOptions;
    std::unique_ptr<TrafficDisplay> trafficDisplay;
    std::shared_ptr<WaterArea> waterArea;
    bool generateAtStart = true;
    // The menu's demo city: no duty takes the city and no loading screen
    // shows it, so nothing is handed over or reported as progress; the end
    // is logged as kDemoCityLoadedMessage instead of "MapLoaded" (which
    // scripts wait for) and raises no MapLoaded; a failure only leaves the
    // city unbuilt, the menu stays.
    bool menuMode = false;
    bool spawnWater = false;
    bool waterSet = false;
    // The root of the map's building objects, shown with the BUILDINGS layer.
    // No building object is made while a city loads, so it stays empty.
    engine::Handle<engine::GameObject> buildingParent;
    // Given by tests that serve the tiles themselves; made by the loader otherwise.
    std::shared_ptr<DataDownloaderAsync> downloader;

    CityTileMap();
    ~CityTileMap() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(bool spawnWater);
    void GenerateFromCityBounds(std::shared_ptr<DistrictsData> districtsData, std::shared_ptr<SpawnedPois> spawnedPois);
    // [minimum longitude, minimum latitude, maximum longitude, maximum latitude] in degrees.
    static std::vector<float> GetBbox(const std::vector<std::shared_ptr<DistrictBounds>>& areas);
    static std::string RequestForTile(const GeoTile& tile);
    static std::string RequestForCachedTile(const GeoTile& tile);
    engine::Vector3 RandomCorner() const;
    static void ShowMemoryLogs();
    void SetWaterPolygon(std::shared_ptr<WaterArea> water);
    // The map view's layer changes (forwarded by the city, whose view state
    // lies above this library): BUILDINGS shows or hides the building root,
    // MERGED_SCENES switches the scene merging setting (the city then merges
    // again for the camera's height).
    void HandleLayerChange(std::int32_t layer, bool isEnabled);
    static constexpr std::int32_t BUILDINGS_LAYER = 1;
    static constexpr std::int32_t MERGED_SCENES_LAYER = 6;
    static constexpr const char* kNoBuildingRootMessage = "Building root not initalized";
    // With the showOffroad setting, a white line over the first stretch of
    // every off-road route (class below 1), under the route-line holder.
    void ShowOffroads(const CityData& cityData);
    void UpdateTrafficDisplayForRoads(const std::vector<NavConnection*>& roads);
    void UpdateTrafficDisplayForRoads(const JamTree& jam, bool isFlood);

    // The stages, each run to its end by its caller.
    engine::Routine GenerateMap(GeoTile topLeftTile, std::shared_ptr<SpawnedPois> spawnedPois);
    engine::Routine LoadCityDefinition(GeoTile tile, std::shared_ptr<CityData> cityData,
                                       std::vector<std::shared_ptr<CityData>> cityDataList,
                                       std::shared_ptr<SpawnedPois> spawnedPois);
    engine::Routine UpdateCityData(GeoTile tile, std::shared_ptr<CityData> cityData,
                                   std::vector<std::shared_ptr<CityData>> cityDataList,
                                   std::shared_ptr<CityAreaResult> result, std::shared_ptr<SpawnedPois> spawnedPois);
    engine::Routine UpdateRoutingData(std::shared_ptr<CityData> cityData, TrafficScalerMap trafficScalers1,
                                      TrafficScalerMap trafficScalers2);
    engine::Routine UpdateWaterNavMesh();

    // A generation ended early (too few roads, tiles that cannot be
    // downloaded): no event follows.
    bool Failed() const { return failed_; }
    static constexpr const char* kTooFewRoadsMessage = "Not enough roads in the chosen map. Going back to menu";
    static constexpr const char* kDownloadFailedMessage = "The map data could not be downloaded. Going back to menu";
    static constexpr const char* kMapDataFailedMessage = "The map data could not be read. Going back to menu";
    static constexpr const char* kDemoCityLoadedMessage = "Demo city loaded";
    static constexpr const char* kDemoCityFailedMessage = "Demo city not built: ";

    // The map plane under the grid: a click anywhere on the map meets it and
    // gives its point (x 0..width, z 0..-height, just below the ground).
    void SetMapClickPlane();

private:
    // The loading threads were told to end: each stage stops at its next step.
    static bool Ended() { return END_THREADS().load(); }
    // Clears the points' position mapper when it is this city's.
    void ReleasePositionMapper();
    void GoBackToMenu(const char* message);
    void Progress(const char* key, float percent) const;
    void ReleaseGeneration();

    bool failed_ = false;
    // When the generation started: "MapLoaded" logs the load's wall time.
    std::chrono::steady_clock::time_point generationStart_;
    std::unique_ptr<CityGeometryBuilder> builder_;
    engine::Transform* generated_ = nullptr;
    static inline CityTileMap* current = nullptr;
};
