/*
 * Keeps a team member busy on the scene: picks the item with the highest priority, queues the task
 * that fits it, and sends the member back to the vehicle when nothing is left to do. FindWorkTask
 * makes one such choice; WorkTask walks to the item, wears its work amount down frame by frame and
 * then queues a new search, so the two take turns on the member's runner. The item's list of
 * working members limits how many may share it. The scene can end while a routine is suspended, so
 * the stage is looked up again instead of trusting the raw pointer.
 */
#include "onsite/tasks/FindWorkTask.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "onsite/tasks/HelpInjuredTask.h"
#include "onsite/tasks/ExtinguishFireTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/rules/Priorities.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/tasks/DealWithSuspectTask.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/squads/OnsiteCar.h"
#include "units/movement/BaseMoveTask.h"
#include "units/tasks/TaskExecuter.h"

using T = OnsiteItemType;
using namespace OnsiteTaskSupport;

namespace OnsiteTaskSupport {

// Cuts a fine towards zero, so 250.7 becomes 250 and 0.9 becomes 0. A result of 0 means nothing to
// pay, and WorkTask gives a ticket only from 1 upwards.
int WholeFine(float bill, const std::string& itemId) {
    // Cut to a whole number only inside the 32-bit range: anything else has
    // no defined conversion.
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // The comparison is done in double because a float cannot hold 2147483647 and would round it
    // up to 2147483648, the first value that no longer fits. NaN and the infinities are refused
    // first.
    if (!std::isfinite(bill) || static_cast<double>(bill) < lo || static_cast<double>(bill) >= hi + 1) {
        engine::Log::Error(fmt::format("Work {0} has a fine of {1} that is no whole sum: not paid", itemId, bill));
        return 0;
    }
    return static_cast<int>(bill);
}

}  // namespace OnsiteTaskSupport

// ---- FindWorkTask ---------------------------------------------------------------

FindWorkTask::FindWorkTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteScene& onsiteScene)
    : teamMemberObject(&member), squadObject(&squadObject), onsiteScene(&onsiteScene), stageLife_(&onsiteScene) {
    // A stage already being destroyed is not asked for its items; Execute tests the same flag
    // before it searches the list.
    if (!onsiteScene.DestroyOnsiteBool()) onsiteItems = onsiteScene.onsiteItems;
}

// Null once the scene component is gone or its destruction has begun. Ask again after a wait, or
// after a call that may end the scene, before using the stage.
OnsiteScene* FindWorkTask::Stage() const {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    return stage && !stage->DestroyOnsiteBool() ? stage : nullptr;
}

// With true the result is an item the member can take now; with false Execute uses it only to mark
// what is blocked, not to start work on it.
OnsiteItemObject* FindWorkTask::GetMaxPriorityObject(bool onlyCurrentItems) {
    TeamMemberObject& m = *teamMemberObject;
    return Priorities::GetMaxPriorityObject(m.member.get(), &m, m.StagePosition(), squadObject->squad.get(), &onsiteItems,
                                            onlyCurrentItems);
}

TaskRoutine FindWorkTask::Execute() {
    if (!teamMemberObject->member) {
        engine::Log::Warning("TeamMemberObject.member is null in FindWorkTask");
        Abort();
        co_return;
    }
    if (!Stage() || LeaveIfOutOfSquad()) co_return;
    TaskExecuter* squadRunner = squadObject->Runner();
    // A squad already waiting to leave takes on no new work, so the member only walks back.
    if (squadRunner && dynamic_cast<WaitToLeaveTask*>(squadRunner->CurrentTask().get())) {
        GoBackToVehicle();
        co_return;
    }
    teamMemberObject->SetStatus(OnsiteStatusType::THINKING);
    teamMemberObject->position = teamMemberObject->StagePosition();
    if (OnsiteItemObject* best = GetMaxPriorityObject(true)) {
        // Taking an item may end this task at once (all the member's tasks aborted).
        TaskExecuter* runner = teamMemberObject->Runner();
        const auto before = runner ? runner->CurrentTask() : nullptr;
        HandleOnsiteItemObject(*best);
        // A changed current task means this one was aborted while handing out the item, so the
        // routine must stop here. PartOfHandleOnsiteItemObject aborts nothing, so after it the
        // routine goes on to the closing wait and the queued work starts once this task has ended.
        if (runner && runner->CurrentTask() != before) co_return;
    } else if (OnsiteItemObject* blocked = GetMaxPriorityObject(false)) {
        blocked->SetBlockingObject();
        co_yield WaitByGameplayTimeRoutine(BLOCKED_WAIT);
    } else {
        GoBackToVehicle();
    }
    if (tryRepairNotWorkingTeamMembers)
        co_yield WaitByGameplayTimeRoutine(0.1f);
    else
        co_yield NextFrame();
}

