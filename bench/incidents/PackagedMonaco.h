#pragma once
// Packaged Monaco with its water, loaded once per benchmark process through the
// map root as the game loads it: its districts with their better points, the
// packaged incident catalogue, and a land and a water generator over a fixed
// forecast. BENCH_LOG in the environment shows the game's log.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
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

namespace monacobench {

inline engine::Routine MeshWater(std::shared_ptr<const Polygon> polygon, std::shared_ptr<WaterMeshResponse> out,
                          std::string name) {
    auto built = std::make_shared<MeshAddOns::MeshRespons>();
    co_yield MeshAddOns::MeshXZ(std::move(polygon), built, std::move(name), false);
    out->mesh = built->mesh;
}

struct Monaco {
    std::shared_ptr<CityArea> area;
    std::shared_ptr<IncidentTypes> catalogue;
    std::unique_ptr<PerDistrictIncidentGenerator> land, water;
    std::shared_ptr<LevelData> game;
    GameManager* manager = nullptr;
};

inline Monaco& Loaded() {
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
        m.game = game;
        m.manager = manager;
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

}  // namespace monacobench
