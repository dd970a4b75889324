#include "incidents/spawner/IncidentSpawner.h"

#include "city/grids/GridsParent.h"
#include "city/grids/FloodGrid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/view/MapCamera.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneScript.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/ISceneMoves.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/story/ScenarioConversations.h"
#include "mapdata/poi/PoiType.h"
#include "mapdata/water/WaterArea.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/squads/Squad.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/Unit.h"

namespace {

std::shared_ptr<IncidentSpawner>& CurrentSpawner() {
    static std::shared_ptr<IncidentSpawner> spawner;
    return spawner;
}

bool InDuty() {
    return Utils::GetGameplayClock().IsDutyMode();
}

float GameStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

bool EndingDutyFromCode() {
    GameManager* manager = GameManager::instance();
    return manager && manager->EndDutyFromCode();
}

// Routines the clock starts without waiting run on the holder's host.
class SpawnerRoutines : public engine::Component {};

void StartDetached(engine::GameObject* holder, engine::Routine routine) {
    if (GameManager* manager = GameManager::instance()) {
        manager->StartRoutine(std::move(routine));
        return;
    }
    if (!holder) return;
    auto* host = holder->GetComponent<SpawnerRoutines>();
    if (!host) host = holder->AddComponent<SpawnerRoutines>();
    host->StartRoutine(std::move(routine));
}

}  // namespace

