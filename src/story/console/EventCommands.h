#pragma once
// The gameplay command set's commands that start special events with the
// developer's parameters: an event zone, the plane crash, the campaign's
// protest and a popularity change.
namespace EventCommands {

// Adds them to the gameplay scene's set (the story library's install does).
void Register();

}  // namespace EventCommands
