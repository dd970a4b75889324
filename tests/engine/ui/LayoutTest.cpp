/*
 * Builds small widget trees, lays them out through a UiSystem and compares the resulting
 * rectangles with numbers worked out by hand. The layout tests follow one path: create a canvas,
 * add widgets, set anchors, sizes and groups, give the UiSystem a screen size, call Layout() and
 * only then read canvasRect(). Rectangles have their origin at the bottom left with y growing
 * upwards, so rows listed from the top have falling y values. The last test needs no UiSystem,
 * since it checks only the parent and child links of bare widgets.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Compares field by field with a tolerance of 0.01, because scaling and anchor arithmetic leave
// rounding errors that an exact comparison would reject. The measured rectangle comes first, the
// expected one second.
void ExpectRect(const Rect& a, const Rect& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    EXPECT_NEAR(a.width, b.width, 0.01f) << what;
    EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

// Runs the same menu through four screen and match pairs, so the scaler, the anchors and the
// vertical group are checked together. The 720x1280 case at match 0.5 expects scale 1 from the
// ratios 0.5625 and 1.78, which a plain average (about 1.17) would miss; the two ratios have to be
// blended so that they cancel.
TEST(LayoutTest, VerticalGroupOfThreeButtonsInAScaledCanvas) {
    struct Case {
        Vector2Int screen;
        float scale;
        Vector2 canvasSize;
    };
    // Matching width and height halfway keeps 1280x720 and its portrait
    // twin at scale 1; matching the width scales the portrait canvas down.
    const std::vector<std::pair<float, Case>> cases = {
        {0.5f, {{1280, 720}, 1.0f, {1280, 720}}},
        {0.5f, {{720, 1280}, 1.0f, {720, 1280}}},
        {0.0f, {{720, 1280}, 720.0f / 1280.0f, {1280, 1280 * 1280.0f / 720.0f}}},
        {0.5f, {{2560, 1440}, 2.0f, {1280, 720}}},
    };
    for (auto& [match, c] : cases) {
        UiSystem ui;
        auto canvas = ui.CreateCanvas("Canvas");
        canvas->scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        canvas->scaler.referenceResolution = {1280, 720};
        canvas->scaler.matchWidthOrHeight = match;
        // A menu column: 400 wide, centred, 20 from the top and bottom.
        auto menu = canvas->AddChild<Panel>("Menu");
        menu->SetAnchorMin({0.5f, 0});
        menu->SetAnchorMax({0.5f, 1});
        // Across x the anchors coincide, so 400 is the width itself. Along y they span the canvas,
        // so -40 is added to its height: 720 gives 680, with 20 left at each end because the pivot
        // is centred.
        menu->SetSizeDelta({400, -40});
        auto& group = menu->SetLayoutGroup<VerticalLayoutGroup>();
        // The order is left, right, top, bottom: the buttons come out 10 in from each side (400 -
        // 20 = 380 wide) and the first starts 20 below the menu's top.
        group.SetPadding({10, 10, 20, 20});
        group.SetSpacing(8);
        // With forced expansion off the buttons keep their preferred height of 60 and the spare
        // height stays empty below them.
        group.SetChildForceExpandHeight(false);
        std::vector<std::shared_ptr<Button>> buttons;
        for (int i = 0; i < 3; ++i) {
            auto b = menu->AddChild<Button>("Button" + std::to_string(i));
            b->SetPreferredHeight(60);
            buttons.push_back(b);
        }
        ui.SetScreenSize(c.screen);
        ui.Layout();
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " +
                                 std::to_string(match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
        ExpectRect(canvas->canvasRect(), {0, 0, c.canvasSize.x, c.canvasSize.y}, what);
        const float left = c.canvasSize.x / 2 - 200;
        const float top = c.canvasSize.y - 20;
        ExpectRect(menu->canvasRect(), {left, 20, 400, c.canvasSize.y - 40}, what);
        for (int i = 0; i < 3; ++i) {
            // Each row starts 68 below the one before, 60 of height plus 8 of spacing. At 1280x720
            // the top is 700, so the buttons' upper edges lie at 680, 612 and 544.
            const float yMax = top - 20 - i * 68.0f;
            ExpectRect(buttons[static_cast<std::size_t>(i)]->canvasRect(), {left + 10, yMax - 60, 380, 60},
                       what + " button " + std::to_string(i));
            // Rows read back as top-left anchored: y 0 for a row at the top.
            EXPECT_NEAR(buttons[static_cast<std::size_t>(i)]->anchoredPosition.y, -(20 + i * 68.0f + 30), 0.01f);
        }
        // Screen rectangles follow the scale.
        ExpectRect(buttons[0]->screenRect(),
                   {(left + 10) * c.scale, (top - 80) * c.scale, 380 * c.scale, 60 * c.scale}, what);
    }
}

// Each case is worked out by hand: the pivot point sits at the anchor plus the position, and the
// size is the anchor span plus the size delta. For the bottom right case the anchor is (400, 0),
// the pivot lands at (395, 5), and a pivot of (1, 0) puts the left edge at 395 - 40 = 355.
TEST(LayoutTest, AnchorsPivotAndOffsetsPlaceARectangle) {
    struct Case {
        const char* what;
        Vector2 aMin, aMax, pivot, pos, size;
        Rect expect;
    };
    // Parent: 400 x 300 at the origin.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 230, 100, 50}},
        {"bottom right, pivot there", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {355, 5, 40, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 260}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 270, 400, 30}},
        {"stretched, pivot off centre", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {5, 5, 390, 290}},
    };
    for (const Case& c : cases) {
        UiSystem ui;
        auto canvas = ui.CreateCanvas("Canvas");
        auto parent = canvas->AddChild<Widget>("Parent");
        // Pivot and anchors at zero put the parent's corner on the canvas origin, so the expected
        // canvas rectangles equal the child's place within its parent.
        parent->SetPivot({0, 0});
        parent->SetAnchorMax({0, 0});
        parent->SetAnchorMin({0, 0});
        parent->SetSizeDelta({400, 300});
        auto w = parent->AddChild<Widget>("W");
        w->SetAnchors(c.aMin, c.aMax);
        w->SetPivot(c.pivot);
        w->SetAnchoredPosition(c.pos);
        w->SetSizeDelta(c.size);
        ui.SetScreenSize({1000, 1000});
        ui.Layout();
        ExpectRect(w->canvasRect(), c.expect, c.what);
    }
    // Stretch() keeps its insets whatever the pivot.
    UiSystem ui;
    auto canvas = ui.CreateCanvas("Canvas");
    auto w = canvas->AddChild<Widget>("W");
    w->SetPivot({0.2f, 0.9f});
    // The insets are left, bottom, right, top: the width is 400 - 10 - 30 = 360 and the height 300
    // - 20 - 40 = 240.
    w->Stretch(10, 20, 30, 40);
    ui.SetScreenSize({400, 300});
    ui.Layout();
    ExpectRect(w->canvasRect(), {10, 20, 360, 240}, "Stretch");
}

TEST(LayoutTest, GridAndHorizontalGroupsAndContentFitting) {
    UiSystem ui;
    ui.SetScreenSize({1000, 1000});
    auto canvas = ui.CreateCanvas("Canvas");
    auto grid = canvas->AddChild<Widget>("Grid");
    // Pinned by its top left corner, the grid grows downwards from y 1000 when the fitter replaces
    // its height of 0.
    grid->SetPivot({0, 1});
    grid->SetAnchorMax({0, 1});
    grid->SetAnchorMin({0, 1});
    grid->SetSizeDelta({300, 0});
    grid->SetVerticalFit(FitMode::PreferredSize);
    auto& g = grid->SetLayoutGroup<GridLayoutGroup>();
    g.SetCellSize({90, 40});
    g.SetSpacing({10, 5});
    g.SetPadding({5, 5, 5, 5});
    std::vector<std::shared_ptr<Widget>> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(grid->AddChild<Widget>("Cell"));
    auto hidden = grid->AddChild<Widget>("Hidden");
    // A sixth cell would still fit in two rows of three, so the first height cannot show whether
    // this one is skipped. The single column below can: counting it would give 275 instead of 230.
    hidden->SetActive(false);
    ui.Layout();
    // Three columns fit in 290; five cells make two rows; the height fits them.
    EXPECT_NEAR(grid->canvasRect().height, 5 + 40 + 5 + 40 + 5, 0.01f);
    ExpectRect(cells[0]->canvasRect(), {5, 1000 - 45, 90, 40}, "cell 0");
    ExpectRect(cells[2]->canvasRect(), {205, 1000 - 45, 90, 40}, "cell 2");
    // Index 4 is column 1 of row 1: x is 5 + 100 = 105, and the lower edge is 5 + 40 + 5 + 40 = 90
    // below the top.
    ExpectRect(cells[4]->canvasRect(), {105, 1000 - 90, 90, 40}, "cell 4");
    g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g.SetConstraintCount(1);
    ui.Layout();
    EXPECT_NEAR(grid->canvasRect().height, 5 + 5 * 40 + 4 * 5 + 5, 0.01f);

    // A horizontal row: fixed widths, one flexible child takes the rest.
    auto row = canvas->AddChild<Widget>("Row");
    row->SetPivot({0, 0});
    row->SetAnchorMax({0, 0});
    row->SetAnchorMin({0, 0});
    row->SetSizeDelta({500, 50});
    auto& h = row->SetLayoutGroup<HorizontalLayoutGroup>();
    h.SetChildForceExpandWidth(false);
    h.SetSpacing(10);
    auto a = row->AddChild<Widget>("A");
    a->SetPreferredWidth(100);
    auto b = row->AddChild<Widget>("B");
    b->SetPreferredWidth(50);
    b->SetFlexibleWidth(1);
    auto label = row->AddChild<Text>("Label", "Hello");
    label->SetFontSize(20);
    ui.Layout();
    // The expected places are derived from the measured text, so they hold for whatever font is in
    // use. The check that follows keeps a width of zero from passing unnoticed.
    const float textW = label->preferredWidth();
    EXPECT_GT(textW, 20);
    ExpectRect(a->canvasRect(), {0, 0, 100, 50}, "fixed");
    // The two other widths and two gaps of 10 are taken from 500, and this child gets all that
    // remains, beyond its preferred 50.
    ExpectRect(b->canvasRect(), {110, 0, 500 - 100 - textW - 20, 50}, "flexible");
    EXPECT_NEAR(label->canvasRect().x, 500 - textW, 0.01f);
}

// A column laid out in reverse whose rows are groups themselves: the column
// stacks its placed rows from the last up (a hidden or ignored row takes no
// place) and each row keeps its own cells in their order.
TEST(LayoutTest, AReversedColumnOfRowsPlacesEachRowsCellsInOrder) {
    UiSystem ui;
    ui.SetScreenSize({400, 400});
    auto canvas = ui.CreateCanvas("Canvas");
    auto column = canvas->AddChild<Widget>("Column");
    column->SetPivot({0, 1});
    column->SetAnchorMax({0, 1});
    column->SetAnchorMin({0, 1});
    column->SetSizeDelta({200, 300});
    auto& v = column->SetLayoutGroup<VerticalLayoutGroup>();
    v.SetReverseArrangement(true);
    v.SetChildForceExpandHeight(false);
    v.SetSpacing(10);
    std::vector<std::shared_ptr<Widget>> rows;
    for (const char* name : {"R0", "Hidden", "R1", "Ignored", "R2"}) {
        auto row = column->AddChild<Widget>(name);
        row->SetPreferredHeight(40);
        // The three placed rows and their gaps need only 140 of the column's 300; a flexible
        // height of 0 keeps them at 40 instead of sharing the rest.
        row->SetFlexibleHeight(0);
        auto& h = row->SetLayoutGroup<HorizontalLayoutGroup>();
        h.SetChildForceExpandWidth(false);
        for (float width : {30.0f, 50.0f}) row->AddChild<Widget>("Cell")->SetPreferredWidth(width);
        rows.push_back(row);
    }
    rows[1]->SetActive(false);
    rows[3]->SetIgnoreLayout(true);
    ui.Layout();
    // From the top: R2, R1, R0.
    const float top = 400;
    // Pairs of an index into rows and a place counted from the top. R0 is in place 2, so its lower
    // edge is 400 - 40 - 100 = 260.
    for (auto [row, slot] : {std::pair{0, 2}, std::pair{2, 1}, std::pair{4, 0}}) {
        SCOPED_TRACE(rows[static_cast<std::size_t>(row)]->name);
        const float y = top - 40 - slot * 50.0f;
        ExpectRect(rows[static_cast<std::size_t>(row)]->canvasRect(), {0, y, 200, 40}, "row");
        ExpectRect(rows[static_cast<std::size_t>(row)]->GetChild(0)->canvasRect(), {0, y, 30, 40}, "first cell");
        ExpectRect(rows[static_cast<std::size_t>(row)]->GetChild(1)->canvasRect(), {30, y, 50, 40}, "second cell");
    }
}

TEST(LayoutTest, ACanvasWithACameraTakesTheCamerasViewport) {
    // The camera and the UiSystem each hold a screen size, and both must agree for the viewport to
    // map onto the canvas: half of 1000 gives 500.
    Camera::SetScreenSize(1000, 500);
    UiSystem ui;
    ui.SetScreenSize({1000, 500});
    auto canvas = ui.CreateCanvas("Canvas");
    auto camera = std::make_shared<Camera>();
    camera->rect = {0, 0, 0.5f, 1};
    canvas->SetCamera(camera);
    ui.Layout();
    EXPECT_EQ(canvas->canvasRect(), (Rect{0, 0, 500, 500}));
    canvas->SetCamera(nullptr);
    ui.Layout();
    EXPECT_EQ(canvas->canvasRect(), (Rect{0, 0, 1000, 500}));
    // This size belongs to the class and not to one camera, so it would otherwise carry over into
    // later tests in the same process.
    Camera::SetScreenSize(1280, 720);
}

TEST(HierarchyTest, SiblingOrderFindAndDestroy) {
    auto root = std::make_shared<Widget>("root");
    auto a = root->AddChild<Widget>("a");
    auto b = root->AddChild<Widget>("b");
    auto c = root->AddChild<Widget>("c");
    a->AddChild<Widget>("deep");
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c.get());
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, which turns the order c, a, b into c, b,
    // a.
    a->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), a.get());
    EXPECT_EQ(root->Find("a/deep")->name, "deep");
    EXPECT_EQ(root->Find("a/none"), nullptr);
    b->SetParent(a.get());
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(b->parent(), a.get());
    // No cycles: a widget cannot go under its own descendant.
    a->SetParent(b.get());
    EXPECT_EQ(a->parent(), root.get());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    a->Destroy();
    // Destroying a takes its descendants with it. The local shared pointers keep both objects
    // alive, so they can still be asked afterwards; only c remains under the root.
    EXPECT_TRUE(b->destroyed());
    EXPECT_EQ(root->childCount(), 1);
}

}  // namespace
}  // namespace engine
