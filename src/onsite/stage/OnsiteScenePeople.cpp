// OnsiteScene's people: the squads arriving and leaving, the hurt and the escaping,
// the team members on foot. Apart from the items and the scene's end so that
// neither half takes long to compile.
#include "onsite/stage/OnsiteScene.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/game/LevelDataHelper.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/game/LevelData.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/OnsiteRunner.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/rules/Priorities.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "onsite/squads/OnsiteCar.h"
#include "onsite/figures/OnsiteTeamMember.h"
#include "units/movement/BaseMoveTask.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"
#include "model/people/PersonDetails.h"

namespace {
// Gives null when no maker is installed for the task, so callers must test the result before
// queueing it.
std::shared_ptr<ITask> Make(const std::function<std::shared_ptr<ITask>(SquadObject&, OnsiteScene&)>& maker,
                            SquadObject& squadObject, OnsiteScene& scene) {
    return maker ? maker(squadObject, scene) : nullptr;
}

// The vehicles drive on the stage at this pace (units per game second).
constexpr float kDriveSpeed = 8.0f;
}  // namespace

// ---- squads -----------------------------------------------------------------

Unit* OnsiteScene::UnitOf(const Squad* squad) const {
    // Looks through the units, which are filled as soon as a unit arrives, so it also finds a
    // squad whose vehicle is still driving in. FindSquadObject does not.
    for (Unit* u : units)
        if (u && u->squad.get() == squad) return u;
    return nullptr;
}

// Searches only the squads whose drive-in has ended, because VehicleEnter is what puts them on
// this list. A squad still driving in gives null here although its unit is already among the
// units.
SquadObject* OnsiteScene::FindSquadObject(const Squad& squad) const {
    for (SquadObject* s : squads)
        if (s->squad.get() == &squad) return s;
    return nullptr;
}

// Sweeps the items, takes the squad's vehicle from the pool or makes it, parks it, and queues
// three steps on its runner: the drive along the parking path, VehicleEnter, and the task that
// looks for work. The unit is listed at once; the squad object joins the squads only when the
// drive ends.
SquadObject* OnsiteScene::SquadEnterObject(Squad& squad, Unit& unit) {
    if (destroyOnsiteBool) return nullptr;
    UpdateOnsiteItems();
    // The sweep can end the scene (nothing left on it): its stage is torn
    // down, and the arriving squad has nothing to enter.
    if (destroyOnsiteBool) return nullptr;
    // Done before the check for a unit already here, so a repeated arrival still uncovers the
    // items in the hint and refreshes it, then returns null without a second vehicle.
    for (OnsiteItemObject* item : onsiteItems) item->onsiteItem->showInHint = true;
    IStageIncident& inc = Incident();
    inc.UpdateHint();
    inc.UpdateSceneTypeView();
    if (std::find(units.begin(), units.end(), &unit) != units.end()) return nullptr;
    inc.PlayerReacted();

    // The same key is used by RemoveUnitAndSquadObjects when it puts the vehicle away, so a squad
    // that comes back gets its earlier object instead of a new one.
    const std::string key = SquadObject::GetSquadId(squad);
    SquadObject* squadObject = nullptr;
    std::shared_ptr<Squad> shared = squad.shared_from_this();
    if (PoolHas(key)) {
        squadObject = dynamic_cast<SquadObject*>(GetFromOnsitePool(key));
    }
    if (!squadObject) {
        const ::VehicleType* type = squad.VehicleType();
        const std::string model = type && !type->OnsiteModel.empty() ? type->OnsiteModel : "ve_poltrans";
        engine::GameObject* go = SpawnTemplate(gameObject()->transform(), model, squad.squadId, {}, true);
        // The vehicle must drive even when its picture is missing.
        if (!go) {
            go = engine::GameObject::Create(model + "-" + squad.squadId, gameObject()->transform()).Get();
        }
        // The template id is read back from the object's name, up to the first dash, because
        // SpawnTemplate may have fallen back to another template than the one asked for.
        // "ve_poltrans-7" gives "ve_poltrans".
        auto owned = std::make_unique<SquadObject>(shared, this, go, go->name.substr(0, go->name.find('-')));
        squadObject = owned.get();
        // The stage owns the squad object from here on; the lists, maps and queued tasks hold
        // plain pointers to it. It therefore lives as long as the stage, even after the squad has
        // left.
        owned_.push_back(std::move(owned));
    }
    engine::GameObject* go = squadObject->GO();
    EnsureOnsiteRunner(go);
    OnsiteCar* car = go->GetComponent<OnsiteCar>();
    if (!car) car = go->AddComponent<OnsiteCar>();
    // A car whose picture brings no transport seats shows as many as the
    // vehicle has.
    if (car->transportSeats == 0) car->transportSeats = squad.TransportSeats();
    TaskExecuter* runner = squadObject->Runner();
    runner->maxSpeed = kDriveSpeed;
    runner->acceleration = 1000;
    // Set again for a pooled object too: its unit handle and its car must point at the unit
    // arriving now, not at the one from the earlier visit.
    squadObject->squad = shared;
    squadObject->unit = engine::Handle<Unit>(&unit);
    squadObject->Car()->SetSquad(shared);
    go->SetActive(true);

    squad.isLeavingOnSite = false;
    // Stays true until VehicleEnter clears it. Meanwhile CanInterruptScene answers false and
    // SquadLeave returns at once, so the squad cannot be ordered away halfway through its
    // drive-in.
    squad.isEnteringOnSite = true;

    const engine::Vector3 box = squadObject->Car()->boxSize;
    ParkingPlace place = parking.GiveVehicleStartPoint(gameObject()->transform()->position(), box.x, box.z);
    go->transform()->SetLocalPosition(place.start);
    if (squadObjectToParkingPoints.count(squadObject)) {
        engine::Log::Error("squad object: " + squad.Name + " already at onsite " + gameObject()->name);
    } else {
        // The path is kept for the whole visit, because VehicleLeave drives the same points in
        // reverse order.
        squadObjectToParkingPoints[squadObject] = place.path;
    }
    if (!squadObjectToIndex.count(squadObject)) squadObjectToIndex[squadObject] = place.slot;
    // A place without a slot is the overflow place; it is stored as an empty slot, so SlotOf
    // reports none for it.
    if (place.slot)
        engine::Log::Info(fmt::format("Squad {} parked in slot {} of row {} on {}", squad.Name, place.slot->slot,
                                      place.slot->row, gameObject()->name));
    else
        engine::Log::Info(fmt::format("Squad {} parked at the overflow place on {}", squad.Name, gameObject()->name));

    // The unit is bound to the stage and listed before the event is raised, so that listeners
    // already find it here.
    unit.atOnsite = OnsiteSceneRef(this);
    units.push_back(&unit);
    UnitAtOnSiteChange.Invoke(*this, squad.Type());

    runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, squadObjectToParkingPoints[squadObject], squadObject, false));
    engine::Handle<engine::Component> life(this);
    engine::Handle<Unit> unitHandle(&unit);
    // Runs behind the drive on the same queue, so the squad counts as arrived only when its
    // vehicle has stopped. The stage is reached through a handle: if it was torn down meanwhile,
    // the step does nothing and the plain squad pointer, which died with the stage, is not
    // touched.
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, squadObject, unitHandle] {
        if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->VehicleEnter(squadObject, unitHandle.Get());
    }));
    if (auto check = Make(OnsiteTaskMakers::Current().checkForNewTasks, *squadObject, *this)) runner->EnqueueTask(check);
    AddAfterActionLine("aar_squad_arrive_onsite", {squad.Name});
    SceneEntryFacts facts;
    facts.underFire = notifiedUnderFire;
    facts.onsiteItemCount = static_cast<int32_t>(onsiteItems.size());
    facts.holdsFightingSuspect = std::any_of(onsiteItems.begin(), onsiteItems.end(), [](const OnsiteItemObject* i) {
        return i->OnsiteType() == OnsiteItemType::SUSPECT_FIGHTING;
    });
    // Built from the units and not from the squads, so the facts include the squad arriving now as
    // well as others still driving in.
    for (Unit* u : units)
        if (u && u->squad) facts.squadsAtScene.push_back(u->squad);
    AchievementsGranter::NotifySquadEnterIncident(squad, facts);
    return squadObject;
}

