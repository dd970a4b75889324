#include "incidents/generation/IncidentsCitySetUp.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/state/GameState.h"
#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/cursors/PlacementServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/tiles/CityData.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/FacilityInstance.h"

namespace {

// New generators for every city set-up; the ones they replace stop following
// the weather-time steps.
void CreateGenerators(const std::shared_ptr<CityArea>& area) {
    for (auto* old : {&IncidentsServices::landGenerator, &IncidentsServices::waterGenerator})
        if (*old) {
            (*old)->Deinit();
            old->reset();
        }
    if (!area) return;
    auto make = [&area](std::vector<District*> districts) {
        auto generator = std::make_shared<PerDistrictIncidentGenerator>();
        generator->cityArea = area;
        generator->Init(std::move(districts), IncidentsServices::incidentTypes, area->CountryIncidents,
                        IncidentsServices::CityFuncLibrary(), IncidentsServices::dutyConditions);
        return generator;
    };
    IncidentsServices::landGenerator = make(area->LandDistricts());
    if (area->HasWater()) {
        std::vector<District*> water;
        for (const auto& h : area->WaterDistricts)
            if (WaterDistrict* d = h.Get()) water.push_back(d);
        IncidentsServices::waterGenerator = make(std::move(water));
    }
}

// The city set-up's incident steps: the city's function library, the
// catalogue, the generators, the stored facilities and the spawner.
engine::Routine LoadIncidentTypes() {
    // The catalogue is read anew for every city and replaces the last one.
    auto catalogue = std::make_shared<IncidentTypes>();
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    std::shared_ptr<WeatherForecast> weather = game ? game->weatherData : nullptr;
    co_yield catalogue->InitMetod(IncidentsServices::CityFuncLibrary(), weather, game);
    IncidentsServices::incidentTypes = catalogue;
}

// A new forecast of the game: the first makes the duty conditions, later
// ones of the same game replace their forecast (another game makes new ones).
void FollowForecast(const std::shared_ptr<WeatherForecast>& forecast) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    std::shared_ptr<DutyConditions>& conditions = IncidentsServices::dutyConditions;
    if (conditions && conditions->levelData == game)
        conditions->NewWeather(forecast);
    else
        conditions = std::make_shared<DutyConditions>(forecast, std::move(game));
    for (const auto& generator : {IncidentsServices::landGenerator, IncidentsServices::waterGenerator})
        if (generator) generator->dutyConditions = conditions;
}

}  // namespace

void IncidentsCitySetUp::InstallGeneratorsGo() {
    // The generators hold the districts of the city they were made for:
    // they go with its scene, and a later game makes its own.
    static engine::Subscription generatorsGo = engine::SceneManager::sceneUnloaded.Subscribe([](engine::Scene& scene) {
        if (scene.name() == ManagementState::GAMEPLAY_SCENE) CreateGenerators(nullptr);
    });
}

void IncidentsCitySetUp::InstallSteps() {
    CitySetUpSteps::makeCityFuncLibrary = [](const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>& area) {
        IncidentsServices::SetCityFuncLibrary(IncidentsServices::CityFunc().Make(area));
    };
    CitySetUpSteps::loadIncidentTypes = [] { return LoadIncidentTypes(); };
    CitySetUpSteps::createGenerators = [](const std::shared_ptr<CityArea>& area) { CreateGenerators(area); };
    // The stored facilities go on the map anew under a holder of this city.
    CitySetUpSteps::placeFacilities = [](const std::shared_ptr<LevelData>& game) {
        engine::Transform* old = FacilitiesManager::GetFacilityParent();
        if (old && old->gameObject()) engine::Destroy(old->gameObject());
        FacilitiesManager::SetFacilityParent(engine::GameObject::Create("facilities"));
        if (game) FacilitiesManager::PlaceStoredFacilities(*game);
    };
    // A new spawner with its holder of incident objects for every city set-up.
    CitySetUpSteps::createSpawner = [](const std::shared_ptr<CityData>&) {
        IncidentsOnMap::Clear();
        engine::Handle<engine::GameObject> holder = engine::GameObject::Create("incidents");
        IncidentSpawner::SetCurrent(std::make_shared<IncidentSpawner>(holder, LevelDataHelper::GetLevelData()));
    };
}

void IncidentsCitySetUp::InstallForecasts() {
    static engine::Subscription forecasts = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [](const std::shared_ptr<WeatherForecast>& forecast) { FollowForecast(forecast); });
}

void IncidentsCitySetUp::InstallDistrictTypes() {
    // The packaged district-type multipliers, read once.
    PerDistrictIncidentGenerator::DistrictTypesSource() = [] {
        static const std::shared_ptr<DistrictTypeListData> list = DistrictTypeListData::Load();
        return list->IncidentsWithDistrictTypesMultiplier;
    };
}
