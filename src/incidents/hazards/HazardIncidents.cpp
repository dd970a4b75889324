/*
 * Connects the hazard grids to the incidents on the map. Requests to create something run as
 * routines through the current spawner and hand back wrappers that hold engine handles, not owning
 * pointers. A caller can therefore keep a wrapper after its marker or incident is gone, and each
 * access looks the handle up again. A big fire starts with CreateIncident, gets its markers from
 * CreateBigFireScene, and closes each through End. The response is left unset when a routine stops
 * early, so callers must be ready for no answer.
 */
#include "incidents/hazards/HazardIncidents.h"

#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/live/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/generation/IncidentLocation.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"

namespace {

using SolveType = IncidentScene::SolveType;

// Any value other than MERGED ends up as SOLVED.
SolveType ToSolveType(HazardSolveType type) {
    return type == HazardSolveType::MERGED ? SolveType::MERGED : SolveType::SOLVED;
}

Incident* IncidentOf(const std::shared_ptr<IHazardIncident>& incident) {
    // A null pointer, another kind of IHazardIncident and an incident already destroyed all come
    // out as null, so callers need a single check.
    const auto* map = dynamic_cast<const MapHazardIncident*>(incident.get());
    return map ? map->incident.Get() : nullptr;
}

BigFireGrid* CityFireGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder ? holder->FireGrid.get() : nullptr;
}

std::shared_ptr<IHazardIncident> Share(const engine::Handle<Incident>& incident) {
    // Null instead of a wrapper around nothing, so a failed spawn can be seen from the pointer
    // itself.
    if (!incident.Get()) return nullptr;
    return std::make_shared<MapHazardIncident>(incident);
}

}  // namespace

// ---- a big-fire marker ----

engine::Vector3 MapBigFireScene::Position() const {
    if (const Scene* s = marker.Get()) return s->GetPosition();
    // Stored by SetTagDesiredPosition and End; until one of them has run with a live marker, this
    // is the zero vector.
    return lastPosition_;
}

int MapBigFireScene::BurnedGridsCount() const {
    const Scene* s = marker.Get();
    return s ? s->burnedGridsCount : 0;
}

void MapBigFireScene::SetBurnedGridsCount(int count) {
    if (Scene* s = marker.Get()) s->burnedGridsCount = count;
}

int MapBigFireScene::AmountOfGridsThatCanBeBurn() const {
    const Scene* s = marker.Get();
    return s ? s->amountOfGridsThatCanBeBurn : 0;
}

void MapBigFireScene::SetAmountOfGridsThatCanBeBurn(int count) {
    if (Scene* s = marker.Get()) s->amountOfGridsThatCanBeBurn = count;
}

void MapBigFireScene::SetTagDesiredPosition(engine::Vector3 position) {
    Scene* s = marker.Get();
    if (!s || !s->transform()) return;
    const engine::Vector3 at = s->transform()->position();
    // Only x and z come from the fire; y stays as it was. The position is then read back for use
    // after the marker is gone.
    s->transform()->SetPosition({position.x, at.y, position.z});
    lastPosition_ = s->transform()->position();
}

bool MapBigFireScene::IsOnlySceneOfIncident() const {
    ::Incident* owner = IncidentOf(incident_);
    // With its incident gone, the marker counts as the only scene, since there are no others to
    // compare.
    if (!owner) return true;
    for (Scene* other : owner->GetScenes())
        if (other != marker.Get()) return false;
    return true;
}

void MapBigFireScene::SetSolveTypeAndStopSpawning(HazardSolveType type) {
    if (Scene* s = marker.Get(); s && s->incidentScene) s->incidentScene->solveType = ToSolveType(type);
    // This drops the "bigfire" model too, so a later CreateBigFireScene for the same incident
    // finds no model and makes nothing.
    if (::Incident* owner = IncidentOf(incident_)) owner->scenesToSpawn.clear();
}

engine::Routine MapBigFireScene::End(HazardSolveType type) {
    if (Scene* s = marker.Get()) {
        // Must be stored before the end starts, as the marker can't be asked once it has left the
        // map.
        lastPosition_ = s->GetPosition();
        s->SceneEndStart(ToSolveType(type), false);
    }
    // The end sequence: the fade, then the marker leaves the map.
    while (marker.Get()) co_yield nullptr;
}

bool MapBigFireScene::Gone() const {
    const Scene* s = marker.Get();
    // True from the start of the end sequence, so it can hold while End is still waiting for the
    // marker to disappear.
    return !s || s->ended();
}

// ---- the spawner behind the grids ----

class SpawnerHazardIncidents::MarkerScene : public IHazardScene {
public:
    // The position is copied up front so that a list entry can still answer when its marker
    // disappears during the walk.
    explicit MarkerScene(Scene& marker) : marker_(&marker), position_(marker.GetPosition()) {}
    engine::Vector3 Position() const override {
        const Scene* s = marker_.Get();
        return s ? s->GetPosition() : position_;
    }
    bool IsScripted() const override {
        const Scene* s = marker_.Get();
        return s && s->incidentScene && s->incidentScene->scripted;
    }
    void TimeOut() override {
        Scene* s = marker_.Get();
        // The check for ended keeps a scene that is already ending from being timed out again.
        if (s && s->incidentScene && !s->ended()) s->incidentScene->TimeOut();
    }

private:
    engine::Handle<Scene> marker_;
    engine::Vector3 position_;
};