// The end of the drive-in. From here on FindSquadObject finds the squad, and it can be ordered to
// leave because the entering flag is cleared.
void OnsiteScene::VehicleEnter(SquadObject* squadObject, Unit* unit) {
    (void)unit;
    if (!squadObject || destroyOnsiteBool) return;
    squads.push_back(squadObject);
    squadObject->squad->isEnteringOnSite = false;
    Incident().AddSquadWhichVisitedOnSite(*squadObject->squad);
    engine::Log::Info("Squad " + squadObject->squad->Name + " drive-in ended on " + gameObject()->name);
    UpdateOnsiteItems();
    OnOnsiteStatusUpdated.Invoke();
    VehicleEnterOnSite.Invoke();
}

// Refuses a squad that is driving in, already leaving, or whose unit is immobilized, and one that
// must stay with the injured. Only the last case is reported by radio, and only when the caller
// asks for it.
bool OnsiteScene::CanInterruptScene(Squad& squad, bool tellThatYouCantLeave) {
    Unit* unit = UnitOf(&squad);
    if (squad.isEnteringOnSite || squad.isLeavingOnSite || (unit && unit->IsImmobilized())) return false;
    if (!KeptByInjured(squad)) return true;
    if (tellThatYouCantLeave) CheckIfNeedSayTellOnRadioCantInj(&squad);
    return false;
}

// True when there are injured, the incident has no search area and no other squad stays. With
// squads A and B on site and B already leaving, A is kept; while B still works, A may go. Squads
// still driving in are not on the list and do not relieve anyone.
bool OnsiteScene::KeptByInjured(const Squad& squad) {
    if (OnsiteLogic::GetInjuredCount(*this) == 0 || onsiteItems.empty() || Incident().HasSearchArea()) return false;
    return std::none_of(squads.begin(), squads.end(), [&](const SquadObject* other) {
        return other->squad.get() != &squad && !other->squad->isLeavingOnSite;
    });
}

// Stricter than CanInterruptScene: the members must be back in the vehicle too. It asks without
// the radio message, since SquadLeave calls it again each time the squad tries to go.
bool OnsiteScene::CanLeaveScene(SquadObject& squadObject) {
    if (squadObject.AnyMemberOnFoot()) return false;
    return CanInterruptScene(*squadObject.squad, false);
}

// A squad without an object among the arrived squads has nothing to hold it here, so the answer is
// true.
bool OnsiteScene::CanLeaveScene(Squad& squad) {
    SquadObject* squadObject = FindSquadObject(squad);
    return squadObject ? CanLeaveScene(*squadObject) : true;
}

std::vector<Squad*> OnsiteScene::SquadsOnSite() const {
    std::vector<Squad*> out;
    for (const SquadObject* s : squads)
        if (s->squad) out.push_back(s->squad.get());
    return out;
}

// The entries keep the order of the item list and none is left out, so entry 3 describes item 3.
// InjuredDie takes positions in that same list; they hold only until the list changes.
std::vector<IOnsiteScene::ItemInfo> OnsiteScene::ItemsOnSite() const {
    std::vector<ItemInfo> out;
    for (const OnsiteItemObject* item : onsiteItems) {
        ItemInfo info;
        info.type = item->OnsiteType();
        info.done = item->Done();
        info.active = item->Active();
        info.workingMembers = item->CountToWorkingMembers();
        if (const OnsiteItemRecord* record = item->onsiteItem.get()) {
            info.kind = record->ClassName();
            info.itemType = record->onsiteItemType;
            info.shownInHint = record->showInHint;
            if (OnsiteWorkState* work = item->onsiteItem->Work()) info.workLeft = work->workAmount;
            if (const auto* suspect = dynamic_cast<const SuspectRecord*>(record)) info.hp = suspect->hp;
            if (const auto* injured = dynamic_cast<const InjuredRecord*>(record)) {
                info.hp = injured->hp;
                info.hpChange = injured->hpchange;
            }
        }
        out.push_back(std::move(info));
    }
    return out;
}

