#pragma once
// Puts the on-site rules into the hooks of the layers below: the start-up
// steps that build the members' tables and the on-site template table, and
// the team members' work rate.
namespace OnsiteWiring {

void Install();
// The stage's task maker table filled with the members' and squads' tasks
// (part of Install; tests call it alone).
void InstallTaskMakers();

}  // namespace OnsiteWiring
