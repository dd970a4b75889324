#pragma once
// A team member on site as the items and the rules see it: who it is, its
// squad, where it stands, what it works on and what threatens it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "onsite/items/IFighter.h"

class OnsiteItemObject;
class Squad;
class TeamMember;

class TeamMemberObject : public IFighter {
public:
    std::shared_ptr<TeamMember> member;
    Squad* squad = nullptr;
    engine::Vector3 position;
    OnsiteItemObject* WorkingOn = nullptr;
    OnsiteItemObject* ThreatenBy = nullptr;
    // The computed priority of the member's current on-site work task; 0 without one.
    float taskPriority = 0;
    // The weapon id the fights use (empty: unarmed).
    std::string Weapon(bool forFight) const override;
};
