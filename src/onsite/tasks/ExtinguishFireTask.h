#pragma once
// A member puts out a fire: walks to it and works its amount down at its
// rate, spending the vehicle's water (a land vehicle without water works at
// a penalty), and takes burn damage every 60 s of game time at the fire.
#include <memory>

#include "engine/core/Seam.h"
#include "onsite/tasks/BaseOnsiteTask.h"

class OnsiteScene;
class SquadObject;
class VehicleType;
struct WorkRecord;

class ExtinguishFireTask : public BaseOnsiteTask {
public:
    static constexpr float BURN_PERIOD = 60;

    ExtinguishFireTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                       OnsiteScene& onsiteScene, float computedPriority);
    TaskRoutine Execute() override;
    void Abort() override;
    void TaskEnded() override;

    // One frame's work on the fire: the amount removed and the water spent.
    float FireStep(float dt);
    // The burn damage after BURN_PERIOD at the fire (the member's fire armour
    // softens it as it lands).
    float BurnDamage() const;

    SquadObject* squadObject;
    OnsiteScene* onsiteScene;
    WorkRecord* work;
    const VehicleType* vehicleType;
    std::shared_ptr<Vector3MoveTask> move;
    float waterPerWorkAmount;
    bool extinguishWithWater = false;
    bool dontUseWater = false;
    bool onWater = false, waterRoadUnit = false, landVehicle = true;
    float burnTimer = BURN_PERIOD;

    // Whether the scene's position is fire-safe on the city's fire grid
    // (none until the city's grids are installed: never).
    static SeamFn<bool(const OnsiteScene&)> isFireSafe;
};
