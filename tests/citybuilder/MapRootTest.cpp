// The map root loading a whole packaged city, frame by frame as the game runs
// it: from its packaged tiles, and from a map web service on 127.0.0.1 that
// serves the same tiles; a tile the service never has sends the load back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "../mapdata/FixtureWebService.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/loading/LoadingProgress.h"
#include "app/config/DevSection.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/SeamSwap.h"
#include "start/StartSteps.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/loading/MapTileGridService.h"
#include "citybuilder/loading/MapWaterService.h"
#include "citybuilder/loading/TileGrid.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "foundation/geo/GeoTiling.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/path/Path.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/water/WaterArea.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmRoute.h"
#include "mapdata/web/DataDownloaderAsync.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"
#include "tests/mapdata/PackagedCity.h"

namespace {

struct Outcome {
    bool loaded = false;
    bool failed = false;
    int districts = 0;
    std::size_t roads = 0;
    // Every merged road as "id source>target class points first-point last-point",
    // sorted: two loads give the same city only when these agree.
    std::vector<std::string> roadRecords;
    int waterDistricts = 0;
    // With water: the map root's water area and its navigation mesh.
    std::size_t waterBodies = 0;
    float waterArea = 0;
    std::size_t waterMeshTriangles = 0;
    // With pictures: the grid's quads, and those showing a packaged picture.
    std::size_t pictureQuads = 0, packagedPictures = 0;
    std::vector<std::string> pictureWarnings;
    // Set from any thread: downloads log from their workers.
    std::shared_ptr<std::atomic<bool>> downloadFailedWarning = std::make_shared<std::atomic<bool>>(false);
    // Retries queued once the scene was gone (quitAtOnce runs).
    std::shared_ptr<std::atomic<bool>> quitting = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> retriesAfterQuit = std::make_shared<std::atomic<int>>(0);
};

std::string RoadRecord(const OsmRoute& road) {
    std::ostringstream out;
    out << road.id << ' ' << road.source << '>' << road.target << ' ' << road.roadClass << ' ' << road.x.size();
    if (!road.x.empty() && road.y.size() == road.x.size())
        out << ' ' << road.x.front() << ',' << road.y.front() << ' ' << road.x.back() << ',' << road.y.back();
    return out.str();
}

// Monaco's packaged tile file (or water tile), served by its tile numbers.
std::optional<std::string> PackagedTile(const std::string& tx, const std::string& ty, bool water = false) {
    const std::string path = std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/" + (water ? "water_" : "") +
                             "tile_tx" + tx + "_ty" + ty + "_z14_v1.0";
    if (!std::filesystem::exists(path)) return std::nullopt;
    return fixture::ReadBytes(path);
}

class MapRootTest : public fixture::UserFolderFixture {
protected:
    void SetUp() override {
        UserFolderFixture::SetUp();
        MessagePackOptions::InstallDefault();
        LoadingProgress::Reset();
        // Tiles are looked up by storage path ("data_slim/8527-5972-14.bytes",
        // "water/...") or generator query; the missing one is never there.
        service.SetContent([this](const fixture::Recorded& r) -> std::optional<std::string> {
            std::string tx, ty;
            const bool water = r.path == "WaterTile" || r.path.rfind("water/", 0) == 0;
            if (r.path == "CityDataTileSlim" || r.path == "WaterTile") {
                tx = r.params.count("tx") ? r.params.at("tx") : "";
                ty = r.params.count("ty") ? r.params.at("ty") : "";
            } else if (r.path.rfind("data_slim/", 0) == 0 || water) {
                const std::string name = r.path.substr(r.path.find('/') + 1);
                const auto dash = name.find('-');
                if (dash == std::string::npos) return std::nullopt;
                tx = name.substr(0, dash);
                ty = name.substr(dash + 1, name.find('-', dash + 1) - dash - 1);
            }
            if (tx + "-" + ty == missing) return std::nullopt;
            return PackagedTile(tx, ty, water);
        });
    }
    void TearDown() override {
        DevSection<WebServiceConfig>().skipBuiltin = false;
        UserFolderFixture::TearDown();
        NavNode::CleanStatic();
        Navigation::CleanStatic();
    }
    SeamSwap<decltype(MapRootServices::water)> keptWater_{MapRootServices::water};
    SeamSwap<decltype(MapRootServices::tileGrid)> keptTileGrid_{MapRootServices::tileGrid};

