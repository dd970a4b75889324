/*
 * Sends pointer moves, presses, touches and scrolls into a small widget tree and checks which
 * widget reacts and in what order. The tests place overlapping or nested widgets, run the layout
 * so that hits can be resolved, then compare click counters or one log shared by the listening
 * widgets. That log keeps growing, so a test with several steps clears it between expectations.
 * Pointer id -1 hovers like a mouse, while id 0 is a touch.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

struct RoutingFixture : testing::UiFixture {
    // Records pointer events a widget receives as "name:Event" (all kinds
    // unless given; recording a kind makes the widget handle it).
    void Record(Widget& w, std::vector<PointerEventType> kinds = {}) {
        // Indexed by the enum's integer value, so order and length must match PointerEventType up
        // to Count.
        static const char* names[] = {"Enter", "Exit", "Down", "Up", "Click", "BeginDrag", "Drag", "EndDrag", "Scroll"};
        if (kinds.empty())
            for (int t = 0; t < static_cast<int>(PointerEventType::Count); ++t)
                kinds.push_back(static_cast<PointerEventType>(t));
        // The listener keeps references to the fixture and the widget, so both must be alive
        // whenever an event fires; t is copied, giving each listener its own index.
        for (PointerEventType k : kinds)
            w.On(k).AddListener([this, &w, t = static_cast<int>(k)](const PointerEventData&) {
                log.push_back(w.name + ":" + names[t]);
            });
    }
    std::vector<std::string> log;
};

TEST_F(RoutingFixture, ClickOnOverlappingSiblingsGoesToTheTopOne) {
    auto under = Place(*canvas, "under", {100, 100, 200, 200});
    auto over = Place(*canvas, "over", {150, 150, 200, 200});
    int underClicks = 0, overClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    over->onClick.AddListener([&] { ++overClicks; });
    ui.Layout();
    Click({200, 200});  // both cover it; the later sibling is on top
    Click({120, 120});  // only under
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 1);
    // No layout call follows: the new sibling order alone decides the same point, taking
    // underClicks from 1 to 2.
    under->SetAsLastSibling();
    Click({200, 200});
    EXPECT_EQ(underClicks, 2);
    // A canvas with a higher sorting order is above, whatever the order added.
    auto popup = ui.CreateCanvas("Popup", 5);
    auto front = Place(*popup, "front", {0, 0, 800, 600});
    int frontClicks = 0;
    front->onClick.AddListener([&] { ++frontClicks; });
    // 6 beats the popup's 5, so front gets nothing although it covers the point; back at 0 below,
    // front wins.
    canvas->sortingOrder = 6;
    ui.Layout();
    Click({200, 200});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(underClicks, 3);
    canvas->sortingOrder = 0;
    Click({200, 200});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(RoutingFixture, DisabledInactiveAndNonBlockingWidgetsAndMasks) {
    auto under = Place(*canvas, "under", {0, 0, 400, 400});
    auto button = Place(*canvas, "button", {100, 100, 100, 100});
    int underClicks = 0, clicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    button->onClick.AddListener([&] { ++clicks; });
    ui.Layout();

    // One change to the defaults and the counts expected from a click where button lies over
    // under: 0, 0 means the click was swallowed, 0, 1 that it reached under.
    struct Case {
        const char* what;
        std::function<void()> set;
        int clicks, underClicks;
    };
    const std::vector<Case> cases = {
        {"enabled", [] {}, 1, 0},
        // Disabled: no click, and the click does not fall through either.
        {"not interactable", [&] { button->interactable = false; }, 0, 0},
        {"group not interactable", [&] { canvas->interactable = false; }, 0, 0},
        {"inactive", [&] { button->SetActive(false); }, 0, 1},
        {"does not block", [&] { button->blocksRaycasts = false; }, 0, 1},
        {"no raycast target", [&] { button->raycastTarget = false; }, 0, 1},
    };
    for (const Case& c : cases) {
        // Undoes the previous case, including the canvas-wide flag, so that changes do not add up.
        button->interactable = canvas->interactable = button->blocksRaycasts = button->raycastTarget = true;
        button->SetActive(true);
        clicks = underClicks = 0;
        c.set();
        Click({150, 150});
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(underClicks, c.underClicks) << c.what;
    }
    button->interactable = canvas->interactable = button->blocksRaycasts = button->raycastTarget = true;
    button->SetActive(true);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    button->interactable = false;
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    // Press() skips the hit test, and clicks is still 0 from the last case, so this shows that the
    // disabled state itself stops onClick.
    button->Press();
    EXPECT_EQ(clicks, 0);

    // Parts of a child outside a masking parent cannot be hit.
    auto viewport = Place<Panel>(*canvas, "viewport", {500, 0, 100, 100});
    viewport->mask = true;
    // Inner reaches from 500 to 800 across, but the mask leaves only 500 to 600 by 0 to 100: (550,
    // 50) hits, (550, 250) does not.
    auto inner = Place(*viewport, "inner", {0, 0, 300, 300});
    int innerClicks = 0;
    inner->onClick.AddListener([&] { ++innerClicks; });
    ui.Layout();
    Click({550, 50});
    Click({550, 250});
    EXPECT_EQ(innerClicks, 1);
}

TEST_F(RoutingFixture, PointerEventsArriveInOrder) {
    auto panel = Place<Panel>(*canvas, "panel", {0, 0, 400, 400});
    auto child = Place<Panel>(*panel, "child", {100, 100, 100, 100});
    Record(*panel);
    Record(*child);
    ui.Layout();

    ui.PointerMove(-1, {50, 50});
    // The panel gets no Exit, since the pointer is still within its descendant.
    ui.PointerMove(-1, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:Enter", "child:Enter"}));
    log.clear();
    // Press on the child, drag beyond the threshold, release elsewhere.
    ui.PointerDown(-1, {150, 150});
    ui.PointerMove(-1, {153, 150});  // under the threshold: no drag yet
    // 20 units from the press: BeginDrag and the first Drag both come from this one move.
    ui.PointerMove(-1, {170, 150});
    // Outside the child, which gets Exit but keeps receiving the drag until the release.
    ui.PointerMove(-1, {300, 300});
    ui.PointerUp(-1, {300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"child:Down", "child:BeginDrag", "child:Drag", "child:Exit",
                                             "child:Drag", "child:Up", "child:EndDrag"}))
        << "a drag is not a click";
    log.clear();
    Click({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:Down", "panel:Up", "panel:Click"}));
    log.clear();
    // Released over another widget: no click.
    ui.PointerDown(-1, {300, 300});
    ui.PointerUp(-1, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:Down", "panel:Up", "child:Enter"}));
    log.clear();
    ui.Scroll({150, 150}, {0, 1});
    // The panel listens for Scroll too, yet only the innermost handler gets it.
    EXPECT_EQ(log, (std::vector<std::string>{"child:Scroll"}));
    log.clear();
    // A touch enters on its way down and leaves when lifted.
    ui.PointerDown(0, {50, 50});
    ui.PointerUp(0, {50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"panel:Enter", "panel:Down", "panel:Up", "panel:Click", "panel:Exit"}));
}

TEST_F(RoutingFixture, DragTakenByAnAncestorEndsTheChildsPress) {
    auto list = Place<Panel>(*canvas, "list", {0, 0, 400, 400});
    auto row = Place(*list, "row", {0, 0, 400, 50});
    Record(*list, {PointerEventType::BeginDrag, PointerEventType::Drag, PointerEventType::EndDrag});
    // Row must not record drag kinds: that would make it handle the drag, which would then not
    // pass up to list.
    Record(*row, {PointerEventType::Enter, PointerEventType::Down, PointerEventType::Up, PointerEventType::Click});
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    ui.Layout();
    ui.PointerDown(-1, {10, 10});
    // Still inside row, but 20 units starts the drag: row gets its Up now, before the real
    // release, which then brings only EndDrag and no click.
    ui.PointerMove(-1, {10, 30});
    ui.PointerUp(-1, {10, 30});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"row:Enter", "row:Down", "list:BeginDrag", "row:Up", "list:Drag",
                                             "list:EndDrag"}));
}

TEST_F(RoutingFixture, HandlersThatDestroyTheirWidgetAreSafe) {
    auto button = Place(*canvas, "button", {0, 0, 100, 100});
    std::weak_ptr<Widget> weak = button;
    Button* raw = button.get();
    // Captures a raw pointer because a shared_ptr held by the widget's own listener would keep it
    // alive, and weak could not expire.
    raw->onClick.AddListener([raw] { raw->Destroy(); });
    // Drops the test's own reference, so the widget can die during its click.
    button.reset();
    ui.Layout();
    Click({50, 50});
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(ui.Raycast({50, 50}), nullptr);
    Click({50, 50});
}

}  // namespace
}  // namespace engine