IncidentSpawner::IncidentSpawner(engine::Handle<engine::GameObject> holder, std::shared_ptr<LevelData> game)
    : incidentsHolder(holder), levelData(std::move(game)) {
    const int32_t seed = DevSection<IncidentsConfig>().seed;
    rng_.seed(seed != 0 ? static_cast<std::uint64_t>(seed)
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

IncidentSpawner* IncidentSpawner::Current() { return CurrentSpawner().get(); }
std::shared_ptr<IncidentSpawner> IncidentSpawner::CurrentShared() { return CurrentSpawner(); }
void IncidentSpawner::SetCurrent(std::shared_ptr<IncidentSpawner> spawner) { CurrentSpawner() = std::move(spawner); }

engine::Routine IncidentSpawner::Holding(std::shared_ptr<IncidentSpawner> spawner, engine::Routine routine) {
    if (spawner) co_yield std::move(routine);
}

IIncidentGenerator* IncidentSpawner::Land() const {
    return landGenerator ? landGenerator : IncidentsServices::landGenerator.get();
}
IIncidentGenerator* IncidentSpawner::Water() const {
    return waterGenerator ? waterGenerator : IncidentsServices::waterGenerator.get();
}
std::shared_ptr<CityArea> IncidentSpawner::City() const {
    if (cityArea) return cityArea;
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea : nullptr;
}
const DificultyConfig& IncidentSpawner::Difficulty() const {
    return DevSection<GameConfig>().dificultyConfig.GetDificulty(levelData ? levelData->dificulty
                                                                                    : LevelDataDificulty::NORMAL);
}

// ---- the clock's arithmetic ----

double IncidentSpawner::AmountOfIncidents(double cp, const IncidentsConfig& c, double multiplier, double multiplierSM) {
    auto first = [&c](double x) { return c.firstLineMultipier * x + c.basicAmountOfIncidents; };
    auto second = [&c](double x) { return c.secondLineMultipier * x; };
    const double b = c.breakPoint;
    const double amount = b > cp ? first(cp) : second(cp) + first(b) - second(b);
    return amount * multiplier * multiplierSM;
}

double IncidentSpawner::AmountOfWaterIncidents(double land, double waterArea, double deepWaterArea, double base,
                                               double minNumerator, double infectedsRatio) {
    // No shallow water gives the minimum, not the logarithm of 0 or less.
    const double shallow = waterArea - deepWaterArea;
    const double logarithm = shallow > 0 ? std::log(shallow) / std::log(base) : 0.0;
    double amount = std::max(2.0 * land * std::min(logarithm, minNumerator) / 100.0, 4.0);
    if (infectedsRatio > 0) amount *= 1.0 - infectedsRatio;
    return amount;
}

double IncidentSpawner::NewSystemTimeToNextIncident(float dutyTime, float incidentFactor, double amount,
                                                    float deviation, float divisor, double u) {
    const float t = dutyTime / std::max(1.0f, incidentFactor * static_cast<float>(amount));
    const float min = t * (1 - deviation) / divisor;
    const float max = t * (1 + deviation) / divisor;
    return u * (static_cast<double>(max) - min) + min;
}

bool IncidentSpawner::TooManyIncidents(bool limits, float difficulty, std::size_t units, std::size_t scenes) {
    if (limits) return false;
    return difficulty * static_cast<float>(units) < static_cast<float>(scenes);
}

// ---- the clock ----

void IncidentSpawner::SetIncidentsGeneratorState(bool lock) {
    locked = lock;
    ScenarioConversations::ToggleCallLock(lock);
}

bool IncidentSpawner::CheckToManyIncidents() const {
    return TooManyIncidents(Difficulty().limitsIncidentsLikeUnitsCount, DevSection<GameConfig>().difficulty,
                            DutyServices::Units().UnitList().size(), IncidentsOnMap::LiveScenes().size());
}

bool IncidentSpawner::CheckForNewIncident(double amount) {
    if (DevSection<IncidentsConfig>().instantIncidents) {
        if (queuedIncidentList.size() < 2) return true;
        if (helpTmp_) {
            engine::Log::Info(
                "102SpawnIncidentBlock becaus Config.instance.devConfig.incidents.instantIncidents          "
                "queuedIncidentList.Count > 1");
            helpTmp_ = false;
        }
        return false;
    }
    if (timeToNextIncident < 0) {
        timeToNextIncident = CalculateTimeToNextIncident(amount);
        helpTmp_ = true;
        return true;
    }
    return false;
}

bool IncidentSpawner::CheckForNewWaterIncident(double amount) {
    if (amount <= 0 || timeToNextWaterIncident >= 0) return false;
    timeToNextWaterIncident = CalculateTimeToNextWaterIncident(amount, 650, 850);
    helpTmp_ = true;
    if (DevSection<GameConfig>().waterConfig.waterIncidents.logInfo)
        engine::Log::Info(fmt::format("≋≋≋ Time to next water incident = {}", timeToNextWaterIncident));
    return true;
}

double IncidentSpawner::GetAmountOfIncidentsForDuty() const {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    std::shared_ptr<CityArea> city = City();
    double cp = city ? city->CareerPoints() : 0;
    if (config.calculateAmountOfIncidentByEarnedCP && levelData) cp += levelData->careerPoints;
    return AmountOfIncidents(cp, config, levelData ? levelData->incidentsMultiplier : 1.0f,
                             levelData ? levelData->incidentsMultiplierSM : 1.0f);
}

double IncidentSpawner::GetAmountOfWaterIncidentsForDuty(double land) const {
    std::shared_ptr<CityArea> city = City();
    if (!city || !city->HasWater()) return 0;
    const auto& water = DevSection<GameConfig>().waterConfig.waterIncidents;
    if (water.constIncidentsNumber > 0) return water.constIncidentsNumber;
    const double area = city->WaterArea ? city->WaterArea->TotalAreaOfWater() : 0;
    const double deep = city->WaterArea ? city->WaterArea->TotalAreaOfDeepWater() : 0;
    const double amount = AmountOfWaterIncidents(land, area, deep, water.logarithmBase, water.minNumerator,
                                                 levelData ? levelData->infectedsRatio : 0.0f);
    if (water.logInfo) {
        engine::Log::Info(fmt::format("≋≋≋ Amount of land incidents = {}", land));
        engine::Log::Info(fmt::format("≋≋≋ Amount of water incidents = {}", amount));
    }
    return amount;
}

double IncidentSpawner::CalculateTimeToNextIncident(double amount) {
    if (!forceToNewSystemCalculateTimeToNextIncident) return NewSystemCalculateTimeToNextIncident(amount, false);
    return *forceToNewSystemCalculateTimeToNextIncident ? NewSystemCalculateTimeToNextIncident(amount, true)
                                                        : OldSystemCalculateTimeToNextIncident(true);
}

double IncidentSpawner::NewSystemCalculateTimeToNextIncident(double amount, bool log) {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    const float factor = levelData ? levelData->incidentFactor : 1.0f;
    const float divisor = Difficulty().divineTimeToNextIncident;
    const double u = Uniform();
    const double time = NewSystemTimeToNextIncident(TimeController::DutyTime(), factor, amount,
                                                    config.timeToIncidentDeviation, divisor, u);
    if (log) {
        const float t = TimeController::DutyTime() / std::max(1.0f, factor * static_cast<float>(amount));
        engine::Log::Info("464 newsystem CalculateTimeToNextIncident");
        engine::Log::Info(fmt::format("amountOfIncidentsPerDuty = {}", amount));
        engine::Log::Info(fmt::format("minTimeToIncident = {}", t * (1 - config.timeToIncidentDeviation) / divisor));
        engine::Log::Info(fmt::format("maxTimeToIncident = {}", t * (1 + config.timeToIncidentDeviation) / divisor));
        engine::Log::Info(fmt::format("random = {}", time));
    }
    return time;
}

double IncidentSpawner::OldSystemTimeToNextIncident(int32_t dutyNumber, float deltaIncidents, float reducingIncidents,
                                                    int32_t timesMin, int32_t timesMax, float divisor, double u) {
    const float multiplier = deltaIncidents * static_cast<float>(dutyNumber - 1) + 1;
    const float min = reducingIncidents / multiplier * static_cast<float>(timesMin) / divisor;
    const float max = reducingIncidents / multiplier * static_cast<float>(timesMax) / divisor;
    return (u * (static_cast<double>(max) - min) + min) * 5;
}

double IncidentSpawner::OldSystemCalculateTimeToNextIncident(bool log) {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    const int32_t timesMin = levelData ? levelData->incidentTimesMin : config.incidentTimesMin;
    const int32_t timesMax = levelData ? levelData->incidentTimesMax : config.incidentTimesMax;
    const float divisor = Difficulty().divineTimeToNextIncident;
    const double time = OldSystemTimeToNextIncident(LevelDataHelper::DutyNumber(), config.deltaIncidents,
                                                    config.reducingIncidents, timesMin, timesMax, divisor, Uniform());
    if (log) {
        const float multiplier = config.deltaIncidents * static_cast<float>(LevelDataHelper::DutyNumber() - 1) + 1;
        const float scale = config.reducingIncidents / multiplier / divisor;
        engine::Log::Info(fmt::format("459 oldsystem CalculateTimeToNextIncident {0} min = {1} {0} max = {2} {0} random {3}",
                                      "\n", scale * static_cast<float>(timesMin), scale * static_cast<float>(timesMax),
                                      time));
    }
    return time;
}

double IncidentSpawner::CalculateTimeToNextWaterIncident(double amount, float lowerLimit, float upperLimit) {
    if (amount <= 0) return 0;
    const float cap = GameRandom::Shared().Range(lowerLimit, upperLimit);
    // Water always takes the newer formula, whatever the developer switch says.
    return std::min(NewSystemCalculateTimeToNextIncident(amount, false), static_cast<double>(cap));
}

engine::Routine IncidentSpawner::GenerateIncidentsOverTime() {
    startWhile = false;
    co_yield Utils::WaitByGameplayTime(static_cast<float>(5 + 10 * Uniform()));
    while (locked) co_yield nullptr;
    co_yield GenerateIncident(std::make_shared<IncidentResponse>());
    co_yield nullptr;
    const double land = GetAmountOfIncidentsForDuty();
    const double water = GetAmountOfWaterIncidentsForDuty(land);
    timeToNextIncident = CalculateTimeToNextIncident(land);
    timeToNextWaterIncident = CalculateTimeToNextWaterIncident(water, 50, 150);
    if (DevSection<GameConfig>().waterConfig.waterIncidents.logInfo)
        engine::Log::Info(fmt::format("≋≋≋ Time to first water incident = {}", timeToNextWaterIncident));
    startWhile = true;
    endWhile = false;
    const float offset = DevSection<IncidentsConfig>().dutyTimeStopGeneratingIncidentsOffset;
    while (InDuty() && TimeController::TimeSinceDutyStart() < TimeController::DutyTime() - offset) {
        if (!locked && !CheckToManyIncidents()) {
            std::shared_ptr<CityArea> city = City();
            // The coin comes before the water test: an unlucky frame does not
            // look at the water timer at all.
            if (city && city->HasWater() && GameRandom::Shared().Value() < 0.5f && CheckForNewWaterIncident(water))
                StartDetached(incidentsHolder.Get(), GenerateWaterIncident(std::make_shared<IncidentResponse>()));
            else if (CheckForNewIncident(land))
                StartDetached(incidentsHolder.Get(), GenerateIncident(std::make_shared<IncidentResponse>()));
        }
        co_yield nullptr;
    }
    if (timeToNextIncident < 0)
        engine::Log::Warning(fmt::format("shoud be more incidents in this duty timeToNextIncident={}", timeToNextIncident));
    endWhile = true;
    if (GameManager* manager = GameManager::instance()) manager->GenerateIncidentsOverTimeSetNull();
}

engine::Routine IncidentSpawner::RemoveTimeCorutine() {
    while (!startWhile) co_yield nullptr;
    while (InDuty() && TimeController::TimeSinceDutyStart() < TimeController::DutyTime() && !endWhile) {
        const float step = GameStep();
        timeToNextIncident -= step;
        timeToNextWaterIncident -= step;
        co_yield nullptr;
    }
    if (GameManager* manager = GameManager::instance()) manager->RemoveTimeCorutineSetNull();
}

engine::Routine IncidentSpawner::GenerateIncident(std::shared_ptr<IncidentResponse> result) {
    IIncidentGenerator* generator = Land();
    if (!generator) co_return;
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    co_yield generator->NewRandomIncident(instance);
    co_yield SpawnIncident(instance->responseObject, result);
}

engine::Routine IncidentSpawner::GenerateWaterIncident(std::shared_ptr<IncidentResponse> result) {
    IIncidentGenerator* generator = Water();
    if (!generator) co_return;
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    co_yield generator->NewRandomIncident(instance);
    co_yield SpawnIncident(instance->responseObject, result);
}

// ---- spawning ----

engine::Routine IncidentSpawner::SpawnIncident(std::string id, std::shared_ptr<IncidentResponse> result) {
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    if (IIncidentGenerator* land = Land()) co_yield land->NewIncidentByID(id, instance);
    std::shared_ptr<CityArea> city = City();
    if (!instance->responseObject && city && city->HasWater())
        if (IIncidentGenerator* water = Water()) co_yield water->NewIncidentByID(id, instance);
    co_yield SpawnIncident(instance->responseObject, result);
}

engine::Routine IncidentSpawner::SpawnIncidentAt(std::string id, engine::Vector3 position,
                                                 std::shared_ptr<IncidentResponse> result) {
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    std::shared_ptr<CityArea> city = City();
    auto* land = dynamic_cast<PerDistrictIncidentGenerator*>(Land());
    if (!land) {
        if (IIncidentGenerator* other = Land()) co_yield other->NewIncidentByID(id, instance);
        co_yield SpawnIncident(instance->responseObject, result);
        co_return;
    }
    const engine::Vector2 point{position.x, position.z};
    District* district = city ? city->GetDistrictForPoint(point) : nullptr;
    if (!district && city && !city->LandDistricts().empty()) district = city->LandDistricts().front();
    co_yield land->NewIncidentByIdInDistrict(id, district, false, instance, nullptr);
    if (instance->responseObject && instance->responseObject->Failed()) instance->responseObject = nullptr;
    if (!instance->responseObject && city && city->HasWater())
        if (auto* water = dynamic_cast<PerDistrictIncidentGenerator*>(Water())) {
            District* waterDistrict = city->GetWaterDistrictForPoint(point);
            if (!waterDistrict && !city->WaterDistricts.empty()) waterDistrict = city->WaterDistricts.front().Get();
            co_yield water->NewIncidentByIdInDistrict(id, waterDistrict, false, instance, nullptr);
        }
    co_yield SpawnIncident(instance->responseObject, result, position);
}

engine::Routine IncidentSpawner::SpawnIncidentInDistrict(std::string id, std::string districtName) {
    std::shared_ptr<CityArea> city = City();
    const bool waterName = districtName.rfind("≋", 0) == 0 && city && city->HasWater();
    auto* generator = dynamic_cast<PerDistrictIncidentGenerator*>(waterName ? Water() : Land());
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    District* district = city ? city->GetAreaByName(districtName) : nullptr;
    if (generator) co_yield generator->NewIncidentByIdInDistrict(id, district, true, instance, nullptr);
    co_yield SpawnIncident(instance->responseObject, std::make_shared<IncidentResponse>());
}

engine::Routine IncidentSpawner::GetIncidentType(
    std::string id, std::shared_ptr<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>> result) {
    if (IIncidentGenerator* land = Land()) co_yield land->NewIncidentByID(id, result);
}

namespace {

Incident* MakeIncident(engine::GameObject* holder, const std::shared_ptr<IncidentInstance>& instance) {
    const std::string name = instance && instance->Type ? instance->Type->id : std::string("incident");
    engine::Handle<engine::GameObject> object =
        holder ? engine::GameObject::Create(name, holder->transform()) : engine::GameObject::Create(name);
    auto* incident = object->AddComponent<Incident>();
    incident->incidentInstance = instance;
    if (instance) incident->scenesToSpawn = instance->Scenes;
    return incident;
}

}  // namespace

engine::Routine IncidentSpawner::SpawnIncident(std::shared_ptr<IncidentInstance> instance,
                                               std::shared_ptr<IncidentResponse> result,
                                               std::optional<engine::Vector3> position,
                                               std::shared_ptr<Squad> squad) {
    if (!instance) {
        engine::Log::Warning("Cowardly refusing to spawn empty incident");
        co_return;
    }
    // A build that gave up (no place for a scene, a failed script) has scenes
    // without a place: spawned, they would stand at the map's origin.
    if (instance->Failed()) {
        engine::Log::Warning(fmt::format("Cowardly refusing to spawn incident '{0}' whose build failed",
                                         instance->Type ? instance->Type->id : std::string()));
        co_return;
    }
    if (!InDuty()) {
        engine::Log::Warning(fmt::format("Cowardly refusing to spawn incident '{0}' outside duty",
                                         instance->Type ? instance->Type->id : std::string()));
        co_return;
    }
    co_yield nullptr;
    Incident* made = MakeIncident(incidentsHolder.Get(), instance);
    engine::Handle<Incident> incident(made);
    if (instance->IsNotifable()) IncidentsOnMap::incidents.push_back(incident);
    instance->onSceneSpawnAction.Subscribe(made, [incident](const std::string& id, const std::optional<Location>& at) {
        if (Incident* i = incident.Get()) i->SpawnSceneByIdStart(id, at);
    });
    instance->onSceneSolveAction.Subscribe(made, [incident](const std::string& id) {
        if (Incident* i = incident.Get()) i->SolveSceneById(id);
    });
    instance->onSceneFailAction.Subscribe(made, [incident](const std::string& id) {
        if (Incident* i = incident.Get()) i->FailSceneById(id);
    });
    co_yield nullptr;
    auto holder = std::make_shared<SceneResponse>();
    const std::vector<std::shared_ptr<IncidentScene>> scenes = instance->Scenes;
    for (const auto& scene : scenes) {
        if (!scene || !scene->isActive || scene->delayedSpawn || scene->isCallerScene) continue;
        if (!incident.Get()) break;
        co_yield SpawnScene(scene, holder, incident, position, true, false, squad);
    }
    if (!scenes.empty() && scenes.front() && scenes.front()->location)
        if (auto* district = dynamic_cast<District*>(scenes.front()->location->district))
            if (Incident* i = incident.Get()) i->districtId = district->Id();
    co_yield nullptr;
    Incident* spawned = incident.Get();
    if (!spawned) {
        // A duty finished while its incident was still spawning: normal when the
        // player (or a script) ends the duty early, so no error.
        engine::Log::Warning(
            "can not add NotifyIncidentOccurrence becaus incident is null probly you finishDuty when spawning incydent");
        co_return;
    }
    if (instance->IsNotifable())
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->activeStatistics)
            game->activeStatistics->NotifyIncidentOccurrence(*spawned, 1);
    engine::Log::Info(fmt::format("Incident {0} started", instance->Type ? instance->Type->id : std::string()));
    if (result) result->Set(incident);
}

engine::Routine IncidentSpawner::SpawnSquadIncidentRoutine(std::string id, engine::Handle<Unit> unit,
                                                           std::shared_ptr<IncidentResponse> result) {
    Unit* start = unit.Get();
    if (!start || start->atOnsite) co_return;
    // The scene the unit was sending itself to, taken up again once it is free.
    engine::Handle<Scene> solveScene;
    if (std::shared_ptr<ITask> current = start->CurrentTask())
        if (auto* marker = dynamic_cast<Scene*>(SolveSceneTask::SceneOf(current.get())))
            solveScene = engine::Handle<Scene>(marker);
    if (!start->IsImmobilized()) start->AbortAllTasks();
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    if (IIncidentGenerator* land = Land()) co_yield land->NewIncidentByID(id, instance);
    if (!instance->responseObject || !unit.Get()) co_return;
    unit->TakeFromDispatcher();
    auto spawned = std::make_shared<IncidentResponse>();
    co_yield SpawnIncident(instance->responseObject, spawned, unit->WorldPosition(), unit->squad);
    Incident* incident = spawned->responseObject.Get();
    Unit* bound = unit.Get();
    Scene* first = nullptr;
    if (incident)
        for (Scene* scene : incident->GetScenes())
            if (scene) {
                first = scene;
                break;
            }
    if (!bound || !first || !first->incidentScene) co_return;
    bound->MakeImmobile(ImmobilizedBy::INCIDENT);
    first->incidentScene->onSceneEnd.Subscribe(bound, [unit, solveScene](IncidentScene::SolveType, bool) {
        Unit* freed = unit.Get();
        if (!freed) return;
        engine::Log::Info(fmt::format("Unit {0} dig out of snow", freed->squad ? freed->squad->Name : std::string()));
        freed->MakeMobile(ImmobilizedBy::INCIDENT);
        if (Scene* again = solveScene.Get()) {
            // The game's own order, not the player's: a replayed duty buries
            // the unit again and gives it again.
            Order order = Order::ToScene({freed}, *again, Order::When::QUEUED);
            order.story = true;
            order.takeFromDispatcher = false;
            Orders::Issue(order);
        }
    });
    bound->EnqueueSolveIncidentTask(first, true, false);
    if (result) result->Set(spawned->responseObject);
}

void IncidentSpawner::SpawnSquadIncident(std::shared_ptr<IncidentSpawner> spawner, std::string id,
                                         engine::Handle<Unit> unit) {
    RoutineRunner* runner = RoutineRunner::instance();
    if (!spawner || !runner) {
        engine::Log::Warning("No incident spawner or routine runner: squad incident " + id + " not spawned");
        return;
    }
    engine::Routine routine = spawner->SpawnSquadIncidentRoutine(std::move(id), unit, nullptr);
    runner->StartRoutine(Holding(std::move(spawner), std::move(routine)));
}

void IncidentSpawner::PlaceScene(IncidentScene& scene, engine::Vector3 position, bool spawnOnWater) const {
    std::shared_ptr<CityArea> city = City();
    const engine::Vector2 point{position.x, position.z};
    if ((scene.location && scene.location->IsOnWater()) || spawnOnWater) {
        scene.location = Location(city ? city->GetWaterDistrictForPoint(point) : nullptr, position, nullptr);
        return;
    }
    std::shared_ptr<NavConnection> road = city ? city->GetClosestRoad(position) : nullptr;
    IMapDistrict* district = city && road ? city->GetDistrictForRoad(road.get()) : nullptr;
    if (!district && city) district = city->GetDistrictForPoint(point);
    if (!district && city) district = city->GetWaterDistrictForPoint(point);
    scene.location = Location(district, position, road);
}

bool IncidentSpawner::PlaceBigSearch(IncidentScene& scene) const {
    std::shared_ptr<CityArea> city = City();
    if (!city) return false;
    const std::vector<District*> districts = city->GetAllDistricts();
    std::optional<Location> place;
    if (!districts.empty()) {
        const District* district = districts[static_cast<std::size_t>(
            GameRandom::Shared().Range(0, static_cast<int>(districts.size())))];
        if (district)
            place = city->GetPoiOfTypeWithDistanceFromPosition(
                PoiType::ROAD, district->CenterPoint,
                DevSection<IncidentsConfig>().maxDistanceFromCityCenterForBigSearch);
    }
    if (!place) place = city->GetPoiOfType(PoiType::ROAD);
    if (!place) return false;
    const engine::Vector3 at = place->position;
    std::shared_ptr<NavConnection> road = city->GetClosestRoad(at);
    std::weak_ptr<::Location> secondWay;
    if (scene.location) secondWay = scene.location->cityDataFuncLibraryNearLocationSecondWay;
    scene.location = Location(road ? city->GetDistrictForRoad(road.get()) : nullptr, at, road);
    scene.location->cityDataFuncLibraryNearLocationSecondWay = secondWay;
    // A place a script found near the old one is now near the new one: the
    // scripts' object the link holds takes the new place.
    scene.LocationForScripts();
    return true;
}

void IncidentSpawner::RestartLocation(IncidentScene& scene) {
    std::shared_ptr<::Location> near = scene.location ? scene.location->cityDataFuncLibraryNearLocation.lock() : nullptr;
    if (!near) {
        engine::Log::Error("shoud not hapen first scene shoud have search");
        return;
    }
    engine::Log::Info("Invoking CityDataFuncLibrary.NearStatic");
    if (std::shared_ptr<::Location> placed = nearStatic(*near)) scene.location = *placed;
}

void IncidentSpawner::CenterCameraOnIncidentUnit(Unit* unit) {
    if (!unit || !unit->gameObject()) return;
    if (CameraManager* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<MapCamera*>(cameras->gameCamera)) camera->Follow(unit->transform(), 5);
}

void IncidentSpawner::CenterCameraOnIncidentScene(Scene* marker) {
    if (!marker || !marker->gameObject()) return;
    const engine::Vector3 at = marker->GetPosition();
    const CityTileMap* root = CityTileMap::instance();
    const float quad = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    if (root && (at.x < 0 || at.x > static_cast<float>(root->gridSpanW) * quad || at.z > 0 ||
                 at.z < -static_cast<float>(root->gridSpanH) * quad))
        return;
    if (CameraManager* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<MapCamera*>(cameras->gameCamera)) camera->Follow(at, 5);
}

engine::Routine IncidentSpawner::SpawnScene(std::shared_ptr<IncidentScene> scene, std::shared_ptr<SceneResponse> result,
                                            engine::Handle<Incident> parentIncident,
                                            std::optional<engine::Vector3> position, bool remove, bool spawnOnWater,
                                            std::shared_ptr<Squad> /*squad: its scene is told apart by id below*/) {
    TimeSinceLastSpawnSceneInvoke = TimeController::TimeSinceDutyStart();
    if (!scene) {
        engine::Log::Warning("Can't spawn empty scene");
        co_return;
    }
    std::shared_ptr<IncidentInstance> instance = scene->Incident();
    if (instance && instance->Type)
        engine::Log::Info(fmt::format("SpawnSceneById id=<color=green> {0} </color> from incident id=<color=green>{1}</color>",
                                      scene->id, instance->Type->id));
    else
        engine::Log::Info(fmt::format("SpawnSceneById id=<color=green> {0} </color>", scene->id));
    if (!parentIncident.Get()) {
        Incident* made = MakeIncident(incidentsHolder.Get(), instance);
        parentIncident = engine::Handle<Incident>(made);
        IncidentsOnMap::incidents.push_back(parentIncident);
    }
    co_yield nullptr;
    if (EndingDutyFromCode()) co_return;

    // A squad's scene keeps its authored id: the type's scripts name it
    // (AddAAR('solved', 'fight')), and each squad's incident is its own, so
    // two of one kind never share a lookup.
    if (position) {
        PlaceScene(*scene, *position, spawnOnWater);
    } else if (scene->searchArea >= static_cast<float>(DevSection<IncidentsConfig>().bigSearchArea) &&
               PlaceBigSearch(*scene)) {
        // Placed near a district's centre, whatever its own place said.
    } else {
        if (scene->needRestartLocationOnSpawn) RestartLocation(*scene);
        // A scene does not appear under a flood: another place of its kind on dry land.
        if (GridsParent* holder = GridsParent::instance(); holder && holder->HasFloodGrid() && scene->location &&
                                                           holder->Flood()->IsFloodCell(scene->location->position))
            scene->location = scene->location->GetNewLocationAwayFromFlood(*holder->Flood());
    }
    const engine::Vector3 at = scene->location ? scene->location->position : position.value_or(engine::Vector3{});
    co_yield nullptr;
    Incident* parent = parentIncident.Get();
    if (EndingDutyFromCode() || !parent) co_return;

    engine::Handle<engine::GameObject> object = SceneMarkerTemplate::Spawn(parent->gameObject()->transform());
    object->transform()->SetPosition(at);
    Scene* marker = object->GetComponent<Scene>();
    if (!marker) marker = object->AddComponent<Scene>();
    engine::Handle<Scene> markerHandle(marker);
    float react = scene->timeToReact;
    if (scene->id.find("legacy911_") != std::string::npos && instance && instance->Type)
        react = 5 * instance->Type->timeToReact;
    if (react == 0) react = DEFAULT_TIME_TO_REACT;
    marker->timeToReact = react;
    co_yield nullptr;
    if (EndingDutyFromCode() || !markerHandle.Get()) co_return;

    int number = 1;
    for (const auto& timer : scene->timers)
        if (timer)
            timer->Spawn(object->transform(), engine::Value(engine::ObjectRef::Of(marker->ScriptObject())), scene,
                         scene->id, number++);
    IncidentsOnMap::scenes.push_back(markerHandle);
    marker->Init(scene, parentIncident);
    parent->AddScene(*marker, remove);
    marker->CustomStart();
    marker->CheckSearch(parent);
    co_yield nullptr;
    if (EndingDutyFromCode() || !markerHandle.Get()) co_return;
    if (instance && instance->conversation && instance->conversation->InTestCall() && solveTestCallScene)
        solveTestCallScene(*marker);
    OnSceneSpawned.Invoke(*scene);
    if (!scene->moveTo.empty() && !scene->onMove) StartMovingRoutine(*marker, scene->moveTo);
    SceneScreens::screens.Get().NotifyNewScene(*marker);
    if (result) result->Set(markerHandle);
}

void IncidentSpawner::StartMovingRoutine(Scene& marker, const std::string& moveTo) const {
    std::string upper = moveTo;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::optional<PoiType> kind;
    for (const auto& [name, value] : engine::typeOf<PoiType>()->enumMembers)
        if (name == upper) kind = static_cast<PoiType>(value);
    std::shared_ptr<CityArea> city = City();
    std::optional<Location> target;
    if (kind && city) target = city->GetClosestPoiOfTypeByDistance(*kind, marker.GetPosition());
    // A text that names no point kind, or a kind with no point, leaves the
    // scene standing.
    if (!target) {
        engine::Log::Warning("invalid location to start moving scene: " + marker.SceneId() + " (" + moveTo + ")");
        return;
    }
    Incident* parent = marker.incident.Get();
    if (!parent) return;
    const IMapDistrict* district = marker.location().district;
    SceneMoves::moves.Get().MoveToPoint(*parent, marker, target->position,
                                        marker.incidentScene && marker.incidentScene->avoidPolice > 0.5f,
                                        district && district->IsWaterDistrict());
}

void ISceneMoves::MoveToPoint(Incident&, Scene& marker, engine::Vector3 target, bool, bool) {
    engine::Log::Info(fmt::format("Scene {0} would move to ({1}, {2})", marker.SceneId(), target.x, target.z));
}