    // Loads Monaco; with served set, every tile comes from the web service
    // (through a downloader whose clock is given); with water, the water
    // tiles too, through the map root's water service.
    // quitAtOnce: once the load ends, the scene goes and the workers are
    // joined at once, as the game does when it quits, without waiting for
    // the downloads still running.
    Outcome LoadMonaco(bool served, std::function<DataDownloaderAsync::Clock::time_point()> clock = {},
                       bool water = false, bool quitAtOnce = false) {
        return LoadCity("monaco", served, std::move(clock), water, false, quitAtOnce);
    }
    // With pictures, the map root lays its tile-picture grid too.
    Outcome LoadCity(const std::string& city, bool served,
                     std::function<DataDownloaderAsync::Clock::time_point()> clock = {}, bool water = false,
                     bool pictures = false, bool quitAtOnce = false) {
        std::optional<engine::Pathfinder> paths;
        if (withPaths) paths.emplace(engine::Pathfinder::Mode::Synchronous);
        Outcome outcome;
        const int sink = engine::Log::AddSink([&outcome, seen = outcome.downloadFailedWarning, quitting = outcome.quitting,
                                               retries = outcome.retriesAfterQuit](const engine::LogRecord& record) {
            if (record.level == engine::LogLevel::Warning && record.message == CityTileMap::kDownloadFailedMessage)
                *seen = true;
            if (*quitting && record.message.rfind("sleeping for data tile", 0) == 0) ++*retries;
            // A quad without a source, a picture that timed out or could not be read.
            if (record.level == engine::LogLevel::Warning &&
                (record.message.rfind("No picture source", 0) == 0 || record.message.rfind("Map picture", 0) == 0))
                outcome.pictureWarnings.push_back(record.message);
        });
        DevSection<WebServiceConfig>().skipBuiltin = served;
        MapRootServices::tileGrid = pictures ? &tileGridService : nullptr;
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts(city);
        EXPECT_TRUE(monaco);
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        if (served) {
            auto client = std::make_shared<WebServiceManagerAsync>();
            client->InitializeAddresses(service.Settings(), true);
            root->downloader = DataDownloaderAsync::Create(user, client, std::move(clock));
            waterService.client = client;
        }
        MapRootServices::water = water ? &waterService : nullptr;
        engine::Subscription done = root->MapLoaded.Subscribe(
            [&](CityTileMap& map, const std::shared_ptr<CityData>& city, const std::shared_ptr<CityArea>&,
                const GeoTile&) {
                outcome.loaded = true;
                outcome.districts = map.city ? map.city->districtCount : -1;
                outcome.waterDistricts = map.city ? map.city->waterDistrictCount : -1;
                outcome.roads = city ? city->highways.size() : 0;
                if (city)
                    for (const auto& road : city->highways) outcome.roadRecords.push_back(RoadRecord(*road));
                std::sort(outcome.roadRecords.begin(), outcome.roadRecords.end());
                if (map.waterArea) {
                    outcome.waterBodies = map.waterArea->waterDistrictPolygons.size();
                    for (const auto& body : map.waterArea->waterPolygons) outcome.waterArea += body->absArea();
                }
                if (atLoad) atLoad();
                if (engine::Pathfinder* facility = engine::Pathfinder::Active())
                    if (auto* mesh = dynamic_cast<engine::NavMeshGraph*>(facility->Graph(1)))
                        mesh->GetNodes([&](engine::GraphNode&) { ++outcome.waterMeshTriangles; });
                if (TileGrid* grid = tileGridService.Grid()) {
                    outcome.pictureQuads = grid->allTiles.size();
                    for (CityTileMaterial* quad : grid->allTiles)
                        outcome.packagedPictures += quad->IsTextureSet && quad->pictureSource == CityTileMaterial::PictureSource::Builtin;
                }
            });
        root->Init(water);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        FramesUntil([&] { return outcome.loaded || root->Failed(); }, 20000);
        outcome.failed = root->Failed();
        done.Disconnect();
        if (quitAtOnce) {
            // Retries logged before the scene goes are the load's own; from the
            // drop on, none may come.
            engine::Engine::Reset();
            *outcome.quitting = true;
            engine::net::JoinWorkers();
        } else {
            EXPECT_TRUE(engine::net::WaitIdle(10));
            engine::Engine::Reset();
        }
        engine::Log::RemoveSink(sink);
        return outcome;
    }

