#pragma once
// What the dispatchers read of a squad's crew.
class Squad;
class TeamMember;

namespace SquadReading {
// The member's gear holds an equipment with a bomb bonus.
bool HasBombGear(const TeamMember& member);
// A defuse robot, or a member with bomb gear.
bool CanDefuseBomb(const Squad& squad);
bool HasDoctor(const Squad& squad);
float WeaponPower(const Squad& squad);
}  // namespace SquadReading