// Handles the heavily injured first and then the unstable ones, collecting each group afresh. An
// injured person without a scene object or without its view component is passed over and gets no
// report line.
void OnsiteScene::Burn() {
    for (const OnsiteItemType type : {OnsiteItemType::INJURED_HEAVY, OnsiteItemType::INJURED_UNSTABLE}) {
        // Found before the first dies: a death changes the item list.
        std::vector<std::pair<engine::Handle<OnsiteInjured>, std::string>> dying;
        for (OnsiteItemObject* item : onsiteItems) {
            auto* injured = dynamic_cast<InjuredObject*>(item);
            engine::GameObject* person = injured && item->OnsiteType() == type ? item->sceneObject.Get() : nullptr;
            if (auto* view = person ? person->GetComponent<OnsiteInjured>() : nullptr)
                dying.emplace_back(engine::Handle<OnsiteInjured>(view), injured->injured->fullName);
        }
        // Handles are used because one death may remove others' objects; a person already gone by
        // then is skipped. The name was copied earlier, so the report line does not read the
        // record after the death.
        for (const auto& [handle, fullName] : dying)
            if (OnsiteInjured* injured = handle.Get()) {
                injured->Die();
                AddAfterActionLine("aar_injured_die_burn", {fullName});
            }
    }
    AddAfterActionLine("aar_onsite_burn", {});
}

void OnsiteScene::InjuredDie(const std::vector<std::size_t>& items) {
    // Every person is found before the first dies: a death changes the item list.
    std::vector<engine::Handle<OnsiteInjured>> dying;
    for (std::size_t i : items) {
        // A position past the end, or one that holds something other than an injured person, is
        // ignored, so a list that has become outdated does no harm beyond picking whoever stands
        // there now.
        if (i >= onsiteItems.size() || !dynamic_cast<InjuredObject*>(onsiteItems[i])) continue;
        engine::GameObject* person = onsiteItems[i]->sceneObject.Get();
        if (auto* injured = person ? person->GetComponent<OnsiteInjured>() : nullptr) dying.emplace_back(injured);
    }
    for (const auto& handle : dying)
        if (OnsiteInjured* injured = handle.Get()) injured->Die();
}

bool OnsiteScene::AnyMemberOnFoot(const Squad& squad) const {
    SquadObject* squadObject = FindSquadObject(squad);
    return squadObject && squadObject->AnyMemberOnFoot();
}

// Reads the squad's current task: true only while that is the search for new tasks and the search
// itself reports that it found nothing. A squad that is driving in, waiting to leave or unknown
// here gives false.
bool OnsiteScene::DoingNothing(const Squad& squad) const {
    SquadObject* squadObject = FindSquadObject(squad);
    TaskExecuter* runner = squadObject ? squadObject->Runner() : nullptr;
    auto* check = runner ? dynamic_cast<CheckForNewTasks*>(runner->CurrentTask().get()) : nullptr;
    return check && check->DoingNothing;
}

bool OnsiteScene::WaitToLeaveTask(const Squad& squad) const {
    SquadObject* squadObject = FindSquadObject(squad);
    TaskExecuter* runner = squadObject ? squadObject->Runner() : nullptr;
    // The leading colons name the task class; inside this method the plain name would mean the
    // method itself.
    return runner && dynamic_cast<::WaitToLeaveTask*>(runner->CurrentTask().get()) != nullptr;
}

// Looks at the pooled object first and then at the members on foot, because a member who got back
// in the vehicle may be in the pool and not on the list of those on foot.
bool OnsiteScene::ThreatenBy(const TeamMember& member) const {
    auto pooled = onSitePool.find(TeamMemberObject::GetTeamMemberId(member));
    if (pooled != onSitePool.end())
        if (auto* object = dynamic_cast<TeamMemberObject*>(pooled->second); object && object->ThreatenBy) return true;
    return std::any_of(teamMembers.begin(), teamMembers.end(),
                       [&](const TeamMemberObject* m) { return m->member.get() == &member && m->ThreatenBy; });
}

float OnsiteScene::WeaponStatSum(bool attackerSide, const std::string& faction) const {
    return OnsiteLogic::WeaponStatSum(*this, attackerSide, faction);
}

int OnsiteScene::WorkLimit(OnsiteItemType type) const { return Priorities::WorkLimit(type); }

float OnsiteScene::GetWorkReduction(const TeamMember& member, OnsiteItemType type) const {
    return OnsiteLogic::GetWorkReduction(member, type);
}

void OnsiteScene::SquadLeave(Squad& squad, std::function<void()> onLeft, std::optional<engine::Vector3> position) {
    // For a squad that has no object among the arrived ones nothing happens, and onLeft is dropped
    // without being called.
    if (SquadObject* squadObject = FindSquadObject(squad)) SquadLeave(*squadObject, std::move(onLeft), position);
}