    fixture::WebService service{1, 1, 1};
    MapWaterService waterService;
    MapTileGridService tileGridService;
    std::string missing;
    bool withPaths = true;
    // Runs as the city is loaded, while its graphs stand.
    std::function<void()> atLoad;
};

TEST_F(MapRootTest, ServedTilesGiveTheSameCityAsThePackagedOnes) {
    const Outcome fromService = LoadMonaco(true);
    ASSERT_TRUE(fromService.loaded);
    int tileRequests = 0;
    for (const fixture::Recorded& r : service.Requests()) tileRequests += r.path.find("data_slim/") == 0;
    EXPECT_GE(tileRequests, MonacoGrid().w * MonacoGrid().h) << "every tile of the grid was downloaded";

    const Outcome packaged = LoadMonaco(false);
    ASSERT_TRUE(packaged.loaded);
    EXPECT_GT(packaged.districts, 0);
    EXPECT_GE(packaged.roads, 300u);
    EXPECT_EQ(fromService.districts, packaged.districts);
    EXPECT_EQ(fromService.roads, packaged.roads);
    EXPECT_EQ(fromService.roadRecords, packaged.roadRecords);
    EXPECT_EQ(fromService.waterDistricts, packaged.waterDistricts);
}

// Everything a packaged city shows comes with the game: its tiles, water and
// every picture of the grid and its ring. The service every downloader would
// ask serves nothing, and any request at all fails the test.
TEST_F(MapRootTest, APackagedCityLoadsWithItsPicturesWithoutAnyRequest) {
    service.SetContent([](const fixture::Recorded&) -> std::optional<std::string> { return std::nullopt; });
    const WebServiceConfig before = DevSection<WebServiceConfig>();
    DevSection<WebServiceConfig>() = service.Settings();
    for (const PackagedGrid& grid : PackagedGrids()) {
        SCOPED_TRACE(grid.city);
        // The grid and its ring of one tile.
        const auto quads = static_cast<std::size_t>((grid.w + 2) * (grid.h + 2));
        std::string city = grid.city;
        std::transform(city.begin(), city.end(), city.begin(), [](unsigned char ch) { return std::tolower(ch); });
        const Outcome outcome = LoadCity(city, false, {}, true, true);
        ASSERT_TRUE(outcome.loaded);
        EXPECT_EQ(outcome.pictureQuads, quads);
        EXPECT_EQ(outcome.packagedPictures, quads) << "every quad shows its packaged picture";
        EXPECT_EQ(outcome.pictureWarnings, std::vector<std::string>{});
        for (const fixture::Recorded& r : service.Requests()) ADD_FAILURE() << "request to " << r.host << "/" << r.target;
        service.ClearRecords();
    }
    DevSection<WebServiceConfig>() = before;
}

TEST_F(MapRootTest, ServedWaterTilesGiveTheSameWaterAsThePackagedOnes) {
    const Outcome packaged = LoadMonaco(false, {}, true);
    ASSERT_TRUE(packaged.loaded);
    EXPECT_TRUE(service.Requests().empty()) << "the packaged city and its water need no request";
    EXPECT_EQ(packaged.waterBodies, 1u) << "the sea with its harbours";
    EXPECT_GT(packaged.waterArea, 50);
    EXPECT_GT(packaged.waterMeshTriangles, 0u) << "the water navigation mesh is built on the water";

    const Outcome served = LoadMonaco(true, {}, true);
    ASSERT_TRUE(served.loaded);
    int waterRequests = 0;
    for (const fixture::Recorded& r : service.Requests()) waterRequests += r.path.find("water/") == 0;
    EXPECT_EQ(waterRequests, MonacoGrid().w * MonacoGrid().h) << "each water tile of the grid from the storage";
    EXPECT_EQ(served.waterBodies, packaged.waterBodies);
    // Downloads arrive in their own order, and the united outline can start
    // at another point: the same water within the simplification.
    EXPECT_NEAR(served.waterArea, packaged.waterArea, packaged.waterArea * 1e-3f);
    EXPECT_GT(served.waterMeshTriangles, 0u);
}

TEST_F(MapRootTest, ANewWaterLoadReplacesTheOneStillRunning) {
    // Every water tile is on the service only, which answers slowly, so the
    // first load is still waiting when the second starts.
    DevSection<WebServiceConfig>().skipBuiltin = true;
    service.SetDelay(std::chrono::milliseconds(50));
    auto client = std::make_shared<WebServiceManagerAsync>();
    client->InitializeAddresses(service.Settings(), true);
    waterService.client = client;
    CityTileMap::END_THREADS() = false;  // as a generation starts
    auto root = engine::GameObject::Create("CityTileMap");
    const PackagedGrid& grid = MonacoGrid();
    const GeoTile monaco = GeoTiling().tileForXY(grid.tx, grid.ty, grid.zoom);
    int firstEnds = 0, secondEnds = 0;
    std::shared_ptr<WaterArea> second;
    waterService.StartLoading(root->transform(), monaco, grid.w, grid.h, false,
                              [&](std::shared_ptr<WaterArea>) { ++firstEnds; });
    waterService.StartLoading(root->transform(), monaco, grid.w, grid.h, false, [&](std::shared_ptr<WaterArea> area) {
        ++secondEnds;
        second = std::move(area);
    });
    ASSERT_TRUE(FramesUntil([&] { return secondEnds > 0; }));
    EXPECT_TRUE(engine::net::WaitIdle(10));
    for (int i = 0; i < 20; ++i) FramesUntil([] { return false; }, 1);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondEnds, 1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsValid());
    EXPECT_TRUE(second->GetTotalPolygon());
    EXPECT_EQ(root->transform()->childCount(), 1) << "one loader object under the map root";
}

