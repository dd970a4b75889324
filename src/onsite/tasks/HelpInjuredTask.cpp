/*
 * Steps a member through first aid and through carrying a person to the squad's vehicle, as
 * coroutines that can be stopped between frames. First aid works the person's amount down, then
 * either finishes the item or turns it into one that waits for hospital. The carry has two layers:
 * an outer task runs an inner one in line, and the inner one attaches the person to the carrier,
 * loads it into the squad and decides whether the vehicle leaves. The person's parent transform is
 * the record of who holds it, and almostEndTask marks the point from which the outer task lets the
 * delivery finish.
 */
#include "onsite/tasks/HelpInjuredTask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/tasks/InLine.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/squads/OnsiteCar.h"
#include "units/movement/BaseMoveTask.h"

using T = OnsiteItemType;
using namespace OnsiteTaskSupport;

namespace {

// A person in a squad's vehicle: done when delivered; it keeps its scene's
// deliveries, not the stage, which is mostly torn down before the vehicle
// reaches the hospital or the station. Its kind is the one it was carried
// aboard as: once aboard its item is IN_TRANSPORT, which is neither kind, and
// the vehicle would seem to carry nobody.
class CarriedPerson : public ITransportedPerson {
public:
    // Both flags are read here once, so the object must be built before the item's kind is
    // switched to its IN_TRANSPORT value. They read record_, not the parameter, which has been
    // moved from by then; record_ is declared first and so is already set.
    CarriedPerson(std::shared_ptr<OnsiteItemRecord> record, std::shared_ptr<ITransportScene> deliveries)
        : record_(std::move(record)),
          deliveries_(std::move(deliveries)),
          suspect_(OnsiteLogic::IsSuspect(record_->onsiteItemType)),
          injured_(OnsiteLogic::IsInjured(record_->onsiteItemType)) {}
    bool IsSuspect() const override { return suspect_; }
    bool IsInjured() const override { return injured_; }
    ITransportScene* Scene() const override { return deliveries_.get(); }
    // The record is shared with the item, so the mark still lands when the item object on the
    // stage is gone.
    void SetDone(const std::string& reason) override {
        (void)reason;
        record_->done = true;
    }
    void Hide() override {}

private:
    std::shared_ptr<OnsiteItemRecord> record_;
    std::shared_ptr<ITransportScene> deliveries_;
    bool suspect_, injured_;
};

}  // namespace

// ---- HelpInjuredTask --------------------------------------------------------------

HelpInjuredTask::HelpInjuredTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                                 OnsiteScene& onsiteScene, float computedPriority)
    : BaseOnsiteTask(&member, &item, computedPriority),
      squadObject(&squadObject),
      injuredObject(dynamic_cast<InjuredObject*>(&item)),
      onsiteScene(&onsiteScene) {}

// injuredObject is null when the item was not an InjuredObject, so it is tested before use.
// INJURED_TO_HOSPITAL is refused because that is the kind Execute leaves behind once aid is
// finished.
bool HelpInjuredTask::CheckExecutionConditions() {
    return BaseOnsiteTask::CheckExecutionConditions() && injuredObject && injuredObject->Active() &&
           !injuredObject->Done() && injuredObject->OnsiteType() != T::INJURED_TO_HOSPITAL;
}

// Progress is kept: the amount is worked down in the person's own record, so whoever takes over
// goes on from there. move is null until the walk has begun.
void HelpInjuredTask::Abort() {
    teamMemberObject->ClearWorkingOn();
    if (move) move->Abort();
}

void HelpInjuredTask::TaskEnded() { teamMemberObject->ClearWorkingOn(); }

