/*
 * Connects the duty controller and the incident scripts to the live map through two adapters, each
 * a static object put in place by its install method. They keep almost no state: calls read
 * IncidentsOnMap or look up the current spawner afresh, so they work with whatever exists at that
 * moment. The one thing held between calls is the handle to the viewer voting.
 */
#include "incidents/spawner/MapIncidentsSeams.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/Scene.h"
#include "units/unit/Unit.h"
#include "incidents/interaction/Search.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/spawner/TwitchIncidentGenerator.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"

namespace {

// The duty's incidents: the live incidents and scene markers on the map, the
// spawner's routines and the viewer voting.
class MapDutyIncidents : public IDutyIncidents {
public:
    std::size_t SceneCount() const override { return IncidentsOnMap::LiveScenes().size(); }
    std::vector<ISceneMarker*> Scenes() const override {
        std::vector<ISceneMarker*> out;
        for (Scene* scene : IncidentsOnMap::LiveScenes()) out.push_back(scene);
        return out;
    }
    void RemoveScene(ISceneMarker& scene) override {
        // The list holds Scene markers only, so a marker of another kind is ignored.
        if (auto* marker = dynamic_cast<Scene*>(&scene)) IncidentsOnMap::Remove(marker);
    }
    // Reading the live scenes drops the destroyed ones.
    void RemoveDestroyedScenes() override { IncidentsOnMap::LiveScenes(); }
    std::size_t IncidentCount() const override { return IncidentsOnMap::LiveIncidents().size(); }
    void AutoSolveFirstIncident(ForceFinishType type) override {
        // The list is in spawn order, so its front is the oldest incident. It is a copy, which
        // stays intact if the solve changes the map's own list.
        const std::vector<Incident*> incidents = IncidentsOnMap::LiveIncidents();
        if (!incidents.empty()) incidents.front()->AutoSolve(type);
    }
    void IgnoreIncidentCalls() override {
        const std::vector<Incident*> incidents = IncidentsOnMap::LiveIncidents();
        // Goes from the newest incident to the oldest, again over a copy, so a call that alters
        // the map's list does not upset the loop. Incidents without a conversation are passed
        // over.
        for (auto it = incidents.rbegin(); it != incidents.rend(); ++it)
            if ((*it)->incidentInstance && (*it)->incidentInstance->conversation)
                IncidentsServices::CallWindow().IgnoreCallIncident(*(*it)->incidentInstance);
    }
    void ClearIncidents() override {
        // Only the two lists are emptied; the counts of resolved, failed and timed out incidents
        // stay, unlike in IncidentsOnMap::Clear.
        IncidentsOnMap::incidents.clear();
        IncidentsOnMap::scenes.clear();
        if (IncidentSpawner* spawner = IncidentSpawner::Current()) spawner->Reset();
    }
    void ApplyPopularities(const LevelData& game) override {
        if (IncidentsServices::incidentTypes) IncidentsServices::incidentTypes->SetPopularities(game);
        // The land tables follow the popularities just taken; the water
        // generator keeps the tables of its set-up.
        if (IncidentsServices::landGenerator) IncidentsServices::landGenerator->UpdatePopularity();
    }
    engine::Routine GenerateIncidentsOverTime() override {
        // The coroutine works on the spawner's own members, so Holding is given the shared pointer
        // along with it. Without a spawner the base interface's routine stands in.
        if (std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared())
            return IncidentSpawner::Holding(spawner, spawner->GenerateIncidentsOverTime());
        return IDutyIncidents::GenerateIncidentsOverTime();
    }
    engine::Routine RemoveTimeCorutine() override {
        // Has to run on the same spawner as GenerateIncidentsOverTime, because the two share its
        // timers and its start and end flags.
        if (std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared())
            return IncidentSpawner::Holding(spawner, spawner->RemoveTimeCorutine());
        return IDutyIncidents::RemoveTimeCorutine();
    }
    std::optional<double> LastSpawnSceneTime() const override {
        // The value is the point in the duty at which SpawnScene was last called, not the time
        // passed since then.
        if (IncidentSpawner* spawner = IncidentSpawner::Current(); spawner && spawner->TimeSinceLastSpawnSceneInvoke)
            return spawner->TimeSinceLastSpawnSceneInvoke;
        return std::nullopt;
    }
    // One voting loop per duty on an object of its own.
    void StartViewerVoting(const std::string& channelId, const std::string& pin, float wait, int32_t limit) override {
        // Ends a loop that is still running, so a second start does not leave two.
        StopViewerVoting();
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("viewerVoting");
        auto* voting = object->AddComponent<TwitchIncidentGenerator>();
        voting->API_ENDPOINT = DevSection<IncidentsConfig>().viewerVotingAddress;
        voting->ChannelId = channelId;
        voting->PIN = pin;
        voting->WaitGameTimeSeconds = wait;
        voting->IncidentsCount = limit;
        voting->IncidentIds = TwitchIncidentGenerator::DefaultCandidates();
        voting_ = engine::Handle<TwitchIncidentGenerator>(voting);
        // Started last, once the address, channel, limit and candidates are in place.
        voting->StartTwitchFlow();
    }
    void StopViewerVoting() override {
        // The object may be gone already, which the handle shows as null. Otherwise the voting
        // hears of the duty's end before its object is destroyed.
        if (TwitchIncidentGenerator* voting = voting_.Get()) {
            voting->DutyEnded();
            engine::Destroy(voting->gameObject());
        }
        voting_ = {};
    }
    std::size_t LeftoverIncidentObjects(std::string& firstName) const override {
        IncidentSpawner* spawner = IncidentSpawner::Current();
        engine::GameObject* holder = spawner ? spawner->incidentsHolder.Get() : nullptr;
        std::size_t count = 0;
        if (holder)
            for (engine::Transform* child : holder->transform()->children())
                if (child && child->gameObject() && !child->gameObject()->IsDestroyed()) {
                    // Only the first leftover writes the name; with a count of 0 the caller's
                    // string stays as it was.
                    if (count++ == 0) firstName = child->gameObject()->name;
                }
        return count;
    }
    // The mark a solve sets while it runs: still set at a duty's end, a solve
    // was cut short, and the next duty's searches must not inherit it.
    bool TakeSkipSearchSceneId() override { return std::exchange(IncidentInstance::SkipSearchSceneId, false); }

private:
    // A handle and not an owner: it reads as null once the voting object is destroyed, whoever did
    // it.
    engine::Handle<TwitchIncidentGenerator> voting_;
};

// Scene markers by scene id for the live incidents' scripts, and the live
// incidents that new places keep away from.
class MapSceneMarkers : public ISceneMarkers {
public:
    // If several live scenes share an id, the one spawned first wins. On false the position is
    // left untouched.
    bool ScenePosition(const std::string& sceneId, engine::Vector3& position) override {
        for (Scene* scene : IncidentsOnMap::LiveScenes())
            if (scene->SceneId() == sceneId) {
                position = scene->GetPosition();
                return true;
            }
        return false;
    }
    std::vector<IMapIncident*> LiveIncidents() override {
        std::vector<IMapIncident*> out;
        // Copied one by one, since a vector of Incident pointers does not convert to a vector of
        // IMapIncident pointers.
        for (Incident* incident : IncidentsOnMap::LiveIncidents()) out.push_back(incident);
        return out;
    }
};

}  // namespace

void MapIncidentsSeams::InstallDutyIncidents() {
    // A function static, so the pointer stored in DutyServices stays valid after this call
    // returns.
    static MapDutyIncidents incidents;
    DutyServices::incidents = &incidents;
    // The hook captures nothing and reads the live list at each call, so it need not be set again
    // for a new duty.
    Unit::hooks.scenes = [] {
        std::vector<IUnitScene*> out;
        for (Scene* scene : IncidentsOnMap::LiveScenes()) out.push_back(scene);
        return out;
    };
}

void MapIncidentsSeams::InstallSceneMarkers() {
    static MapSceneMarkers markers;
    // Markers set earlier stay in place, whereas InstallDutyIncidents replaces what was there.
    if (!LiveIncidentServices::markers) LiveIncidentServices::markers = &markers;
}
