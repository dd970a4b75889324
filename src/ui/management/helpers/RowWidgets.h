#pragma once
// The management lists' small widget makers: a widget placed by its
// top-left corner in its parent, a row's text, and a vertical scrolling list
// whose content grows with its rows.
#include <memory>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace RowWidgets {

inline const engine::Color kTextColor{0.92f, 0.94f, 0.97f, 1};

// With hit false the widget is not a pointer target of its own.
template <class W>
std::shared_ptr<W> Place(engine::Widget& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                         bool hit = true) {
    auto w = parent.AddChild<W>(name);
    w->SetAnchors({0, 1}, {0, 1});
    w->pivot = {0, 1};
    w->sizeDelta = size;
    w->anchoredPosition = position;
    if (!hit) w->raycastTarget = false;
    return w;
}

inline std::shared_ptr<engine::Text> RowText(engine::Widget& parent, const char* name, float size, engine::Vector2 box,
                                             engine::Vector2 position) {
    auto t = Place<engine::Text>(parent, name, box, position, false);
    t->fontSize = size;
    t->color = kTextColor;
    return t;
}

// The caller stretches the scroll view in its frame.
std::shared_ptr<engine::ScrollView> ListScroll(engine::Widget& parent, const char* name,
                                               std::shared_ptr<engine::Widget>& content);

}  // namespace RowWidgets
