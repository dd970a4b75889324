#include "onsite/items/TeamMemberObject.h"

#include <algorithm>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/tasks/TaskExecuter.h"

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

void TeamMemberObject::StopWorking() {
    if (squadObject) squadObject->SquadMemberEnterCar(this);
    if (!onsite || !member) return;
    auto& list = onsite->teamMembers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    onsite->SendToOnsitePool(GetTeamMemberId(*member), this, true);
}

void TeamMemberObject::ClearWorkingOn() {
    if (WorkingOn) WorkingOn->RemoveFromWorkingMembers(this);
    WorkingOn = nullptr;
}

void TeamMemberObject::LeaveOnsite(const std::function<void()>& action) {
    if (squadObject && onsite) onsite->SquadLeave(*squadObject, action, std::nullopt);
}

engine::Vector3 TeamMemberObject::StagePosition() const {
    engine::GameObject* go = sceneObject.Get();
    if (!go) return position;
    engine::Vector3 world = go->transform()->position();
    if (onsite && onsite->gameObject()) world = world - onsite->gameObject()->transform()->position();
    return world;
}

float TeamMemberObject::HitPoints() const { return member ? member->hp : 0; }

void TeamMemberObject::TakeDamage(float damage, DamageType type, IFighter* attacker) {
    (void)type;
    (void)attacker;
    if (!member || !(damage > 0)) return;
    member->hp = std::max(0.0f, member->hp - damage);
    DamageTaken.Invoke();
}

float TeamMemberObject::HitChance(float weaponAccuracy) const {
    if (!member) return 0;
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
