#pragma once
// Where a horde heads next: the main dot's reach collects the scenes, road
// units and stations around it, and the wandering task asks for the best one
// still in reach. Stations come first (newest first), then scenes and units
// (oldest first). A change of targets breaks the wandering task's current leg
// so that it picks anew. Main thread only; triggers come from the physics step.
#include <memory>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Physics.h"
#include "units/scene/ISceneMover.h"

class CityArea;
class CityWanderingTask;

class HordeTargetSeeker : public engine::Component, public IHordeTargetSeeker {
public:
    void Init(const HordeConfig& config);
    void Start() override;

    // IHordeTargetSeeker
    engine::Transform* GetTarget() override;
    bool IsTargetValid(engine::Transform* target) override;
    void SetWanderingTask(CityWanderingTask* task) override { wanderingTask = task; }

    // A collider met by the reach: taken when it is a target (scene, road
    // unit, station); stations go last, so they are asked first.
    void Consider(engine::PlaneCollider* other, CityArea* city);
    void AddTarget(engine::PlaneCollider* target, bool last);
    void RemoveTarget(engine::PlaneCollider* target);

    engine::Handle<engine::TriggerArea> col;
    std::vector<engine::Handle<engine::PlaneCollider>> targets;
    // The reach's half width; a target farther than twice this is dropped.
    float range = 0;
    HordeConfig hordeConfig;
    CityWanderingTask* wanderingTask = nullptr;
    // Keeps the seeker from breaking a task that is gone (the task names
    // itself by pointer; the horde hands over its ownership here).
    std::weak_ptr<CityWanderingTask> wanderingLife;

private:
    bool Valid(const engine::PlaneCollider* target) const;
    void BreakWandering();
    engine::Subscription entered_, exited_;
};
