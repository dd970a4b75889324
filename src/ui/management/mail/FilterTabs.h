#pragma once
// The mail screen's panels share one look: a row of filter tabs under the
// frame's title, each underlined while chosen, and the list filling the frame
// below them.
#include <initializer_list>
#include <memory>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/looks/UiToggler.h"

namespace FilterTabs {

struct Tab {
    const char* name;
    const char* key;  // the caption's text
    std::unique_ptr<UiToggler>* toggler;
};

// Places the tabs left to right, `width` wide and `step` apart, fills each
// tab's toggler and adds it to the group.
void Place(engine::Widget& frame, UiToggleGroup& group, std::initializer_list<Tab> tabs, float width, float step);

// A scrolling list filling the frame below the tabs.
std::shared_ptr<engine::ScrollView> ListBelow(engine::Widget& frame, const char* name,
                                              std::shared_ptr<engine::Widget>& content);

}  // namespace FilterTabs