// Makes the member a worker of the item and replaces whatever the runner holds. The abort has to
// come before the enqueue, or it would throw out the new task as well. It also ends the calling
// FindWorkTask, so callers return right after it.
void FindWorkTask::Take(OnsiteItemObject& item, std::shared_ptr<ITask> task) {
    TeamMemberObject& m = *teamMemberObject;
    m.lastPositionBeforeGoingToWork = m.StagePosition();
    m.position = m.StagePosition();
    item.AddToWorkingMembers(&m);
    if (TaskExecuter* runner = m.Runner()) {
        runner->AbortAllTasks();
        runner->EnqueueTask(std::move(task));
    }
}

// Chooses the task by the kind of item. When the item is full and nobody gives way, nothing is
// queued and the member searches on without it.
void FindWorkTask::HandleOnsiteItemObject(OnsiteItemObject& item) {
    if (!SwapWithWorkingTeamMember(item)) return;
    TeamMemberObject& m = *teamMemberObject;
    Squad* squad = squadObject->squad.get();
    const T type = item.OnsiteType();
    const float priority = item.tempPriority;
    if (OnsiteLogic::IsSuspect(type)) {
        if (!item.Done() && type != T::SUSPECT_IN_CHAINS) {
            // A suspect who is neither done nor in chains is dealt with first. One in chains is
            // taken to the vehicle only if the squad has a free suspect seat; with no seat, or
            // when the item is done, the member goes back alone.
            Take(item, std::make_shared<DealWithSuspectTask>(m, *squadObject, item, *onsiteScene, priority));
        } else if (item.Done() || !(squad && squad->HasFreeSuspectSeats())) {
            GoBackToVehicle();
        } else {
            Take(item, std::make_shared<TakeToVehicleTask>(m, *squadObject, item, *onsiteScene, priority));
        }
        return;
    }
    if (type == T::INJURED_TO_HOSPITAL) {
        if (squad && squad->HasFreeInjuredSeats())
            Take(item, std::make_shared<TakeToVehicleTask>(m, *squadObject, item, *onsiteScene, priority));
        else
            GoBackToVehicle();
        return;
    }
    if ((type == T::INJURED || type == T::INJURED_HEAVY || type == T::INJURED_UNSTABLE) && !item.Done()) {
        // Same order as in Take, but the member's stored positions are left as they are.
        item.AddToWorkingMembers(&m);
        if (TaskExecuter* runner = m.Runner()) {
            runner->AbortAllTasks();
            runner->EnqueueTask(std::make_shared<HelpInjuredTask>(m, *squadObject, item, *onsiteScene, priority));
        }
        return;
    }
    if (OnsiteLogic::IsWork(type) || OnsiteLogic::IsDead(type)) PartOfHandleOnsiteItemObject(item);
}

// True when the member may join the item. If the item is full, the worker with the lowest rate is
// compared with this member: with a limit of 2 and rates 1.0 and 0.6, the 0.6 worker is the one
// who may have to go. On equal rates the one listed first is chosen.
bool FindWorkTask::SwapWithWorkingTeamMember(OnsiteItemObject& item) {
    const T type = item.OnsiteType();
    const int limit = Priorities::WorkLimit(type);
    if (item.CountToWorkingMembers() < limit) return true;
    TeamMemberObject* weakest = nullptr;
    float weakestRate = 0;
    for (TeamMemberObject* w : item.workingMembers) {
        if (!w || !w->member) continue;
        const float rate = OnsiteLogic::GetWorkReduction(*w->member, type);
        if (!weakest || rate < weakestRate) {
            weakest = w;
            weakestRate = rate;
        }
    }
    if (!weakest || !teamMemberObject->member) return false;
    const float mine = OnsiteLogic::GetWorkReduction(*teamMemberObject->member, type);
    if (!Priorities::ShouldChangeMember(mine, weakestRate)) return false;
    if (TaskExecuter* runner = weakest->Runner()) runner->AbortAllTasks();
    item.RemoveFromWorkingMembers(weakest);
    if (weakest->WorkingOn == &item) weakest->WorkingOn = nullptr;
    // The new search must be queued after the abort above, otherwise it would be dropped and the
    // replaced member would stand idle.
    QueueFindWork(*weakest);
    // Counted again because a list that was over its limit is still full after one worker has
    // left.
    return item.CountToWorkingMembers() < limit;
}

