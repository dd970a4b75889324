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

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Notes its name at each of its layouts.
struct Noting : Widget {
    Noting(std::string n, std::vector<std::string>& notes) : Widget(std::move(n)), notes_(notes) {}
    void BeforeLayout() override { notes_.push_back(name); }
    std::vector<std::string>& notes_;
};

// A list of two rows (the second with a label) stacked by a group, a panel
// with a child and its leaf, and a widget not shown.
struct Tree {
    explicit Tree(bool onlyChanges) {
        canvas->layoutOnlyChanges = onlyChanges;
        list = canvas->AddChild<Noting>("list", notes);
        list->SetAnchors({0, 1}, {0, 1});
        list->SetPivot({0, 1});
        list->SetSizeDelta({300, 0});
        auto& column = list->SetLayoutGroup<VerticalLayoutGroup>();
        column.spacing = 4;
        column.childForceExpandHeight = false;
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
        hidden = canvas->AddChild<Noting>("hidden", notes);
        hidden->SetActive(false);
    }
    std::shared_ptr<Widget> Row(const char* name) {
        auto row = list->AddChild<Noting>(name, notes);
        LayoutElement e;
        e.preferredHeight = 40;
        row->SetLayoutElement(e);
        return row;
    }
    std::string Laid() {
        std::sort(notes.begin(), notes.end());
        std::string out;
        for (const auto& n : notes) out += (out.empty() ? "" : " ") + n;
        notes.clear();
        return out;
    }
    std::vector<std::string> notes;
    std::shared_ptr<Canvas> canvas = std::make_shared<Canvas>();
    std::shared_ptr<Widget> list, rowA, rowB, label, panel, child, leaf, hidden;
};

void ExpectSameRects(const Widget& got, const Widget& want, const std::string& path) {
    ASSERT_EQ(got.childCount(), want.childCount()) << path;
    if (!got.activeSelf()) return;
    EXPECT_EQ(got.canvasRect(), want.canvasRect()) << path;
    for (int i = 0; i < got.childCount(); ++i)
        ExpectSameRects(*got.GetChild(i), *want.GetChild(i), path + "/" + got.GetChild(i)->name);
}

TEST(LayoutMarks, APassLaysOutWhatAChangeMovesAndTheRectanglesOfAWholeLayout) {
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
        const char* laid;  // the widgets laid out, by name
        Vector2Int screen{800, 600};
    };
    const std::vector<Case> cases{
        {"nothing", [](Tree&) {}, ""},
        {"a leaf's size", [](Tree& t) { t.leaf->SetSizeDelta({12, 10}); }, "leaf"},
        {"the same size again", [](Tree& t) { t.leaf->SetSizeDelta({10, 10}); }, ""},
        {"a position, which moves the subtree", [](Tree& t) { t.child->SetAnchoredPosition({5, 0}); }, "child leaf"},
        {"a pivot", [](Tree& t) { t.panel->SetPivot({0, 0}); }, "child leaf panel"},
        {"a grouped row's height, which the group places anew",
         [](Tree& t) {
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
        {"the group's settings, marked",
         [](Tree& t) {
             static_cast<VerticalLayoutGroup*>(t.list->layoutGroup())->spacing = 10;
             t.list->MarkLayoutDirty();
         },
         "label list rowA rowB"},
        {"the window resized", [](Tree&) {}, "child label leaf list panel rowA rowB", {1000, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Tree marked(true), whole(false);
        for (Tree* t : {&marked, &whole}) {
            t->canvas->Layout({800, 600});
            t->Laid();
        }
        marked.canvas->Layout({800, 600});
        EXPECT_EQ(marked.Laid(), "") << "a second pass with nothing changed";
        for (Tree* t : {&marked, &whole}) {
            c.apply(*t);
            t->canvas->Layout(c.screen);
        }
        EXPECT_EQ(marked.Laid(), c.laid);
        ExpectSameRects(*marked.canvas, *whole.canvas, "Canvas");
        marked.canvas->Layout(c.screen);
        EXPECT_EQ(marked.Laid(), "") << "the marks are taken by the pass";
    }
}

// A hook that changes its own widget's field in its layout has that change
// laid out by the next pass, as a whole-tree layout does.
TEST(LayoutMarks, AChangeAWidgetMakesInItsOwnLayoutIsLaidOutByTheNextPass) {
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
    EXPECT_EQ(grows->canvasRect().width, 40);
    canvas.Layout({800, 600});
    EXPECT_EQ(grows->layouts, 2);
    canvas.Layout({800, 600});
    EXPECT_EQ(grows->layouts, 2);
}


// The controls that place their parts in their layout mark themselves when
// their state changes: after one pass each shows the same as in a tree laid
// out whole.
TEST(LayoutMarks, ControlsPlaceTheirPartsAfterAChangeOfState) {
    struct Controls {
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
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, 300});
            scroll->content = content;
            bar = canvas->AddChild<Scrollbar>("bar");
            bar->SetAnchoredPosition({150, -150});
            bar->SetSizeDelta({10, 100});
            auto handle = bar->AddChild<Widget>("handle");
            bar->handleRect = handle;
            scroll->SetVerticalScrollbar(bar);
            field = canvas->AddChild<InputField>("field");
            field->SetAnchoredPosition({0, 150});
            auto shown = field->AddChild<Text>("shown");
            field->textComponent = shown;
            auto placeholder = field->AddChild<Text>("placeholder");
            placeholder->SetText("Name");
            field->placeholder = placeholder;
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
    const std::vector<Case> cases{
        {"a slider's value", [](Controls& c) { c.slider->SetValueWithoutNotify(0.7f); }},
        {"the scroll bar dragged, which scrolls the view", [](Controls& c) { c.bar->SetValue(0.25f); }},
        {"the scroll view's content grown and scrolled",
         [](Controls& c) {
             c.scroll->content.lock()->SetSizeDelta({0, 400});
             c.scroll->ScrollBy({0, 120});
         }},
        {"the content shrunk under its scroll", [](Controls& c) {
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
        EXPECT_EQ(marked.bar->size, whole.bar->size);
        EXPECT_EQ(marked.bar->value(), whole.bar->value());
        EXPECT_EQ(marked.field->textComponent.lock()->text, whole.field->textComponent.lock()->text);
        EXPECT_EQ(marked.field->placeholder.lock()->activeSelf(), whole.field->placeholder.lock()->activeSelf());
    }
}

}  // namespace
}  // namespace engine
