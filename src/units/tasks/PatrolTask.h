#pragma once
// The patrol order: drive to random road points of the unit's district near
// where the patrol began, pausing a random time at each, until aborted.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "units/tasks/GenericTask.h"

class Unit;
class District;
class NavConnection;

class PatrolTask : public GenericTask {
public:
    PatrolTask() = default;
    PatrolTask(Unit* unit, float maxRange, float minRange, bool drawLine, float waitTimeMin, float waitTimeMax);

    TaskRoutine Execute() override;
    void TaskStarted() override;
    void Abort() override;

    // The next leg's end (also what the tests drive).
    engine::Vector3 FindNextTarget();
    void CollectConnections();
    engine::Vector3 StartPosition() const { return startPosition_; }

    Unit* unit = nullptr;
    float waitTimeMin = 2, waitTimeMax = 5;
    float minRange = 0.6f, maxRange = 0.9f;
    std::vector<std::shared_ptr<NavConnection>> connections;
    std::shared_ptr<ITask> currentMoveTask;
    // A leg is being driven (not the pause after it).
    bool drivingLeg = false;
    bool drawLine = true;
    engine::Handle<District> district;
    bool _initializedConnections = false;
    float maxDistance = 1;
    int failsCount = 3;
    int howManyTimeSearchMindDistansForWaterPOI = 10;

private:
    engine::Handle<Unit> unitLife_;
    engine::Vector3 startPosition_{};
};

// Target choice shared with the menu's demo patrol: the first connection (in
// shuffled order) whose end is at least minRange away, else a random one.
engine::Vector3 PickPatrolTarget(std::vector<std::shared_ptr<NavConnection>>& connections, engine::Vector3 from,
                                 float minRange);
