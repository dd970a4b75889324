#pragma once
// Medics give first aid to the injured (light cases are then done, heavy and
// unstable ones wait for hospital), and a member carries a suspect in chains
// or an injured person for hospital to its squad's vehicle; a delivery may
// take the squad away with its load.
#include <memory>

#include "engine/core/Math.h"
#include "onsite/tasks/BaseOnsiteTask.h"

class InjuredObject;
class OnsiteScene;
class SquadObject;

class HelpInjuredTask : public BaseOnsiteTask {
public:
    HelpInjuredTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item, OnsiteScene& onsiteScene,
                    float computedPriority);
    TaskRoutine Execute() override;
    void Abort() override;
    void TaskEnded() override;
    bool CheckExecutionConditions() override;

    SquadObject* squadObject;
    InjuredObject* injuredObject;
    OnsiteScene* onsiteScene;
    std::shared_ptr<Vector3MoveTask> move;
};

class TransportToVehicleTask : public BaseOnsiteTask {
public:
    static inline const engine::Vector3 transportingOffset{0.5f, 0, 0};
    static inline const engine::Vector3 inCarOffset{-20, 0, 0};

    TransportToVehicleTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                           OnsiteScene& onsiteScene, float computedPriority);
    TaskRoutine Execute() override;
    void Abort() override;
    // The person may still be carried: its kind, shown, unblocked, not done;
    // held by the member or lying free, and a free seat in the vehicle.
    // When it may not, the task aborts itself.
    bool CheckExecutionConditions() override;
    // Leaves with the load when the service has nothing else to do here (or
    // only people it has no seat for); otherwise the member looks for work.
    void TakeCareOfTransport(int itemsForService, int itemsToTransport, bool hasFreeSeat,
                             const std::function<void()>& leaveAction);

    SquadObject* squadObject;
    OnsiteScene* onsiteScene;
    OnsiteItemObject* transportedOnsiteItemObject;
    std::shared_ptr<Vector3MoveTask> move;
    bool almostEndTask = false;
    bool abort = false;

private:
    bool HeldByMember() const;
};

class TakeToVehicleTask : public BaseOnsiteTask {
public:
    TakeToVehicleTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item, OnsiteScene& onsiteScene,
                      float computedPriority);
    TaskRoutine Execute() override;
    void Abort() override;
    void TaskEnded() override;
    bool AlmostEndTask() const { return subtask && subtask->almostEndTask; }

    SquadObject* squadObject;
    OnsiteItemObject* objectToTake;
    OnsiteScene* onsiteScene;
    std::shared_ptr<TransportToVehicleTask> subtask;
    bool abort = false;
};
