#pragma once
// The current game as the game-state machine and the escape menu see it:
// the game model's current state, saved through GameSaves, the duty clock
// the escape menu stops, and the player input's key switch.
#include "app/state/GameStateServices.h"

class CurrentGameFacade : public IGameStateFacade {
public:
    bool HasLevelData() const override;
    int DutyNumber() const override;
    // The difficulty record of the current game forbids manual saves.
    bool OnlyAutoSave() const override;
    // Throws when there is no game, the game has no autosave name, or the
    // game file could not be written.
    void SaveAutosave() override;
    // The duty clock (TimeController).
    bool Paused() const override;
    void StopGame() override;
    void UnStopGame() override;
    // The player input's key switch and wheel zoom switch (the loading tips
    // turn both off, and on again when they go).
    void SetKeyInputEnabled(bool enabled) override;
    void ToggleScrollWheel() override;
};
