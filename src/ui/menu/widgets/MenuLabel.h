/*
 * Makes a text widget under the given parent with the menus' shared look and returns it, so that
 * callers only have to place it.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

// The menus' plain caption: light text that takes no clicks.
inline const engine::Color kMenuLabelColor{0.92f, 0.94f, 0.97f, 1};

inline std::shared_ptr<engine::Text> MenuLabel(engine::Widget& parent, const char* name, const std::string& text,
                                               float size,
                                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto label = parent.AddChild<engine::Text>(name);
    label->SetText(text);
    label->SetFontSize(size);
    label->color = kMenuLabelColor;
    // Captions lie on top of buttons, and a raycast target there could catch the press meant for
    // the button.
    label->raycastTarget = false;
    label->alignment = alignment;
    return label;
}
