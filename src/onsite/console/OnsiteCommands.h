#pragma once
// The gameplay command set's commands on the stage of the first selected
// unit: damage to its suspects or its members, or every suspect killed.
namespace OnsiteCommands {

// Adds them to the gameplay scene's set (the on-site install does).
void Register();

}  // namespace OnsiteCommands
