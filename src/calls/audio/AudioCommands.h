#pragma once
// The gameplay command set's command that mutes or plays one of the audio
// manager's sources.
namespace AudioCommands {

// Adds it to the gameplay scene's set (the calls' install does).
void Register();

}  // namespace AudioCommands
