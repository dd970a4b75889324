/*
 * Turns merged city data into shapes, areas and path graphs, in coroutines that give the frame
 * back between pieces of work. UpdateCityData makes the builder and posMapper first, converts all
 * coordinates with them, and then runs the shapes, the city area and UpdateRoutingData in that
 * order, because the builder's traffic scalers and result->roads feed the road graph.
 * UpdateWaterNavMesh is a separate routine that works on waterArea, city and posMapper. After a
 * wait that is followed by more work, the routines test Ended() and leave at once when the load
 * was stopped. Failures are kept apart from such stops: they set failed_ or go through
 * GoBackToMenu.
 */
#include "citybuilder/loading/CityTileMap.h"

// The city's build steps once its tiles are in: world coordinates and shapes,
// the road graph and its traffic display, the water's navigation mesh.
#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/config/world/TrafficConfig.h"
#include "citybuilder/builder/CityGeometryBuilder.h"
#include "citybuilder/builder/WorldCoordinatesCreator.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "citybuilder/loading/MapRootServices.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/path/Pathfinder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "foundation/random/RandomSource.h"
#include "foundation/random/ScopedRandom.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/water/WaterArea.h"
#include "model/game/SpawnedPois.h"

using engine::Log;

namespace {
// The menu's demo city draws its road addresses from a stream of its own,
// seeded the same way in every run: a window, which builds it, then plays
// the same game as a headless run, which does not.
IRandomSource& DemoCityRandom() {
    // Seeded once per run: a second demo city in the same run goes on where the first left the
    // stream. The static lives until the program ends, so the raw pointer that a road graph keeps
    // to it does not dangle.
    static const std::unique_ptr<IRandomSource> source = GameRandom::Seeded(0xde30c17);
    return *source;
}
}  // namespace

// The comparison matters when another city has already set its own mapper: that one must stay in
// place when this city is released.
void CityTileMap::ReleasePositionMapper() {
    // The points' mapper is this city's: it goes with it.
    if (posMapper && POI::PositionMapper() == posMapper) POI::SetPositionMapper(nullptr);
}

void CityTileMap::ShowOffroads(const CityData& cityData) {
    // posMapper is made by UpdateCityData, so before that step there is nothing to place the lines
    // with.
    if (!DevSection<CityGeometryConfig>().showOffroad || !posMapper) return;
    const bool named = DevSection<OptimizationConfig>().giveNameForObjectInCity;
    engine::GameObject* holder = PathLineHolder::Current().holderObject.Get();
    for (const auto& route : cityData.highways) {
        // The line takes points 0 and 1 of both coordinate lists, so each list needs at least two
        // entries. Routes of class 1 and above are left out.
        if (!route || route->roadClass >= 1 || route->y.size() < 2 || route->x.size() < 2) continue;
        const std::string name =
            named ? "offroad_" + std::to_string(route->id) : std::string();
        engine::Handle<engine::GameObject> line =
            engine::GameObject::Create(name, holder ? holder->transform() : nullptr);
        auto& renderer = *line->AddComponent<engine::LineRendererComponent>()->renderer;
        renderer.SetPositions({posMapper->toSceneSpace(route->y[0], route->x[0], 25),
                               posMapper->toSceneSpace(route->y[1], route->x[1], 25)});
        renderer.startWidth = renderer.endWidth = 1;
        renderer.startColor = renderer.endColor = engine::Color::White();
    }
}