// Leaves at once when everybody is aboard and nothing holds the squad. Otherwise it stores the
// leave action, stops the current work and queues a wait followed by another call of this method,
// so the order repeats itself until the squad can go or CallOffLeave ends it.
void OnsiteScene::SquadLeave(SquadObject& squadObject, std::function<void()> leaveAction,
                             std::optional<engine::Vector3> leavePosition) {
    Squad& squad = *squadObject.squad;
    Unit* unit = squadObject.MapUnit();
    if (squad.isEnteringOnSite || squad.isLeavingOnSite || (unit && unit->IsImmobilized())) return;
    if (CanLeaveScene(squadObject)) {
        // The flag goes up only after CanLeaveScene, which refuses a squad already leaving.
        // VehicleLeave must come before SquadRemove: it empties the runner's queue, and would
        // throw away the removal steps if they were queued first.
        squad.isLeavingOnSite = true;
        VehicleLeave(squadObject);
        SquadRemove(squadObject, std::move(leaveAction));
        return;
    }
    TaskExecuter* runner = squadObject.Runner();
    if (!runner) return;
    // Everyone is back in the vehicle, but the other squads have left
    // meanwhile: waiting on would hold the squad off its work for good.
    if (!squadObject.AnyMemberOnFoot() && KeptByInjured(squad)) {
        CallOffLeave(squadObject);
        return;
    }
    // A second order while the squad is already waiting only replaces the action to run on
    // leaving, so the latest order wins and the wait is not restarted. An order without an action
    // changes nothing here.
    if (auto waiting = squadObject.waitToLeave.lock(); waiting && runner->CurrentTask() == waiting) {
        if (!leaveAction) return;
        squadObject.interventionInterruptedFor = std::move(leaveAction);
        if (leavePosition) StartRoutine(squadObject.SpawnLeaveLine(*leavePosition));
        return;
    }
    squadObject.interventionInterruptedFor = std::move(leaveAction);
    runner->AbortAllTasks();
    if (leavePosition) StartRoutine(squadObject.SpawnLeaveLine(*leavePosition));
    std::shared_ptr<ITask> wait = Make(OnsiteTaskMakers::Current().waitToLeave, squadObject, *this);
    // Without the waiting task the squad looks again a game second later.
    if (!wait) wait = std::make_shared<WaitTask>(1.0f);
    // Remembered so that a later order can tell this very wait from other tasks of the runner.
    squadObject.waitToLeave = wait;
    runner->EnqueueTask(wait);
    engine::Handle<engine::Component> life(this);
    SquadObject* so = &squadObject;
    // By the time this runs the wait is over and no longer the current task, so the call goes
    // through the full check again: it either leaves, is called off, or sets up a new wait. It
    // passes the action stored at that moment, which a later order may have replaced.
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, so] {
        if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->SquadLeave(*so, so->interventionInterruptedFor, std::nullopt);
    }));
    // The members drop their work and ask for a new task at once, now with the squad waiting to
    // leave. Entries can be null and are skipped.
    for (TeamMemberObject* member : squadObject.spawnedTeamMembers) {
        if (!member) continue;
        if (TaskExecuter* r = member->Runner()) {
            r->AbortAllTasks();
            if (auto& findWork = OnsiteTaskMakers::Current().findWork)
                if (auto task = findWork(*member, squadObject, *this)) r->EnqueueTask(task);
        }
    }
}

void OnsiteScene::CheckCitizens() {
    for (SuspectObject* suspect : OnsiteLogic::GetSuspects(*this)) suspect->CheckCitizen();
}

void OnsiteScene::CallOffLeave(SquadObject& squadObject) {
    Squad& squad = *squadObject.squad;
    engine::Log::Info("Squad " + squad.Name + " stays with the injured on " + gameObject()->name);
    // Cleared first, so that nothing later can carry out the leave that was given up. The runner's
    // queue, which may still hold the wait and the repeated leave, is then emptied and replaced by
    // the search for work.
    squadObject.interventionInterruptedFor = nullptr;
    CheckIfNeedSayTellOnRadioCantInj(&squad);
    TaskExecuter* runner = squadObject.Runner();
    if (!runner) return;
    runner->AbortAllTasks();
    if (auto check = Make(OnsiteTaskMakers::Current().checkForNewTasks, squadObject, *this)) runner->EnqueueTask(check);
}

// Drives the vehicle out along its way in: a path of start, lane, slot becomes slot, lane, start.
// Emptying the queue first stops any work or wait still planned for the vehicle.
void OnsiteScene::VehicleLeave(SquadObject& squadObject) {
    TaskExecuter* runner = squadObject.Runner();
    if (runner) runner->AbortAllTasks();
    auto& path = squadObjectToParkingPoints[&squadObject];
    std::reverse(path.begin(), path.end());
    auto slot = squadObjectToIndex.find(&squadObject);
    // The slot is given back as the vehicle starts to move, not when it is gone, so a squad
    // arriving meanwhile can get it. The map entry itself stays until RemoveUnitAndSquadObjects.
    if (slot != squadObjectToIndex.end()) parking.Free(slot->second);
    if (runner) runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, path, &squadObject, false));
    OnOnsiteStatusUpdated.Invoke();
}

// Plans the removal behind the drive that VehicleLeave queued. With a leave action the order is
// action, leave lines, removal. Without one, a killed squad is removed immediately, since it does
// not drive out, and any other squad after its drive.
void OnsiteScene::SquadRemove(SquadObject& squadObject, std::function<void()> leaveAction) {
    TaskExecuter* runner = squadObject.Runner();
    engine::Handle<engine::Component> life(this);
    SquadObject* so = &squadObject;
    // The first function takes the squad off the stage; the second is for an aborted task and
    // clears the leaving flag, so that the squad can be given orders again.
    auto remove = std::make_shared<CallFunctionTask>(
        [life, so] {
            if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->RemoveUnitAndSquadObjects(so);
        },
        [life, so] {
            if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->LeavingAborted(so);
        });
    if (leaveAction) {
        if (runner) {
            runner->EnqueueTask(std::make_shared<CallFunctionTask>(std::move(leaveAction)));
            runner->EnqueueTask(std::make_shared<CallFunctionTask>([life, so] {
                if (life.Get()) so->DestroyLeaveLines();
            }));
            runner->EnqueueTask(remove);
        }
        return;
    }
    if (squadObject.squad->IsKilled) {
        AddAfterActionLine("aar_onsite_lost_fight", {squadObject.squad->Name, Incident().Name()});
        RemoveUnitAndSquadObjects(so);
        return;
    }
    if (runner) runner->EnqueueTask(remove);
    AddAfterActionLine("aar_squad_leave_onsite", {squadObject.squad->Name});
}

