// The duty controller's city set-up: every duty object that depends on the
// city, one stage per frame so the loading screen keeps drawing.
#include <chrono>
#include <string>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/loading/LoadingProgress.h"
#include "engine/core/FrameBudget.h"
#include "engine/log/Log.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyDateUtil.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/people/FacesDatabase.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/people/PersonDetails.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"

using engine::Log;

void ICitySetUp::PublishWeather(const std::shared_ptr<LevelData>& game, const std::shared_ptr<CityArea>&, int month,
                                bool dayShift) {
    if (!game) return;
    if (game->weatherData) {
        // Saves are user files and readers index the series by weather time
        // 0..11: a forecast with a short or long series is made anew.
        const std::string wrong = game->weatherData->WrongSizedSeries();
        if (wrong.empty()) {
            LevelDataHelper::UpdateWeatherForecast(game->weatherData);
            return;
        }
        Log::Warning(fmt::format("The saved weather forecast's '{}' series has not 12 samples; a new forecast is made",
                                 wrong));
    }
    if (std::shared_ptr<WeatherForecast> forecast = ModelCity().NewWeather(month, !dayShift))
        LevelDataHelper::UpdateWeatherForecast(forecast);
}
engine::Routine ICitySetUp::LoadIncidentTypes() { co_return; }
void ICitySetUp::SpawnSquads(const std::shared_ptr<LevelData>& game) {
    if (game) DutyServices::Units().SpawnSquads(*game);
}
void ICitySetUp::PlaceSquadsAndFacilities(const std::shared_ptr<LevelData>&) { DutyServices::Units().ResetSquadPositions(); }
engine::Routine ICitySetUp::LoadCallsWhenLoading() { co_return; }

namespace {
bool Ended() { return MapRootThreads::END_THREADS.load(); }
// The share of a frame a loading stage may take before the frame is drawn.
// Each stage is logged as well, so a headless run shows the loading order.
void Progress(const char* key, float percent) {
    LoadingProgress::SetProgress(LEManager::Get(key), percent);
    Log::Info("Loading progress " + std::to_string(static_cast<int>(percent)) + " " + key);
}
}  // namespace

engine::Routine GameManager::SetCityData(std::shared_ptr<CityData> cityData, std::shared_ptr<CityArea> area) {
    ICitySetUp& setUp = CitySetUpServices::SetUp();
    const OptimizationConfig& optimization = DevSection<OptimizationConfig>();

    Log::Info("SetCityData Part1");
    cityArea = area;
    GameStateServices::restartInitializedScenarioDictionary();
    setUp.BeginCity(cityData, area);
    Progress("text.descriptions.generating_weather", 92);
    co_yield nullptr;

    if (Ended()) co_return;
    Log::Info("SetCityData Part2");
    if (levelData_) {
        const LocalDateTime date = DutyDateUtil::GetDutyStartTime(levelData_->dutyNumber, *levelData_);
        const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(date)};
        setUp.PublishWeather(levelData_, area, static_cast<int>(static_cast<unsigned>(ymd.month())),
                             !levelData_->isNight);
    }
    Progress("text.descriptions.loadingI_incident_types", 94);
    co_yield nullptr;

    if (Ended()) co_return;
    Log::Info("SetCityData Part3");
    co_yield setUp.LoadIncidentTypes();

    // Stage 4 runs without the end-flag test.
    setUp.CreateGeneratorsAndCalls(area);
    Progress("text.descriptions.finishing_loading", 96);
    co_yield nullptr;

    if (Ended()) co_return;
    if (optimization.loadtextCallsInLoading) co_yield setUp.LoadCallsWhenLoading();
    co_yield nullptr;

    if (Ended()) co_return;
    Log::Info("SetCityData Part4");
    setUp.ManagementFinishLoadingCityData(area);
    LevelDataHelper::FinishLoadingCityData(area);
    co_yield nullptr;

    if (Ended()) co_return;
    Log::Info("SetCityData Part5");
    co_yield nullptr;

    if (Ended()) co_return;
    // Each district's step takes a millisecond or less: a fixed wait after
    // each (0.1 s) made the load wait 1.2 s for Monaco's twelve. The steps
    // now share the loading routines' frame budget, so the loading screen
    // still draws between them.
    const int districts = setUp.LandDistrictCount(area);
    engine::FrameBudget budget;
    for (int i = 0; i < districts; ++i) {
        if (Ended()) co_return;
        setUp.GenerateBetterPoi(area, i);
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
    }
    co_yield nullptr;

    if (Ended()) co_return;
    Progress("text.descriptions.spawning_squads", 98);
    co_yield nullptr;

    if (Ended()) co_return;
    Log::Info("SetCityData Part6");
    // Team members wear the hats of the city's country.
    if (FacesDatabase* faces = PersonDetails::Builder::faces;
        faces && levelData_ && levelData_->districtsData && !levelData_->districtsData->areas.empty() &&
        levelData_->districtsData->areas.front())
        faces->InitializeHatProvider(levelData_->districtsData->areas.front()->isoCode);
    // The facade works on the current game, which is this controller's.
    if (levelData_) LevelDataHelper::ValidateSavedSquads();
    setUp.SpawnSquads(levelData_);
    if (levelData_ && levelData_->spawnNewSquads) {
        // Cleared first: the starting squads are made once per game, also
        // when the making fails half way.
        levelData_->spawnNewSquads = false;
        InitialSquadGenerator generator;
        if (std::optional<std::vector<std::string>> vehicles = setUp.CustomStartVehicles())
            generator.GenerateSquads(*levelData_, *vehicles);
        else
            generator.GenerateSquads(*levelData_);
    }
    setUp.PlaceSquadsAndFacilities(levelData_);
    Progress("text.descriptions.spawning_grids", 99);
    co_yield nullptr;

    if (Ended()) co_return;
    Log::Info("SetCityData Part7");
    setUp.CreateGridsAndSpawner(cityData);
    co_yield nullptr;

    if (Ended()) co_return;
    setUp.InitMapLayers();
    co_yield nullptr;

    if (!Ended()) Log::Info("SetCityData Part8");
}
