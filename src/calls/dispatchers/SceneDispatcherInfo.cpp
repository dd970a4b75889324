/*
 * Turns a scene's squads, items and hints into the numbers the scoring reads. SetUp stores the
 * hints, and Recalculate rebuilds the counts from the squads on the way and the stage, if there is
 * one. Its steps share fields and must keep their order: the squads on the way reset the joint
 * totals before those on site add to them, and the items are counted before the suspects' weapon
 * power is estimated from them.
 */
#include "calls/dispatchers/SceneDispatcherInfo.h"

#include "app/config/DispatcherConfig.h"
#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/SquadReading.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"

namespace {

// The types that raise HasBlockingInjured; an injured item of another type still adds to
// InjuredCount while its hp is above 0.
bool IsInjuredType(OnsiteItemType t) {
    using T = OnsiteItemType;
    return t == T::INJURED || t == T::INJURED_HEAVY || t == T::INJURED_UNSTABLE || t == T::INJURED_TO_HOSPITAL;
}

}  // namespace

void SceneDispatcherInfo::SetUp(bool urgent, bool arrest, bool chase, Weapon weapon) {
    IsUrgent = urgent;
    WillNeedPoliceTransport = arrest ? 1 : 0;
    IsChase = chase;
    WeaponPossiblity = weapon;
}

// May be run again and again, since each step resets what it counts. WeaponPossiblity and
// WillNeedPoliceTransport are only read here, so the hints last from one run to the next.
void SceneDispatcherInfo::Recalculate(IDispatchedScene& scene, const DispatcherConfig& config) {
    const bool reacted = scene.PlayerReacted();
    WaitingTime = reacted ? 0 : scene.ReactTimeUsed();
    // The stage is asked once for its items and squads.
    IOnsiteScene* onsite = scene.Onsite();
    const std::vector<IOnsiteScene::ItemInfo> items = onsite ? onsite->ItemsOnSite() : std::vector<IOnsiteScene::ItemInfo>();
    const std::vector<Squad*> squads = onsite ? onsite->SquadsOnSite() : std::vector<Squad*>();
    // Inactive items count here, although CountOnsiteItems skips them. A scene without a stage
    // also reads as having nothing to do.
    NothingToDo = items.empty();
    // Works one way: once the player has reacted the chase is cleared, and later runs cannot bring
    // it back; only SetUp sets it again.
    IsChase = IsChase && !reacted;
    CountGoingTeamMembers(scene);
    CountOnsiteTeamMembers(onsite, squads);
    CountOnsiteItems(items);
    CountSuspectsWeaponPower(scene, config);
    CheckSquadsThatWantsToLeave(onsite, squads);
    // The expected arrest is a minimum, not an extra. With the hint at 1, no suspect in chains
    // gives a need of 1, and three in chains leave it at 3. It has to come after CountOnsiteItems,
    // which starts the need from zero.
    if (WillNeedPoliceTransport > NeedPoliceTransport) NeedPoliceTransport = WillNeedPoliceTransport;
}

namespace {

// Adds one squad to the counts; the member counts go to going or on site.
void CountSquad(SceneDispatcherInfo& info, const Squad& squad, int& policemen, int& firemen, int& medics) {
    // Transport, doctors, bomb defusers and police weapon power go straight into info, where both
    // callers add up: 2 free police seats on the way and 1 on site give 3. Only the head counts
    // are kept apart, through the references. Squads of other types add nothing.
    switch (squad.Type()) {
        case ManagementObject::ObjectType::POLICE:
            info.HasPoliceTransport += squad.FreeSeats();
            for (const auto& member : squad.members) {
                if (!member) continue;
                if (dynamic_cast<const Policeman*>(member.get())) {
                    ++policemen;
                    if (SquadReading::HasBombGear(*member)) ++info.BombDefusers;
                } else if (dynamic_cast<const DefuseRobot*>(member.get())) {
                    ++info.BombDefusers;
                }
                // Counts for each member of a police squad, not just the policemen.
                info.PoliceWeaponSum += member->weaponPower;
            }
            break;
        case ManagementObject::ObjectType::MEDICAL:
            info.HasMedicTransport += squad.FreeSeats();
            medics += static_cast<int>(squad.members.size());
            for (const auto& member : squad.members)
                if (dynamic_cast<const Doctor*>(member.get())) ++info.DoctorsCount;
            break;
        case ManagementObject::ObjectType::FIRE:
            firemen += static_cast<int>(squad.members.size());
            break;
        default:
            break;
    }
}

}  // namespace

void SceneDispatcherInfo::CountGoingTeamMembers(IDispatchedScene& scene) {
    // Clears the joint totals as well as the going counts. CountOnsiteTeamMembers does not clear
    // them, so running it alone would add the same squads twice.
    DoctorsCount = BombDefusers = HasMedicTransport = HasPoliceTransport = 0;
    GoingPolicemans = GoingFiremans = GoingMedics = 0;
    PoliceWeaponSum = 0;
    for (Squad* squad : scene.SquadsOnWay())
        if (squad) CountSquad(*this, *squad, GoingPolicemans, GoingFiremans, GoingMedics);
}

