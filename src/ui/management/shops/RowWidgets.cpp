/*
 * Builds the shared pieces of the management rows and shop frames, among them a trash strip, a
 * member strip and a sort drop-down, and leaves filling, showing and binding them to the caller.
 */
#include "ui/management/shops/RowWidgets.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "ui/toolkit/lists/ScrollList.h"

std::shared_ptr<engine::ScrollView> RowWidgets::ListScroll(engine::Widget& parent, const char* name,
                                                           std::shared_ptr<engine::Widget>& content) {
    return ScrollList::Make(parent, name, content);
}

std::shared_ptr<engine::Widget> RowWidgets::TrashStrip(engine::Widget& row) {
    auto strip = row.AddChild<engine::Panel>("Trash");
    strip->color = {0.62f, 0.14f, 0.12f, 1};
    strip->raycastTarget = false;
    // Both horizontal anchors sit on the right edge, so the width is the size delta alone, zero
    // here, while the vertical anchors span the row. With the pivot at the right edge, a width set
    // later grows leftwards: 60 would cover the row's last 60 units.
    strip->SetAnchors({1, 0}, {1, 1});
    strip->SetPivot({1, 0.5f});
    strip->SetSizeDelta({0, 0});
    strip->SetAnchoredPosition({0, 0});
    return strip;
}

std::shared_ptr<engine::Widget> RowWidgets::MembersRow(engine::Widget& parent, engine::Vector2 size,
                                                       engine::Vector2 position, int markers,
                                                       std::vector<std::shared_ptr<engine::Widget>>& seats) {
    auto root = PlaceInert<engine::Widget>(parent, "Members", size, position);
    auto& row = root->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetSpacing(2);
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandHeight(false);
    row.SetChildForceExpandWidth(false);
    for (int i = 0; i < markers; ++i) {
        auto seat = root->AddChild<engine::Panel>("EmptySeat");
        seat->color = {1, 1, 1, 0.15f};
        seat->SetSizeDelta({30, 46});
        // The layout group controls its children's size and does not force them to expand, so the
        // preferred size is what gives a marker its 30 by 46.
        seat->SetPreferredWidth(30);
        seat->SetPreferredHeight(46);
        seat->raycastTarget = false;
        seat->SetActive(false);
        // Appended without clearing, so indices match the markers only when the caller passes an
        // empty vector.
        seats.push_back(seat);
    }
    return root;
}

std::shared_ptr<engine::Dropdown> RowWidgets::SortDropdown(engine::Widget& frame) {
    auto dropdown = frame.AddChild<engine::Dropdown>("SortDropdown");
    dropdown->SetAnchors({1, 1}, {1, 1});
    dropdown->SetPivot({1, 1});
    dropdown->SetSizeDelta({120, 24});
    dropdown->SetAnchoredPosition({-8, -8});
    dropdown->itemHeight = 24;
    dropdown->itemFontSize = 13;
    dropdown->color = {0.16f, 0.22f, 0.32f, 1};
    auto caption = dropdown->AddChild<engine::Text>("Label");
    caption->SetFontSize(13);
    caption->color = kTextColor;
    caption->raycastTarget = false;
    caption->Stretch(6, 0, 6, 0);
    dropdown->captionText = caption;
    return dropdown;
}
