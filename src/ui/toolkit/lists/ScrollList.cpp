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
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto& column = content->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = true;
    column.childForceExpandHeight = false;
    content->verticalFit = engine::FitMode::PreferredSize;
    scroll->content = content;
    return scroll;
}

}  // namespace ScrollList
