#pragma once
// A vertical list that scrolls: a masking scroll view (no sideways scrolling)
// whose content column grows with its rows, so a long list stays clickable row
// by row instead of squeezing or spilling its rows.
#include <memory>

#include "engine/ui/ScrollView.h"

namespace ScrollList {

// The caller places the scroll view; `content` receives the rows.
std::shared_ptr<engine::ScrollView> Make(engine::Widget& parent, const char* name,
                                         std::shared_ptr<engine::Widget>& content, float spacing = 4);

}  // namespace ScrollList