TaskRoutine HelpInjuredTask::Execute() {
    if (!injuredObject) co_return;
    TeamMemberObject& m = *teamMemberObject;
    InjuredObject& person = *injuredObject;
    InjuredRecord& injured = *person.injured;
    m.SetStatus(OnsiteStatusType::MOVING);
    co_yield WalkToItem(m, person, false, move);
    m.SetStatus(OnsiteStatusType::AIDING);
    // workStarted stays set, so the work is created once per person, and a medic who takes over
    // later keeps using it.
    if (!person.onsiteWork && !person.workStarted) {
        person.workStarted = true;
        person.onsiteWork = BaseOnsiteTaskHelper::CreateOnsiteWork(
            person, injured.onsiteItemType == T::INJURED_UNSTABLE ? WorkType::DYING : WorkType::MEDICAL,
            injured.injuryWorkAmount);
    }
    // Work runs on game time: an amount of 10 at a rate of 2 is done after 5 s of game time. The
    // last step may take the amount below zero, and a person with nothing left to work skips the
    // loop.
    while (injured.injuryWorkAmount > 0) {
        const float rate = m.member ? OnsiteLogic::GetWorkReduction(*m.member, injured.onsiteItemType) : 0.0f;
        injured.injuryWorkAmount -= rate * GameTimeDelta();
        if (person.onsiteWork) person.onsiteWork->ShowAmount(injured.injuryWorkAmount);
        co_yield NextFrame();
    }
    GainExperience(m, person);
    injured.hpchange = 0;
    OnsiteScene* stage = StageOf(m);
    if (stage) stage->Incident().InjuredHealed();
    // Plain INJURED is the one kind that ends here. Others stay undone with a new kind, the one
    // the carry accepts, and their workers are released so that a carrier can take them.
    if (injured.onsiteItemType == T::INJURED) {
        if (stage) stage->AddAfterActionLine("aar_first_aid", {injured.fullName.empty() ? injured.id : injured.fullName});
        person.SetDone(true, "healed");
    } else {
        injured.onsiteItemType = T::INJURED_TO_HOSPITAL;
        person.RemoveAllWorkingMember();
    }
}

// ---- TransportToVehicleTask ---------------------------------------------------

TransportToVehicleTask::TransportToVehicleTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                                               OnsiteScene& onsiteScene, float computedPriority)
    : BaseOnsiteTask(&member, nullptr, computedPriority),
      squadObject(&squadObject),
      onsiteScene(&onsiteScene),
      transportedOnsiteItemObject(&item) {}

// There is no separate flag for holding: the person is held exactly while its transform is a
// direct child of the carrier's.
bool TransportToVehicleTask::HeldByMember() const {
    engine::GameObject* person = transportedOnsiteItemObject->GO();
    engine::GameObject* carrier = teamMemberObject->GO();
    return person && carrier && person->transform()->parent() == carrier->transform();
}

// The first tests only answer false, and the enclosing task's TaskEnded then puts down a person
// still held. A lost hold or seat aborts here at once. After delivery the kind has changed, so
// this answers false, which is why the caller also looks at almostEndTask.
bool TransportToVehicleTask::CheckExecutionConditions() {
    OnsiteItemObject& item = *transportedOnsiteItemObject;
    const T type = item.OnsiteType();
    if ((type != T::INJURED_TO_HOSPITAL && type != T::SUSPECT_IN_CHAINS) || !item.Active() || item.IsBlocked() ||
        item.Done())
        return false;
    OnsiteScene* stage = StageOf(*teamMemberObject);
    engine::GameObject* person = item.GO();
    // Free means lying directly under the stage. If two members walk to the same person, the first
    // to attach it wins: the other sees a foreign parent at its next check and aborts.
    const bool free = stage && person && person->transform()->parent() == stage->gameObject()->transform();
    // This also establishes that the squad exists, which Execute relies on when it dereferences it
    // at delivery.
    const bool seat = squadObject->squad && squadObject->squad->HasFreeSeats();
    if (!((HeldByMember() || free) && seat)) {
        Abort();
        return false;
    }
    return BaseOnsiteTask::CheckExecutionConditions();
}

