#pragma once
// The map-side owner of one live incident during a duty: its scenes still to
// spawn, its markers on the map and the finished ones. It runs the scenes' end
// scripts, adds up their opinion, and when the last marker is gone finishes
// the incident once as resolved (opinion sum at least 0) or failed, tells the
// duty statistics and removes itself. Bulk endings end all its scenes.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "incidents/live/SceneSolveType.h"
#include "mapdata/MapServices.h"
#include "model/statistics/StatisticInfo.h"
#include "model/statistics/StatisticsIncident.h"
#include "engine/core/Seam.h"

class IncidentInstance;
class IncidentScene;
class Location;
class Scene;
enum class ForceFinishType : int32_t;

class District;

// The district dispatcher's radio message "fire_cont" (a big fire contained);
// do-nothing until the radio installs its own.
class IIncidentRadio {
public:
    virtual ~IIncidentRadio() = default;
    virtual void TellInRadioMessageDispatcher(District& district, const std::string& messageKey) {
        SeamBase::DefaultReached("IIncidentRadio::TellInRadioMessageDispatcher");
        (void)district, (void)messageKey;
    }
};

class Incident : public engine::Component, public IStatisticsIncident, public IMapIncident {
public:
    using SolveType = SceneSolveType;

    engine::Event<Incident&> OnSolve;
    engine::Event<Incident&> OnFail;
    engine::Event<Scene&> OnSceneSpawnedAction;
    std::shared_ptr<IncidentInstance> incidentInstance;
    std::vector<std::shared_ptr<IncidentScene>> scenesToSpawn;
    std::vector<engine::Handle<Scene>> scenes;
    std::vector<engine::Handle<Scene>> finishedScenes;
    std::vector<engine::Handle<Scene>> searchScenes;
    // A script ended the searches: every search scene of the incident is solved.
    void EndAllSearches();
    StatisticInfo info;
    int64_t districtId = 0;
    bool eventInfectedAttackNotFaillIfKilMePolicman = false;
    std::string lastSceneTitle;
    std::optional<engine::Vector3> lastSceneposition;
    // Real times of the last fire-contained message (of any incident) and of
    // this incident's last added scene.
    static inline std::optional<double> timeFireCont;
    static constexpr float timeWaittoSayFireCont = 30.0f;
    double timeFireContStart = 0;
    static constexpr float timeWaittoSayFireContFromStart = 10.0f;
    static Seam<IIncidentRadio> radio;
    // More than 30 s of real time since the last message of any incident
    // (or none yet) and more than 10 s since this incident's last scene came.
    static bool MaySayFireCont(double now, std::optional<double> lastMessage, double lastSceneAdded);

    // Called by the spawner once a marker of this incident is set up.
    void AddScene(Scene& marker, bool remove);
    // Wired to the instance's scene requests.
    void SpawnSceneByIdStart(const std::string& id, const std::optional<Location>& location);
    engine::Routine SpawnSceneById(std::string id, std::shared_ptr<engine::RoutineResponse<engine::Handle<Scene>>> result,
                                   bool remove, std::optional<engine::Vector3> position, bool spawnOnWater);
    void SolveSceneById(const std::string& id);
    void FailSceneById(const std::string& id);
    // The marker's end, in this order.
    void SceneFinished(Scene& marker, SolveType solveType);
    void SceneCleanup(Scene& marker, SolveType solveType);
    void SceneRemove(Scene& marker, SolveType solveType);
    // Runs once: later calls (a call ignored after the last removal, a bulk
    // ending after an ignore) would count the incident again.
    void Finish();
    bool Finished() const { return finished_; }

    void AutoSolve(ForceFinishType finishType);
    void AutoFail();
    void AutoTimeout();
    void SetOpinionEffectForNotSpawnedScene(IncidentScene& scene);
    // People a squad delivered from one of the incident's scenes (the scene
    // counts them on itself): the incident and the duty's statistics count
    // them at once.
    void TransportedToHospital(int count);
    void TransportedToJail(int count);
    // The duty's statistics' count of people delivered from an incident of
    // that type and district. An incident that finished before its people
    // arrived counts them here alone: its counter stays with the duty.
    static void CountDelivered(const IStatisticsIncident& incident, int hospitalized, int jailed);
    // The incident as the duty's statistics keep it once its object is gone.
    static std::shared_ptr<IStatisticsIncident> Snapshot(const IStatisticsIncident& incident);

    bool HasScenes() const;
    std::vector<Scene*> GetScenes() const;
    bool IsBigFire() const;
    std::string TypeIdOrEmpty() const;

    // IStatisticsIncident
    std::string TypeId() const override { return TypeIdOrEmpty(); }
    std::vector<std::string> TypeCategories() const override;
    int64_t DistrictId() const override { return districtId; }
    std::string Name() const override;
    float OpinionEffect() const override;
    std::vector<IncidentSceneOpinion> SceneOpinions() const override;
    std::optional<std::string> Conversation() const override;
    bool ScenarioIconOff() const override;
    // The same figures of an instance that may never have been on the map.
    static std::vector<IncidentSceneOpinion> SceneOpinionsOf(const IncidentInstance& instance);
    // IMapIncident
    std::vector<engine::Vector3> ScenePositions() const override;

private:
    void CleanSearch(Scene& marker);
    bool finished_ = false;
};