// Takes the squad off every list of the stage, releases its unit and puts its vehicle into the
// pool, hidden. The object is not destroyed, so a later arrival of the same squad can reuse it.
void OnsiteScene::RemoveUnitAndSquadObjects(SquadObject* squadObject) {
    if (!squadObject) return;
    squads.erase(std::remove(squads.begin(), squads.end(), squadObject), squads.end());
    Squad* squad = squadObject->squad.get();
    // The duty to ask passes to the next squad in each list.
    auto passOn = [&](auto& list, auto match, const char* message) {
        // Does nothing when the squad was not in the list. With A and B listed and A leaving, A is
        // erased and B's unit repeats the request on the radio; with A alone the list just becomes
        // empty.
        auto it = std::find_if(list.begin(), list.end(), match);
        if (it == list.end()) return;
        list.erase(it);
        if (list.empty()) return;
        const Squad* next = nullptr;
        if constexpr (std::is_same_v<std::decay_t<decltype(list.front())>, SquadObject*>)
            next = list.front()->squad.get();
        else
            next = list.front();
        if (Unit* u = UnitOf(next)) u->TellOnRadio(message);
    };
    passOn(notifiedMedRequiredList, [&](SquadObject* s) { return s == squadObject; }, "medreq");
    passOn(notifiedPolRequiredList, [&](SquadObject* s) { return s == squadObject; }, "polreq");
    passOn(notifiedPolTransportNeededList, [&](Squad* s) { return s == squad; }, "poltransreq");
    passOn(notifiedMedTransportNeededList, [&](Squad* s) { return s == squad; }, "medtranreq");
    // Cleared at the end of the visit; left set, it would make the stage refuse the squad's orders
    // as if it were still driving out.
    squad->isLeavingOnSite = false;
    for (auto it = units.begin(); it != units.end(); ++it) {
        if ((*it)->squad.get() != squad) continue;
        (*it)->atOnsite = nullptr;
        // Erasing ends the use of the iterator, hence the break right after the event. Listeners
        // of the event no longer find the unit in the list.
        units.erase(it);
        UnitAtOnSiteChange.Invoke(*this, squad->Type());
        break;
    }
    // Both entries must go before the vehicle returns from the pool: SquadEnterObject keeps an
    // existing path or slot rather than storing the new one.
    squadObjectToParkingPoints.erase(squadObject);
    squadObjectToIndex.erase(squadObject);
    SendToOnsitePool(SquadObject::GetSquadId(*squad), squadObject, true);
}

void OnsiteScene::LeavingAborted(SquadObject* squadObject) {
    if (squadObject && squadObject->squad) squadObject->squad->isLeavingOnSite = false;
}

// Frees the people the squad was carrying, lets suspects try to escape, and then removes the squad
// without a drive out. A squad still driving in has no object on the list yet, so the call does
// nothing for it.
void OnsiteScene::SquadKilled(Squad& squad) {
    SquadObject* squadObject = FindSquadObject(squad);
    if (!squadObject) return;
    squad.InvokeSquadKilled();
    const auto type = squad.Type();
    if ((type == ManagementObject::ObjectType::MEDICAL && squad.InjuredInVehicle()) ||
        ((type == ManagementObject::ObjectType::POLICE || type == ManagementObject::ObjectType::ARMY) &&
         squad.SuspectsInVehicle()))
        squad.RemoveAllTransportedOnsiteItemObject();
    // Comes before the removal, so the dead squad is still on the list; TryRunAwayWithSuspects
    // passes over killed squads and is stopped only by a living police or army squad.
    TryRunAwayWithSuspects();
    SquadRemove(*squadObject, nullptr);
}

void OnsiteScene::ReFindWorkTasks() {
    // Every member on foot drops its tasks and looks for work anew, for use when the choice of
    // work has changed. Without an installed maker the tasks are still aborted and none follows.
    auto& findWork = OnsiteTaskMakers::Current().findWork;
    for (SquadObject* squadObject : squads)
        for (TeamMemberObject* member : squadObject->spawnedTeamMembers)
            if (TaskExecuter* r = member ? member->Runner() : nullptr) {
                r->AbortAllTasks();
                if (findWork)
                    if (auto task = findWork(*member, *squadObject, *this)) r->EnqueueTask(task);
            }
}

std::optional<ParkingSlot> OnsiteScene::SlotOf(const SquadObject* squadObject) const {
    auto it = squadObjectToIndex.find(squadObject);
    // Empty both for a squad that has no entry and for one parked at the overflow place.
    return it == squadObjectToIndex.end() ? std::nullopt : it->second;
}

std::vector<engine::Vector3> OnsiteScene::ParkingPathOf(const SquadObject* squadObject) const {
    auto it = squadObjectToParkingPoints.find(squadObject);
    return it == squadObjectToParkingPoints.end() ? std::vector<engine::Vector3>{} : it->second;
}

// ---- people hurt, escapes ------------------------------------------------------

void OnsiteScene::MakeInjuredFrom(std::shared_ptr<InjuredRecord> record, engine::Vector3 at, bool reportLine) {
    record->onsiteItemType = OnsiteItemType::INJURED;
    record->needsHospital = true;
    // The line depends on the health change: at 0 the person is reported as injured, at any other
    // value as heavily injured.
    if (reportLine) AddAfterActionLine(record->hpchange == 0 ? "aar_injured" : "aar_heavy_injured", {record->fullName});
    OnsiteItemObject* made = MakeItem(record, at);
    // The new person blinks once: it was just hit.
    if (auto* injured = dynamic_cast<InjuredObject*>(made)) injured->DamageTaken.Invoke();
}

// Builds the injured person's record from the suspect's, keeping hit points, weapon, blocking and
// looks. The new id adds to the old: "s1" becomes "s1_injured", and "s1_injured_dead" if that
// person dies.
void OnsiteScene::AddInjured(SuspectObject& suspect, float newHpChange) {
    auto record = std::make_shared<InjuredRecord>();
    record->id = suspect.onsiteItem->id + "_injured";
    record->hp = suspect.HitPoints();
    record->weapon = suspect.suspect->weapon;
    record->blockedBy = suspect.onsiteItem->blockedBy;
    record->hpchange = newHpChange;
    record->fullName = suspect.FullName();
    record->personDetails = suspect.suspect->personDetails;
    MakeInjuredFrom(record, suspect.position, true);
}