// May be called repeatedly: the walk is dropped after the first call, and a person already put
// down is no longer held. Execute reads the flag after each walk and goes no further.
void TransportToVehicleTask::Abort() {
    abort = true;
    if (move) move->Abort();
    move = nullptr;
    // Whatever happens, the person is put down where it is.
    if (HeldByMember())
        if (OnsiteScene* stage = StageOf(*teamMemberObject))
            transportedOnsiteItemObject->GO()->transform()->SetParent(stage->gameObject()->transform(), true);
}

TaskRoutine TransportToVehicleTask::Execute() {
    // An abort (the scene ended by the sweep, the member called off) is normal
    // play: the carry stops where it is, as Abort left the person.
    if (abort) co_return;
    TeamMemberObject& m = *teamMemberObject;
    OnsiteItemObject& item = *transportedOnsiteItemObject;
    OnsiteScene* stage = StageOf(m);
    if (!stage || !item.GO() || !m.GO()) co_return;
    m.SetStatus(OnsiteStatusType::MOVING);
    co_yield Walk(m, item.GO()->transform()->position(), nullptr, move);
    if (abort) co_return;
    // Read while the kind still tells. It later picks the transport kind, after which the item
    // itself no longer answers as suspect or injured.
    const bool suspect = OnsiteLogic::IsSuspect(item.OnsiteType());
    // Attached first, so that the offset counts in the carrier's space: a local position of (1, 0,
    // 0) becomes (1.5, 0, 0).
    item.GO()->transform()->SetParent(m.GO()->transform(), true);
    item.GO()->transform()->SetLocalPosition(item.GO()->transform()->localPosition() + transportingOffset);
    m.SetStatus(suspect ? OnsiteStatusType::TRANSPORTING_SUSPECT : OnsiteStatusType::TRANSPORTING_INJURED);
    engine::GameObject* vehicle = squadObject->GO();
    if (vehicle) co_yield Walk(m, vehicle->transform()->position(), nullptr, move);
    if (abort) co_return;
    // The walk took many frames, so the stage and the person are looked up again before anything
    // is handed over.
    stage = StageOf(m);
    if (!stage || !item.GO()) co_return;
    // Delivered.
    Squad& squad = *squadObject->squad;
    // Loaded before the seat questions below, so they are asked with this person already aboard.
    squad.AddTransportedOnsiteItemObject(std::make_shared<CarriedPerson>(item.onsiteItem, stage->Incident().Deliveries()));
    engine::Transform* t = item.GO()->transform();
    t->SetPosition(t->position() + inCarOffset);
    // Set before the person leaves the carrier and changes kind. Without it the next condition
    // check would stop the routine before its end, and TaskEnded would treat the delivery as a
    // broken carry.
    almostEndTask = true;
    t->SetParent(stage->gameObject()->transform(), true);
    item.onsiteItem->onsiteItemType = suspect ? T::SUSPECT_IN_TRANSPORT : T::INJURED_IN_TRANSPORT;
    // Taken after the move to the stage's transform, since a local position is relative to the
    // parent.
    item.position = t->localPosition();
    const IOnsiteItemsScene& items = *stage;
    const bool anyInjuredSeat = std::any_of(stage->squads.begin(), stage->squads.end(), [](const SquadObject* s) {
        return s->squad && s->squad->HasFreeInjuredSeats();
    });
    const bool anySuspectSeat = std::any_of(stage->squads.begin(), stage->squads.end(), [](const SquadObject* s) {
        return s->squad && s->squad->HasFreeSuspectSeats();
    });
    if (OnsiteLogic::GetInjuredCount(items) > 0 && OnsiteLogic::CountItemsForMedics(items) > 0 && !anyInjuredSeat)
        stage->NotifiedMedTransportNeededOnce(&squad);
    // The further count of the police request: suspects waiting for transport.
    if (OnsiteLogic::CountSuspectInChains(items) > 0 && !anySuspectSeat && OnsiteLogic::GetSuspectsToTransportCount(items) > 0)
        stage->NotifiedPolTransportNeededOnce(&squad);
    // Marked done before the squad may leave: the sweep then sees the delivery.
    item.SetDone(true, suspect ? "police vehicle" : "medical vehicle");
    // Asked again after SetDone: with the stage gone there is no leave to decide.
    stage = StageOf(m);
    if (!stage) co_return;
    if (SquadInfo::IsMedical(squad))
        TakeCareOfTransport(OnsiteLogic::CountItemsForMedics(*stage), OnsiteLogic::GetInjuredToTransportCount(*stage),
                            squad.HasFreeInjuredSeats(), LeaveWithInjured(*squadObject));
    else if (SquadInfo::CanArrest(squad))
        TakeCareOfTransport(OnsiteLogic::CountItemsForPolice(*stage), OnsiteLogic::GetSuspectsToTransportCount(*stage),
                            squad.HasFreeSuspectSeats(), LeaveWithSuspects(*squadObject));
    co_yield NextFrame();
}

