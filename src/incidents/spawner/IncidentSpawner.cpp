/*
 * Builds incidents by id, puts them on the map as Incident objects and spawns their scenes. The
 * public routines differ in how they pick a generator, district or place, and those that spawn end
 * in the SpawnIncident overload that takes a built instance, where all refusals are made. The
 * routines suspend while generators and scenes work, so objects that may vanish meanwhile are held
 * by handles and looked up again afterwards. Results travel through shared response objects, which
 * stay empty when nothing was built or spawned.
 */
#include "incidents/spawner/IncidentSpawner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/view/MapCamera.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/squads/Squad.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/Unit.h"

SeamFn<void(Scene&)> IncidentSpawner::solveTestCallScene{"IncidentSpawner::solveTestCallScene"};
SeamFn<std::shared_ptr<Location>(const Location& near)> IncidentSpawner::nearStatic{"IncidentSpawner::nearStatic"};

// The spawner's clock is in IncidentSpawnerClock.cpp, the placing and
// spawning of scenes in IncidentSpawnerScenes.cpp.

namespace {

// A function-local static is made on first use, so the order in which other statics are
// initialised does not matter.
std::shared_ptr<IncidentSpawner>& CurrentSpawner() {
    static std::shared_ptr<IncidentSpawner> spawner;
    return spawner;
}

}  // namespace