void SceneDispatcherInfo::CountOnsiteTeamMembers(IOnsiteScene* onsite, const std::vector<Squad*>& squads) {
    // The transport, bomb, doctor and weapon totals add to those on the way.
    OnsitePolicemans = OnsiteFiremans = OnsiteMedics = 0;
    HasThreatenMembers = false;
    if (!onsite) return;
    for (Squad* squad : squads) {
        if (!squad) continue;
        CountSquad(*this, *squad, OnsitePolicemans, OnsiteFiremans, OnsiteMedics);
        // The search for a threatened member ends with the first one found, but the remaining
        // squads must still be counted.
        if (HasThreatenMembers) continue;
        for (const auto& member : squad->members)
            if (member && onsite->ThreatenBy(*member)) {
                HasThreatenMembers = true;
                break;
            }
    }
}

void SceneDispatcherInfo::CountOnsiteItems(const std::vector<IOnsiteScene::ItemInfo>& items) {
    NeedPoliceTransport = NeedMedicTransport = InjuredCount = SuspectsCount = FightSuspectsCount = 0;
    PoliceWorkSum = TechWorkSum = FireWorkSum = MedicsWorkSum = 0;
    HasBlockingInjured = NeedDoctor = HasBomb = false;
    // Work sums take what is left to do, not the number of items. An item can count in two places:
    // an active IncidentSuspect whose type is SUSPECT_IN_CHAINS adds to both SuspectsCount and
    // NeedPoliceTransport.
    for (const IOnsiteScene::ItemInfo& item : items) {
        if (!item.active) continue;
        if (item.kind == "IncidentMedicalWork") {
            MedicsWorkSum += item.workLeft;
        } else if (item.kind == "IncidentInjured") {
            if (item.hp > 0) {
                ++InjuredCount;
                if (IsInjuredType(item.itemType)) HasBlockingInjured = true;
                if (item.itemType == OnsiteItemType::INJURED_UNSTABLE) NeedDoctor = true;
            }
        } else if (item.kind == "IncidentFireWork") {
            FireWorkSum += item.workLeft;
        } else if (item.kind == "IncidentTechWork") {
            TechWorkSum += item.workLeft;
        } else if (item.kind == "IncidentSuspect") {
            ++SuspectsCount;
            if (item.itemType == OnsiteItemType::SUSPECT_FIGHTING) ++FightSuspectsCount;
        } else if (item.kind == "IncidentPoliceWork") {
            PoliceWorkSum += item.workLeft;
        } else if (item.kind == "IncidentDefuseBombWork") {
            HasBomb = true;
        }
        // The transport counts read the object's current type.
        if (item.type == OnsiteItemType::SUSPECT_IN_CHAINS)
            ++NeedPoliceTransport;
        else if (item.type == OnsiteItemType::INJURED_TO_HOSPITAL)
            ++NeedMedicTransport;
    }
}

void SceneDispatcherInfo::CountSuspectsWeaponPower(IDispatchedScene& scene, const DispatcherConfig& config) {
    SuspectsWeaponSum = 0;
    const DispatcherPolicemansConfig& police = config.policemansConfig;
    // After the player's reaction the stage gives the real sum, or it stays 0 without a stage.
    // Before that, the power is estimated from the hint and the configuration.
    if (scene.PlayerReacted()) {
        if (IOnsiteScene* onsite = scene.Onsite()) SuspectsWeaponSum = onsite->WeaponStatSum(true, std::string());
        return;
    }
    switch (WeaponPossiblity) {
        case Weapon::POSSIBLE: SuspectsWeaponSum = police.weaponPossibilityPower; break;
        case Weapon::ARMED:
            // One suspect takes the single value, five or more the group value, and anything else
            // the value for a few. That includes a count of 0, as when there is no stage yet.
            if (SuspectsCount == 1)
                SuspectsWeaponSum = police.weaponPowerArmedSuspect;
            else if (SuspectsCount >= 5)
                SuspectsWeaponSum = police.weaponPowerGroupArmedSuspects;
            else
                SuspectsWeaponSum = police.weaponPowerFewArmedSuspects;
            break;
        case Weapon::NO_WEAPON: break;
    }
}

// True only when every squad on site waits to leave and has nobody on foot. One busy squad, or a
// null entry, keeps it false, and so does a site without squads.
void SceneDispatcherInfo::CheckSquadsThatWantsToLeave(IOnsiteScene* onsite, const std::vector<Squad*>& squads) {
    HasSquadThatWantToLeave = false;
    if (!onsite || squads.empty()) return;
    for (Squad* squad : squads)
        if (!squad || !onsite->WaitToLeaveTask(*squad) || onsite->AnyMemberOnFoot(*squad)) return;
    HasSquadThatWantToLeave = true;
}
