/*
 * Decides who gets out of a squad's vehicle, when the squad drives off with the people it carries,
 * and how long a unit waits to leave or for police backup. A periodic pass puts out seated members
 * who have work, asks for a missing service when a member has none, and starts a leave once nobody
 * is on foot and someone is aboard. Leave actions are closures that may run after the stage has
 * gone, so they reach unit, marker and stage through handles. The waiting tasks look the stage up
 * afresh at each step, and its loss ends the wait.
 */
#include "onsite/tasks/SquadTasks.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/rules/Priorities.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/scene/IUnitScene.h"
#include "units/scene/SolveSceneTask.h"
#include "units/scene/TransportToPOITask.h"
#include "units/unit/Unit.h"

using Service = ManagementObject::ObjectType;

namespace OnsiteTaskSupport {

namespace {
// No list counts as nobody, and empty entries are skipped: three entries with one null give 2.
int Count(const std::optional<std::vector<std::shared_ptr<ITransportedPerson>>>& people) {
    if (!people) return 0;
    return static_cast<int>(std::count_if(people->begin(), people->end(), [](const auto& p) { return p != nullptr; }));
}

// Builds the action now and runs it later, so what it needs is captured here. line is kept as a
// bare pointer and must outlive the action; both callers pass string literals. A null line adds no
// report.
std::function<void()> DriveTo(SquadObject& squadObject, PoiType where, const char* line) {
    engine::Handle<Unit> unit = squadObject.unit;
    // The stage may be gone when the vehicle has driven out; the marker is
    // held by reference so a scene ended meanwhile reads as none.
    SceneRef marker(squadObject.onsiteScene ? squadObject.onsiteScene->SceneMarker() : nullptr);
    engine::Handle<engine::Component> stage(squadObject.onsiteScene);
    std::shared_ptr<Squad> squad = squadObject.squad;
    const std::string squadName = squad ? squad->Name : std::string();
    return [unit, where, marker, stage, squad, squadName, line] {
        Unit* u = unit.Get();
        if (!u) {
            engine::Log::Info(fmt::format("no unit is leaving onsite for squad {0}", squadName));
            return;
        }
        // Handed over first: the solve order ends here, orders queued behind it stay.
        std::shared_ptr<TransportToPOITask> trip = MakeTransportToPOITask(u, marker.Get(), where);
        if (trip) {
            u->TryTransportToPOI(trip);
            if (where == PoiType::HOSPITAL) u->TellOnRadioMedTransport();
        }
        // The people aboard are off the stage now: the sweep sees them gone.
        if (auto* s = dynamic_cast<OnsiteScene*>(stage.Get())) {
            // Done even when no trip could be made, as long as the stage still exists.
            s->UpdateOnsiteItems();
            if (line) s->AddAfterActionLine(line, {squadName, std::to_string(squad ? squad->TransportCount() : 0)});
        }
    };
}
}  // namespace

int SuspectsInVehicle(const SquadObject& squadObject) {
    return squadObject.squad ? Count(squadObject.squad->SuspectsInVehicle()) : 0;
}
int InjuredInVehicle(const SquadObject& squadObject) {
    return squadObject.squad ? Count(squadObject.squad->InjuredInVehicle()) : 0;
}

std::function<void()> LeaveWithSuspects(SquadObject& squadObject) {
    return DriveTo(squadObject, PoiType::POLICE_STATION, "aar_squad_leave_suspect");
}
std::function<void()> LeaveWithInjured(SquadObject& squadObject) {
    return DriveTo(squadObject, PoiType::HOSPITAL, "aar_squad_leave_injured");
}

// One radio message per list: the first squad speaks and is recorded, a second is recorded
// silently, and a squad already listed changes nothing. A squad without a map unit is recorded
// too, with nothing said.
void AskOnce(std::vector<SquadObject*>& list, SquadObject& squadObject, const char* message) {
    if (std::find(list.begin(), list.end(), &squadObject) != list.end()) return;
    if (list.empty())
        if (Unit* unit = squadObject.MapUnit()) unit->TellOnRadio(message);
    list.push_back(&squadObject);
}

}  // namespace OnsiteTaskSupport

