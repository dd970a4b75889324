#pragma once
// The management lists' small widget makers: a widget placed by its
// top-left corner in its parent, a row's text, a vertical scrolling list
// whose content grows with its rows, and the rows' template registration.
#include <memory>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace engine {
class Dropdown;
}

namespace RowWidgets {

inline const engine::Color kTextColor{0.92f, 0.94f, 0.97f, 1};

// With hit false the widget is not a pointer target of its own.
template <class W>
std::shared_ptr<W> Place(engine::Widget& parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                         bool hit = true) {
    auto w = parent.AddChild<W>(name);
    w->SetAnchors({0, 1}, {0, 1});
    w->SetPivot({0, 1});
    w->SetSizeDelta(size);
    w->SetAnchoredPosition(position);
    if (!hit) w->raycastTarget = false;
    return w;
}

// A widget that is no pointer target of its own (labels, frames, icons).
template <class W>
std::shared_ptr<W> PlaceInert(engine::Widget& parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    return Place<W>(parent, name, size, position, false);
}

inline std::shared_ptr<engine::Text> RowText(engine::Widget& parent, const char* name, float size, engine::Vector2 box,
                                             engine::Vector2 position) {
    auto t = Place<engine::Text>(parent, name, box, position, false);
    t->SetFontSize(size);
    t->color = kTextColor;
    return t;
}

// The caller stretches the scroll view in its frame.
std::shared_ptr<engine::ScrollView> ListScroll(engine::Widget& parent, const char* name,
                                               std::shared_ptr<engine::Widget>& content);

// A shop's sort drop-down in the frame's top right corner, captioned; the
// caller binds its selector.
std::shared_ptr<engine::Dropdown> SortDropdown(engine::Widget& frame);

// A row's trash strip at its right edge, the row's height, closed (no width).
std::shared_ptr<engine::Widget> TrashStrip(engine::Widget& row);

// A squad row's member strip: tags laid out left to right, followed by
// `markers` hidden free-seat markers (the row shows as many as it needs).
std::shared_ptr<engine::Widget> MembersRow(engine::Widget& parent, engine::Vector2 size, engine::Vector2 position,
                                           int markers, std::vector<std::shared_ptr<engine::Widget>>& seats);

// Rows are spawned by template name; the first panel built registers them.
template <class Row>
void RegisterTemplate() {
    UiTemplateDatabase& db = UiTemplateDatabase::Main();
    if (!db.Exists(Row::kTemplate)) db.Add(Row::kTemplate, [] { return std::make_shared<Row>(); });
}

}  // namespace RowWidgets
