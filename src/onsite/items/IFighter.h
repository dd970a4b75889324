#pragma once
// Anyone who takes part in an on-site fight: a team member or a suspect.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class TaskExecuter;

// How a person got hurt.
enum class DamageType : std::int32_t { FIGHT = 0, EXPLOSION = 1, DEBUG_PUNISHMENT = 2, FIRE = 3, CHEM = 4 };

class IFighter {
public:
    virtual ~IFighter() = default;
    // The fighter's faction; team members have none.
    virtual std::string Faction() const { return {}; }
    // The weapon id the fight uses (empty: unarmed); heavy asks for the
    // weapon kept for a shoot-out.
    virtual std::string Weapon(bool heavy) const = 0;
    virtual void TakeDamage(float damage, DamageType type, IFighter* attacker) {
        (void)damage;
        (void)type;
        (void)attacker;
    }
    virtual float HitPoints() const { return 0; }
    // The chance in [0, 1] that a shot with a weapon of that accuracy hits.
    virtual float HitChance(float weaponAccuracy) const {
        (void)weaponAccuracy;
        return 0;
    }
    virtual void Stun(float amount) { (void)amount; }
    virtual float GetFireRateBonus() const { return 0; }
    virtual float GetVehicleStunBonus() const { return 0; }
    virtual bool IsTeamMember() const { return false; }
    // The fighter's scene object on the stage (none: gone), its runner and
    // its full name for the reports.
    virtual engine::GameObject* FighterObject() const { return nullptr; }
    virtual TaskExecuter* FighterRunner() const { return nullptr; }
    virtual std::string FullName() const { return {}; }
    // The scene object exists and is shown.
    bool FighterActive() const;
    // World position of the scene object; the origin without one.
    engine::Vector3 FighterPosition() const;
};
