#pragma once
// What the player must hear of the files the game keeps for them: a save
// that could not be written, a damaged progress file put aside. Told from
// any thread (the save writer's worker too), shown on the main thread in the
// dialog at the start of a frame once no other dialog is open, so a failure
// is never only a log line. Each message is logged when shown
// ("Told the player: <text>").
#include <string>

class SaveNotices {
public:
    // Queues the message of a localisation key, its "{0}" the argument; the
    // text is made when shown, on the main thread.
    static void Tell(std::string key, std::string argument = {});
    // "The game could not be saved" with the reason of the system's error number.
    static void TellSaveFailed(int errorNumber);
    // Shows the oldest queued message when no dialog is open; main thread.
    static void ShowPending();
    static bool Pending();
    static void Clear();
    // Shows the messages at the start of every frame.
    static void Install();
};
