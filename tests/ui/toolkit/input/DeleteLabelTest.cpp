// Swipe to delete: the first movement decides between scrolling the list and
// moving the entry; a sideways gesture let go over the trash deletes once,
// anywhere else the entry springs back to its rest in 0.2 s; an entry outside
// any scroll view does not move.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSystem.h"
#include "ui/toolkit/input/DeleteLabel.h"

namespace {

struct CountingDelete : IDelete {
    int deletes = 0;
    // Whether the spring-back had begun when the delete came.
    bool springingBackAtDelete = false;
    DeleteLabel* label = nullptr;
    void Delete() override {
        ++deletes;
        springingBackAtDelete = label && label->SpringingBack();
    }
};

class DeleteLabelTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui.SetScreenSize({800, 600});
        canvas = ui.CreateCanvas("Canvas");
        list = Place<engine::ScrollView>(*canvas, {0, 0, 400, 300});
        content = list->AddChild<engine::Widget>("Content");
        content->SetPivot({0, 0});
        content->SetAnchorMax({0, 0});
        content->SetAnchorMin({0, 0});
        content->SetSizeDelta({400, 1000});
        list->content = content;
        list->horizontal = false;
        Build(*content);
    }
    template <class T>
    std::shared_ptr<T> Place(engine::Widget& parent, engine::Rect r) {
        auto w = parent.AddChild<T>("W");
        w->SetPivot({0, 0});
        w->SetAnchorMax({0, 0});
        w->SetAnchorMin({0, 0});
        w->SetAnchoredPosition({r.x, r.y});
        w->SetSizeDelta({r.width, r.height});
        return w;
    }
    // A row at the list's top: its movable part and, at its right, the trash.
    void Build(engine::Widget& parent) {
        row = Place<engine::Widget>(parent, {0, 900, 400, 50});
        part = Place<engine::Button>(*row, {10, 0, 300, 50});
        trash = Place<engine::Widget>(*row, {340, 0, 50, 50});
        label = std::make_unique<DeleteLabel>();
        label->toMoveee = part.get();
        label->button = part.get();
        label->rectTrash = trash.get();
        owner.label = label.get();
        label->MyInit(owner, *row);
        ui.Layout();
    }
    engine::Vector2 Centre(engine::Widget& w) {
        // The trash is hidden between gestures: measured as it shows.
        const bool hidden = !w.activeSelf();
        w.SetActive(true);
        ui.Layout();
        const engine::Vector2 at = w.screenRect().center();
        w.SetActive(!hidden);
        return at;
    }
    static engine::PointerEventData At(engine::Vector2 p, engine::Vector2 delta = {}) {
        engine::PointerEventData d;
        d.position = p;
        d.delta = delta;
        d.dragging = true;
        return d;
    }
    // Pressed at `from`, a first movement, then the pointer at `to`.
    void Gesture(engine::Vector2 from, engine::Vector2 first, engine::Vector2 to, bool release = true) {
        RunFrames(1);
        label->OnBeginDrag(At(from));
        engine::Vector2 p{from.x + first.x, from.y + first.y};
        label->OnDrag(At(p, first));
        label->OnDrag(At(p));
        label->OnDrag(At(to, {to.x - p.x, to.y - p.y}));
        if (release) label->OnEndDrag(At(to));
    }
    // Frames with the row's per-frame step, as its owner runs it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            RunFrames(1);
            label->Step();
        }
    }

    engine::UiSystem ui;
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::ScrollView> list;
    std::shared_ptr<engine::Widget> content, row, trash;
    std::shared_ptr<engine::Button> part;
    std::unique_ptr<DeleteLabel> label;
    CountingDelete owner;
};

TEST_F(DeleteLabelTest, TheFirstMovementDecidesBetweenScrollingAndMovingTheEntry) {
    struct Case {
        const char* name;
        engine::Vector2 first;
        bool horizontal;
    };
    for (const Case& c : {Case{"mostly vertical", {3, 5}, false}, Case{"equal axes", {5, 5}, true},
                          Case{"sideways", {5, -1}, true}, Case{"up", {-1, -6}, false}}) {
        SCOPED_TRACE(c.name);
        list->SetVerticalNormalizedPosition(0.5f);
        const engine::Vector2 from = Centre(*part);
        Gesture(from, c.first, {from.x + c.first.x + 40, from.y + c.first.y + 40}, false);
        EXPECT_EQ(label->Sliding(), c.horizontal);
        EXPECT_EQ(trash->activeSelf(), c.horizontal) << "the trash shows only for a sideways gesture";
        EXPECT_EQ(part->interactable, false) << "no click on release";
        if (c.horizontal) {
            EXPECT_FLOAT_EQ(part->anchoredPosition.x, 10 + 40) << "the part follows the pointer sideways only";
            EXPECT_FLOAT_EQ(part->anchoredPosition.y, 0);
        } else {
            EXPECT_FLOAT_EQ(part->anchoredPosition.x, 10) << "a scroll leaves the part in place";
            EXPECT_NE(list->verticalNormalizedPosition(), 0.5f) << "the list scrolled";
        }
        label->OnEndDrag(At(from));
        Frames(20);
        EXPECT_TRUE(part->interactable);
        EXPECT_FALSE(trash->activeSelf());
        EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
        EXPECT_EQ(owner.deletes, 0);
    }
}