TEST_F(MapRootTest, ATileTheServiceNeverHasSendsTheLoadBackOnceTheDownloaderGivesUp) {
    missing = "8529-5973";
    // Every look at the clock is a quarter of an hour later, so the first
    // failed attempt is already past the downloader's failing time.
    auto minutes = std::make_shared<std::atomic<int>>(0);
    const auto start = DataDownloaderAsync::Clock::now();
    const Outcome outcome =
        LoadMonaco(true, [minutes, start] { return start + std::chrono::minutes(minutes->fetch_add(16) + 16); });
    EXPECT_FALSE(outcome.loaded);
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(*outcome.downloadFailedWarning);
    EXPECT_TRUE(CityTileMap::END_THREADS()) << "the retries still queued stop";
}

TEST_F(MapRootTest, AMapLoadWithoutPathFindingFailsInsteadOfRaisingMapLoaded) {
    withPaths = false;
    ASSERT_EQ(engine::Pathfinder::Active(), nullptr);
    engine::LogCapture log;
    const Outcome outcome = LoadMonaco(false);
    EXPECT_FALSE(outcome.loaded) << "no road graph, no loaded map";
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UpdateRoutingData: no path-finding facility"));
}

TEST_F(MapRootTest, AFailedLoadAndAQuitWhileTilesAreStillDownloadedLeaveNoWorkerBehind) {
    // The failed tile sends the load back while the other tiles, answered
    // slowly, are still on their way; then the game quits at once. Again and
    // again, each new load clearing the map's stop flag as it starts.
    missing = "8529-5973";
    service.SetDelay(std::chrono::milliseconds(40));
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto minutes = std::make_shared<std::atomic<int>>(0);
        const auto start = DataDownloaderAsync::Clock::now();
        const Outcome outcome = LoadMonaco(
            true, [minutes, start] { return start + std::chrono::minutes(minutes->fetch_add(16) + 16); }, false, true);
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(engine::net::InFlight(), 0) << "every worker was joined";
        // Nothing of the dropped load runs on: no request reaches the service
        // afterwards. (An answer on its way while the load is dropped can
        // still queue one retry before the cancel reaches it; the join stops it.)
        // (The fixture server may still record a request the joined worker
        // had sent before it was cut off.)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::size_t asked = service.Requests().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(service.Requests().size(), asked);
        EXPECT_EQ(engine::net::InFlight(), 0);
    }
}

}  // namespace

// The menu's demo city: no duty, no loading screen, and no "MapLoaded" for
// the scripts that wait for a game's city.
TEST_F(MapRootTest, TheMenuModeBuildsTheCityWithoutADutyLoadingScreenOrMapLoaded) {
    engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
    engine::LogCapture log;
    CityTileMap* root = engine::GameObject::Create("DemoCity")->AddComponent<CityTileMap>();
    root->generateAtStart = false;
    root->menuMode = true;
    bool raised = false;
    engine::Subscription loaded = root->MapLoaded.Subscribe(
        [&](CityTileMap&, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&, const GeoTile&) {
            raised = true;
        });
    root->Init(false);
    root->GenerateFromCityBounds(StartSteps::ReadPackagedDistricts("monaco"), std::make_shared<SpawnedPois>());
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(engine::LogLevel::Info, "Demo city loaded districts=12") || root->Failed(); },
                            20000));
    EXPECT_FALSE(root->Failed());
    EXPECT_FALSE(raised);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "MapLoaded"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Loading progress"));
    EXPECT_EQ(LoadingProgress::Percent(), 0) << "the loading screen's progress is the game's";
    ASSERT_NE(root->roadGraph, nullptr) << "built without a duty to take it";
    EXPECT_FALSE(root->roadGraph->GetNavNodes().empty());
    loaded.Disconnect();
    EXPECT_TRUE(engine::net::WaitIdle(10));
    engine::Engine::Reset();
}

