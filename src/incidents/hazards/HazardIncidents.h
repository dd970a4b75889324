#pragma once
// The duty's incidents as the hazard grids see them: the big fire's incident
// and its "bigfire" scenes, the incidents a spreading fire or a drying flood
// spawns at free points, the scenes a flood times out, and the fire grid's
// fuel for the scene hints. Everything goes through the duty's incident
// spawner; without one (outside a city set-up) nothing is made. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/grids/HazardServices.h"
#include "engine/core/Object.h"
#include "incidents/live/LiveIncidentSeams.h"

class Incident;
class IncidentScene;
class Scene;

// An incident of the map handed to the grids; reads as none once it is gone.
class MapHazardIncident : public IHazardIncident {
public:
    explicit MapHazardIncident(engine::Handle<Incident> incident) : incident(std::move(incident)) {}
    engine::Handle<Incident> incident;
};

// A big-fire marker: the grid's counts and moves go to the marker itself.
class MapBigFireScene : public IBigFireScene {
public:
    MapBigFireScene(engine::Handle<Scene> marker, std::shared_ptr<IHazardIncident> incident)
        : marker(std::move(marker)), incident_(std::move(incident)) {}
    std::shared_ptr<IHazardIncident> Incident() const override { return incident_; }
    engine::Vector3 Position() const override;
    int BurnedGridsCount() const override;
    void SetBurnedGridsCount(int count) override;
    int AmountOfGridsThatCanBeBurn() const override;
    void SetAmountOfGridsThatCanBeBurn(int count) override;
    // The marker follows its fire on the map; it keeps its height.
    void SetTagDesiredPosition(engine::Vector3 position) override;
    bool IsOnlySceneOfIncident() const override;
    void SetSolveTypeAndStopSpawning(HazardSolveType type) override;
    // Ends the marker and waits until it has left the map.
    engine::Routine End(HazardSolveType type) override;
    // Its end sequence started (a time-out) or it has left the map.
    bool Gone() const override;

    engine::Handle<Scene> marker;

private:
    std::shared_ptr<IHazardIncident> incident_;
    engine::Vector3 lastPosition_{};
};

class SpawnerHazardIncidents : public IHazardIncidents {
public:
    // Out of line: the scenes it holds are a type of its own .cpp.
    ~SpawnerHazardIncidents() override;
    engine::Routine CreateIncident(std::string type, HazardResponse<std::shared_ptr<IHazardIncident>> out) override;
    engine::Routine CreateBigFireScene(std::shared_ptr<IHazardIncident> incident, engine::Vector3 position,
                                       HazardResponse<std::shared_ptr<IBigFireScene>> out) override;
    std::optional<engine::Vector3> SpawnPointNear(engine::Vector3 position) override;
    engine::Routine SpawnIncidentAt(std::string type, engine::Vector3 point,
                                    HazardResponse<std::shared_ptr<IHazardIncident>> out) override;
    // The answer stays valid until the call after next: a flood's time-outs
    // may ask again while it walks the list.
    std::vector<IHazardScene*> Scenes() override;

    static constexpr const char* BIG_FIRE_SCENE_ID = "bigfire";

private:
    class MarkerScene;
    // Whether a scene has backed a big-fire marker already.
    bool ModelUsed(const std::shared_ptr<IncidentScene>& model);
    std::vector<std::unique_ptr<MarkerScene>> scenes_, previous_;
    std::vector<std::weak_ptr<IncidentScene>> usedModels_;
};

// The city's fire grid's fuel in the cell of a position.
class GridFireFuel : public IFireFuel {
public:
    float FuelAt(engine::Vector3 position) override;
};

struct HazardIncidentServices {
    // Fills the hazard grids' incidents and the live incidents' fire fuel.
    static void Install();
};
