// A list row reports the pointer entering and leaving it (the globe follows
// the hovered saved game or scenario) and still takes clicks; the list's note
// shows exactly while it has no rows; the rows stand in four columns on a
// wide screen and in one on a tall one.
#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/widgets/MenuListPanel.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {

using engine::PointerEventType;

class MenuListRowTest : public engine::testing::EngineFixture {};

TEST_F(MenuListRowTest, HoverRunsTheRowsCallbacksAndClicksStillReachIt) {
    engine::Widget list("Rows");
    int enters = 0, exits = 0, clicks = 0;
    const MenuListRow row = MenuListRow::Build(list, "Row", [&] { ++enters; }, [&] { ++exits; });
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
    const MenuListRow plain = MenuListRow::Build(list, "Plain", nullptr, nullptr);
    plain.button->OnPointerEvent(PointerEventType::Enter, {});
    plain.button->OnPointerEvent(PointerEventType::Exit, {});
}

// The note follows the rows however they come and go: built, destroyed,
// moved to another list, or the whole list emptied.
TEST_F(MenuListRowTest, TheEmptyNoteShowsExactlyWhileTheListHasNoRows) {
    engine::Widget parent("Parent");
    const MenuListPanel list = MenuListPanel::Build(parent, "List", "Title", "Nothing here", "Back", 60);
    const auto note = [&] { return list.emptyNote->activeSelf(); };
    EXPECT_TRUE(note()) << "a new list has no rows";
    const MenuListRow first = MenuListRow::Build(*list.content, "First", nullptr, nullptr);
    EXPECT_FALSE(note());
    const MenuListRow second = MenuListRow::Build(*list.content, "Second", nullptr, nullptr);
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

// Five rows: wide, four cells a quarter of the list's 860 less 5 in the
// first line, the fifth under the first, the block centred across the list;
// tall, the panel takes the window's width less 20 a side and the rows stand
// in one column from the list's top left, as wide as the list less 5; wide
// again, the four columns come back.
TEST_F(MenuListRowTest, TheRowsStandInFourColumnsWhenWideAndInOneWhenTall) {
    DeviceOrientationManager::ResetStatic();
    auto canvas = std::make_shared<engine::Canvas>();
    DeviceOrientationManager::SetCurrentOrientation(ScreenOrientation::LandscapeLeft);
    const MenuListPanel list = MenuListPanel::Build(*canvas, "List", "Title", "Nothing here", "Back", 80);
    std::vector<MenuListRow> rows;
    for (const char* name : {"A", "B", "C", "D", "E"})
        rows.push_back(MenuListRow::Build(*list.content, name, nullptr, nullptr));
    const auto settle = [&](engine::Vector2Int window) {
        // The cells follow the list's size once a pass has given it one.
        for (int pass = 0; pass < 3; ++pass) {
            canvas->Layout(window);
            engine::UiSystem::Main().onLaidOut.Invoke();
        }
    };
    struct Cell {
        float left, top, width, height;
    };
    const auto cells = [&] {
        const engine::Rect& list_ = list.content->canvasRect();
        std::vector<Cell> out;
        for (const MenuListRow& row : rows) {
            const engine::Rect& r = row.button->canvasRect();
            out.push_back({r.x - list_.x, list_.yMax() - r.yMax(), r.width, r.height});
        }
        return out;
    };
    const auto expectCells = [&](const std::vector<Cell>& want, const char* shape) {
        const std::vector<Cell> got = cells();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].left, want[i].left) << shape << " row " << i;
            EXPECT_FLOAT_EQ(got[i].top, want[i].top) << shape << " row " << i;
            EXPECT_FLOAT_EQ(got[i].width, want[i].width) << shape << " row " << i;
            EXPECT_FLOAT_EQ(got[i].height, want[i].height) << shape << " row " << i;
        }
    };
    settle({1280, 720});
    EXPECT_FLOAT_EQ(list.panel->canvasRect().width, 900);
    // Four cells of 210 and three gaps of 6 leave 2 of the 860, one a side.
    const std::vector<Cell> wide{{1, 6, 210, 80}, {217, 6, 210, 80}, {433, 6, 210, 80}, {649, 6, 210, 80},
                                 {1, 92, 210, 80}};
    expectCells(wide, "wide");

    DeviceOrientationManager::SetCurrentOrientation(ScreenOrientation::Portrait);
    settle({600, 880});
    EXPECT_FLOAT_EQ(list.panel->canvasRect().width, 560);
    expectCells({{0, 6, 515, 80}, {0, 92, 515, 80}, {0, 178, 515, 80}, {0, 264, 515, 80}, {0, 350, 515, 80}},
                "tall");

    DeviceOrientationManager::SetCurrentOrientation(ScreenOrientation::LandscapeLeft);
    settle({1280, 720});
    expectCells(wide, "wide again");
    DeviceOrientationManager::ResetStatic();
}

}  // namespace
