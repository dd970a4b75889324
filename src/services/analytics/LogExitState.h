#pragma once
// Where the player was when they left a game: the duty, the screen (starting,
// management, duty or a summary) and the last call of the duty, reported
// when they go to the menu or quit.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

class GameManager;

class LogExitState {
public:
    // A fresh tracker following this duty controller's cycle and the call
    // window's call starts until the controller goes (one per game).
    static void AttachTo(GameManager* manager);
    // The tracker of the current game.
    static LogExitState& Current();

    void NewCall(const std::string& callId) { lastCall = callId; }
    void OnManagementStarted();
    void OnDutyStarted();
    void OnDutyEnded() { lastCall.clear(); }
    void SetSummaryStatus(const std::string& status);
    // "Alpha - Exit to menu" or "Alpha - Exit game"; a failure to send is a
    // warning and changes nothing.
    void LogExit(bool exitToMenu) const;

    std::string currentStatus = "Starting";
    int32_t currentDuty = 0;
    std::string lastCall;
};
