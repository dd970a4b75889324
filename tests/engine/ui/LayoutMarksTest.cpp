// A canvas that lays out only changes: a tree with no change lays out
// nothing, a change lays out the widgets it moves and no others, and every
// rectangle comes out as a whole-tree layout gives it; the controls that place
// their parts in their layout mark themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Notes its name at each of its layouts.
struct Noting : Widget {
    // Keeps a reference to the caller's vector, so that vector must outlive the widget; Tree
    // declares notes ahead of its canvas for this.
    Noting(std::string n, std::vector<std::string>& notes) : Widget(std::move(n)), notes_(notes) {}
    // Appends without looking for the name first: a widget laid out twice in one pass is noted
    // twice, and the joined names then fail to match a case that expects it once.
    void BeforeLayout() override { notes_.push_back(name); }
    std::vector<std::string>& notes_;
};

// A list of two rows (the second with a label) stacked by a group, a panel
// with a child and its leaf, and a widget not shown.
struct Tree {
    // The mode is set before any widget is added, so both kinds of tree are built by the same
    // calls and differ in this flag alone.
    explicit Tree(bool onlyChanges) {
        canvas->layoutOnlyChanges = onlyChanges;
        list = canvas->AddChild<Noting>("list", notes);
        list->SetAnchors({0, 1}, {0, 1});
        list->SetPivot({0, 1});
        // The height of 0 does not last: the vertical fit below replaces it with what the rows ask
        // for, 40 + 4 + 40 = 84 before any padding. The top-left pivot keeps the top edge still
        // while that height changes.
        list->SetSizeDelta({300, 0});
        auto& column = list->SetLayoutGroup<VerticalLayoutGroup>();
        column.SetSpacing(4);
        column.SetChildForceExpandHeight(false);
        list->SetVerticalFit(FitMode::PreferredSize);
        rowA = Row("rowA");
        rowB = Row("rowB");
        label = rowB->AddChild<Noting>("label", notes);
        label->Stretch(4, 4, 4, 4);
        panel = canvas->AddChild<Noting>("panel", notes);
        panel->SetSizeDelta({200, 100});
        child = panel->AddChild<Noting>("child", notes);
        child->SetSizeDelta({50, 20});
        leaf = child->AddChild<Noting>("leaf", notes);
        leaf->SetSizeDelta({10, 10});
        // Inactive from the start, so it is missing from the names of the resized window's case;
        // the case that shows it expects it alone.
        hidden = canvas->AddChild<Noting>("hidden", notes);
        hidden->SetActive(false);
    }
    // Needs list to exist already. A row has no content to be measured by, so its preferred height
    // comes from the layout element.
    std::shared_ptr<Widget> Row(const char* name) {
        auto row = list->AddChild<Noting>(name, notes);
        LayoutElement e;
        e.preferredHeight = 40;
        row->SetLayoutElement(e);
        return row;
    }
    // Returns the names noted since the last call and forgets them. Sorting makes the result
    // independent of the order the pass visits widgets in: notes of "leaf", "child" give "child
    // leaf". No notes give an empty string.
    std::string Laid() {
        std::sort(notes.begin(), notes.end());
        std::string out;
        for (const auto& n : notes) out += (out.empty() ? "" : " ") + n;
        notes.clear();
        return out;
    }
    // Declared first and so destroyed last, after the widgets that refer to it. A copied Tree
    // would share widgets that still write to the first one's notes, so trees are built in place.
    std::vector<std::string> notes;
    // Initialised before the constructor's body runs, which adds to it at once.
    std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>();
    std::shared_ptr<Widget> list, rowA, rowB, label, panel, child, leaf, hidden;
};

// Walks two trees side by side, pairing children by index, so a difference in sibling order shows
// up as differing rectangles. The path grows with each step, as in "Canvas/list/rowA", to say
// which widget failed.
void ExpectSameRects(const Widget& got, const Widget& want, const std::string& path) {
    // Leaves this call when the counts differ, since the loop below uses one count to index both
    // trees. It does not end the caller, which goes on with the next sibling.
    ASSERT_EQ(got.childCount(), want.childCount()) << path;
    // An inactive widget is compared by child count alone; its rectangle and subtree are passed
    // over.
    if (!got.activeSelf()) return;
    EXPECT_EQ(got.canvasRect(), want.canvasRect()) << path;
    for (int i = 0; i < got.childCount(); ++i)
        ExpectSameRects(*got.GetChild(i), *want.GetChild(i), path + "/" + got.GetChild(i)->name);
}