// Queues plain work or firefighting behind the running search instead of aborting it. Policemen
// and soldiers do not take an item whose Barque() is set.
void FindWorkTask::PartOfHandleOnsiteItemObject(OnsiteItemObject& item) {
    TeamMemberObject& m = *teamMemberObject;
    if (item.Barque() && m.member &&
        (dynamic_cast<const Policeman*>(m.member.get()) || dynamic_cast<const Soldier*>(m.member.get())))
        return;
    m.lastPositionBeforeGoingToWork = m.StagePosition();
    m.position = m.StagePosition();
    item.AddToWorkingMembers(&m);
    TaskExecuter* runner = m.Runner();
    if (!runner) return;
    if (OnsiteLogic::IsFireWork(item.OnsiteType()))
        runner->EnqueueTask(std::make_shared<ExtinguishFireTask>(m, *squadObject, item, *onsiteScene, item.tempPriority));
    else
        runner->EnqueueTask(std::make_shared<WorkTask>(m, *squadObject, item, *onsiteScene, item.tempPriority));
}

// True only if the squad exists and no longer lists the member; a missing member or squad counts
// as not having left. On true the member has been released and taken off work, so the caller must
// queue nothing more for him.
bool FindWorkTask::LeaveIfOutOfSquad() {
    TeamMemberObject& m = *teamMemberObject;
    const Squad* squad = squadObject->squad.get();
    if (!m.member || !squad || std::find(squad->members.begin(), squad->members.end(), m.member) != squad->members.end())
        return false;
    m.ClearWorkingOn();
    m.StopWorking();
    return true;
}

// Queues two steps on the member's runner: the walk to his place at the car, then a function that
// puts him in and tests whether the squad can drive off.
void FindWorkTask::GoBackToVehicle() {
    TeamMemberObject* m = teamMemberObject;
    SquadObject* so = squadObject;
    OnsiteScene* stage = Stage();
    TaskExecuter* runner = m->Runner();
    if (!stage || !runner || !m->member || LeaveIfOutOfSquad()) return;
    m->SetStatus(OnsiteStatusType::RETURNING);
    OnsiteCar* car = so->Car();
    const engine::Vector3 seat = car ? car->TeamMemberCarPos(*m->member) : ToWorld(*stage, {});
    engine::GameObject* go = m->GO();
    // Without a game object the path starts at the seat itself, so there is no distance to cover.
    std::vector<engine::Vector3> path{go ? go->transform()->position() : seat, seat};
    path = stage->GetPathTo(path.front(), seat);
    runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, path, m, false));
    if (so->interventionInterruptedFor) {
        m->LeaveOnsite(so->interventionInterruptedFor);
        // The stage pointer fetched above is used again below, so it has to be checked once more
        // after LeaveOnsite.
        if (!Stage()) return;
    }
    // The function runs only when the walk is over, when this task may be gone. It therefore
    // captures no this, and it checks the scene through the handle before touching the member or
    // the squad.
    engine::Handle<engine::Component> life(stage);
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, m, so] {
        auto* s = dynamic_cast<OnsiteScene*>(life.Get());
        if (!s || s->DestroyOnsiteBool()) return;
        m->ClearWorkingOn();
        if (OnsiteCar* c = so->Car(); c && m->member) c->TeamMemberEneter(*m->member);
        // Getting in pools the member (its runner stops), so the squad's
        // leave test follows in the same step.
        m->StopWorking();
        // Only the last member to get in passes this test, so the squad does not drive off while
        // someone is still on foot.
        if (so->AnyMemberOnFoot() || !so->squad) return;
        const ::VehicleType* type = so->squad->VehicleType();
        const int seats = type ? type->TransportSeats : so->squad->TransportSeats();
        // Suspects and injured are counted separately against the seats: with 2 seats, 2 suspects
        // make the squad leave, but 1 suspect and 1 injured do not. The test for at least 1 keeps
        // an empty vehicle with 0 seats from leaving.
        const int suspects = SuspectsInVehicle(*so), injured = InjuredInVehicle(*so);
        if (suspects >= 1 && suspects >= seats)
            s->SquadLeave(*so, LeaveWithSuspects(*so), std::nullopt);
        else if (injured >= 1 && injured >= seats)
            s->SquadLeave(*so, LeaveWithInjured(*so), std::nullopt);
    }));
}