// A failed load sends a game back to the menu; the menu's own city just stays unbuilt.
TEST_F(MapRootTest, AFailedLoadReturnsToTheMenuOnlyOutsideTheMenuMode) {
    for (const bool menuMode : {false, true}) {
        SCOPED_TRACE(menuMode ? "menu mode" : "game");
        engine::SceneManager::RegisterScene(MainMenuState::MAIN_MENU_SCENE, [](engine::Scene&) {});
        GameStateManager* manager = GameStateManager::Create(StartOption::DontStart);
        engine::LogCapture log;
        // More roads than Monaco has.
        DevSection<CityGeometryConfig>().minRoadsCount = 1000000;
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        root->menuMode = menuMode;
        root->Init(false);
        root->GenerateFromCityBounds(StartSteps::ReadPackagedDistricts("monaco"), std::make_shared<SpawnedPois>());
        FramesUntil([&] { return root->Failed(); }, 20000);
        FramesUntil([] { return false; }, 3);
        EXPECT_TRUE(root->Failed());
        EXPECT_EQ(manager->CurrentState() != nullptr, !menuMode);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               std::string(CityTileMap::kDemoCityFailedMessage) + CityTileMap::kTooFewRoadsMessage),
                  menuMode);
        DevSection<CityGeometryConfig>().minRoadsCount = CityGeometryConfig{}.minRoadsCount;
        EXPECT_TRUE(engine::net::WaitIdle(10));
        engine::Engine::Reset();
    }
}

// Monaco's routes for a fixed set of requests, node by node, are the recorded
// ones in MonacoRoutes.txt: a faster search must snap the ends to the same
// nodes and choose the same route, among equal-cost ones too. Half the
// requests run between two road nodes, half from a road node to a point 11
// units away in some direction (off the city, as a far order's end). After a
// deliberate change of the packaged roads, CONTROLROOM_RECORD_ROUTES=FILE
// writes the new routes to FILE.
TEST_F(MapRootTest, MonacoRoutesAreTheRecordedOnes) {
    std::vector<std::string> routes;
    atLoad = [&routes] {
        engine::Pathfinder* facility = engine::Pathfinder::Active();
        engine::NavGraph* roads = facility ? facility->Graph(0) : nullptr;
        ASSERT_TRUE(roads);
        std::vector<engine::GraphNode*> nodes;
        for (engine::GraphNode* n : roads->SearchNodes())
            if (n && n->Walkable() && !n->connections.empty()) nodes.push_back(n);
        ASSERT_GT(nodes.size(), 1000u);
        std::mt19937 random(94);
        for (int i = 0; i < 400; ++i) {
            const engine::Vector3 from = nodes[random() % nodes.size()]->WorldPosition();
            engine::Vector3 to = nodes[random() % nodes.size()]->WorldPosition();
            if (i % 2 == 1) {
                const double angle = random() / 4294967296.0 * 6.283185307179586;
                to = from + engine::Vector3{static_cast<float>(std::cos(angle)), 0, static_cast<float>(std::sin(angle))} * 11.0f;
            }
            auto path = engine::Path::Create(from, to);
            path->graphMask = 1;
            facility->StartPath(path);
            facility->Tick();
            std::uint64_t hash = 1469598103934665603ull;
            for (const engine::GraphNode* n : path->path)
                hash = (hash ^ static_cast<std::uint64_t>(n->NodeIndexInGraph())) * 1099511628211ull;
            std::ostringstream line;
            line << i << ' ' << (path->startNode ? path->startNode->NodeIndexInGraph() : -1) << ' '
                 << (path->endNode ? path->endNode->NodeIndexInGraph() : -1) << ' ' << (path->error ? "failed" : "found")
                 << ' ' << path->cost << ' ' << path->path.size() << ' ' << std::hex << hash;
            routes.push_back(line.str());
        }
    };
    const Outcome outcome = LoadMonaco(false);
    ASSERT_TRUE(outcome.loaded);
    ASSERT_EQ(routes.size(), 400u);
    if (const char* record = std::getenv("CONTROLROOM_RECORD_ROUTES")) {
        std::ofstream out(record);
        for (const std::string& line : routes) out << line << '\n';
    }
    std::ifstream in(std::string(CONTROLROOM_TEST_DIR) + "/MonacoRoutes.txt");
    ASSERT_TRUE(in) << "MonacoRoutes.txt is missing";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), routes.size());
    std::size_t found = 0;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(routes[i], recorded[i]) << "request " << i << " (index start end outcome cost nodes hash)";
        found += routes[i].find(" found ") != std::string::npos;
    }
    // The set holds real routes, not a list of failures.
    EXPECT_GT(found, 300u);
}
