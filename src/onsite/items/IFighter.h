#pragma once
// Anyone who takes part in an on-site fight: a team member or a suspect.
#include <string>

class IFighter {
public:
    virtual ~IFighter() = default;
    // The fighter's faction; team members have none.
    virtual std::string Faction() const { return {}; }
    // The weapon id the fight uses (empty: unarmed).
    virtual std::string Weapon(bool forFight) const = 0;
};
