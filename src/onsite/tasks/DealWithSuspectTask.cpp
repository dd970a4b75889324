/*
 * Chooses how a team member handles a suspect and runs that choice as a sub-task inside its own
 * routine. DealWithSuspectTask picks a fight, cuffs, a reprimand or a ticket once, from the
 * suspect's type and record, steps it through RunInLine while a condition holds, then frees the
 * member and queues the next search. The cuff, ticket and reprimand tasks count down one work
 * amount kept on the suspect, so several members can wear down the same figure. They test the
 * suspect's state again after the countdown, because it can turn to fighting or be dealt with by
 * someone else during the yields.
 */
#include "onsite/tasks/DealWithSuspectTask.h"

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/story/mail/Mails.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/tasks/InLine.h"
#include "units/movement/BaseMoveTask.h"
#include "units/unit/Unit.h"

using T = OnsiteItemType;
using namespace OnsiteTaskSupport;

namespace {
const GameConfig& Game() { return DevSection<GameConfig>(); }

Unit* UnitOf(const TeamMemberObject& member) { return member.squadObject ? member.squadObject->MapUnit() : nullptr; }
}  // namespace

DealWithSuspectTask::DealWithSuspectTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                                         OnsiteScene& onsiteScene, float computedPriority)
    : BaseOnsiteTask(&member, &item, computedPriority),
      squadObject(&squadObject),
      onsiteScene(&onsiteScene),
      suspect(dynamic_cast<SuspectObject*>(&item)) {}

void DealWithSuspectTask::Abort() {
    if (move) move->Abort();
    if (fight) fight->Abort();
    if (giveTicket) giveTicket->Abort();
    if (putInCuffs) putInCuffs->Abort();
    teamMemberObject->ClearWorkingOn();
}

void DealWithSuspectTask::TaskEnded() { teamMemberObject->ClearWorkingOn(); }

TaskRoutine DealWithSuspectTask::Execute() {
    OnsiteItemObject& item = *onsiteItemObject;
    TeamMemberObject& m = *teamMemberObject;
    OnsiteScene* stage = StageOf(m);
    // If any of these tests fails, no sub-task is built and the member goes straight on to its
    // next search.
    if (suspect && stage && item.Active() && !item.Done()) {
        // The stage is looked up on each call because the check runs in later frames. A missing
        // stage counts as no fight, which is why the reprimand and ticket conditions test StageOf
        // as well.
        auto fightGoesOn = [&m] {
            OnsiteScene* s = StageOf(m);
            return s && s->OnSceneFightCheck();
        };
        if (item.OnsiteType() == T::SUSPECT_FIGHTING || suspect->suspect->zombie) {
            if (item.onsiteWork) {
                item.onsiteWork->Delete("Suspect started fighting with police");
                // Other code tests this pointer before calling ShowAmount, so it must not keep
                // pointing at the deleted widget.
                item.onsiteWork = nullptr;
            }
            fight = std::make_shared<FightTask>(m, *suspect, *stage, false);
            m.SetStatus(OnsiteStatusType::FIGHTING);
            co_yield RunInLine(fight, [this] {
                return fight->CheckExecutionConditions() && onsiteItemObject->OnsiteType() == T::SUSPECT_FIGHTING;
            });
            // Cleans up when the run ended because the suspect stopped fighting. If the fight has
            // already aborted itself, this call returns at once.
            fight->Abort();
        } else if (suspect->suspect->prison) {
            putInCuffs = std::make_shared<PutInCuffsTask>(*stage, m, item, ComputedPriority, Game().cuffsWorkAmount);
            co_yield RunInLine(putInCuffs, [this, fightGoesOn] { return putInCuffs->CheckExecutionConditions() && !fightGoesOn(); });
        } else if (suspect->suspect->bill < 1) {
            // Reached without a prison sentence and with a bill below 1: a bill of 0 leads here,
            // while a bill of 1 leads to the ticket branch.
            reprimandTask = std::make_shared<ReprimandTask>(*stage, m, item, ComputedPriority, suspect->suspect->reprimandWork);
            co_yield RunInLine(reprimandTask, [this, &m, fightGoesOn] {
                return reprimandTask->CheckExecutionConditions() && StageOf(m) && !fightGoesOn();
            });
            // Said also when the reprimand was cut short.
            if (Unit* unit = UnitOf(m); unit && squadObject->squad)
                unit->TellOnRadioChecked();
            else
                engine::Log::Warning("Squad object.squad is null in DealWithSuspectTask: " + (m.GO() ? m.GO()->name : std::string()));
        } else {
            giveTicket = std::make_shared<GiveTicketTask>(*stage, m, item, ComputedPriority);
            co_yield RunInLine(giveTicket, [&m, fightGoesOn] { return StageOf(m) && !fightGoesOn(); });
        }
    }
    // The member is released before the next search is queued, whichever branch ran and also when
    // none did.
    m.ClearWorkingOn();
    if (m.member) QueueFindWork(m);
    co_yield NextFrame();
}