namespace {

bool HasSquadOfType(const OnsiteScene& stage, Service type) {
    return std::any_of(stage.squads.begin(), stage.squads.end(),
                       [type](const SquadObject* s) { return s->squad && s->squad->Type() == type; });
}

// Search and scenario incidents send no request from TellOnRadioUnitNeeded.
bool NoNeedsReported(OnsiteScene& stage) { return stage.Incident().IsSearchType() || stage.Incident().IsScenario(); }

// Makes one request at most, medics before police. If medics are needed and no medical squad is
// here, one is asked for; if those here have no free seat, transport is asked for. Police are
// considered only when neither applies.
void TellOnRadioUnitNeeded(OnsiteScene& stage, SquadObject& squadObject) {
    if (NoNeedsReported(stage)) return;
    const bool medicsNeeded = OnsiteLogic::RequiresMedical(static_cast<const IOnsiteItemsScene&>(stage));
    if (!HasSquadOfType(stage, Service::MEDICAL) && medicsNeeded) {
        OnsiteTaskSupport::AskOnce(stage.notifiedMedRequiredList, squadObject, "medreq");
        return;
    }
    if (HasSquadOfType(stage, Service::MEDICAL) && medicsNeeded &&
        std::none_of(stage.squads.begin(), stage.squads.end(), [](const SquadObject* s) {
            return s->squad && s->squad->Type() == Service::MEDICAL && s->squad->HasFreeSeats();
        })) {
        stage.NotifiedMedTransportNeededOnce(squadObject.squad.get());
        return;
    }
    if (!HasSquadOfType(stage, Service::POLICE) && OnsiteLogic::RequiresPolice(static_cast<const IOnsiteItemsScene&>(stage)))
        OnsiteTaskSupport::AskOnce(stage.notifiedPolRequiredList, squadObject, "polreq");
}

// The member's object kept in the stage's pool while it sits in the vehicle.
TeamMemberObject* PooledObject(OnsiteScene& stage, const TeamMember& member) {
    // Null when the member has no object in the pool, which callers must allow for.
    auto it = stage.onSitePool.find(TeamMemberObject::GetTeamMemberId(member));
    return it == stage.onSitePool.end() ? nullptr : dynamic_cast<TeamMemberObject*>(it->second);
}

bool PoliceMemberOnScene(const OnsiteScene& stage) {
    return std::any_of(stage.teamMembers.begin(), stage.teamMembers.end(), [](const TeamMemberObject* m) {
        return m && m->member && m->member->type == Service::POLICE;
    });
}

}  // namespace

CheckForNewTasks::CheckForNewTasks(SquadObject& squadObj, OnsiteScene& onsiteScene)
    : squadObj(&squadObj), onsiteScene(&onsiteScene), stageLife_(&onsiteScene) {}

// A stage that is being torn down counts as gone, so no pass starts work on it.
OnsiteScene* CheckForNewTasks::Stage() const {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    return stage && !stage->DestroyOnsiteBool() ? stage : nullptr;
}

TaskRoutine CheckForNewTasks::Execute() {
    for (;;) {
        if (!Stage()) co_return;
        CheckPass();
        // Set after the pass, so members it has just put out already count as on foot.
        DoingNothing = !squadObj->AnyMemberOnFoot();
        co_yield WaitByGameplayTimeRoutine(CHECK_PERIOD);
    }
}

