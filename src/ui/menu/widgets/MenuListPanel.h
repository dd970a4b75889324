#pragma once
// The menu's list windows (saved games, scenarios): a titled panel with a
// scrolling grid of rows (one column on a tall screen, four on a wide one),
// a note shown while it has none, and Back (an arrow alone on a tall screen).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace engine {
class Button;
class Image;
class Panel;
class Text;
class Widget;
}  // namespace engine

struct MenuListPanel {
    std::shared_ptr<engine::Panel> panel;
    std::shared_ptr<engine::Text> title, emptyNote;
    // The rows go here.
    std::shared_ptr<engine::Widget> content;
    std::shared_ptr<engine::Button> backButton;
    // Back's width and label for the screen's shape.
    std::unique_ptr<BackBtnBaseOnOrientation> backLayout;
    // The grid's columns and their alignment for the screen's shape.
    std::unique_ptr<GridLayoutAlignmentBaseOnOrientation> gridLayout;
    // 900 wide on a wide screen, the window's width less 20 a side on a tall one.
    std::unique_ptr<ScreenOrientationBehavior> panelWidth;

    // Every row of the list is rowHeight tall.
    static MenuListPanel Build(engine::Widget& parent, const char* name, const std::string& title,
                               const std::string& emptyNote, const std::string& back, float rowHeight);
};

// One row of such a list: a button that reports the pointer entering and
// leaving it (the globe behind follows the hovered row), with the country
// flag at its top left. A row is a quarter of the list wide on a wide screen
// and the whole list on a tall one, so its captions are stacked lines that
// read at either width.
struct MenuListRow {
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Image> flag;

    // The flag's width and the gap after it: a caption on the flag's line starts there.
    static constexpr float kBesideFlag = 56;

    static MenuListRow Build(engine::Widget& list, const std::string& name, std::function<void()> onEnter,
                             std::function<void()> onExit);
    std::shared_ptr<engine::Text> Caption(const char* name, float size, float top, float height, float left = 10,
                                          float right = 10) const;
};

// A light, left-aligned caption `height` tall whose top is `top` below the
// parent's, from `left` of the parent's left edge to `right` of its right edge.
std::shared_ptr<engine::Text> MenuListCaption(engine::Widget& parent, const char* name, float size, float top,
                                              float height, float left = 10, float right = 10);

// Takes the rows off the list. A row's own click may be what closes the
// panel: its object is kept until the next retirement, its widgets go at
// the end of the frame.
template <class Row>
void RetireMenuListRows(std::vector<std::unique_ptr<Row>>& rows, std::vector<std::unique_ptr<Row>>& retired) {
    retired.clear();
    for (auto& row : rows) {
        if (row->root) row->root->Destroy();
        retired.push_back(std::move(row));
    }
    rows.clear();
}