void OnsiteScene::TeamMemberInjured(TeamMemberObject& member, float newHpChange) {
    if (!member.member) {
        engine::Log::Error("Can't make injured out of destroyed suspect");
        return;
    }
    // The member leaves the squad's list, the stage's list and its work before the injured item is
    // made, so the same person is not both a working member and a patient. The member's data stays
    // in use through the record.
    if (member.squadObject) member.squadObject->SquadMemberEnterCar(&member);
    std::erase(teamMembers, &member);
    member.ClearWorkingOn();
    auto record = std::make_shared<InjuredRecord>();
    record->id = member.FullName() + "_injured";
    record->hp = member.HitPoints();
    record->weapon = member.Weapon(false);
    record->hpchange = newHpChange;
    record->fullName = member.FullName();
    record->teamMember = member.member;
    record->personDetails = member.member->appearance;
    record->squad = member.squad ? member.squad->shared_from_this() : nullptr;
    record->defuseRobot = member.IsDefuseRobot();
    // A robot is replaced by an item in the same way as a person, but without a report line about
    // someone being hurt.
    MakeInjuredFrom(record, member.StagePosition(), !record->defuseRobot);
}

void OnsiteScene::AddDead(InjuredObject& injured) {
    const InjuredRecord& person = *injured.injured;
    // A fallen member is counted by the roster as a dead member, not as a
    // civilian.
    if (!person.teamMember)
        if (auto game = LevelDataHelper::GetLevelData(); game && game->activeStatistics)
            game->activeStatistics->SumDeathCivilians(1);
    // The body takes over what blocked the injured person, so it cannot be reached any sooner than
    // the patient could.
    auto body = std::make_shared<WorkRecord>("IncidentDead");
    body->id = person.id + "_dead";
    body->onsiteItemType = OnsiteItemType::DEAD;
    body->blockedBy = person.blockedBy;
    // The work to deal with a body, as a scene's own bodies have it.
    body->workAmount = static_cast<float>(GameRandom::Shared().Range(15, 30));
    lastDeadMan = MakeItem(body, injured.position);
    lastDeadManMale = person.personDetails && person.personDetails->appearance.sex == PeopleEnums::Sex::MALE;
    // The incident gets the body as well, because it keeps its own list of items beside the
    // stage's; the hint is refreshed after that, so it counts the body.
    Incident().AddDeadItem(*body, person.personDetails);
    Incident().UpdateHint();
}

void OnsiteScene::DealDamageToAllMembersOnSite(int amount) {
    // Goes over a copy, because a member who falls is erased from the list while the damage is
    // dealt.
    for (TeamMemberObject* member : std::vector<TeamMemberObject*>(teamMembers))
        if (member) member->TakeDamage(static_cast<float>(amount), DamageType::DEBUG_PUNISHMENT, nullptr);
}

std::vector<SuspectObject*> OnsiteScene::WorkableSuspects() const {
    std::vector<SuspectObject*> out;
    for (OnsiteItemObject* item : onsiteItems)
        if (auto* s = dynamic_cast<SuspectObject*>(item); s && OnsiteLogic::Workable(*s, OnsiteLogic::IsSuspect))
            out.push_back(s);
    return out;
}

// A suspect runs if it came from a prison record or always runs, or if it may run and is
// aggressive. One set to never run stays even with aggressiveness 5, unless the prison flag is
// set; one set to always run goes even with 0.
std::vector<SuspectObject*> OnsiteScene::GetSuspectsThatCanRunAway() const {
    std::vector<SuspectObject*> out;
    for (SuspectObject* s : WorkableSuspects()) {
        const SuspectRecord& r = *s->suspect;
        if ((r.willRun != WillRun::NEVER && r.aggressiveness > 0) || r.willRun == WillRun::ALWAYS || r.prison)
            out.push_back(s);
    }
    return out;
}

// Counts different factions, not people: five suspects of two factions give 2.
int OnsiteScene::GetFactionCount() const {
    std::set<std::string> factions;
    for (SuspectObject* s : WorkableSuspects()) factions.insert(s->Faction());
    return static_cast<int>(factions.size());
}

// Suspects escape only when no living police or army squad has arrived, at least one of them can
// run, and they belong to no more than two factions. Other kinds of squad do not stop them.
bool OnsiteScene::TryRunAwayWithSuspects() {
    for (SquadObject* so : squads) {
        const auto type = so->squad->Type();
        if ((type == ManagementObject::ObjectType::POLICE || type == ManagementObject::ObjectType::ARMY) &&
            !so->squad->IsKilled)
            return false;
    }
    const auto runners = GetSuspectsThatCanRunAway();
    if (runners.empty() || GetFactionCount() > 2) return false;
    IStageIncident& inc = Incident();
    // The number is taken before the routine runs, which chooses the runners again after its
    // waits, so it records who could run at this moment.
    inc.AddSuspectsEscaped(static_cast<int>(runners.size()));
    const auto& special = DevSection<GameConfig>().specialIncidents;
    const std::string id = inc.IncidentTypeId() == "c_op_final_chase" ||
                                   inc.Id() == special.incidentOccuringWhenSuspectRunAwayFromFinalChase
                               ? special.incidentOccuringWhenSuspectRunAwayFromFinalChase
                               : special.incidentOccuringWhenSuspectRunAway;
    engine::Log::Info(fmt::format("Suspects escape from {} to a {} scene", gameObject()->name, id));
    // On the routine runner: the escape outlives this stage.
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) {
        engine::Log::Info("no routine runner: the escape of " + gameObject()->name + " is not played");
        return true;
    }
    runner->StartRoutine(SpawnRunAwayIncident(engine::Handle<engine::Component>(this), incident_, id, inc.OnWater()));
    return true;
}

