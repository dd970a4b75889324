/*
 * Builds a city with its incident generators inside a function-local static and hands every caller
 * the same mutable object, so what one benchmark changes in it is seen by the next. Process-wide
 * services, the water mesh hook and the level data provider are installed first, then the city is
 * staged and run, and the catalogue, forecast and generators are built on top of it. A load that
 * stops early leaves the later members empty, which callers detect by testing the generators.
 */
#pragma once
// Packaged Monaco with its water, loaded once per benchmark process through the
// map root as the game loads it (the city benchmarks' load, with path searches
// on the main thread and a fixed frame step): its districts with their better points, the
// packaged incident catalogue, and a land and a water generator over a fixed
// forecast. BENCH_LOG in the environment shows the game's log.
#include <memory>
#include <string>
#include <vector>

#include "citybuilder/MonacoLoadRun.h"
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
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentGenerators.h"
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

// Adapts MeshXZ to the hook's response type. The parameters are taken by value because a coroutine
// keeps its own copies across a suspension, where references could dangle. The mesh is handed over
// after the yield, since MeshXZ delivers its result through built.
inline engine::Routine MeshWater(std::shared_ptr<const Polygon> polygon, std::shared_ptr<WaterMeshResponse> out,
                          std::string name) {
    auto built = std::make_shared<MeshAddOns::MeshRespons>();
    co_yield MeshAddOns::MeshXZ(std::move(polygon), built, std::move(name), false);
    out->mesh = built->mesh;
}

// The members show how far loading got: game and manager are set after staging, area after the
// run, land and water last. Destruction goes in reverse order, so the generators go before the
// catalogue and the area. The manager is a plain pointer taken from the city load and is not owned
// here.
struct Monaco {
    std::shared_ptr<CityArea> area;
    std::shared_ptr<IncidentTypes> catalogue;
    std::unique_ptr<PerDistrictIncidentGenerator> land, water;
    std::shared_ptr<LevelData> game;
    GameManager* manager = nullptr;
};

// The lambda runs on the first call only. A failed load is kept as well: later calls return the
// same partly filled object and do not try again.
inline Monaco& Loaded() {
    static Monaco monaco = [] {
        Monaco m;
        UseBenchFolders("controlroom_incidents_bench");
        // These objects are static because their use outlasts the lambda; MapRootServices, for
        // one, keeps the addresses of the two services. Their construction finishes before that of
        // monaco, so at exit monaco is destroyed before them.
        static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
        static MapWaterService waterService;
        static MapCityAreaService cityService;
        MapRootServices::water = &waterService;
        MapRootServices::city = &cityService;
        WaterCityHooks::Get().meshXZ = MeshWater;
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        // Static storage lets the provider and the staging callback below use game without
        // capturing it.
        static auto game = std::make_shared<LevelData>();
        LevelDataHelper::levelDataProvider() = [] { return game; };
        PersonDetails::Builder::InitializeNames(std::string("Default"));
        static CityLoad city;
        const bool staged = city.Stage("monaco", [](GameManager&, const std::shared_ptr<DistrictsData>& districts) {
            game->districtsData = districts;
        });
        if (!staged) return m;
        m.game = game;
        GameManager* manager = m.manager = city.manager;
        if (!city.Run(true)) return m;
        m.area = city.area;
        manager->cityArea = m.area;
        // The points are generated before the generators' Init receives these districts. Districts
        // without points of interest are skipped.
        for (District* d : m.area->LandDistricts())
            if (auto points = d->POI()) points->GenerateBeterPoi();
        m.catalogue = std::make_shared<IncidentTypes>();
        engine::Routine load = m.catalogue->Init({}, nullptr, nullptr, IncidentTypes::ReadLists(CONTROLROOM_DATA_DIR, "Incidents"));
        while (load.Step()) {
        }
        auto forecast = std::make_shared<WeatherForecast>();
        // The three lists run in parallel with four entries each, so weather steps 0 to 3 all have
        // values. Index 2, for example, combines -10, 10 and 20.
        forecast->temperature = {25, 5, -10, 15};
        forecast->precipitation = {0, 5, 10, 0};
        forecast->windSpeed = {0, 10, 20, 5};
        auto conditions = std::make_shared<DutyConditions>(forecast, game);
        m.land = std::make_unique<PerDistrictIncidentGenerator>();
        m.land->cityArea = m.area;
        m.land->Init(m.area->LandDistricts(), m.catalogue, m.area->CountryIncidents, {}, conditions);
        std::vector<District*> water;
        // WaterDistricts holds handles while Init takes plain pointers, so each handle is resolved
        // here and those that yield null are left out.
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
