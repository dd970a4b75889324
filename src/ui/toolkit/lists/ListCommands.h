#pragma once
// The command sets' commands on the list views: their updates stopped, and
// their counters logged.
namespace ListCommands {

// Adds them to the gameplay scene's set, the stop to the main menu's set too
// (the toolkit's install does).
void Register();

}  // namespace ListCommands
