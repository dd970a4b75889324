// A list row reports the pointer entering and leaving it (the globe follows
// the hovered saved game or scenario) and still takes clicks.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/menu/listpanel/MenuListPanel.h"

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

}  // namespace