IncidentSpawner::IncidentSpawner(engine::Handle<engine::GameObject> holder, std::shared_ptr<LevelData> game)
    : incidentsHolder(holder), levelData(std::move(game)) {
    // A seed of 0 counts as not set: the generator is then seeded from the clock, and runs differ.
    const int32_t seed = DevSection<IncidentsConfig>().seed;
    rng_.seed(seed != 0 ? static_cast<std::uint64_t>(seed)
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

IncidentSpawner* IncidentSpawner::Current() { return CurrentSpawner().get(); }
std::shared_ptr<IncidentSpawner> IncidentSpawner::CurrentShared() { return CurrentSpawner(); }
void IncidentSpawner::SetCurrent(std::shared_ptr<IncidentSpawner> spawner) { CurrentSpawner() = std::move(spawner); }

// The by-value spawner lives in the coroutine's frame until the inner routine is done. Without a
// spawner the inner routine is never started.
engine::Routine IncidentSpawner::Holding(std::shared_ptr<IncidentSpawner> spawner, engine::Routine routine) {
    if (spawner) co_yield std::move(routine);
}

// A city set on the spawner wins over the game manager's. The result can be null, so callers check
// it.
std::shared_ptr<CityArea> IncidentSpawner::City() const {
    if (cityArea) return cityArea;
    GameManager* manager = GameManager::instance();
    return manager ? manager->cityArea : nullptr;
}

// ---- spawning ----

engine::Routine IncidentSpawner::SpawnIncident(std::string id, std::shared_ptr<IncidentResponse> result) {
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    // Land is asked first; water is asked only when land left the response empty and the city has
    // water.
    if (IIncidentGenerator* land = Land()) co_yield land->NewIncidentByID(id, instance);
    std::shared_ptr<CityArea> city = City();
    if (!instance->responseObject && city && city->HasWater())
        if (IIncidentGenerator* water = Water()) co_yield water->NewIncidentByID(id, instance);
    // An empty response is passed on as it is, since the overload refuses it with a warning.
    co_yield SpawnIncident(instance->responseObject, result);
}

engine::Routine IncidentSpawner::SpawnIncidentAt(std::string id, engine::Vector3 position,
                                                 std::shared_ptr<IncidentResponse> result) {
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    std::shared_ptr<CityArea> city = City();
    // Only a per-district generator can build for a chosen district. With another kind the
    // incident is built by id alone, and water is not tried.
    auto* land = dynamic_cast<PerDistrictIncidentGenerator*>(Land());
    if (!land) {
        if (IIncidentGenerator* other = Land()) co_yield other->NewIncidentByID(id, instance);
        co_yield SpawnIncident(instance->responseObject, result);
        co_return;
    }
    // The map's ground plane is x and z, so the height is left out of the district search.
    const engine::Vector2 point{position.x, position.z};
    District* district = city ? city->GetDistrictForPoint(point) : nullptr;
    // A point outside every district falls back to the first land district, so a build is still
    // tried.
    if (!district && city && !city->LandDistricts().empty()) district = city->LandDistricts().front();
    co_yield land->NewIncidentByIdInDistrict(id, district, false, instance, nullptr);
    // A failed build is dropped here so that the water attempt below gets its turn; a non-null
    // response would skip it.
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
    // rfind from position 0 compares only the start of the name, so this is a prefix test. The
    // mark stands for a water district, and counts only in a city that has water.
    const bool waterName = districtName.rfind("≋", 0) == 0 && city && city->HasWater();
    auto* generator = dynamic_cast<PerDistrictIncidentGenerator*>(waterName ? Water() : Land());
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    District* district = city ? city->GetAreaByName(districtName) : nullptr;
    // Without a fitting generator the response stays empty, and the spawn below ends in a warning.
    if (generator) co_yield generator->NewIncidentByIdInDistrict(id, district, true, instance, nullptr);
    co_yield SpawnIncident(instance->responseObject, std::make_shared<IncidentResponse>());
}

engine::Routine IncidentSpawner::GetIncidentType(
    std::string id, std::shared_ptr<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>> result) {
    // Builds an instance for the caller to look at and spawns nothing. Without a land generator
    // the result is left untouched.
    if (IIncidentGenerator* land = Land()) co_yield land->NewIncidentByID(id, result);
}

// An instance without a type still gets an object, named "incident". The object is placed under
// the holder when there is one, and at the top level otherwise.
Incident* IncidentSpawner::MakeIncident(engine::GameObject* holder, const std::shared_ptr<IncidentInstance>& instance) {
    const std::string name = instance && instance->Type ? instance->Type->id : std::string("incident");
    engine::Handle<engine::GameObject> object =
        holder ? engine::GameObject::Create(name, holder->transform()) : engine::GameObject::Create(name);
    auto* incident = object->AddComponent<Incident>();
    incident->incidentInstance = instance;
    if (instance) incident->scenesToSpawn = instance->Scenes;
    return incident;
}

engine::Routine IncidentSpawner::SpawnIncident(std::shared_ptr<IncidentInstance> instance,
                                               std::shared_ptr<IncidentResponse> result,
                                               std::optional<engine::Vector3> position,
                                               std::shared_ptr<Squad> squad) {
    // The refusals come before anything is created, so a refused call leaves no object or
    // subscription behind. The caller sees it only by its response staying unset.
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
    if (!Utils::GetGameplayClock().IsDutyMode()) {
        engine::Log::Warning(fmt::format("Cowardly refusing to spawn incident '{0}' outside duty",
                                         instance->Type ? instance->Type->id : std::string()));
        co_return;
    }
    co_yield nullptr;
    Incident* made = MakeIncident(incidentsHolder.Get(), instance);
    // The raw pointer is good only until the next suspension. Later steps go through this handle,
    // which gives null once the incident is destroyed.
    engine::Handle<Incident> incident(made);
    if (instance->IsNotifable()) IncidentsOnMap::incidents.push_back(incident);
    // The instance is shared and can outlive its incident, so the callbacks capture the handle and
    // do nothing once the incident is gone.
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
    // A copy, because the loop suspends in each spawn and a change to the instance's list
    // meanwhile would invalidate its iterators.
    const std::vector<std::shared_ptr<IncidentScene>> scenes = instance->Scenes;
    for (const auto& scene : scenes) {
        // Delayed and caller scenes are not put on the map here, nor are inactive ones.
        if (!scene || !scene->isActive || scene->delayedSpawn || scene->isCallerScene) continue;
        // The duty can end while an earlier scene is spawning; the remaining scenes then have no
        // parent to go to.
        if (!incident.Get()) break;
        co_yield SpawnScene(scene, holder, incident, position, true, false, squad);
    }
    // Read after the loop, since spawning can place a scene anew. The first scene of the list
    // decides, even if it was skipped above, and a location without a District leaves the id as it
    // was.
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
    // Set last, so a caller that finds an incident here knows its initial scenes have been through
    // spawning.
    if (result) result->Set(incident);
}

engine::Routine IncidentSpawner::SpawnSquadIncidentRoutine(std::string id, engine::Handle<Unit> unit,
                                                           std::shared_ptr<IncidentResponse> result) {
    Unit* start = unit.Get();
    // Checked before anything is changed, so a unit that is gone or already on site keeps its
    // tasks.
    if (!start || start->atOnsite) co_return;
    // The scene the unit was sending itself to, taken up again once it is free.
    engine::Handle<Scene> solveScene;
    // Has to be read before the tasks are aborted, as the current task is the only source of the
    // scene here.
    if (std::shared_ptr<ITask> current = start->CurrentTask())
        if (auto* marker = dynamic_cast<Scene*>(SolveSceneTask::SceneOf(current.get())))
            solveScene = engine::Handle<Scene>(marker);
    if (!start->IsImmobilized()) start->AbortAllTasks();
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    if (IIncidentGenerator* land = Land()) co_yield land->NewIncidentByID(id, instance);
    // The unit may have been destroyed while the incident was being built, and it is used directly
    // below.
    if (!instance->responseObject || !unit.Get()) co_return;
    unit->TakeFromDispatcher();
    auto spawned = std::make_shared<IncidentResponse>();
    // Passing the unit's position puts the scenes where it stands, and its squad marks them as
    // belonging to it.
    co_yield SpawnIncident(instance->responseObject, spawned, unit->WorldPosition(), unit->squad);
    Incident* incident = spawned->responseObject.Get();
    // Looked up again, as spawning suspends several times. If the spawn was refused, the incident
    // is null and the routine ends before the unit is held in place.
    Unit* bound = unit.Get();
    Scene* first = nullptr;
    if (incident)
        for (Scene* scene : incident->GetScenes())
            if (scene) {
                first = scene;
                break;
            }
    if (!bound || !first || !first->incidentScene) co_return;
    // Released below with the same cause, so the two calls must keep matching. Holding the unit
    // only once a first scene is known means that there is an end event to free it.
    bound->MakeImmobile(ImmobilizedBy::INCIDENT);
    // The scene may end long after this routine, so the callback holds handles only. It frees the
    // unit however the scene was solved, and repeats the old order only if that scene still
    // exists.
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
    // Queued only after the end event is subscribed, so the solving cannot finish unnoticed.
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
    // Made in its own statement because it needs the spawner, which the next line moves from.
    // Inside that call the order of evaluating the arguments would not be fixed.
    engine::Routine routine = spawner->SpawnSquadIncidentRoutine(std::move(id), unit, nullptr);
    runner->StartRoutine(Holding(std::move(spawner), std::move(routine)));
}

void IncidentSpawner::CenterCameraOnIncidentUnit(Unit* unit) {
    // A unit without a game object has no transform to follow.
    if (!unit || !unit->gameObject()) return;
    if (CameraManager* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<MapCamera*>(cameras->gameCamera)) camera->Follow(unit->transform(), 5);
}

void IncidentSpawner::CenterCameraOnIncidentScene(Scene* marker) {
    if (!marker || !marker->gameObject()) return;
    const engine::Vector3 at = marker->GetPosition();
    const CityTileMap* root = CityTileMap::instance();
    const float quad = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    // The city stretches from 0 to the right in x and from 0 downwards in z. With 40 by 30 tiles
    // of size 10, x runs from 0 to 400 and z from -300 to 0, so a marker at z = 50 is left alone.
    // Without a tile map there are no bounds to test, and the camera follows anyway.
    if (root && (at.x < 0 || at.x > static_cast<float>(root->gridSpanW) * quad || at.z > 0 ||
                 at.z < -static_cast<float>(root->gridSpanH) * quad))
        return;
    if (CameraManager* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<MapCamera*>(cameras->gameCamera)) camera->Follow(at, 5);
}
