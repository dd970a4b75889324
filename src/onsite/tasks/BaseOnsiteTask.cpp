/*
 * Holds the base of a team member's on-site tasks and the helpers they share for walking, work
 * rate, experience and the next search. Walk and WalkToItem are routines that a task yields to
 * from its own Execute, and they hand the walk back through a reference so the task's Abort can
 * reach it. The helpers get the stage through StageOf, which reports one being torn down as null,
 * so the stage has to be asked for again after a yield. QueueFindWork closes the cycle by asking
 * the maker table for the member's next search.
 */
#include "onsite/tasks/BaseOnsiteTask.h"

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/catalogue/EquipmentType.h"
#include "model/people/TeamMember.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "units/movement/BaseMoveTask.h"
#include "units/tasks/RoutineStepper.h"
#include "units/tasks/TaskExecuter.h"
#include "model/people/PersonDetails.h"

SeamFn<IOnsiteWorkWidget*(OnsiteItemObject&, WorkType, float)> BaseOnsiteTaskHelper::makeWidget{"BaseOnsiteTaskHelper::makeWidget"};

// The priority is also written onto the member, so building a sub-task for the same member sets it
// again. A null member is accepted.
BaseOnsiteTask::BaseOnsiteTask(TeamMemberObject* member, OnsiteItemObject* item, float computedPriority)
    : ComputedPriority(computedPriority), teamMemberObject(member), onsiteItemObject(item) {
    if (member) member->taskPriority = computedPriority;
}

bool BaseOnsiteTask::CheckExecutionConditions() {
    // A task without an item passes this test; one with an item fails as soon as the item loses
    // its record or goes inactive.
    if (onsiteItemObject && (!onsiteItemObject->onsiteItem || !onsiteItemObject->Active())) return false;
    OnsiteScene* stage = teamMemberObject ? OnsiteTaskSupport::StageOf(*teamMemberObject) : nullptr;
    // With no member or no live stage the condition holds, so tasks that depend on the stage must
    // test StageOf themselves.
    if (!stage || !stage->onsiteFight) return true;
    if (GoesOnDuringFights()) return true;
    return OnsiteTaskSupport::IsSecondaryScene(*stage);
}

float BaseOnsiteTask::workReductionAmount() const {
    if (!teamMemberObject || !teamMemberObject->member || !onsiteItemObject) return 0;
    const TeamMember& member = *teamMemberObject->member;
    const OnsiteItemType type = onsiteItemObject->OnsiteType();
    auto* suspect = dynamic_cast<const SuspectRecord*>(onsiteItemObject->onsiteItem.get());
    if (!suspect || !suspect->prison) return OnsiteLogic::GetWorkReduction(member, type);
    const float handcuffs = member.equippedGear ? member.equippedGear->SumBonus(EquipmentBonus::HANDCUFFS) : 0.0f;
    return TeamMember::WorkRate(member.GetBaseEfficiency(static_cast<int>(type)),
                                member.appearance ? member.appearance->Rank() : 0, member.GetSkillValue(type), handcuffs,
                                member.GetVehicleBonusEfficiency(type));
}

IOnsiteWorkWidget* BaseOnsiteTaskHelper::CreateOnsiteWork(OnsiteItemObject& item, WorkType type, float startingWork) {
    return makeWidget ? makeWidget(item, type, startingWork) : nullptr;
}

namespace OnsiteTaskSupport {

float GameTimeDelta() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

OnsiteScene* StageOf(const TeamMemberObject& member) {
    OnsiteScene* stage = member.onsite;
    if (!stage || stage->DestroyOnsiteBool()) return nullptr;
    return stage;
}

// A stage at (100, 0, 50) turns the stage point (2, 0, 3) into (102, 0, 53). Without a game object
// the point comes back unchanged.
engine::Vector3 ToWorld(const OnsiteScene& stage, engine::Vector3 stagePoint) {
    return stage.gameObject() ? stage.gameObject()->transform()->position() + stagePoint : stagePoint;
}

TaskRoutine Walk(TeamMemberObject& member, engine::Vector3 worldGoal, std::function<bool()> keepGoing,
                 std::shared_ptr<Vector3MoveTask>& move) {
    TaskExecuter* runner = member.Runner();
    engine::GameObject* go = member.GO();
    if (!runner || !go) co_return;
    // A straight line from the member to the goal serves as the path when there is no live stage
    // to plan one.
    std::vector<engine::Vector3> path{go->transform()->position(), worldGoal};
    if (OnsiteScene* stage = StageOf(member)) path = stage->GetPathTo(path.front(), worldGoal);
    move = std::make_shared<Vector3MoveTask>(*runner, path, &member, false);
    // This second owner keeps the walk alive across the yields even if the caller's move is
    // replaced meanwhile.
    std::shared_ptr<Vector3MoveTask> walk = move;
    walk->TaskStarted();
    RoutineStepper steps(walk->Execute());
    while (!walk->aborted && (!keepGoing || keepGoing()) && steps.Step()) co_yield NextFrame();
    // Arrival, an abort and a failed keepGoing all end up here, so the caller has to check which
    // state it is in afterwards.
    walk->TaskEnded();
    member.position = member.StagePosition();
}

TaskRoutine WalkToItem(TeamMemberObject& member, OnsiteItemObject& item, bool stopWhenInactive,
                       std::shared_ptr<Vector3MoveTask>& move) {
    OnsiteScene* stage = StageOf(member);
    if (!stage) co_return;
    // The goal is worked out once, so the walk does not follow an item that moves later.
    const engine::Vector3 goal = ToWorld(*stage, item.GetSpotForTeamMember(&member));
    std::function<bool()> keepGoing;
    if (stopWhenInactive) keepGoing = [&item] { return item.Active(); };
    co_yield Walk(member, goal, keepGoing, move);
}

bool IsSecondaryScene(const OnsiteScene& stage) {
    return stage.Incident().Id() ==
           DevSection<EventConfig>().eventZoneEventConfig.secondarySceneIncidentId;
}

void GainExperience(TeamMemberObject& member, const OnsiteItemObject& item) {
    if (member.member && item.onsiteItem) member.member->AddExperience(item.onsiteItem->experienceGain);
}

void QueueFindWork(TeamMemberObject& member) {
    OnsiteScene* stage = StageOf(member);
    TaskExecuter* runner = member.Runner();
    auto& findWork = OnsiteTaskMakers::Current().findWork;
    if (!stage || !runner || !member.squadObject || !findWork) return;
    if (auto task = findWork(member, *member.squadObject, *stage)) runner->EnqueueTask(task);
}

}  // namespace OnsiteTaskSupport