// One pass in two halves: first each seated member is weighed for getting out, then, if nobody is
// on foot, the squad may leave with its load. A member put out in the first half therefore holds
// the vehicle back.
void CheckForNewTasks::CheckPass() {
    OnsiteScene* stage = Stage();
    if (!stage || !squadObj->squad) return;
    Squad& squad = *squadObj->squad;
    // Collected before anyone is put out, so that spawning cannot disturb the lists being walked
    // here.
    std::vector<std::shared_ptr<TeamMember>> inVehicle;
    for (const auto& member : squad.members) {
        if (!member) continue;
        const bool onFoot = std::any_of(squadObj->spawnedTeamMembers.begin(), squadObj->spawnedTeamMembers.end(),
                                        [&](const TeamMemberObject* o) { return o && o->member == member; });
        if (!onFoot) inVehicle.push_back(member);
    }
    if (!inVehicle.empty()) {
        // Tried from the back: members A, B and C are considered as C, B, A.
        for (auto it = inVehicle.rbegin(); it != inVehicle.rend(); ++it) {
            const std::shared_ptr<TeamMember>& member = *it;
            if (TeamMemberObject* pooled = PooledObject(*stage, *member); pooled && pooled->ThreatenBy) {
                OnsiteItemObject* threat = pooled->ThreatenBy;
                const auto& items = stage->onsiteItems;
                // The pointer may outlast its item, so it is first looked for by address among the
                // stage's items and read only when found.
                if (std::find(items.begin(), items.end(), threat) != items.end() && !threat->Done()) {
                    const OnsiteItemType type = threat->OnsiteType();
                    // A fighting suspect keeps the member seated whatever police are here; a plain
                    // suspect does so only while no police member is on the stage. Police are
                    // asked for and the member is weighed again at the next pass.
                    if ((type == OnsiteItemType::SUSPECT && !PoliceMemberOnScene(*stage)) ||
                        type == OnsiteItemType::SUSPECT_FIGHTING) {
                        OnsiteTaskSupport::AskOnce(stage->notifiedPolRequiredList, *squadObj, "polreq");
                        continue;
                    }
                }
                // The threat is gone, done or under control, so it is forgotten and the member may
                // get work in this same pass.
                pooled->ThreatenBy = nullptr;
            }
            if (Priorities::GetMaxPriorityObject(member.get(), nullptr, std::nullopt, &squad, &stage->onsiteItems, false)) {
                stage->MakeTeamMember(member, *squadObj);
                // Putting a member out may end the stage, and the local pointer must not be used
                // after that.
                if (!Stage()) return;
            } else {
                TellOnRadioUnitNeeded(*stage, *squadObj);
            }
        }
    }
    // Search incidents do not start a leave from here, even with people aboard.
    if (squadObj->AnyMemberOnFoot() || stage->Incident().IsSearchType()) return;
    std::function<void()> action;
    // Suspects come first: a vehicle with one suspect and one injured person aboard heads for the
    // police station.
    if (OnsiteTaskSupport::SuspectsInVehicle(*squadObj) > 0)
        action = OnsiteTaskSupport::LeaveWithSuspects(*squadObj);
    else if (OnsiteTaskSupport::InjuredInVehicle(*squadObj) > 0)
        action = OnsiteTaskSupport::LeaveWithInjured(*squadObj);
    // If the scene may not be interrupted, nothing is stored: the action is built anew at a later
    // pass.
    if (action && stage->CanInterruptScene(squad, false)) stage->SquadLeave(*squadObj, action, std::nullopt);
}

WaitToLeaveTask::WaitToLeaveTask(SquadObject& squadObject, OnsiteScene& onsiteScene)
    : squadObject(&squadObject), onsiteScene(&onsiteScene), stageLife_(&onsiteScene) {}

// A stage that is gone holds nobody back, so the wait ends instead of lasting for good.
bool WaitToLeaveTask::CanLeave() {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    return !stage || stage->CanLeaveScene(*squadObject);
}

// Polls each frame until leaving is allowed. The routine can also end without that permission, so
// its end alone does not mean that the squad may go.
TaskRoutine WaitToLeaveTask::Execute() {
    while (!CanLeave()) {
        // Left the last squad with the injured: the leave that follows is called off.
        auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
        if (stage && !squadObject->AnyMemberOnFoot() && stage->KeptByInjured(*squadObject->squad)) co_return;
        co_yield NextFrame();
    }
    co_yield NextFrame();
}

WaitForBackupTask::WaitForBackupTask(OnsiteScene& onsiteScene, SquadObject& squad)
    : onsiteScene(&onsiteScene), squad(&squad), stageLife_(&onsiteScene) {}

// Adds up the weapon power of the squad members of all units on the stage, whatever their service.
// The comparison is strict: 10 against 10 needs no backup. Without a stage there is nothing to
// wait for.
bool WaitForBackupTask::CheckIfBackupNeeded() {
    auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
    if (!stage) return false;
    float power = 0;
    for (const Unit* unit : stage->units)
        if (unit && unit->squad)
            for (const auto& member : unit->squad->members)
                if (member) power += member->weaponPower;
    return power < OnsiteLogic::WeaponStatSum(*stage, true, std::string());
}

// Only a police squad waits, and only while other police are on the way and the power here falls
// short. Being too weak is not enough: with no police coming, the wait ends at once. Both points
// are tested again every CHECK_PERIOD of game time, so a unit that is called off or arrives ends
// it at the next check.
TaskRoutine WaitForBackupTask::Execute() {
    if (!squad->squad || squad->squad->Type() != Service::POLICE) co_return;
    for (;;) {
        auto* stage = dynamic_cast<OnsiteScene*>(stageLife_.Get());
        IUnitScene* marker = stage ? stage->SceneMarker() : nullptr;
        if (!marker) co_return;
        const auto& onWay = marker->unitsOnWay();
        const bool policeOnWay = std::any_of(onWay.begin(), onWay.end(), [](const Unit* u) {
            return u && u->squad && u->squad->Type() == Service::POLICE;
        });
        if (!policeOnWay || !CheckIfBackupNeeded()) co_return;
        co_yield WaitByGameplayTimeRoutine(CheckForNewTasks::CHECK_PERIOD);
    }
}