// Spawns the escape scene, waits a frame, moves the people over and then lets the old stage sweep
// itself. Each wait can outlast either stage, so both are looked up through their handles again
// after it and no earlier pointer to them is used.
engine::Routine OnsiteScene::SpawnRunAwayIncident(engine::Handle<engine::Component> from, IStageIncident* incident,
                                                  std::string id, bool onWater) {
    auto* self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self || !incident) co_return;
    // Shared storage for the result: the spawning routine writes the new stage into it while this
    // one is suspended, and it stays null if none was made.
    auto made = std::make_shared<OnsiteScene*>(nullptr);
    co_yield incident->SpawnSceneByIdAndWait(id, onWater, made);
    // The stage may end while the new scene spawns.
    self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self) co_return;
    OnsiteScene* target = *made;
    if (!target) {
        engine::Log::Info("no " + id + " scene could be spawned for the escape from " + self->gameObject()->name);
        co_return;
    }
    engine::Handle<engine::Component> to(target);
    co_yield nullptr;
    // Both stages may end while the routine waits.
    self = dynamic_cast<OnsiteScene*>(from.Get());
    target = dynamic_cast<OnsiteScene*>(to.Get());
    if (!self || !target) co_return;
    std::vector<OnsiteItemObject*> moved;
    for (SuspectObject* s : self->GetSuspectsThatCanRunAway()) moved.push_back(s);
    // Items other than suspects come along too when their record says they always run; the milder
    // run settings count for suspects only.
    for (OnsiteItemObject* item : self->onsiteItems)
        if (!dynamic_cast<SuspectObject*>(item) && item->onsiteItem->willRun == WillRun::ALWAYS) moved.push_back(item);
    std::vector<std::string> ids;
    for (OnsiteItemObject* item : moved) {
        const std::shared_ptr<OnsiteItemRecord>& record = item->onsiteItem;
        // Made anew at a random point of the new stage, not at the place set here.
        record->xPos.reset();
        record->yPos.reset();
        auto* suspect = dynamic_cast<SuspectObject*>(item);
        // Everyone who fled arrives with aggressiveness 1. With that, a suspect not set to never
        // run can flee again from the new scene.
        if (suspect) suspect->suspect->aggressiveness = 1;
        target->MakeItem(record);
        ids.push_back(record->id);
        auto& list = self->onsiteItems;
        // Only the list entry goes here; the object itself is still needed for the report line and
        // is put into the pool below. The new stage made its own object around the same shared
        // record.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
        item->hideAfterMovingToPool = true;
        if (suspect) self->AddAfterActionLine("aar_suspect_escape", {suspect->FullName()});
    }
    // The scenes' own lists follow, or the old scene would still count the
    // people and the new one would know none of them.
    self->Incident().HandOverItems(ids, target->Incident());
    target->Incident().UpdateSceneIcon();
    target->Incident().UpdateSceneType();
    target->UpdateOnsiteItems();
    if (const auto& waitForTarget = OnsiteTaskMakers::Current().waitForTarget)
        for (SuspectObject* s : target->WorkableSuspects()) (void)waitForTarget(*target, *s);
    self->MoveToOnsitePool(moved);
    // One frame later the old stage sweeps its items, now without those who fled. That sweep may
    // find nothing left and end the scene, which is why the stage is looked up once more after it.
    co_yield nullptr;
    self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self) co_return;
    self->UpdateOnsiteItems();
    co_yield nullptr;
    // The stage owns its incident side: gone with it, nothing is left to tell.
    self = dynamic_cast<OnsiteScene*>(from.Get());
    if (!self) co_return;
    // The new scene warns of the weapons the old one warned of.
    if ((target = dynamic_cast<OnsiteScene*>(to.Get()))) {
        // Two armed hints on the old scene become two on the new one. The type and icon are
        // refreshed only when at least one was added.
        const int armed = self->Incident().ArmedHintCount();
        for (int i = 0; i < armed; ++i) target->Incident().AddArmedHint();
        if (armed > 0) {
            target->Incident().UpdateSceneType();
            target->Incident().UpdateSceneIcon();
        }
    }
    self->Incident().DispatcherEscape();
}

// Hits every item of a suspect type, not just those the members can still work on. The copy of the
// list keeps the loop steady while suspects fall and are replaced.
void OnsiteScene::DealDamageToAllSuspectOnSite(int amount) {
    for (OnsiteItemObject* item : std::vector<OnsiteItemObject*>(onsiteItems))
        if (auto* s = dynamic_cast<SuspectObject*>(item); s && OnsiteLogic::IsSuspect(s->OnsiteType()))
            s->TakeDamage(static_cast<float>(amount), DamageType::DEBUG_PUNISHMENT, nullptr);
}

// Switches the bomb off, hurts suspects, injured and members by their distance, then refreshes the
// scene. An unknown id changes nothing and plays no sound.
void OnsiteScene::ExplodeBomb(float bombDamageMax, float radiusBomb, const std::string& idBomb) {
    engine::Log::Info("ExplodeBomb");
    auto it = std::find_if(onsiteItems.begin(), onsiteItems.end(),
                           [&](const OnsiteItemObject* i) { return i->onsiteItem->id == idBomb; });
    if (it == onsiteItems.end()) {
        engine::Log::Info(fmt::format("Bomb with id {0}, not found", idBomb));
        return;
    }
    OnsiteItemObject* bomb = *it;
    const engine::Vector3 root = gameObject()->transform()->position();
    // Item places are relative to the stage, so the stage's own place is added for the bomb and
    // for each item compared with it.
    const engine::Vector3 at = root + bomb->position;
    // Done before any damage, so the bomb is already inactive when the people around it react to
    // their wounds.
    bomb->SetActive(false);
    bomb->hideAfterMovingToPool = true;
    if (radiusBomb <= 0) {
        // A script's radius: dividing by it would hurt everyone or no one at random.
        engine::Log::Warning(fmt::format("Bomb {0} with radius {1}: nobody hurt", idBomb, radiusBomb));
    } else {
        // The curve is asked for distance over radius and its answer scales the maximum. At
        // distance 5 with radius 10 it is asked for 0.5; an answer of 0.4 with a maximum of 100
        // gives 40. Without an installed curve the damage is 0.
        auto damageAt = [&](engine::Vector3 p) {
            const engine::Vector3 d = p - at;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            return (damagePerDistansBomb ? damagePerDistansBomb(distance / radiusBomb) : 0.0f) * bombDamageMax;
        };
        // Goes backwards and checks the index each time, because damage can remove or add items.
        // Removing item 4 moves only later ones, so item 3 is still next; if several vanish,
        // positions past the end are skipped.
        for (std::size_t i = onsiteItems.size(); i-- > 0;) {
            OnsiteItemObject* item = i < onsiteItems.size() ? onsiteItems[i] : nullptr;
            if (!item) continue;
            const OnsiteItemType type = item->OnsiteType();
            if (OnsiteLogic::IsSuspect(type)) {
                if (auto* s = dynamic_cast<SuspectObject*>(item); s && s->Active())
                    s->TakeDamage(damageAt(root + s->position), DamageType::EXPLOSION, nullptr);
            } else if (OnsiteLogic::IsInjured(type) && type != OnsiteItemType::INJURED_IN_TRANSPORT) {
                // People already in a vehicle as transported injured are excluded by the type
                // check; the others take the hit at their own place.
                if (auto* injured = dynamic_cast<InjuredObject*>(item)) injured->TakeHit(damageAt(root + item->position));
            }
        }
        // Members on foot: bomb armour protects completely, so only those
        // without it are hurt (their own damage rules follow).
        for (std::size_t i = teamMembers.size(); i-- > 0;) {
            // This loop follows the one over the items, so a member who falls here and becomes an
            // injured item is not hit again by the same blast. The index is checked again since
            // the fall shortens the list.
            TeamMemberObject* member = i < teamMembers.size() ? teamMembers[i] : nullptr;
            if (!member || !member->member || !member->FighterActive()) continue;
            const auto& gear = member->member->equippedGear;
            if (gear && gear->SumBonus(EquipmentBonus::ARMOR_BOMB) > 0) continue;
            member->TakeDamage(damageAt(member->FighterPosition()), DamageType::EXPLOSION, nullptr);
        }
    }
    if (playBombExplosion) playBombExplosion();
    // Before the sweep, because the sweep can end the scene and tear the stage down.
    Incident().UpdateSceneType();
    UpdateOnsiteItems();
}

