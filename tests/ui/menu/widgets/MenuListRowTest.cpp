// A list row reports the pointer entering and leaving it (the globe follows
// the hovered saved game or scenario) and still takes clicks; the list's note
// shows exactly while it has no rows.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/menu/widgets/MenuListPanel.h"

namespace {

using engine::PointerEventType;

class MenuListRowTest : public engine::testing::EngineFixture {};

TEST_F(MenuListRowTest, HoverRunsTheRowsCallbacksAndClicksStillReachIt) {
    engine::Widget list("Rows");
    int enters = 0, exits = 0, clicks = 0;
    const MenuListRow row = MenuListRow::Build(list, "Row", 64, [&] { ++enters; }, [&] { ++exits; });
    row.button->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(row.flag);
    EXPECT_FALSE(row.flag->raycastTarget) << "the flag leaves the pointer to the row";
    EXPECT_TRUE(row.button->HandlesEvent(PointerEventType::Enter));
    EXPECT_TRUE(row.button->HandlesEvent(PointerEventType::Exit));
    row.button->OnPointerEvent(PointerEventType::Enter, {});
    row.button->OnPointerEvent(PointerEventType::Click, {});
    row.button->OnPointerEvent(PointerEventType::Exit, {});
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(clicks, 1);

    // A row without hover callbacks takes the pointer as a plain button.
    const MenuListRow plain = MenuListRow::Build(list, "Plain", 60, nullptr, nullptr);
    plain.button->OnPointerEvent(PointerEventType::Enter, {});
    plain.button->OnPointerEvent(PointerEventType::Exit, {});
}

// The note follows the rows however they come and go: built, destroyed,
// moved to another list, or the whole list emptied.
TEST_F(MenuListRowTest, TheEmptyNoteShowsExactlyWhileTheListHasNoRows) {
    engine::Widget parent("Parent");
    const MenuListPanel list = MenuListPanel::Build(parent, "List", "Title", "Nothing here", "Back");
    const auto note = [&] { return list.emptyNote->activeSelf(); };
    EXPECT_TRUE(note()) << "a new list has no rows";
    const MenuListRow first = MenuListRow::Build(*list.content, "First", 60, nullptr, nullptr);
    EXPECT_FALSE(note());
    const MenuListRow second = MenuListRow::Build(*list.content, "Second", 60, nullptr, nullptr);
    first.button->Destroy();
    EXPECT_FALSE(note()) << "one row is left";
    engine::Widget elsewhere("Elsewhere");
    second.button->SetParent(&elsewhere);
    EXPECT_TRUE(note()) << "the last row moved away";
    second.button->SetParent(list.content.get());
    EXPECT_FALSE(note());
    list.content->DestroyChildren();
    EXPECT_TRUE(note());
}

}  // namespace
