#pragma once
// The gameplay command set's commands that ring a call in the call window,
// and the call the console rang last, which a developer's retest rings again.
#include <string>
#include <vector>

namespace CallCommands {

// Adds them to the gameplay scene's set (the calls' install does).
void Register();

// Rings the call in the gameplay scene's call window (reloaded from its
// file) and remembers it; fails without a call window.
void StartCall(const std::string& callID);

// The call StartCall or StartCallTest rang last in this scene's call window;
// empty before the first or without a call window.
std::string LastCall();

// The calls the duty controller loads for the duty, without special events' calls.
std::vector<std::string> DutyCallIds();
// The packaged 911 call folders, without special events' calls.
std::vector<std::string> Calls911Ids();

}  // namespace CallCommands
