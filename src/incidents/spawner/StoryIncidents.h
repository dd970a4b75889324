#pragma once
// What scenario events ask of the duty's incident spawner: spawning an
// incident by type id (anywhere or at a point), whether an incident they hold
// is still on the map, where it stands, ending it and the fire grid's cells.
// The story reaches it through its scenario services; the incidents library
// fills it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

class Incident;

using IncidentHolder = engine::RoutineResponse<std::shared_ptr<Incident>>;

// The duty's incident spawner and the incidents it made.
class IStoryIncidents {
public:
    virtual ~IStoryIncidents() = default;
    // The duty's land incident generator accepts the type; false without one.
    virtual bool CanSpawnIncident(const std::string& incidentId);
    // The incident places itself; the holder stays empty when nothing was spawned.
    virtual engine::Routine SpawnIncident(std::string /*incidentId*/, std::shared_ptr<IncidentHolder> /*holder*/) {
        SeamBase::DefaultReached("IStoryIncidents::SpawnIncident");
        co_return;
    }
    virtual engine::Routine SpawnIncidentAt(std::string /*incidentId*/, engine::Vector3 /*position*/,
                                            std::shared_ptr<IncidentHolder> /*holder*/) {
        SeamBase::DefaultReached("IStoryIncidents::SpawnIncidentAt");
        co_return;
    }
    // The incident is on the map (its scene object not destroyed).
    virtual bool IsLive(const Incident& /*incident*/) const {
        SeamBase::DefaultReached("IStoryIncidents::IsLive");
        return false;
    }
    // The world position of the incident's first scene.
    virtual std::optional<engine::Vector3> FirstScenePosition(const Incident& /*incident*/) const {
        SeamBase::DefaultReached("IStoryIncidents::FirstScenePosition");
        return std::nullopt;
    }
    // Ends the incident as solved, all of it.
    virtual void AutoSolveAll(Incident& /*incident*/) { SeamBase::DefaultReached("IStoryIncidents::AutoSolveAll"); }
    // The incident as log lines name it.
    virtual std::string Describe(const Incident& /*incident*/) const {
        SeamBase::DefaultReached("IStoryIncidents::Describe");
        return "incident";
    }
    // The fire grid: the cells of the list inside the map range, and a cell's
    // centre. Without a fire grid no cell is inside.
    virtual std::vector<std::pair<int32_t, int32_t>> FireCellsInMapRange(
        const std::vector<std::pair<int32_t, int32_t>>& /*cells*/) const {
        SeamBase::DefaultReached("IStoryIncidents::FireCellsInMapRange");
        return {};
    }
    virtual engine::Vector3 FireCellCenter(int32_t /*x*/, int32_t /*y*/) const {
        SeamBase::DefaultReached("IStoryIncidents::FireCellCenter");
        return {};
    }
};

struct StoryIncidentServices {
    static Seam<IStoryIncidents> incidents;
    // Fills the seam with the duty's incident spawner.
    static void Install();
};
