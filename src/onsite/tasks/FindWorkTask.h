#pragma once
// A member with nothing to do chooses its next item by the priority rules,
// makes room on a full item by swapping out a weaker worker, and starts the
// task that fits the item; with nothing left it walks back to the vehicle.
// WorkTask walks to a work and works it down until it is done.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "onsite/tasks/BaseOnsiteTask.h"
#include "units/tasks/GenericTask.h"

class OnsiteItemObject;
class OnsiteScene;
class SquadObject;
class TeamMemberObject;
class Vector3MoveTask;

class FindWorkTask : public GenericTask {
public:
    // Developer switch: the last step waits 0.1 s of game time instead of a frame.
    static inline bool tryRepairNotWorkingTeamMembers = false;
    // The wait while the only items left are blocked.
    static constexpr float BLOCKED_WAIT = 5;

    FindWorkTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteScene& onsiteScene);
    TaskRoutine Execute() override;
    void Abort() override {}

    OnsiteItemObject* GetMaxPriorityObject(bool onlyCurrentItems);
    void HandleOnsiteItemObject(OnsiteItemObject& item);
    bool SwapWithWorkingTeamMember(OnsiteItemObject& item);
    void PartOfHandleOnsiteItemObject(OnsiteItemObject& item);
    void GoBackToVehicle();

    TeamMemberObject* teamMemberObject;
    SquadObject* squadObject;
    OnsiteScene* onsiteScene;
    std::vector<OnsiteItemObject*> onsiteItems;

private:
    // Takes the item and starts the task at once (all the member's tasks aborted first).
    void Take(OnsiteItemObject& item, std::shared_ptr<ITask> task);
    OnsiteScene* Stage() const;
    // A member whose squad has dropped it (hurt, carried off) has no seat in
    // the vehicle and no work for the squad: it leaves the stage, and true.
    bool LeaveIfOutOfSquad();
    engine::Handle<engine::Component> stageLife_;
};

class WorkTask : public BaseOnsiteTask {
public:
    WorkTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item, OnsiteScene& onsiteScene,
             float computedPriority);
    TaskRoutine Execute() override;
    void Abort() override;
    void TaskEnded() override;

    SquadObject* squadObject;
    OnsiteScene* onsiteScene;
    std::shared_ptr<Vector3MoveTask> move;
};

namespace OnsiteTaskSupport {
// A work's fine cut to whole money; none (logged) for a value that is not a
// number or does not fit 32 bits.
int WholeFine(float bill, const std::string& itemId);
}  // namespace OnsiteTaskSupport
