/*
 * Fills the hooks through which on-site code creates tasks, suspect fights and progress widgets
 * without naming their concrete classes. Install writes four makers into the shared
 * OnsiteTaskMakers table and two static function slots. Three of the makers just build a task and
 * leave queueing to the caller, while waitForTarget also enqueues what it builds. QueueFindWork
 * and CreateOnsiteWork treat an unfilled slot as nothing to do, so Install has to run before they
 * have any effect.
 */
#include "onsite/stage/StageTaskMakers.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/IncidentInstance.h"
#include "model/duty/GameManager.h"
#include "onsite/tasks/HelpInjuredTask.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/tasks/ExtinguishFireTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "onsite/stage/StageHordeSites.h"
#include "onsite/tasks/BaseOnsiteTask.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/tasks/FindWorkTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

namespace {

TaskExecuter* RunnerOf(const TeamMemberObject& member) { return member.Runner(); }

// A search queued while another runs with nothing behind it, or for a member
// back in the vehicle, is dropped.
bool FindWorkWanted(TeamMemberObject& member, SquadObject& squadObject) {
    const auto& onFoot = squadObject.spawnedTeamMembers;
    if (std::find(onFoot.begin(), onFoot.end(), &member) == onFoot.end()) return false;
    TaskExecuter* runner = RunnerOf(member);
    if (!runner) return false;
    // A running search blocks a new one just while the queue behind it is empty. With other work
    // queued behind it, the new search is accepted.
    return !(dynamic_cast<FindWorkTask*>(runner->CurrentTask().get()) && !runner->HasTasksQueued());
}

}  // namespace

void StageTaskMakers::Install() {
    OnsiteTaskMakers& makers = OnsiteTaskMakers::Current();
    makers.checkForNewTasks = [](SquadObject& squad, OnsiteScene& stage) -> std::shared_ptr<ITask> {
        return std::make_shared<CheckForNewTasks>(squad, stage);
    };
    makers.waitToLeave = [](SquadObject& squad, OnsiteScene& stage) -> std::shared_ptr<ITask> {
        return std::make_shared<WaitToLeaveTask>(squad, stage);
    };
    makers.findWork = [](TeamMemberObject& member, SquadObject& squad, OnsiteScene& stage) -> std::shared_ptr<ITask> {
        // Null tells QueueFindWork that there is nothing to enqueue.
        if (!FindWorkWanted(member, squad)) return nullptr;
        return std::make_shared<FindWorkTask>(member, squad, stage);
    };
    makers.waitForTarget = [](OnsiteScene& stage, SuspectObject& suspect) -> std::shared_ptr<ITask> {
        auto task = std::make_shared<WaitForTargetTask>(suspect, stage);
        // The task is already on the suspect's runner when it is returned, so a caller that
        // enqueued the result would queue it twice.
        if (TaskExecuter* runner = suspect.FighterRunner()) runner->EnqueueTask(task);
        return task;
    };
    SuspectObject::startFight = [](SuspectObject& suspect, IFighter* target) { OnsiteFights::StartSuspectFight(suspect, target); };
    BaseOnsiteTaskHelper::makeWidget = [](OnsiteItemObject& item, WorkType type, float startingWork) -> IOnsiteWorkWidget* {
        auto* stage = dynamic_cast<OnsiteScene*>(item.onsiteScene);
        return stage ? stage->MakeWorkWidget(item, type, startingWork) : nullptr;
    };
}
