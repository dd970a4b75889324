#pragma once
// The gameplay command set's command showing a toast of a given kind.
namespace NotificationCommands {

// Adds it to the gameplay scene's set (the toolkit's install does).
void Register();

}  // namespace NotificationCommands
