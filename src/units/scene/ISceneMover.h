#pragma once
// A moving incident scene's movement as the units' tasks see it: the road
// mover with its own task runner that flees, wanders or drifts, and that
// chasing units follow. The incidents library implements it; the fleeing,
// water and air tasks of this library drive it.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "units/movement/IRoadMover.h"

namespace engine {
class Transform;
}
class IUnitScene;
class CityWanderingTask;

// Where a horde heads: its seeker picks a target in reach and tells the
// wandering task (through Break) when its targets change.
class IHordeTargetSeeker {
public:
    virtual ~IHordeTargetSeeker() = default;
    virtual engine::Transform* GetTarget() = 0;
    virtual bool IsTargetValid(engine::Transform* target) = 0;
    // The wandering task it restarts.
    virtual void SetWanderingTask(CityWanderingTask* task) { (void)task; }
};

class ISceneMover : public virtual IRoadMover {
public:
    ~ISceneMover() override = default;
    // The marker of the moving scene (none once it is gone).
    virtual IUnitScene* Scene() { return nullptr; }
    // The road point the scene is attached to (its runner's by default).
    virtual engine::Vector3 AttachedToNode();
    // The movement runs now (false while it stands still).
    virtual bool onMove() const { return false; }
    // Caught at once by a unit in range.
    virtual bool easyCatch() const { return false; }
    // The flight re-plans around police and army units it detects.
    virtual bool avoidPolice() const { return false; }
    // Stopped where it is by a catch.
    virtual void StopMoving() {}
    // A chaser near it: the scene may stop by chance.
    virtual void CheckIfStop() {}
    // The flight reached its end: the scene escaped (its incident scene times out).
    virtual void Escaped() {}
    // Raised when the scene ends; chases abort on it.
    engine::Event<> SceneEnd;
    // A horde's target seeker (none for other scenes).
    virtual IHordeTargetSeeker* TargetSeeker() { return nullptr; }
};