// ---- team members -----------------------------------------------------------

TeamMemberObject* OnsiteScene::MakeTeamMember(const std::shared_ptr<TeamMember>& member, SquadObject& squadObject) {
    // Puts a member on foot beside its vehicle: a pooled or new figure starts at its seat, walks
    // to the exit and then looks for work.
    if (!member) return nullptr;
    OnsiteCar* car = squadObject.Car();
    const engine::Vector3 seat = car ? car->TeamMemberCarPos(*member) : engine::Vector3{};
    const std::string key = TeamMemberObject::GetTeamMemberId(*member);
    TeamMemberObject* object = nullptr;
    // A member who was out before is taken back from the pool, with its figure moved to the seat;
    // otherwise a figure is spawned, or a bare object if no template could be.
    if (PoolHas(key)) object = dynamic_cast<TeamMemberObject*>(GetFromOnsitePool(key));
    if (object) {
        if (engine::GameObject* go = object->GO()) go->transform()->SetPosition(seat);
    } else {
        const std::string templateId = OnsiteLogic::TemplateFor(*member);
        const std::string name = member->appearance ? member->appearance->FullName() : std::string("member");
        engine::GameObject* go = SpawnTemplate(gameObject()->transform(), templateId, name, seat, false);
        if (!go) go = engine::GameObject::Create(templateId + "-" + name, gameObject()->transform()).Get();
        EnsureOnsiteRunner(go);
        auto owned = std::make_unique<TeamMemberObject>();
        object = owned.get();
        object->member = member;
        object->sceneObject = go;
        // Taken from the object's name for the same reason as for vehicles: the template in use
        // may be the fallback, and the id must fit what was really spawned.
        object->templateId = go->name.substr(0, go->name.find('-'));
        owned_.push_back(std::move(owned));
        if (auto* view = go->GetComponent<OnsiteTeamMember>()) view->SetTeamMemberObject(object);
    }
    // Renewed on every exit, since a pooled member must point at the vehicle it gets out of now.
    object->onsite = this;
    object->squadObject = &squadObject;
    object->squad = squadObject.squad.get();
    object->position = seat;
    // A member listed twice would be counted twice in the fights and be hit twice by a bomb, so it
    // is added only when absent.
    if (std::find(teamMembers.begin(), teamMembers.end(), object) == teamMembers.end()) teamMembers.push_back(object);
    squadObject.SquadMemberLeaveCar(object);
    if (car) car->TeamMemberLeave(*member);
    TaskExecuter* runner = object->Runner();
    if (!runner) return object;
    const engine::Vector3 from = object->GO()->transform()->position();
    const engine::Vector3 exit = car ? car->TeamMemberExitPos(*member) : engine::Vector3{};
    // A quarter of the vehicles' pace: 8 / 4 = 2 units per game second.
    runner->maxSpeed = kDriveSpeed / 4;
    runner->acceleration = 1000;
    // Queued before SpawnWork, so the member first gets clear of the vehicle and only then starts
    // its work.
    runner->EnqueueTask(std::make_shared<Vector3MoveTask>(*runner, std::vector<engine::Vector3>{from, seat + exit}, object, false));
    SpawnWork(*object, squadObject);
    engine::Handle<engine::Component> life(this);
    TeamMemberObject* raw = object;
    SquadObject* so = &squadObject;
    // Each time the member runs out of tasks it is given new work, so it does not stand idle after
    // the first job. The handle covers both plain pointers: the stage owns the two objects, so
    // they exist as long as it does.
    object->idleWatch = runner->OnTaskIdle.Subscribe([life, raw, so] {
        if (auto* stage = dynamic_cast<OnsiteScene*>(life.Get())) stage->SpawnWork(*raw, *so);
    });
    return object;
}

void OnsiteScene::SpawnWork(TeamMemberObject& member, SquadObject& squadObject) {
    auto& findWork = OnsiteTaskMakers::Current().findWork;
    TaskExecuter* runner = member.Runner();
    // Without a maker or a runner the member gets no task. It also gets none when the maker finds
    // nothing for it, and a later idle signal or ReFindWorkTasks has to ask again.
    if (!findWork || !runner) return;
    if (auto task = findWork(member, squadObject, *this)) runner->EnqueueTask(task);
}
