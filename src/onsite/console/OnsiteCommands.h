#pragma once
// The gameplay command set's commands on the stages: damage to the suspects or
// members of the first selected unit's stage, every suspect there killed,
// the suspects of an incident or of every stage calmed or made immortal, and
// the switches of the members' and suspects' repeated searches.
namespace OnsiteCommands {

// Adds them to the gameplay scene's set (the on-site install does).
void Register();

}  // namespace OnsiteCommands
