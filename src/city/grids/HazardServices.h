#pragma once
#include "engine/core/Seam.h"
// What the hazard grids ask of the subsystems above the city: the duty's
// units (burns, extinguishing orders, flood stops), incidents and their map
// scenes (the big-fire incident and its scenes, the incidents a fire or a
// flood spawns, the scenes a flood times out), and of the city area (its
// buildings and water districts). Every answer defaults to nothing: no units,
// no incident made, no scene; the owners install theirs, tests install fakes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BigFireGrid;
class SearchGrid;

// A unit on the map as the grids see it.
class IHazardUnit {
public:
    virtual ~IHazardUnit() = default;
    virtual engine::Vector3 Position() const = 0;
    // A unit that drives on roads (a flood stops only these).
    virtual bool IsRoadUnit() const { return true; }
    virtual void TakeBurningDamage(BigFireGrid& /*grid*/) {}
    virtual bool CanExtinguish() const { return false; }
    virtual bool IsExecutingTask() const { return true; }
    virtual void EnqueueExtinguishFireTask(BigFireGrid& /*grid*/, engine::Vector3 /*position*/) {}
    // Stops the unit for the flood, and removes only that reason.
    virtual void MakeImmobileByFlood() {}
    virtual void MakeMobileFromFlood() {}
    // The search cell the unit stands in; kept here unless the unit keeps its own.
    virtual SearchGrid* UnitSearchGrid() const { return searchGrid_; }
    virtual void SetUnitSearchGrid(SearchGrid* cell) { searchGrid_ = cell; }
    // Search work per game second of the unit's crew (the sum of its members' rates).
    virtual float SearchWorkRate() const { return 0; }
    // The radio line of a unit that found what a search looked for.
    virtual void TellOnRadioFinishSearch() {}

private:
    SearchGrid* searchGrid_ = nullptr;
};

// An incident, opaque to the grids.
class IHazardIncident {
public:
    virtual ~IHazardIncident() = default;
};

enum class HazardSolveType { SOLVED, MERGED };

// A big-fire scene: its incident, where it stands, the counts the scene end
// turns into burned area, and its map tag.
class IBigFireScene {
public:
    virtual ~IBigFireScene() = default;
    virtual std::shared_ptr<IHazardIncident> Incident() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual int BurnedGridsCount() const = 0;
    virtual void SetBurnedGridsCount(int count) = 0;
    virtual int AmountOfGridsThatCanBeBurn() const = 0;
    virtual void SetAmountOfGridsThatCanBeBurn(int count) = 0;
    virtual void SetTagDesiredPosition(engine::Vector3 /*position*/) {}
    // Whether this is the only scene of its incident.
    virtual bool IsOnlySceneOfIncident() const { return true; }
    // Sets the scene's solve type and empties the incident's scenes still to spawn.
    virtual void SetSolveTypeAndStopSpawning(HazardSolveType /*type*/) {}
    // Ends the scene (not immediately); the routine waits for its end sequence.
    virtual engine::Routine End(HazardSolveType type);
    // Whether the scene ended on its own (unattended until it timed out) or
    // has left the map: the grid lets go of it and its fire burns on.
    virtual bool Gone() const { return false; }
};

// A scene on the map as the flood sees it.
class IHazardScene {
public:
    virtual ~IHazardScene() = default;
    virtual engine::Vector3 Position() const = 0;
    virtual bool IsScripted() const { return false; }
    virtual void TimeOut() {}
};

template <class T>
using HazardResponse = std::shared_ptr<engine::RoutineResponse<T>>;

class IHazardIncidents {
public:
    virtual ~IHazardIncidents() = default;
    // A new incident of the type, spawned without a position or squad; the
    // response stays empty when none comes.
    virtual engine::Routine CreateIncident(std::string type, HazardResponse<std::shared_ptr<IHazardIncident>> out);
    // The incident's "bigfire" scene at a position (never on water).
    virtual engine::Routine CreateBigFireScene(std::shared_ptr<IHazardIncident> incident, engine::Vector3 position,
                                               HazardResponse<std::shared_ptr<IBigFireScene>> out);
    // The path point nearest to a position where an incident may be placed;
    // none when the nearest point may not take one.
    virtual std::optional<engine::Vector3> SpawnPointNear(engine::Vector3 /*position*/) {
        SeamBase::DefaultReached("IHazardIncidents::SpawnPointNear");
        return std::nullopt;
    }
    // An incident of the type spawned at a point without a squad.
    virtual engine::Routine SpawnIncidentAt(std::string type, engine::Vector3 point,
                                            HazardResponse<std::shared_ptr<IHazardIncident>> out);
    virtual std::vector<IHazardScene*> Scenes() { SeamBase::DefaultReached("IHazardIncidents::Scenes"); return {}; }
};

class IHazardUnits {
public:
    virtual ~IHazardUnits() = default;
    virtual std::vector<IHazardUnit*> DutyUnits() { SeamBase::DefaultReached("IHazardUnits::DutyUnits"); return {}; }
};

// The playable city as the grids see it.
class IHazardCity {
public:
    virtual ~IHazardCity() = default;
    // The map points of the city's buildings; none without a city area.
    virtual std::optional<std::vector<engine::Vector3>> BuildingPoints() {
        SeamBase::DefaultReached("IHazardCity::BuildingPoints");
        return std::nullopt;
    }
    // The building nearest to a position, when a known one exists.
    virtual std::optional<engine::Vector3> NearestBuilding(engine::Vector3 /*position*/) {
        SeamBase::DefaultReached("IHazardCity::NearestBuilding");
        return std::nullopt;
    }
    // Whether a water district contains the plane point (x, z).
    virtual bool InWaterDistrict(engine::Vector2 /*planePoint*/) {
        SeamBase::DefaultReached("IHazardCity::InWaterDistrict");
        return false;
    }
    // The water districts' points of interest and the vertices of their water
    // polygons, where searches on water may claim cells.
    virtual std::vector<engine::Vector3> WaterSearchPoints() {
        SeamBase::DefaultReached("IHazardCity::WaterSearchPoints");
        return {};
    }
};

namespace HazardServices {
IHazardUnits& Units();
IHazardIncidents& Incidents();
IHazardCity& City();
// Not owned; nullptr restores the default.
void SetUnits(IHazardUnits* units);
void SetIncidents(IHazardIncidents* incidents);
void SetCity(IHazardCity* city);
}  // namespace HazardServices
