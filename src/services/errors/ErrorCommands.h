#pragma once
// The gameplay command set's command that opens the error report.
namespace ErrorCommands {

// Adds it to the gameplay scene's set (the services' install does).
void Register();

}  // namespace ErrorCommands
