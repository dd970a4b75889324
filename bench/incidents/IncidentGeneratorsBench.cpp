// The incident generators on packaged Monaco (loaded once with its water):
// one weather-time step over the land and the water generator (aim: under
// 1 ms), and a random draw with the build of its incident, reporting the
// longest single frame of the routine (aim: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/MapCityAreaService.h"
#include "city/area/WaterDistrict.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/MapWaterService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/conditions/DutyConditions.h"
#include "incidents/generators/IncidentGenerators.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/water/WaterCityHooks.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/SpawnedPois.h"
#include "model/people/PersonDetails.h"
#include "start/StartSteps.h"

namespace {

engine::Routine MeshWater(std::shared_ptr<const Polygon> polygon, std::shared_ptr<WaterMeshResponse> out,
                          std::string name) {
    auto built = std::make_shared<MeshAddOns::MeshRespons>();
    co_yield MeshAddOns::MeshXZ(std::move(polygon), built, std::move(name), false);
    out->mesh = built->mesh;
}

struct Monaco {
    std::shared_ptr<CityArea> area;
    std::shared_ptr<IncidentTypes> catalogue;
    std::unique_ptr<PerDistrictIncidentGenerator> land, water;
};

Monaco& Loaded() {
    static Monaco monaco = [] {
        Monaco m;
        engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
        const std::string scratch = (std::filesystem::temp_directory_path() / "controlroom_incidents_bench").string();
        std::filesystem::create_directories(scratch);
        engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
        MessagePackOptions::InstallDefault();
        static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
        static MapWaterService waterService;
        static MapCityAreaService cityService;
        MapRootServices::water = &waterService;
        MapRootServices::city = &cityService;
        WaterCityHooks::Get().meshXZ = MeshWater;
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        std::shared_ptr<DistrictsData> districts = StartSteps::ReadPackagedDistricts("monaco");
        if (!districts) return m;
        GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        static auto game = std::make_shared<LevelData>();
        game->districtsData = districts;
        LevelDataHelper::levelDataProvider() = [] { return game; };
        PersonDetails::Builder::InitializeNames(std::string("Default"));
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        bool loaded = false;
        engine::Subscription done = root->MapLoaded.Subscribe(
            [&](CityTileMap& map, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>& given, const GeoTile&) {
                loaded = true;
                m.area = given ? given : map.cityArea;
            });
        root->Init(true);
        root->GenerateFromCityBounds(districts, std::make_shared<SpawnedPois>());
        for (int frames = 0; !loaded && frames < 100000; ++frames) engine::Engine::Frame();
        if (!m.area) return m;
        manager->cityArea = m.area;
        for (District* d : m.area->LandDistricts())
            if (auto points = d->POI()) points->GenerateBeterPoi();
        m.catalogue = std::make_shared<IncidentTypes>();
        engine::Routine load = m.catalogue->Init({}, nullptr, nullptr, IncidentTypes::ReadLists(CONTROLROOM_DATA_DIR, "Incidents"));
        while (load.Step()) {
        }
        auto forecast = std::make_shared<WeatherForecast>();
        forecast->temperature = {25, 5, -10, 15};
        forecast->precipitation = {0, 5, 10, 0};
        forecast->windSpeed = {0, 10, 20, 5};
        auto conditions = std::make_shared<DutyConditions>(forecast, game);
        m.land = std::make_unique<PerDistrictIncidentGenerator>();
        m.land->cityArea = m.area;
        m.land->Init(m.area->LandDistricts(), m.catalogue, m.area->CountryIncidents, {}, conditions);
        std::vector<District*> water;
        for (const auto& h : m.area->WaterDistricts)
            if (WaterDistrict* d = h.Get()) water.push_back(d);
        m.water = std::make_unique<PerDistrictIncidentGenerator>();
        m.water->cityArea = m.area;
        m.water->Init(water, m.catalogue, m.area->CountryIncidents, {}, conditions);
        return m;
    }();
    return monaco;
}

void BM_WeatherTimeStepOverBothGenerators(benchmark::State& state) {
    Monaco& m = Loaded();
    if (!m.land) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        m.land->UpdateWeatherTime(step % 4);
        m.water->UpdateWeatherTime(step % 4);
        ++step;
    }
    state.counters["land_districts"] = m.land->districtIncidentData.Count();
    state.counters["water_districts"] = m.water->districtIncidentData.Count();
}
BENCHMARK(BM_WeatherTimeStepOverBothGenerators)->Unit(benchmark::kMicrosecond);

void BM_RandomDrawAndBuildLongestFrame(benchmark::State& state) {
    Monaco& m = Loaded();
    if (!m.land) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    double frames = 0;
    // The longest frame of each build; the maximum over many builds on a
    // busy machine is mostly the scheduler's, so the 99th percentile is given too.
    std::vector<double> longestPerBuild;
    for (auto _ : state) {
        auto result = std::make_shared<IIncidentGenerator::Response>();
        engine::Routine draw = m.land->NewRandomIncident(result);
        double longest = 0;
        for (bool running = true; running;) {
            const auto start = std::chrono::steady_clock::now();
            running = draw.Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            ++frames;
        }
        longestPerBuild.push_back(longest);
        if (!result->responseObject) state.SkipWithError("no incident drawn");
    }
    std::sort(longestPerBuild.begin(), longestPerBuild.end());
    if (!longestPerBuild.empty()) {
        state.counters["longest_frame_ms"] = longestPerBuild.back();
        state.counters["p99_longest_frame_ms"] = longestPerBuild[longestPerBuild.size() * 99 / 100];
        state.counters["median_longest_frame_ms"] = longestPerBuild[longestPerBuild.size() / 2];
    }
    state.counters["frames_per_build"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RandomDrawAndBuildLongestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
