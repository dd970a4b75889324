#pragma once
// The units and scene markers as a hired dispatcher sees them. The districts
// hand their participants over as the city's small interfaces; the look-ups
// here turn them into these views (the map's units and markers through
// handles, so one destroyed reads as gone; tests pass fakes that implement
// both sides). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calls/dispatchers/SceneDispatcherInfo.h"
#include "engine/core/Math.h"

class IDistrictUnit;
class IDistrictScene;
class IDistrictDispatcher;
class IDispatcherController;
class IOnsiteScene;
class ISquadUnit;
class ISceneMarker;
class Squad;

class IDispatchedUnit {
public:
    enum class Task { NONE, PATROL, AREA_FIRE, OTHER };

    virtual ~IDispatchedUnit() = default;
    virtual bool Alive() const = 0;
    virtual IDistrictUnit* DistrictSide() = 0;
    virtual std::string Name() const = 0;
    // The squad the unit carries (none: the unit is left out).
    virtual Squad* GetSquad() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual std::optional<int64_t> DistrictId() const = 0;
    virtual Task CurrentTask() const = 0;
    virtual IOnsiteScene* AtOnsite() const = 0;
    // The task runner's top speed.
    virtual float TopSpeed() const = 0;
    virtual IDistrictDispatcher* CurrentDispatcher() const = 0;
    virtual void SetDispatcher(IDistrictDispatcher* dispatcher) = 0;
    virtual void TakeFromDispatcher() = 0;
    // The unit as the scenes' interactions and the duty controller order it.
    virtual ISquadUnit* SquadUnit() = 0;
    // Orders: a solve task that aborts the others and drives to the scene; a
    // move to the squad's dispatcher post (the unit stays the dispatcher's);
    // a return to the nearest base of its kind. False when nothing was queued.
    virtual bool EnqueueSolveIncidentTask(ISceneMarker& scene) = 0;
    virtual bool MoveToAssignedPlace(engine::Vector3 place) = 0;
    virtual bool SendToBase() = 0;
};

class IDispatchedScene {
public:
    virtual ~IDispatchedScene() = default;
    virtual bool Alive() const = 0;
    virtual IDistrictScene* DistrictSide() = 0;
    virtual std::string Name() const = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual std::optional<int64_t> DistrictId() const = 0;
    // The scene type bits (POLICE 1, MEDICAL 2, FIRE 4, SEARCH 16).
    virtual int SceneTypeFlags() const = 0;
    virtual bool HasIncidentScene() const = 0;
    virtual bool IsHorde() const = 0;
    virtual float RoadBlock() const = 0;
    virtual bool PlayerReacted() const = 0;
    // Game seconds of the time to react used up so far.
    virtual float ReactTimeUsed() const = 0;
    virtual std::vector<Squad*> SquadsOnWay() const = 0;
    virtual IOnsiteScene* Onsite() const = 0;
    virtual ISceneMarker* Marker() = 0;
    // The scene's interaction takes (true) or refuses a dispatcher's order.
    virtual bool InteractAsDispatcher(ISquadUnit& unit, const IDispatcherController& controller) = 0;
    virtual bool InteractAsDispatcherSendTogether(ISquadUnit& unit, const IDispatcherController& controller) = 0;

    // What the scene needs, in the scoring's numbers (fixed parts from the
    // hints when the view is made).
    SceneDispatcherInfo DispatcherInfo;
};

namespace DispatchTargets {
// The dispatcher's view of a district's participant; none when it is none
// or of no known kind. The same live object gives the same view.
std::shared_ptr<IDispatchedUnit> UnitOf(IDistrictUnit* unit);
std::shared_ptr<IDispatchedScene> SceneOf(IDistrictScene* scene);
}  // namespace DispatchTargets
