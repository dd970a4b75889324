#pragma once
// What every team member's on-site task shares: the condition that stops
// work while a suspect fights, the member's work rate on its item, walking
// to an item on the stage and the item's progress widget.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Seam.h"
#include "onsite/items/WorkType.h"
#include "units/tasks/GenericTask.h"

class IOnsiteWorkWidget;
class OnsiteItemObject;
class OnsiteScene;
class TeamMemberObject;
class Vector3MoveTask;

class BaseOnsiteTask : public GenericTask {
public:
    BaseOnsiteTask(TeamMemberObject* member, OnsiteItemObject* item, float computedPriority);

    // The item (when set) is still there and active; during a fight only
    // suspect handling goes on, except on the event zone's secondary scene.
    bool CheckExecutionConditions() override;
    // Work removed from the item per game second; an arrest counts the
    // member's handcuffs in place of its gear.
    float workReductionAmount() const;
    // DealWithSuspectTask and its kind go on during fights.
    virtual bool GoesOnDuringFights() const { return false; }

    float ComputedPriority = 0;
    TeamMemberObject* teamMemberObject = nullptr;
    OnsiteItemObject* onsiteItemObject = nullptr;
};

struct BaseOnsiteTaskHelper {
    // The progress widget of a work on the item, registered with the stage;
    // none until the on-site views fill makeWidget.
    static IOnsiteWorkWidget* CreateOnsiteWork(OnsiteItemObject& item, WorkType type, float startingWork);
    static SeamFn<IOnsiteWorkWidget*(OnsiteItemObject&, WorkType, float)> makeWidget;
};

namespace OnsiteTaskSupport {

// The game clock's step (0 without a clock or while paused).
float GameTimeDelta();
// The stage the member works on (none once it is torn down).
OnsiteScene* StageOf(const TeamMemberObject& member);
engine::Vector3 ToWorld(const OnsiteScene& stage, engine::Vector3 stagePoint);
// The member walks along the stage's path to the world point, one step per
// frame, while keepGoing holds; move receives the walk so an abort can stop it.
TaskRoutine Walk(TeamMemberObject& member, engine::Vector3 worldGoal, std::function<bool()> keepGoing,
                 std::shared_ptr<Vector3MoveTask>& move);
// The walk to the member's spot at the item.
TaskRoutine WalkToItem(TeamMemberObject& member, OnsiteItemObject& item, bool stopWhenInactive,
                       std::shared_ptr<Vector3MoveTask>& move);
// The scene is the event zone's secondary fight scene.
bool IsSecondaryScene(const OnsiteScene& stage);
// The member gains the item's experience.
void GainExperience(TeamMemberObject& member, const OnsiteItemObject& item);
// The member's next search for work, queued on its runner.
void QueueFindWork(TeamMemberObject& member);

}  // namespace OnsiteTaskSupport