// ---- the three sub-tasks ---------------------------------------------------------

SuspectSubTask::SuspectSubTask(TeamMemberObject& member, OnsiteItemObject& item, OnsiteScene& onsiteScene,
                               float computedPriority)
    : BaseOnsiteTask(&member, &item, computedPriority), onsiteScene(&onsiteScene), suspect(dynamic_cast<SuspectObject*>(&item)) {}

// The type must be exactly SUSPECT, so cuffing or reprimanding stops being allowed once the
// suspect fights, is chained or is done.
bool SuspectSubTask::CheckExecutionConditions() {
    return BaseOnsiteTask::CheckExecutionConditions() && !onsiteItemObject->Done() &&
           onsiteItemObject->OnsiteType() == T::SUSPECT;
}

void SuspectSubTask::Abort() {
    if (move) move->Abort();
}

// Returns a reference into the suspect's own work record, not a copy, so writing to it changes the
// amount for every member on this suspect. If the first member starts at 30 and has worked it down
// to 12, a second member's call leaves it at 12. The item must have a work record.
float& SuspectSubTask::StartWork(float start) {
    OnsiteItemObject& item = *onsiteItemObject;
    if (!item.workStarted && !item.onsiteWork) {
        item.workStarted = true;
        item.work->workAmount = start;
    }
    return item.work->workAmount;
}

bool SuspectSubTask::Chained() const { return onsiteItemObject->OnsiteType() == T::SUSPECT_IN_CHAINS; }
bool SuspectSubTask::Fighting() const { return onsiteItemObject->OnsiteType() == T::SUSPECT_FIGHTING; }

PutInCuffsTask::PutInCuffsTask(OnsiteScene& onsiteScene, TeamMemberObject& member, OnsiteItemObject& item,
                               float computedPriority, float cuffingWork)
    : SuspectSubTask(member, item, onsiteScene, computedPriority), cuffingWork(cuffingWork) {}

TaskRoutine PutInCuffsTask::Execute() {
    OnsiteItemObject& item = *onsiteItemObject;
    TeamMemberObject& m = *teamMemberObject;
    // Must be read before StartWork, which sets workStarted. Read afterwards it would be false and
    // no progress widget would be created.
    const bool fresh = !item.workStarted && !item.onsiteWork;
    float& work = StartWork(Game().cuffsWorkAmount);
    if (fresh) item.onsiteWork = BaseOnsiteTaskHelper::CreateOnsiteWork(item, WorkType::HANDCUFF, work);
    m.SetStatus(OnsiteStatusType::MOVING);
    co_yield WalkToItem(m, item, false, move);
    m.SetStatus(OnsiteStatusType::HANDCUFFING);
    // The first worker on the list goes on from what is left.
    const bool resumes = item.CountToWorkingMembers() > 0 &&
                         item.GetToWorkingMembers(0)->curentStatus == OnsiteStatusType::HANDCUFFING;
    // Writes through the reference, so the shared amount goes back to the full cuffing work when
    // the first member on the list is not cuffing.
    if (!resumes) work = cuffingWork;
    while (item.work->workAmount > 0 && !Chained() && !Fighting()) {
        // With a step of 0.5 game seconds and a rate of 2, one frame removes 1, so an amount of 10
        // takes ten frames. A paused clock gives a step of 0 and no progress. The amount may end
        // slightly below zero, hence the test for greater than zero.
        item.work->workAmount -= GameTimeDelta() * workReductionAmount();
        if (item.onsiteWork) item.onsiteWork->ShowAmount(item.work->workAmount);
        co_yield NextFrame();
    }
    // A suspect that broke into a fight during the countdown is not arrested and keeps its type.
    if (!Fighting() && suspect) {
        // Tested before the type is written below, so a member whose loop ended because a
        // colleague had already chained the suspect adds no second report line.
        if (!Chained()) {
            if (OnsiteScene* stage = StageOf(m)) stage->AddAfterActionLine("aar_put_chains", {suspect->FullName()});
        }
        suspect->suspect->onsiteItemType = T::SUSPECT_IN_CHAINS;
        GainExperience(m, item);
        suspect->suspect->resolvedBy = m.member;
        item.RemoveAllWorkingMember();
    }
    co_yield NextFrame();
}