SpawnerHazardIncidents::~SpawnerHazardIncidents() = default;

engine::Routine SpawnerHazardIncidents::CreateIncident(std::string type,
                                                       HazardResponse<std::shared_ptr<IHazardIncident>> out) {
    // The shared pointer keeps the spawner alive across the yields below, even if another becomes
    // current meanwhile.
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) co_return;
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    co_yield spawner->GetIncidentType(type, instance);
    auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
    co_yield spawner->SpawnIncident(instance->responseObject, spawned);
    // A failed spawn sets a null incident here, whereas a missing spawner leaves the response
    // unset.
    if (out) out->Set(Share(spawned->responseObject));
}

engine::Routine SpawnerHazardIncidents::CreateBigFireScene(std::shared_ptr<IHazardIncident> incident,
                                                           engine::Vector3 position,
                                                           HazardResponse<std::shared_ptr<IBigFireScene>> out) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    Incident* owner = IncidentOf(incident);
    if (!spawner || !owner) co_return;
    // Every scene of a big fire is made from its incident's "bigfire" model,
    // which stays among the scenes to spawn until the fire's last scene ends.
    std::shared_ptr<IncidentScene> model;
    for (const auto& scene : owner->scenesToSpawn)
        if (scene && scene->id == BIG_FIRE_SCENE_ID) {
            model = scene;
            break;
        }
    if (!model) co_return;
    // A marker's scene carries its own end, solve type and report: the model
    // backs the fire's first marker only, every further one (a split or a
    // merge) gets a fresh scene from a new instance of the type, as borrowed
    // scenes do, so one marker's time-out ends no other.
    std::shared_ptr<IncidentScene> scene = model;
    if (ModelUsed(model)) {
        auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
        co_yield spawner->GetIncidentType(owner->TypeIdOrEmpty(), instance);
        // The incident may have been destroyed while the routine waited, so the raw pointer from
        // before the yield must be looked up again.
        owner = IncidentOf(incident);
        if (!owner) co_return;
        scene = instance->responseObject ? instance->responseObject->SceneById(BIG_FIRE_SCENE_ID) : nullptr;
        if (!scene) co_return;
        // The fresh scene came from another instance; it is tied to the fire's own instance and
        // listed there before it is spawned.
        scene->incident = owner->incidentInstance;
        if (owner->incidentInstance) owner->incidentInstance->Scenes.push_back(scene);
    }
    auto made = std::make_shared<IncidentSpawner::SceneResponse>();
    co_yield spawner->SpawnScene(scene, made, engine::Handle<Incident>(owner), position, false, false);
    Scene* marker = made->responseObject.Get();
    if (!marker) co_return;
    // Recorded only once a marker exists, so a failed spawn leaves the model free for the next
    // try. Example: the first marker records model A; the second call finds A used and records a
    // fresh scene B.
    usedModels_.push_back(scene);
    marker->SceneInteraction = std::make_shared<BigfireSceneInteration>(CityFireGrid());
    if (out) out->Set(std::make_shared<MapBigFireScene>(made->responseObject, std::move(incident)));
}

bool SpawnerHazardIncidents::ModelUsed(const std::shared_ptr<IncidentScene>& model) {
    // Weak entries don't keep finished scenes alive; the expired ones are swept here so the list
    // doesn't grow with every fire.
    std::erase_if(usedModels_, [](const std::weak_ptr<IncidentScene>& s) { return s.expired(); });
    for (const auto& used : usedModels_)
        if (used.lock() == model) return true;
    return false;
}

std::optional<engine::Vector3> SpawnerHazardIncidents::SpawnPointNear(engine::Vector3 position) {
    const engine::Vector3 point = IncidentLocation::GetNearestPath(position);
    // The check is made on the path point, not on the position passed in, because the incident
    // would stand there.
    if (!IncidentLocation::CanSpawnAt(point)) return std::nullopt;
    return point;
}

engine::Routine SpawnerHazardIncidents::SpawnIncidentAt(std::string type, engine::Vector3 point,
                                                        HazardResponse<std::shared_ptr<IHazardIncident>> out) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) co_return;
    auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
    co_yield spawner->SpawnIncidentAt(type, point, spawned);
    if (out) out->Set(Share(spawned->responseObject));
}

std::vector<IHazardScene*> SpawnerHazardIncidents::Scenes() {
    // Moving the vector leaves the scene objects where they are, so pointers handed out earlier
    // stay good. The list of call 1 moves to previous_ in call 2 and is destroyed in call 3.
    previous_ = std::move(scenes_);
    scenes_.clear();
    std::vector<IHazardScene*> out;
    for (Scene* scene : IncidentsOnMap::LiveScenes()) {
        scenes_.push_back(std::make_unique<MarkerScene>(*scene));
        out.push_back(scenes_.back().get());
    }
    return out;
}

// ---- the fire grid's fuel ----

float GridFireFuel::FuelAt(engine::Vector3 position) {
    const BigFireGrid* grid = CityFireGrid();
    // Without a grid, or before it is set, there is no fuel anywhere.
    if (!grid || !grid->IsSet()) return 0;
    return grid->GetFuel(grid->FireGridCell(position));
}

void HazardIncidentServices::Install() {
    // Static because the services receive plain addresses, which must stay valid after this
    // function returns.
    static SpawnerHazardIncidents incidents;
    HazardServices::SetIncidents(&incidents);
    static GridFireFuel fuel;
    LiveIncidentServices::fireFuel = &fuel;
}
