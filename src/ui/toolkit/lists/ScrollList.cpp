/*
 * Builds a transparent, masking scroll view under the parent and a content column inside it,
 * returning the first and handing back the second through the reference parameter.
 */
#include "ui/toolkit/lists/ScrollList.h"

#include "engine/ui/LayoutGroup.h"

namespace ScrollList {

std::shared_ptr<engine::ScrollView> Make(engine::Widget& parent, const char* name,
                                         std::shared_ptr<engine::Widget>& content, float spacing) {
    auto scroll = parent.AddChild<engine::ScrollView>(name);
    scroll->color = {0, 0, 0, 0};
    scroll->horizontal = false;
    scroll->mask = true;
    content = scroll->AddChild<engine::Widget>("Content");
    content->raycastTarget = false;
    // Anchored across the full width at the top edge with a top pivot, so the column grows
    // downwards as its preferred height increases.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto& column = content->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    content->SetVerticalFit(engine::FitMode::PreferredSize);
    scroll->content = content;
    return scroll;
}

}  // namespace ScrollList
