#pragma once
// The menu's list windows (saved games, scenarios): a titled panel with a
// scrolling column of rows, a note shown while it has none, and Back (an
// arrow alone on a tall screen).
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

    static MenuListPanel Build(engine::Widget& parent, const char* name, const std::string& title,
                               const std::string& emptyNote, const std::string& back);
};

// One row of such a list: a button that reports the pointer entering and
// leaving it (the globe behind follows the hovered row), with the country
// flag at its left.
struct MenuListRow {
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Image> flag;

    static MenuListRow Build(engine::Widget& list, const std::string& name, float height,
                             std::function<void()> onEnter, std::function<void()> onExit);
    // A light, left-aligned caption filling the row's box from `from` to `to`.
    std::shared_ptr<engine::Text> Caption(const char* name, float size, engine::Vector2 from, engine::Vector2 to) const;
};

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
