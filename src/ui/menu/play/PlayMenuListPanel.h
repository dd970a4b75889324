#pragma once
// A play-menu window that lists rows it reads afresh each time it opens (the
// saved games, the scenarios) and retires them when it closes.
#include <memory>

#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/widgets/MenuListPanel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

class PlayMenuListPanel : public PlayMenuPanel {
public:
    std::shared_ptr<engine::Widget> viewportConent;
    // The list's grid and width for the screen's shape.
    std::unique_ptr<GridLayoutAlignmentBaseOnOrientation> gridLayout;
    std::unique_ptr<ScreenOrientationBehavior> panelWidth;
    std::shared_ptr<engine::Text> emptyNote;

    // Reads the list and, in the play menu, turns the room to the screen.
    void Activate(PlayMenuPanel* from) override;
    // Retires the rows and, in the play menu, hides its load button.
    void Deactivate() override;
    // Reads the list afresh and builds its rows.
    virtual void LoadFiles() = 0;

protected:
    // Takes the built window's widgets and layouts; answers its panel.
    std::shared_ptr<engine::Panel> Adopt(MenuListPanel& list);

private:
    virtual void RetireRows() = 0;
};
