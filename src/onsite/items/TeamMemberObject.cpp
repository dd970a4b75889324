/*
 * Carries what happens to a team member on the stage over to its roster record, its squad and the
 * stage's lists. A hit passes through armour, lowers the record's health and, if the member falls,
 * goes on to BecomeInjured, which stops its tasks, takes it off the stage and tells the roster.
 * The links to member, squad, squad object and stage may each be null, so they are tested before
 * use and the queries fall back to 0 or an empty name.
 */
#include "onsite/items/TeamMemberObject.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/EquipmentType.h"
#include "model/game/LevelDataHelper.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

// The type name comes from the object's real class, so a robot and an ordinary member get
// different keys. The address tells apart two members with the same name, which also means a key
// holds only while that member object lives and must not be saved.
std::string TeamMemberObject::GetTeamMemberId(const TeamMember& member) {
    std::string cls = typeid(member).name();
    // The bare class name, without the compiler's length prefix.
    cls.erase(0, cls.find_first_not_of("0123456789"));
    const std::string name = member.appearance ? member.appearance->FullName() : std::string();
    return fmt::format("{}{}-{}", cls, name, static_cast<const void*>(&member));
}

TaskExecuter* TeamMemberObject::Runner() const {
    engine::GameObject* go = sceneObject.Get();
    return go ? go->GetComponent<TaskExecuter>() : nullptr;
}

void TeamMemberObject::DespawnFromOnSite() {
    if (TaskExecuter* runner = Runner()) runner->AbortAllTasks();
    ClearWorkingOn();
}

// The squad is told first, even when the stage or the member is missing. The pool key is built
// from the member, so the member link must still be set when this is called.
void TeamMemberObject::StopWorking() {
    if (squadObject) squadObject->SquadMemberEnterCar(this);
    if (!onsite || !member) return;
    auto& list = onsite->teamMembers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    onsite->SendToOnsitePool(GetTeamMemberId(*member), this, true);
}

void TeamMemberObject::ClearWorkingOn() {
    // The item is told before the pointer is cleared, since the pointer is the only way to reach
    // it from here.
    if (WorkingOn) WorkingOn->RemoveFromWorkingMembers(this);
    WorkingOn = nullptr;
}

void TeamMemberObject::LeaveOnsite(const std::function<void()>& action) {
    // Without a squad object or a stage nothing happens, and the action is not run.
    if (squadObject && onsite) onsite->SquadLeave(*squadObject, action, std::nullopt);
}

engine::Vector3 TeamMemberObject::StagePosition() const {
    engine::GameObject* go = sceneObject.Get();
    if (!go) return position;
    engine::Vector3 world = go->transform()->position();
    // Takes off the stage's position only, not its rotation or scale: an object at x 103 on a
    // stage at x 100 stands at 3.
    if (onsite && onsite->gameObject()) world = world - onsite->gameObject()->transform()->position();
    return world;
}

float TeamMemberObject::HitPoints() const { return member ? member->hp : 0; }

bool TeamMemberObject::IsDefuseRobot() const { return dynamic_cast<const DefuseRobot*>(member.get()) != nullptr; }

// In a fight, gear and then vehicle each get a roll to stop the hit completely, and light armour
// takes a fixed amount off what passes: 40 damage with a bonus of 5 leaves 35. Fire, explosion and
// chemical armour work as a share instead, so a bonus of 0.25 leaves 30 of 40. Both forms stop at
// 0, so a large bonus cannot turn damage into healing.
float TeamMemberObject::ReduceDamageBaseOnArmor(float damage, DamageType type) const {
    const GearInstance* gear = member ? member->equippedGear.get() : nullptr;
    auto sum = [gear](EquipmentBonus b) { return gear ? gear->SumBonus(b) : 0.0f; };
    auto scaled = [damage](float armour) { return std::max(0.0f, damage * (1 - armour)); };
    switch (type) {
        case DamageType::FIGHT: {
            if (GameRandom::Shared().Value() < sum(EquipmentBonus::ARMOR)) return 0;
            const ::VehicleType* vehicle = squad ? squad->VehicleType() : nullptr;
            if (GameRandom::Shared().Value() < (vehicle ? vehicle->Armour : 0.0f)) return 0;
            return std::max(0.0f, damage - sum(EquipmentBonus::ARMOR_LIGHT));
        }
        case DamageType::FIRE: return scaled(sum(EquipmentBonus::ARMOR_FIRE));
        case DamageType::EXPLOSION: return scaled(sum(EquipmentBonus::ARMOR_BOMB));
        case DamageType::CHEM: return scaled(sum(EquipmentBonus::ARMOR_CHEM));
        case DamageType::DEBUG_PUNISHMENT: return damage;
    }
    engine::Log::Error(fmt::format("Damage type: {0} is not handel in damage reduce function", static_cast<int>(type)));
    return 0;
}