engine::Routine CityTileMap::UpdateCityData(GeoTile tile, std::shared_ptr<CityData> cityData,
                                            std::vector<std::shared_ptr<CityData>> cityDataList,
                                            std::shared_ptr<CityAreaResult> result,
                                            std::shared_ptr<SpawnedPois> spawnedPois) {
    // Restarted after every wait below; otherwise the time spent waiting would count as this
    // routine's own work and the next check would give up the frame too early.
    engine::FrameBudget budget;
    const CityGeometryConfig& geometry = DevSection<CityGeometryConfig>();
    const auto quadSize = static_cast<float>(geometry.quadSize);
    const int layer = engine::Physics::NameToLayer("CityGeometry");
    generated_ = engine::GameObject::Create("cityGeometry", transform())->transform();
    builder_ = std::make_unique<CityGeometryBuilder>(generated_, geometry.maxObjectsInGroup, layer);
    posMapper = std::make_shared<WebMercatorMapper>(-tile.my, tile.mx, ZOOM, quadSize);
    // Stations the player adds get their map coordinates from it, and stored
    // ones are placed again by them: without it a bought station's record
    // could neither be found at its sale nor placed at a load.
    POI::SetPositionMapper(posMapper);

    // The reported values rise with the steps, 60, 75, 90 and then 91 for the water, so moving a
    // step means changing its number as well.
    Progress("text.descriptions.creating_shapes", 60);
    // Web Mercator stretches lengths by 1/cos(latitude), at 60 degrees to twice their size at the
    // equator. One scale, taken at this tile's latitude, serves the whole city.
    const float metersScaler = MercatorProjection::MetersScaler(tile.lat);
    // Coordinates half converted make a city with shapes in the wrong place:
    // a failed step fails the load instead.
    const std::function<void()> steps[] = {
        [&] {
            WorldCoordinatesCreator::createWorldCoordinates(*cityData, posMapper, metersScaler,
                                                            geometry.scaleBuildingsHeight);
        },
        [&] {
            if (districtBounds) WorldCoordinatesCreator::createWorldCoordinates(districtBounds.get(), *posMapper);
        },
        [&] {
            if (spawnedPois) WorldCoordinatesCreator::createWorldCoordinates(spawnedPois.get(), *posMapper);
        },
    };
    // Read with the same index as steps, so both lists must keep the same order and length.
    static constexpr const char* kStepNames[] = {"city shapes", "district bounds", "spawned points"};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        try {
            steps[i]();
        } catch (const std::exception& e) {
            Log::Error(std::string("UpdateCityData: world coordinates of the ") + kStepNames[i] +
                       " failed: " + e.what());
            ShowMemoryLogs();
            GoBackToMenu(kMapDataFailedMessage);
            co_return;
        }
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
            if (Ended()) co_return;
        }
    }

    co_yield builder_->CreateShapes(cityData, geometryOptions);
    if (Ended()) co_return;
    budget.Restart();
    // Read only once CreateShapes has ended. They are held in local maps, so moving them into
    // UpdateRoutingData does not empty the builder's own.
    CityGeometryBuilder::ScalerMap scalers1 = builder_->TrafficScalers1;
    CityGeometryBuilder::ScalerMap scalers2 = builder_->TrafficScalers2;

    Progress("text.descriptions.processing_areas", 75);
    Log::Info("cityAreaFactory.CreateCityArea Start");
    // cityDataList is moved away here and must not be used below. The roads come back through
    // result, which is shared with the routine and read only after it has ended.
    co_yield MapRootServices::City().CreateCityArea(transform(), districtBounds, gridSpanW, gridSpanH, worldMaterials,
                                                    std::move(cityDataList), cityData, spawnedPois, result);
    if (Ended()) co_return;
    budget.Restart();

    Log::Info("cityAreaFactory.CreateCityArea End");
    Progress("text.descriptions.calculating_roads", 90);
    cityData->highways = result->roads;
    // The maximum with 0 guards the cast: a setting of -1 would turn into the largest size_t and
    // refuse every city. With a setting of 50, 49 roads end the load and 50 pass.
    if (cityData->highways.size() < static_cast<std::size_t>(std::max(0, geometry.minRoadsCount))) {
        GoBackToMenu(kTooFewRoadsMessage);
        co_return;
    }
    co_yield UpdateRoutingData(cityData, std::move(scalers1), std::move(scalers2));
    if (Ended()) co_return;
    // A city without its road graph is no city: the load fails.
    if (!roadGraph) {
        failed_ = true;
        co_return;
    }
    co_yield MapRootServices::City().AddNavConnectionsToPois(result, roadGraph->navConnections);
}

