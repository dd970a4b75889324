#pragma once
// The duty screen builders' widget makers: a widget placed from its
// parent's upper left corner (x right, y down) and a text label on it.
#include <memory>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace DutyWidgets {

inline const engine::Color kText{0.92f, 0.94f, 0.97f, 1};

template <class W>
std::shared_ptr<W> Put(engine::Widget& parent, const char* name, float x, float y, float w, float h) {
    auto widget = parent.AddChild<W>(name);
    widget->SetAnchors({0, 1}, {0, 1});
    widget->SetPivot({0, 1});
    widget->SetAnchoredPosition({x, -y});
    widget->SetSizeDelta({w, h});
    return widget;
}

inline std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float x, float y, float w, float h,
                                           float size, engine::TextAnchor align) {
    auto text = Put<engine::Text>(parent, name, x, y, w, h);
    text->SetFontSize(size);
    text->alignment = align;
    text->color = kText;
    text->raycastTarget = false;
    return text;
}

}  // namespace DutyWidgets