void TeamMemberObject::TakeDamage(float damage, DamageType type, IFighter* attacker) {
    // A negative "damage" would heal: hits only ever take health away.
    if (!member || member->injured || !(damage > 0)) return;
    if (member->equippedGear) damage = ReduceDamageBaseOnArmor(damage, type);
    if (damage > 0) {
        if (onsite) onsite->UseHeavyWeapons = true;
        DamageTaken.Invoke();
    }
    member->hp = std::clamp(member->hp - damage, 0.0f, MAX_HP);
    const bool canStrike = type == DamageType::FIGHT || type == DamageType::DEBUG_PUNISHMENT;
    // The roll uses the damage left after armour, so 30 has about a 0.3 chance to fell a healthy
    // member. Fire, explosions and chemicals are never rolled for; they put a member down only
    // through low health.
    const bool struckDown = canStrike && GameRandom::Shared().Value() <= damage / 100;
    // Health exactly at the threshold still stands: from 80, losing 30 leaves 50 and the member
    // stays up, while losing 31 brings it down.
    if (!struckDown && member->hp >= INJURED_THRESHOLD) return;

    const std::string name = FullName();
    // A robot is reported as destroyed in place of the injury lines and the officer-down call, but
    // it still goes through BecomeInjured below.
    if (IsDefuseRobot()) {
        member->hp = 0;
        if (onsite) onsite->AddAfterActionLine("aar_destroyed", {name});
    } else if (onsite) {
        switch (type) {
            case DamageType::FIGHT:
                onsite->Incident().MemberInjuredInFight();
                onsite->AddAfterActionLine("aar_onsite_fight_injured", {name});
                if (auto* unit = squad ? dynamic_cast<Unit*>(squad->unit) : nullptr) unit->TellOnRadioOfficerDown();
                break;
            case DamageType::FIRE: onsite->AddAfterActionLine("aar_onsite_fire_injured", {name}); break;
            case DamageType::EXPLOSION: onsite->AddAfterActionLine("aar_onsite_explosion_injured", {name}); break;
            case DamageType::DEBUG_PUNISHMENT: onsite->AddAfterActionLine("aar_onsite_acme", {name}); break;
            case DamageType::CHEM: break;
        }
    }
    const auto& game = DevSection<GameConfig>();
    auto* bySuspect = dynamic_cast<SuspectObject*>(attacker);
    // A member struck down outright, or brought down by a zombie, gets a random health change. One
    // who fell only through low health gets 0.
    const bool bleeding = struckDown || (bySuspect && bySuspect->suspect->zombie);
    const float change = bleeding ? GameRandom::Shared().Range(game.minHpChangeWhenOnSiteItemBecameInjuredFromDamage,
                                                               game.maxHpChangeWhenOnSiteItemBecameInjuredFromDamage)
                                  : 0.0f;
    BecomeInjured(change);
}

void TeamMemberObject::BecomeInjured(float newHpChange) {
    if (!member) return;
    // Kept: the stage's and the roster's steps below drop the member's links.
    const std::shared_ptr<TeamMember> fallen = member;
    OnsiteScene* stage = onsite;
    if (TaskExecuter* runner = Runner()) runner->AbortAllTasks();
    // The stage handles the injury while this object is still in its lists; StopWorking then
    // removes it and returns it to the pool.
    if (stage) stage->TeamMemberInjured(*this, newHpChange);
    StopWorking();
    LevelDataHelper::TeamMemberInjured(fallen, stage);
    if (stage) stage->UpdateOnsiteItems();
}

float TeamMemberObject::HitChance(float weaponAccuracy) const {
    if (!member) return 0;
    // The mean of three values: accuracy 0.6, efficiency 0.5 and skill 0.4 give 0.5.
    return (weaponAccuracy + member->GetBaseEfficiency(static_cast<int>(OnsiteItemType::SUSPECT_FIGHTING)) +
            member->GetSkillValue(OnsiteItemType::SUSPECT_FIGHTING)) /
           3;
}

float TeamMemberObject::GetFireRateBonus() const {
    if (!member || !member->equippedGear) return 0;
    return member->equippedGear->SumBonus(EquipmentBonus::RELOAD_RATE);
}

float TeamMemberObject::GetVehicleStunBonus() const {
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    return type ? type->GetStunBonus() : 0;
}

std::string TeamMemberObject::FullName() const {
    return member && member->appearance ? member->appearance->FullName() : std::string();
}