// Builds and scans the road graph, then sets up the traffic display on its connections. The member
// roadGraph is assigned as the very last step, so a null there tells UpdateCityData that the
// routine did not get to its end.
engine::Routine CityTileMap::UpdateRoutingData(std::shared_ptr<CityData> cityData,
                                               CityGeometryBuilder::ScalerMap trafficScalers1,
                                               CityGeometryBuilder::ScalerMap trafficScalers2) {
    engine::FrameBudget budget;
    Log::Info("UpdateRoutingData part1");
    engine::Pathfinder* paths = engine::Pathfinder::Active();
    if (!paths) {
        Log::Error("UpdateRoutingData: no path-finding facility");
        failed_ = true;
        co_return;
    }
    auto graph = std::make_unique<RoadGraph>();
    // The pathfinder takes ownership of the graph below; this plain pointer is kept to go on
    // working with it. Routes and the address stream are set before the scan starts, so that the
    // scan finds them.
    RoadGraph* added = graph.get();
    added->routes = cityData->highways;
    if (menuMode) added->addressRandom = &DemoCityRandom();
    paths->AddGraph(std::move(graph));
    Log::Info("UpdateRoutingData part2");
    {
        engine::ScanSequence scan = paths->ScanAsync(added);
        // Each Next() does one piece of the scan. The budget is checked only between pieces, so
        // several short ones can share a frame.
        while (scan.Next()) {
            if (budget.Spent()) {
                co_yield nullptr;
                budget.Restart();
                if (Ended()) co_return;
            }
        }
    }
    Log::Info("UpdateRoutingData part3");
    added->SetOffroadsTag();
    Log::Info("UpdateRoutingData part4");
    Log::Info("UpdateRoutingData part5");
    // Looks again every 0.1 seconds. Only the first nodes or the stop flag end this wait.
    while (added->GetNavNodes().empty()) {
        co_yield engine::WaitForSecondsRealtime(0.1f);
        if (Ended()) co_return;
    }
    Log::Info("UpdateRoutingData part6");
    trafficDisplay = std::make_unique<TrafficDisplay>();
    co_yield trafficDisplay->Init(added->navConnections, std::move(trafficScalers1), std::move(trafficScalers2));
    if (Ended()) co_return;
    if (DevSection<TrafficConfig>().DisplayMode != WayCongestionDisplayMode::LIT_JAMS)
        trafficDisplay->UpdateDisplay();
    if (RoadblockJamController* jams = RoadblockJamController::instance()) {
        engine::Handle<engine::GameObject> self(gameObject());
        // The controller may call this after the map object is gone. The handle then tests false,
        // and the captured this is not touched.
        jams->refreshDisplay = [self, this](const JamTree& jam) {
            if (self) UpdateTrafficDisplayForRoads(jam, jam.isFlood);
        };
    }
    Log::Info("UpdateRoutingData part7");
    if (cityData) ShowOffroads(*cityData);
    roadGraph = added;
}

// Having no valid water is not a failure: the routine just returns, failed_ stays as it was and
// the city has no water mesh.
engine::Routine CityTileMap::UpdateWaterNavMesh() {
    Log::Info("UpdateWaterNavMesh1");
    Progress("text.descriptions.processing_water_mesh", 91);
    if (!waterArea || !waterArea->IsValid()) co_return;
    Log::Info("UpdateWaterNavMesh2");
    co_yield MapRootServices::City().AddWaterDistricts(city, waterArea, posMapper, gridSpanW, gridSpanH,
                                                       waterMaterials);
    Log::Info("UpdateWaterNavMesh3");
    // waterArea is a public member and can be replaced or cleared during the wait above, so it is
    // tested a second time.
    if (Ended() || !waterArea || !waterArea->IsValid()) co_return;

    Log::Info("UpdateWaterNavMesh4");
    engine::Pathfinder* paths = engine::Pathfinder::Active();
    if (!paths) co_return;
    auto graph = std::make_unique<engine::NavMeshGraph>();
    engine::NavMeshGraph* mesh = graph.get();
    // The road graph has to be added before this one, as the map counts on roads being graph 0 and
    // water graph 1.
    paths->AddGraph(std::move(graph));
    Log::Info("UpdateWaterNavMesh5");
    auto built = std::make_shared<MeshAddOns::MeshRespons>();
    co_yield MeshAddOns::MeshXZ(waterArea->GetTotalPolygon(), built, "waterPolygon", true);
    if (Ended()) co_return;
    Log::Info("UpdateWaterNavMesh6");
    // Without a built mesh the graph gets no triangles, but it is still scanned.
    if (built->mesh) mesh->SetMesh(built->mesh->vertices, built->mesh->triangles());
    Log::Info("UpdateWaterNavMesh7");
    {
        engine::ScanSequence scan = paths->ScanAsync(mesh);
        while (scan.Next()) {
            // Gives up the frame after every piece, without a budget, unlike the road scan.
            co_yield nullptr;
            if (Ended()) co_return;
        }
    }
    Log::Info("UpdateWaterNavMesh8");
}
