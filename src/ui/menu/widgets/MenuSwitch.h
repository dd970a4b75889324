#pragma once

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

// The menus' on/off switch look: a light box with an amber mark inside that is
// shown exactly while the switch is on.
inline const engine::Color kMenuSwitchBox{0.90f, 0.92f, 0.95f, 1};
inline const engine::Color kMenuSwitchMark{0.93f, 0.55f, 0.13f, 1};

inline std::shared_ptr<engine::Panel> MenuSwitchMark(engine::Toggle& toggle, engine::Widget& box) {
    auto mark = box.AddChild<engine::Panel>("Check");
    mark->Stretch(5, 5, 5, 5);
    mark->color = kMenuSwitchMark;
    mark->raycastTarget = false;
    mark->SetActive(toggle.isOn());
    toggle.graphic = mark;
    return mark;
}

// The toggle is the box itself.
inline void MenuSwitchBox(engine::Toggle& toggle) {
    toggle.color = kMenuSwitchBox;
    MenuSwitchMark(toggle, toggle);
}

// The toggle is a whole captioned row: it takes the clicks but draws only a
// faint strip; the box stands at its left, where the caption leaves room.
inline void MenuSwitchRow(engine::Toggle& toggle, float side = 24) {
    toggle.color = {1, 1, 1, 0.06f};
    auto box = toggle.AddChild<engine::Panel>("Box");
    box->SetAnchors({0, 0.5f}, {0, 0.5f});
    box->SetPivot({0, 0.5f});
    box->SetAnchoredPosition({4, 0});
    box->SetSizeDelta({side, side});
    box->color = kMenuSwitchBox;
    box->raycastTarget = false;
    MenuSwitchMark(toggle, *box);
}