// The squad leaves only if the scene may be interrupted. With 2 items for the service, both
// waiting for transport, and no free seat, it goes; with 3 items of which 2 wait for transport, it
// stays, because one still needs other work.
void TransportToVehicleTask::TakeCareOfTransport(int itemsForService, int itemsToTransport, bool hasFreeSeat,
                                                 const std::function<void()>& leaveAction) {
    OnsiteScene* stage = StageOf(*teamMemberObject);
    if (!stage) return;
    TeamMemberObject& m = *teamMemberObject;
    if (stage->CanInterruptScene(*squadObject->squad, false) &&
        (itemsForService == 0 || (itemsForService == itemsToTransport && !hasFreeSeat))) {
        if (OnsiteCar* car = squadObject->Car(); car && m.member) car->TeamMemberEneter(*m.member);
        m.ClearWorkingOn();
        // Copied to a local so that the leave below reads no member of this task after
        // StopWorking.
        SquadObject* so = squadObject;
        // Getting in pools the member and stops its runner: this is its last step.
        m.StopWorking();
        stage->SquadLeave(*so, leaveAction, std::nullopt);
        return;
    }
    QueueFindWork(m);
}

// ---- TakeToVehicleTask --------------------------------------------------------------

TakeToVehicleTask::TakeToVehicleTask(TeamMemberObject& member, SquadObject& squadObject, OnsiteItemObject& item,
                                     OnsiteScene& onsiteScene, float computedPriority)
    : BaseOnsiteTask(&member, &item, computedPriority), squadObject(&squadObject), objectToTake(&item), onsiteScene(&onsiteScene) {}

void TakeToVehicleTask::Abort() {
    abort = true;
    teamMemberObject->ClearWorkingOn();
    if (subtask) subtask->Abort();
}

void TakeToVehicleTask::TaskEnded() {
    teamMemberObject->ClearWorkingOn();
    // A carry cut short without an abort (a fight broke out on the stage, the
    // person became blocked) must not leave the person on the carrier: held
    // there, no other member may take it and it leaves with the carrier.
    if (subtask && !subtask->almostEndTask) subtask->Abort();
}

TaskRoutine TakeToVehicleTask::Execute() {
    if (abort) co_return;
    if (OnsiteScene* stage = StageOf(*teamMemberObject)) {
        subtask = std::make_shared<TransportToVehicleTask>(*teamMemberObject, *squadObject, *objectToTake, *stage,
                                                           ComputedPriority);
        // The inner task is not handed to the runner, so its condition is tested here before each
        // step. almostEndTask keeps the steps going once delivery has made that condition false.
        co_yield RunInLine(subtask, [this] { return subtask->CheckExecutionConditions() || subtask->almostEndTask; });
    }
    teamMemberObject->ClearWorkingOn();
    // Called off (the scene ended): no new work is looked for on its stage.
    if (abort) co_return;
    QueueFindWork(*teamMemberObject);
    co_yield NextFrame();
}