// The bill is copied when the task is built, so the fine, the report line and the credited amount
// agree even if the record changes during the work.
GiveTicketTask::GiveTicketTask(OnsiteScene& onsiteScene, TeamMemberObject& member, OnsiteItemObject& item,
                               float computedPriority)
    : SuspectSubTask(member, item, onsiteScene, computedPriority),
      ticketValue(suspect ? suspect->suspect->bill : 0) {}

TaskRoutine GiveTicketTask::Execute() {
    OnsiteItemObject& item = *onsiteItemObject;
    TeamMemberObject& m = *teamMemberObject;
    if (item.Done() || Chained() || !suspect) {
        // One frame passes before a refused ticket ends.
        co_yield NextFrame();
        co_return;
    }
    const bool fresh = !item.workStarted && !item.onsiteWork;
    StartWork(Game().ticketWorkAmount);
    if (fresh) item.onsiteWork = BaseOnsiteTaskHelper::CreateOnsiteWork(item, WorkType::TICKET, item.work->workAmount);
    m.SetStatus(OnsiteStatusType::MOVING);
    // Unlike the walk for cuffing, this one breaks off when the suspect goes inactive.
    co_yield WalkToItem(m, item, true, move);
    // Rolled on arrival, before the countdown. This may turn the suspect to fighting, in which
    // case the loop below does not run and no ticket is given.
    suspect->CalculateFightChance(&m);
    m.SetStatus(OnsiteStatusType::WRITING_TICKET);
    while (item.work->workAmount > 0 && !Chained() && !Fighting()) {
        item.work->workAmount -= GameTimeDelta() * workReductionAmount();
        if (item.onsiteWork) item.onsiteWork->ShowAmount(item.work->workAmount);
        co_yield NextFrame();
    }
    // Looked up again because many frames may have passed since the task began.
    OnsiteScene* stage = StageOf(m);
    // The Done test lets just one of several members issue the ticket, since SetDone below closes
    // the suspect for the others.
    if (stage && !item.Done() && !Fighting()) {
        if (Unit* unit = UnitOf(m)) unit->TellOnRadioBillGiven();
        GainExperience(m, item);
        suspect->suspect->resolvedBy = m.member;
        LevelDataHelper::GiveTicket(ticketValue);
        stage->Incident().SuspectBilled();
        stage->AddAfterActionLine("aar_suspect_bill",
                                  {suspect->FullName(), CurrencyCharacters::GetFormattedAmount(ticketValue)});
        // Taken out before SetDone, so the mail does not depend on the record after the suspect is
        // closed.
        const auto person = suspect->suspect->personDetails;
        item.SetDone(true, "bill given");
        LevelDataHelper::AddMail(Mails::CitizenMad(person));
    }
    co_yield NextFrame();
}

// Zero is kept as given, unlike a negative amount: the countdown is then skipped and a fresh
// reprimand completes on arrival.
ReprimandTask::ReprimandTask(OnsiteScene& onsiteScene, TeamMemberObject& member, OnsiteItemObject& item,
                             float computedPriority, float workAmount)
    : SuspectSubTask(member, item, onsiteScene, computedPriority),
      workAmount(workAmount < 0 ? Game().reprimandWorkAmount : workAmount) {}

TaskRoutine ReprimandTask::Execute() {
    OnsiteItemObject& item = *onsiteItemObject;
    TeamMemberObject& m = *teamMemberObject;
    if (item.Done() || Chained() || !suspect) {
        co_yield NextFrame();
        co_return;
    }
    const bool fresh = !item.workStarted && !item.onsiteWork;
    // Has no effect when work on this suspect has already begun; the reprimand then goes on from
    // the amount left.
    StartWork(workAmount);
    if (fresh) item.onsiteWork = BaseOnsiteTaskHelper::CreateOnsiteWork(item, WorkType::REPRIMAND, item.work->workAmount);
    m.SetStatus(OnsiteStatusType::MOVING);
    co_yield WalkToItem(m, item, true, move);
    suspect->CalculateFightChance(&m);
    m.SetStatus(OnsiteStatusType::REPRIMAND);
    while (item.work->workAmount > 0 && !Chained() && !Fighting()) {
        item.work->workAmount -= GameTimeDelta() * workReductionAmount();
        if (item.onsiteWork) item.onsiteWork->ShowAmount(item.work->workAmount);
        co_yield NextFrame();
    }
    OnsiteScene* stage = StageOf(m);
    // As with the ticket, a stage torn down, a suspect already done or a fight means no
    // experience, no report line and no closing.
    if (stage && !item.Done() && !Fighting()) {
        GainExperience(m, item);
        suspect->suspect->resolvedBy = m.member;
        stage->AddAfterActionLine("aar_suspect_reprimend", {suspect->FullName()});
        item.SetDone(true, "reprimanded");
    }
    co_yield NextFrame();
}