TEST_F(DeleteLabelTest, LetGoOffTheTrashTheEntrySpringsBackInAFifthOfASecondAndDeletesNothing) {
    const engine::Vector2 from = Centre(*part);
    Gesture(from, {4, 0}, {from.x + 64, from.y});
    EXPECT_TRUE(label->SpringingBack());
    EXPECT_FLOAT_EQ(part->anchoredPosition.x, 10 + 60) << "let go where the pointer left it";
    Frames(6);  // 0.1 s: half way back
    EXPECT_NEAR(part->anchoredPosition.x, 10 + 30, 0.5f);
    Frames(7);
    EXPECT_FALSE(label->SpringingBack());
    EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
    EXPECT_EQ(owner.deletes, 0);
}

TEST_F(DeleteLabelTest, LetGoOverTheTrashDeletesOnceAfterTheSpringBackHasStarted) {
    const engine::Vector2 from = Centre(*part);
    const engine::Vector2 over = Centre(*trash);
    Gesture(from, {6, 1}, over);
    EXPECT_EQ(owner.deletes, 1);
    EXPECT_TRUE(owner.springingBackAtDelete);
    EXPECT_FALSE(trash->activeSelf());
    // A vertical gesture ending over the trash deletes nothing.
    Frames(20);
    Gesture(from, {0, 6}, over);
    EXPECT_EQ(owner.deletes, 1);
}

TEST_F(DeleteLabelTest, DisabledMidSpringBackThePartIsAtItsRestAtOnce) {
    const engine::Vector2 from = Centre(*part);
    Gesture(from, {6, 0}, {from.x + 80, from.y});
    Frames(3);
    ASSERT_TRUE(label->SpringingBack());
    label->OnDisable();
    EXPECT_FALSE(label->SpringingBack());
    EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
    Frames(20);
    EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
}

// A gesture whose end never came leaves the part aside: that place does not
// become its rest, and neither does a re-layout while the part is away.
TEST_F(DeleteLabelTest, ThePartsRestSurvivesALostEndAndARelayoutMidGesture) {
    const engine::Vector2 from = Centre(*part);
    Gesture(from, {6, 0}, {from.x + 50, from.y}, false);
    label->SetStartPositionLocal();
    RunFrames(1);
    label->OnBeginDrag(At(Centre(*part)));  // the lost end: a new gesture begins
    label->OnEndDrag(At(from));
    Gesture(Centre(*part), {6, 0}, {from.x + 30, from.y});
    Frames(20);
    EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
    EXPECT_TRUE(part->interactable) << "the button is back on after the lost end too";
}

// A gesture begun while the part still springs back starts from its rest.
TEST_F(DeleteLabelTest, AGestureBegunMidSpringBackStartsFromTheRest) {
    const engine::Vector2 from = Centre(*part);
    Gesture(from, {6, 0}, {from.x + 80, from.y});
    Frames(3);
    ASSERT_TRUE(label->SpringingBack());
    label->OnBeginDrag(At(Centre(*part)));
    EXPECT_FALSE(label->SpringingBack());
    EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
    label->OnEndDrag(At(from));
}

TEST_F(DeleteLabelTest, AnEntryOutsideAnyScrollViewDoesNotMove) {
    Build(*canvas);
    const engine::Vector2 from = Centre(*part);
    Gesture(from, {6, 0}, Centre(*trash));
    Frames(20);
    EXPECT_EQ(part->anchoredPosition, (engine::Vector2{10, 0}));
    EXPECT_FALSE(trash->activeSelf());
    EXPECT_EQ(owner.deletes, 0);
}

// A row with nothing to delete (its predicate false) takes a sideways
// gesture as a vertical one.
TEST_F(DeleteLabelTest, ARowThatCannotSlideTakesASidewaysGestureAsAScroll) {
    label->canSlide = [] { return false; };
    const engine::Vector2 from = Centre(*part);
    Gesture(from, {6, 0}, Centre(*trash));
    EXPECT_FALSE(label->Sliding());
    EXPECT_EQ(owner.deletes, 0);
    EXPECT_FLOAT_EQ(part->anchoredPosition.x, 10);
}

}  // namespace
