#pragma once
// The gameplay command set's switches of the duty screen's list rows' older
// drawing optimisations.
namespace ListRowCommands {

// Adds them to the gameplay scene's set (the duty screen's install does).
void Register();

// Switches off the layout groups and fitters of every incident-list row
// and of everything inside it: what they placed stays where it was laid out
// last. Returns the number of rows.
int SwitchOffIncidentRowLayouts();

}  // namespace ListRowCommands
