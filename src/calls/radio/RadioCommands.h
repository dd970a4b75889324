#pragma once
// The gameplay command set's commands on the units' radio: the selected
// units say a message, and random units say random messages at random times
// (a stress test of the radio tooltips).
namespace RadioCommands {

// Adds them to the gameplay scene's set (the calls' install does).
void Register();

}  // namespace RadioCommands