// ---- WorkTask -------------------------------------------------------------------

WorkTask::WorkTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item, OnsiteScene& onsiteScene,
                   float computedPriority)
    : BaseOnsiteTask(&member, &item, computedPriority), squadObject(&squadObject), onsiteScene(&onsiteScene) {}

// Gives up the item and also stops the walk towards it, which would otherwise be left running.
void WorkTask::Abort() {
    teamMemberObject->ClearWorkingOn();
    if (move) move->Abort();
}

void WorkTask::TaskEnded() { teamMemberObject->ClearWorkingOn(); }

// Walks to the item, works it down, settles the result once and queues the next search. If the
// item is already gone or inactive, it goes straight to the search.
TaskRoutine WorkTask::Execute() {
    OnsiteItemObject& item = *onsiteItemObject;
    TeamMemberObject& m = *teamMemberObject;
    if (item.GO() && item.Active() && StageOf(m)) {
        OnsiteWorkState& work = *item.work;
        m.SetStatus(OnsiteStatusType::WORKING);
        // Created only if the item has none yet, so a second worker on the same body uses the
        // existing one.
        if (OnsiteLogic::IsDead(item.OnsiteType()) && !item.onsiteWork)
            item.onsiteWork = BaseOnsiteTaskHelper::CreateOnsiteWork(item, WorkType::DEAD, work.workAmount);
        co_yield WalkToItem(m, item, true, move);
        // Read before the loop, which brings the amount down to 0. The amount belongs to the item
        // and is shared, so someone who arrives with 40 of 100 left earns 40.
        const float experience = work.workAmount;
        bool aborted = false;
        while (work.workAmount > 0) {
            // A bomb can become inactive while it is being worked on. The work then counts as
            // aborted, which skips the fine, the report lines and the done mark.
            if (OnsiteLogic::IsBomb(item.OnsiteType()) && !item.Active()) {
                aborted = true;
                if (OnsiteScene* stage = StageOf(m)) stage->UpdateOnsiteItems();
                break;
            }
            // Scaled by game time, so progress does not depend on the frame rate. At a rate of 2
            // and a delta of 0.1 a frame takes off 0.2; with 0.1 left the amount stops at 0
            // instead of going negative.
            work.workAmount = std::max(0.0f, work.workAmount - workReductionAmount() * GameTimeDelta());
            if (item.onsiteWork) item.onsiteWork->ShowAmount(work.workAmount);
            co_yield NextFrame();
        }
        if (m.member) m.member->AddExperience(experience);
        OnsiteScene* stage = StageOf(m);
        // Several workers can finish the same item. The first to get here marks it done below and
        // the others fail the Done test, so the fine and the statistics are booked once.
        if (stage && !item.Done() && !aborted && !item.Barque()) {
            auto* record = dynamic_cast<WorkRecord*>(item.onsiteItem.get());
            const T type = item.OnsiteType();
            if (type == T::ONSITE_SEARCH && record && !record->searchingObjectId.empty())
                stage->AddAfterActionLine("aar_search_onsite",
                                          {stage->Incident().LocKeyText(record->searchingObjectId)});
            if (record)
                if (const int fine = WholeFine(record->bill, record->id); fine >= 1) LevelDataHelper::GiveTicket(fine);
            if (OnsiteLogic::IsTechWork(type)) {
                std::string text = stage->Incident().WorkText(item.onsiteItem->id);
                if (text.empty()) text = LEManager::Get("text.arr.defaultNameTechWork");
                stage->AddAfterActionLine("aar_tech_fixed", {text});
                if (auto game = LevelDataHelper::GetLevelData(); game && game->activeStatistics)
                    game->activeStatistics->SumTechworksSolved(1);
                AchievementsGranter::IncreaseFireCounter();
            }
            item.SetDone(true, "work done");
        }
        m.ClearWorkingOn();
    }
    // The item was released just before, so the new search starts with the member free.
    if (m.member) QueueFindWork(m);
    co_yield NextFrame();
}