// Each case applies one change to two equal trees, one tracked and one laid out whole. The noted
// names catch a pass that does too much, and the comparison of rectangles catches one that does
// too little.
TEST(LayoutMarks, APassLaysOutWhatAChangeMovesAndTheRectanglesOfAWholeLayout) {
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
        // Has to be in sorted order with single spaces, as Laid() joins them.
        const char* laid;  // the widgets laid out, by name
        // The size for the passes after the change; the passes before it use 800 by 600. A case
        // that names another size needs no other change.
        Vector2Int screen{800, 600};
    };
    // In a group, one row's change brings in the list and its rows; outside one, a change stays
    // within the widget's own subtree. A row added at the end leaves rowB where it was, so label
    // is not expected there. The cases that set a value again rely on Tree's own numbers, a leaf
    // of 10 by 10 and a spacing of 4, and must change along with them.
    const std::vector<Case> cases{
        {"nothing", [](Tree&) {}, ""},
        {"a leaf's size", [](Tree& t) { t.leaf->SetSizeDelta({12, 10}); }, "leaf"},
        {"the same size again", [](Tree& t) { t.leaf->SetSizeDelta({10, 10}); }, ""},
        {"a position, which moves the subtree", [](Tree& t) { t.child->SetAnchoredPosition({5, 0}); }, "child leaf"},
        {"a pivot", [](Tree& t) { t.panel->SetPivot({0, 0}); }, "child leaf panel"},
        {"a grouped row's height, which the group places anew",
         [](Tree& t) {
             // Raising rowA from 40 to 60 makes the list 20 taller and moves rowB down by 20. The
             // label moves with rowB, though nothing touched it directly.
             LayoutElement e;
             e.preferredHeight = 60;
             t.rowA->SetLayoutElement(e);
         },
         "label list rowA rowB"},
        {"a row added at the end", [](Tree& t) { t.list->AddChild<Noting>("rowC", t.notes); },
         "list rowA rowB rowC"},
        {"the first row gone", [](Tree& t) { t.rowA->Destroy(); }, "label list rowB"},
        {"the rows' order", [](Tree& t) { t.rowB->SetAsFirstSibling(); }, "label list rowA rowB"},
        {"a row hidden", [](Tree& t) { t.rowA->SetActive(false); }, "label list rowB"},
        {"a widget shown", [](Tree& t) { t.hidden->SetActive(true); }, "hidden"},
        {"a widget outside a group hidden", [](Tree& t) { t.child->SetActive(false); }, ""},
        {"a widget moved to another parent", [](Tree& t) { t.leaf->SetParent(t.panel.get()); }, "leaf"},
        {"a mark of what a widget sizes itself by", [](Tree& t) { t.label->MarkLayoutDirty(); }, "label"},
        {"the group's settings",
         [](Tree& t) { static_cast<VerticalLayoutGroup*>(t.list->layoutGroup())->SetSpacing(10); },
         "label list rowA rowB"},
        {"the group's settings as they were",
         [](Tree& t) { static_cast<VerticalLayoutGroup*>(t.list->layoutGroup())->SetSpacing(4); }, ""},
        {"the window resized", [](Tree&) {}, "child label leaf list panel rowA rowB", {1000, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // New trees for each case, since a change is not undone afterwards.
        Tree marked(true), whole(false);
        // The first pass lays out the whole new tree. Taking its names here keeps them out of the
        // checks that follow.
        for (Tree* t : {&marked, &whole}) {
            t->canvas->Layout({800, 600});
            t->Laid();
        }
        // Asked of the tracked tree alone: a whole layout would note its widgets again on any
        // pass.
        marked.canvas->Layout({800, 600});
        EXPECT_EQ(marked.Laid(), "") << "a second pass with nothing changed";
        for (Tree* t : {&marked, &whole}) {
            c.apply(*t);
            t->canvas->Layout(c.screen);
        }
        EXPECT_EQ(marked.Laid(), c.laid);
        ExpectSameRects(*marked.canvas, *whole.canvas, "Canvas");
        // Uses the same screen as the pass before, because a new size would itself be a reason to
        // lay out.
        marked.canvas->Layout(c.screen);
        EXPECT_EQ(marked.Laid(), "") << "the marks are taken by the pass";
    }
}

// A hook that changes its own widget's field in its layout has that change
// laid out by the next pass, as a whole-tree layout does.
TEST(LayoutMarks, AChangeAWidgetMakesInItsOwnLayoutIsLaidOutByTheNextPass) {
    // Changes its size in the first layout alone, so the second has nothing new to mark and the
    // count can come to rest.
    struct Growing : Widget {
        using Widget::Widget;
        int layouts = 0;
        void BeforeLayout() override {
            if (++layouts == 1) SetSizeDelta({40, 40});
        }
    };
    Canvas canvas;
    canvas.layoutOnlyChanges = true;
    auto grows = canvas.AddChild<Growing>("grows");
    canvas.Layout({800, 600});
    EXPECT_EQ(grows->layouts, 1);
    // The hook runs before the rectangle is worked out, so the new width already shows in the same
    // pass.
    EXPECT_EQ(grows->canvasRect().width, 40);
    canvas.Layout({800, 600});
    // The mark set inside the hook has to survive the end of the pass that ran it. If the pass
    // cleared marks after calling hooks, the count would stay at 1.
    EXPECT_EQ(grows->layouts, 2);
    canvas.Layout({800, 600});
    // The second layout changed nothing, so the third pass leaves the widget alone.
    EXPECT_EQ(grows->layouts, 2);
}


// The controls that place their parts in their layout mark themselves when
// their state changes: after one pass each shows the same as in a tree laid
// out whole.
TEST(LayoutMarks, ControlsPlaceTheirPartsAfterAChangeOfState) {
    struct Controls {
        // Builds a slider, a scroll view tied to a scroll bar, and an input field, then lets them
        // settle. The parts reached through lock() are held weakly by their controls; the widget
        // tree keeps them alive once these local pointers are gone.
        explicit Controls(bool onlyChanges) {
            canvas->layoutOnlyChanges = onlyChanges;
            slider = canvas->AddChild<Slider>("slider");
            slider->SetSizeDelta({200, 20});
            auto fill = slider->AddChild<Widget>("fill");
            slider->fillRect = fill;
            scroll = canvas->AddChild<ScrollView>("scroll");
            scroll->SetAnchoredPosition({0, -150});
            scroll->SetSizeDelta({100, 100});
            auto content = scroll->AddChild<Widget>("content");
            // Stretched across the view's width and hung from its top. With a height of 300 in a
            // view of 100, there are 200 units to scroll.
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, 300});
            scroll->content = content;
            bar = canvas->AddChild<Scrollbar>("bar");
            bar->SetAnchoredPosition({150, -150});
            bar->SetSizeDelta({10, 100});
            auto handle = bar->AddChild<Widget>("handle");
            bar->handleRect = handle;
            // The bar is a sibling of the view, not a child, so a change in one has to reach a
            // widget in another branch of the tree.
            scroll->SetVerticalScrollbar(bar);
            field = canvas->AddChild<InputField>("field");
            field->SetAnchoredPosition({0, 150});
            auto shown = field->AddChild<Text>("shown");
            field->textComponent = shown;
            auto placeholder = field->AddChild<Text>("placeholder");
            placeholder->SetText("Name");
            field->placeholder = placeholder;
            // A change made during a layout may wait for the next pass, as the test above shows.
            // The second pass lets such changes settle before a case begins.
            for (int pass = 0; pass < 2; ++pass) canvas->Layout({800, 600});
        }
        std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>();
        std::shared_ptr<Slider> slider;
        std::shared_ptr<ScrollView> scroll;
        std::shared_ptr<Scrollbar> bar;
        std::shared_ptr<InputField> field;
    };
    struct Case {
        const char* change;
        std::function<void(Controls&)> apply;
    };
    // The functions run on both trees, so each takes the controls it changes from its argument.
    const std::vector<Case> cases{
        {"a slider's value", [](Controls& c) { c.slider->SetValueWithoutNotify(0.7f); }},
        {"the scroll bar dragged, which scrolls the view", [](Controls& c) { c.bar->SetValue(0.25f); }},
        {"the scroll view's content grown and scrolled",
         [](Controls& c) {
             // The range grows from 200 to 300 and the view scrolls by 120 before any layout has
             // seen the new height, so one pass has to take in both.
             c.scroll->content.lock()->SetSizeDelta({0, 400});
             c.scroll->ScrollBy({0, 120});
         }},
        {"the content shrunk under its scroll", [](Controls& c) {
             // Scrolling by 250 fits the range of 300 that a height of 400 gives. At a height of
             // 150 just 50 units are left, so the old offset lies beyond the end. The passes in
             // between leave the shrinking as the one change the final pass has to handle.
             c.scroll->content.lock()->SetSizeDelta({0, 400});
             c.canvas->Layout({800, 600});
             c.scroll->ScrollBy({0, 250});
             c.canvas->Layout({800, 600});
             c.scroll->content.lock()->SetSizeDelta({0, 150});
         }},
        {"an input field's text", [](Controls& c) { c.field->SetTextWithoutNotify("Monaco"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Controls marked(true), whole(false);
        for (Controls* t : {&marked, &whole}) {
            c.apply(*t);
            t->canvas->Layout({800, 600});
        }
        ExpectSameRects(*marked.canvas, *whole.canvas, "Canvas");
        // The bar's size and value and the field's text are state that equal rectangles need not
        // reveal, so they are compared by themselves.
        EXPECT_EQ(marked.bar->size, whole.bar->size);
        EXPECT_EQ(marked.bar->value(), whole.bar->value());
        EXPECT_EQ(marked.field->textComponent.lock()->text, whole.field->textComponent.lock()->text);
        // Checked apart because ExpectSameRects skips the rectangle of an inactive widget and does
        // not compare whether the two are active.
        EXPECT_EQ(marked.field->placeholder.lock()->activeSelf(), whole.field->placeholder.lock()->activeSelf());
    }
}


// The sprite covers the whole texture, so the picture's natural size is the width and height
// given. No pixels are filled in, as size is what these tests use.
std::shared_ptr<Sprite> SpriteOf(int width, int height) {
    return Sprite::Create(std::make_shared<Texture2D>(width, height),
                          {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

// A column fitted to a text and a picture it stacks, and a grid of four
// cells fitted to them: what each sizes itself by is written only through
// setters.
struct Sized {
    explicit Sized(bool onlyChanges) {
        canvas->layoutOnlyChanges = onlyChanges;
        column = canvas->AddChild<Widget>("column");
        column->SetAnchors({0, 1}, {0, 1});
        column->SetPivot({0, 1});
        auto& stack = column->SetLayoutGroup<VerticalLayoutGroup>();
        // Children keep their preferred widths, so the column's width follows the wider of them
        // and a later switch to expanding has something to widen.
        stack.SetChildForceExpandWidth(false);
        stack.SetChildForceExpandHeight(false);
        column->SetHorizontalFit(FitMode::PreferredSize);
        column->SetVerticalFit(FitMode::PreferredSize);
        label = column->AddChild<Text>("label", "Two words");
        // Unwrapped, the text asks for the width of its whole line, so a longer string or larger
        // font shows in the column's width.
        label->SetWordWrap(false);
        picture = column->AddChild<Image>("picture");
        picture->SetSprite(SpriteOf(20, 10));
        grid = canvas->AddChild<Widget>("grid");
        grid->SetAnchors({1, 0}, {1, 0});
        grid->SetPivot({1, 0});
        auto& cells = grid->SetLayoutGroup<GridLayoutGroup>();
        cells.SetCellSize({30, 30});
        // Three cells in two columns make two rows, the last half full: 60 by 60 before spacing
        // and padding.
        cells.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        cells.SetConstraintCount(2);
        grid->SetHorizontalFit(FitMode::PreferredSize);
        grid->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) grid->AddChild<Widget>("cell" + std::to_string(i));
    }
    // The cast is unchecked. It holds as long as the column keeps the kind of group the
    // constructor gave it; the same goes for the grid below.
    VerticalLayoutGroup& stack() const { return *static_cast<VerticalLayoutGroup*>(column->layoutGroup()); }
    GridLayoutGroup& cells() const { return *static_cast<GridLayoutGroup*>(grid->layoutGroup()); }
    std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>();
    std::shared_ptr<Widget> column, grid;
    std::shared_ptr<Text> label;
    std::shared_ptr<Image> picture;
};

// Lists the rectangles of a whole tree, each parent ahead of its children, so two states of one
// tree can be compared with a single ==. Inactive widgets are included.
std::vector<Rect> RectsOf(const Widget& w) {
    std::vector<Rect> rects{w.canvasRect()};
    for (const auto& c : w.children())
        for (const Rect& r : RectsOf(*c)) rects.push_back(r);
    return rects;
}

// A change to a text, a picture or a group's settings moves what they size;
// a tracked pass lays it out as a whole one does, so each setter marks.
TEST(LayoutMarks, TheSettersOfTextsPicturesAndGroupsMarkWhatTheySize) {
    struct Case {
        const char* change;
        std::function<void(Sized&)> apply;
        // Preparation that belongs to the starting state and is laid out before the change. The
        // default does nothing, so the loop can call it without a test for an empty function.
        std::function<void(Sized&)> before = [](Sized&) {};
    };
    // The last case first sets the count to 3. With three cells and a count of 2, fixed columns
    // and fixed rows both give a 2 by 2 grid and nothing would move; with 3, one row of three
    // becomes one column of three.
    const std::vector<Case> cases{
        {"a text's string", [](Sized& s) { s.label->SetText("Two words and some more"); }},
        {"a text's size", [](Sized& s) { s.label->SetFontSize(40); }},
        {"a text's weight", [](Sized& s) { s.label->SetBold(true); }},
        {"a text's line spacing", [](Sized& s) { s.label->SetLineSpacing(2); }},
        {"a text's wrapping, in a width it runs past", [](Sized& s) { s.label->SetWordWrap(true); },
         [](Sized& s) {
             s.label->SetText("Words enough to run past the width it is given at the size it is drawn");
             // The group must not set the width here, or the text would not keep the 80 given
             // next. At that width, turning wrapping on breaks the long line and makes the text
             // taller.
             s.stack().SetChildControlWidth(false);
             s.label->SetSizeDelta({80, s.label->sizeDelta.y});
         }},
        {"a picture's sprite", [](Sized& s) { s.picture->SetSprite(SpriteOf(60, 25)); }},
        {"a picture without a sprite", [](Sized& s) { s.picture->SetSprite(nullptr); }},
        {"a stack's spacing", [](Sized& s) { s.stack().SetSpacing(12); }},
        {"a stack's padding", [](Sized& s) { s.stack().SetPadding({5, 6, 7, 8}); }},
        {"a stack's order", [](Sized& s) { s.stack().SetReverseArrangement(true); }},
        {"a stack that widens its children to its own width",
         [](Sized& s) { s.stack().SetChildForceExpandWidth(true); }},
        {"a grid's cells", [](Sized& s) { s.cells().SetCellSize({40, 20}); }},
        {"a grid's spacing", [](Sized& s) { s.cells().SetSpacing(Vector2{3, 4}); }},
        {"a grid's columns", [](Sized& s) { s.cells().SetConstraintCount(3); }},
        {"a grid filled down first", [](Sized& s) { s.cells().SetStartAxis(GridLayoutGroup::Axis::Vertical); }},
        {"a grid's rows fixed instead",
         [](Sized& s) { s.cells().SetConstraint(GridLayoutGroup::Constraint::FixedRowCount); },
         [](Sized& s) { s.cells().SetConstraintCount(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Sized tracked(true), whole(false);
        for (Sized* s : {&tracked, &whole}) {
            c.before(*s);
            s->canvas->Layout({800, 600});
        }
        // Taken from the tree laid out whole, whose rectangles do not depend on marks.
        const std::vector<Rect> before = RectsOf(*whole.canvas);
        for (Sized* s : {&tracked, &whole}) {
            c.apply(*s);
            s->canvas->Layout({800, 600});
        }
        // Guards the case itself: if the change moved nothing, the comparison below would pass
        // even for a setter that marks nothing.
        EXPECT_NE(RectsOf(*whole.canvas), before) << "the change moves something";
        ExpectSameRects(*tracked.canvas, *whole.canvas, "Canvas");
    }
}

// A group measures its children at the sizes they had before it placed them:
// a wrapping text it narrows (or a row it narrows around one) is taller at its
// new width. The pass settles that itself, so one pass leaves nothing that a
// whole layout would move and a tracked tree needs no later mark for it.
TEST(LayoutMarks, AGroupThatNarrowsAWrappingTextPlacesItAtItsNewHeightInThePass) {
    const std::string kLong =
        "A listing of many modules with their steps, long enough to wrap into several lines at the width "
        "of the list and into many more at the width a new text starts with.";
    struct Case {
        const char* tree;
        bool inRow;  // the text inside a row whose own group sizes it
    };
    // Runs both shapes in both modes, as the settling belongs to the pass and not to the marks.
    for (const Case& c : {Case{"a text in a fitted column", false}, Case{"a text in a row of the column", true}}) {
        for (bool onlyChanges : {true, false}) {
            SCOPED_TRACE(std::string(c.tree) + (onlyChanges ? ", tracked" : ", whole"));
            Canvas canvas;
            canvas.layoutOnlyChanges = onlyChanges;
            auto column = canvas.AddChild<Widget>("column");
            column->SetAnchors({0, 1}, {0, 1});
            column->SetPivot({0, 1});
            // The width of 400 is handed down to the text, while the height comes from the fit and
            // so depends on how the text wraps at 400.
            column->SetSizeDelta({400, 0});
            auto& stack = column->SetLayoutGroup<VerticalLayoutGroup>();
            stack.SetChildControlWidth(true);
            stack.SetChildControlHeight(true);
            stack.SetChildForceExpandWidth(true);
            stack.SetChildForceExpandHeight(false);
            column->SetVerticalFit(FitMode::PreferredSize);
            Widget* holder = column.get();
            // The row adds a level: its height depends on the text's height at the new width, and
            // the column's height depends on the row's. A correction has to travel up through both
            // groups.
            if (c.inRow) {
                auto row = column->AddChild<Widget>("row");
                auto& line = row->SetLayoutGroup<HorizontalLayoutGroup>();
                line.SetChildControlWidth(true);
                line.SetChildControlHeight(true);
                line.SetChildForceExpandWidth(true);
                holder = row.get();
            }
            auto text = holder->AddChild<Text>("text", kLong);
            // A single pass on purpose; a second could hide a height that was measured at the old
            // width.
            canvas.Layout({800, 600});
            // Stops here if the width is wrong, since the heights below mean something only at the
            // width the column gives.
            ASSERT_EQ(text->canvasRect().width, 400);
            EXPECT_EQ(text->canvasRect().height, text->preferredHeight());
            EXPECT_EQ(column->canvasRect().height, text->preferredHeight());
            // Lays the tree out whole and lists the widgets that moved; an empty list means the
            // single pass had already settled.
            EXPECT_EQ(canvas.LayoutWholeAndCompare(), std::vector<std::string>{});
        }
    }
}

// The check of the marks names a widget that a tracked pass left where a
// whole one does not put it, and only then; a scripted run's check is an
// error line every so many passes.
TEST(LayoutMarks, TheCheckOfTheMarksNamesAChangeThatWentUnmarked) {
    // Sizes itself by a value it does not mark when it changes.
    struct Unmarked : Widget {
        using Widget::Widget;
        float width = 40;
        // Runs only when the widget is laid out, so a new width stays without effect until some
        // pass visits it.
        void BeforeLayout() override { SetSizeDelta({width, 20}); }
    };
    UiSystem ui;
    ui.SetScreenSize({800, 600});
    // Checks fall on the second, fourth and sixth calls of ui.Layout() below. An added or removed
    // call would shift which of the expectations see a check.
    ui.layoutMarkCheckEvery = 2;
    auto canvas = ui.CreateCanvas("Screen");
    canvas->layoutOnlyChanges = true;
    auto unmarked = canvas->AddChild<Unmarked>("unmarked");
    auto inside = unmarked->AddChild<Widget>("inside");
    // Follows its parent's rectangle, so it is out of place whenever the parent is and gets an
    // error line of its own.
    inside->Stretch();
    auto marked = canvas->AddChild<Widget>("marked");
    LogCapture log;
    ui.Layout();
    ui.Layout();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing changed";

    // One change goes through a setter that marks and the other writes a plain field. The check
    // should name the second and stay silent about the first.
    marked->SetSizeDelta({70, 70});
    unmarked->width = 60;
    ui.Layout();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "no check on this pass";
    EXPECT_EQ(unmarked->canvasRect().width, 40) << "the tracked pass leaves it";
    EXPECT_EQ(marked->canvasRect().width, 70);
    ui.Layout();
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    // Has to hold before the two elements are read. The lines are the parent's and then the
    // child's; the marked widget adds none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Layout marks"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Screen/unmarked at"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Screen/unmarked/inside at"), std::string::npos) << errors[1];
    // The check leaves its own result in place, so later tracked passes start from the corrected
    // rectangles.
    EXPECT_EQ(unmarked->canvasRect().width, 60) << "the whole pass's rectangles stand";

    // Drops the two expected errors so the count below starts from zero. Two more passes are
    // needed to reach the next check.
    log.Clear();
    ui.Layout();
    ui.Layout();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "settled";
}

}  // namespace
}  // namespace engine
