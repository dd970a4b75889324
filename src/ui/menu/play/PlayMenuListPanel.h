#pragma once
// A play-menu window that lists rows it reads afresh each time it opens (the
// saved games, the scenarios) and retires them when it closes.
#include "ui/menu/play/PlayMenu.h"

class PlayMenuListPanel : public PlayMenuPanel {
public:
    // Reads the list and, in the play menu, turns the room to the screen.
    void Activate(PlayMenuPanel* from) override;
    // Retires the rows and, in the play menu, hides its load button.
    void Deactivate() override;
    // Reads the list afresh and builds its rows.
    virtual void LoadFiles() = 0;

private:
    virtual void RetireRows() = 0;
};
