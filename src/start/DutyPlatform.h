#pragma once
// What the duty cycle asks of saves, progress, videos, achievements and the
// game states: the autosaves at management and duty start, the backup copy
// after a Continue, the principal stage in the global progress, cut-scenes
// through the gameplay scene's video manager, the honour achievement and the
// way back to the main menu. Analytics and the exit tracker keep the
// do-nothing defaults (no analytics service exists).
#include "model/duty/DutyServices.h"

class DutyPlatform : public IDutyPlatform {
public:
    void Autosave(LevelData& game) override;
    void BackupAfterContinue() override;
    void UnlockPrincipalInGlobalProgress() override;
    void PlayVideo(const std::string& name, std::function<void()> onEnd) override;
    void GrantAchivHonor() override;
    void ExitToMainMenu() override;

    // Writes the game (the current one) under its autosave name, off the
    // frame (GameSaves::SaveInBackground). Throws when it has no autosave
    // name, when a save of the player's own already has that name (it is
    // never overwritten), or when the game could not be serialised; a failed
    // write is logged. The game file and its summary are each replaced whole.
    static void WriteAutosave(const LevelData& game);
};
