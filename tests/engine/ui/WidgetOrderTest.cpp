// Reordering a widget's children in one pass; the children-changed handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ChildrenWatch.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

std::string Names(const Widget& w) {
    std::string out;
    for (auto& c : w.children()) out += c->name;
    return out;
}

TEST(WidgetOrder, MoveChildrenToFrontKeepsTheOthersInTheirOrder) {
    Widget root;
    auto a = root.AddChild<Widget>("a");
    auto h = root.AddChild<Widget>("h");
    auto b = root.AddChild<Widget>("b");
    auto c = root.AddChild<Widget>("c");
    Widget stranger("x");
    root.MoveChildrenToFront({c.get(), a.get(), c.get(), &stranger});
    EXPECT_EQ(Names(root), "cahb");
    EXPECT_EQ(a->parent(), &root);
    root.MoveChildrenToFront({});
    EXPECT_EQ(Names(root), "cahb");
}

// The handler hears every child that comes or goes, from either side of a
// move, and nothing once cleared or once its widget is gone.
TEST(WidgetOrder, ChildrenChangedRunsForEveryChildThatComesOrGoes) {
    auto watched = std::make_shared<Widget>("watched");
    Widget other("other");
    int changes = 0, otherChanges = 0;
    WatchChildren(*watched, [&] { ++changes; });
    WatchChildren(other, [&] { ++otherChanges; });
    auto a = watched->AddChild<Widget>("a");
    auto b = watched->AddChild<Widget>("b");
    EXPECT_EQ(changes, 2);
    a->SetParent(&other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(otherChanges, 1);
    b->Destroy();
    EXPECT_EQ(changes, 4);
    // Reordering keeps the same children.
    auto c = watched->AddChild<Widget>("c");
    auto d = watched->AddChild<Widget>("d");
    c->SetAsLastSibling();
    EXPECT_EQ(changes, 6);
    WatchChildren(*watched, nullptr);
    watched->AddChild<Widget>("e");
    EXPECT_EQ(changes, 6);
    // A handler whose widget is gone is never run for a later widget at its address.
    WatchChildren(*watched, [&] { ++changes; });
    watched.reset();
    auto fresh = std::make_shared<Widget>("fresh");
    fresh->AddChild<Widget>("f");
    EXPECT_EQ(changes, 6);
}

// A widget that notes its layouts and ticks; its tick may change the tree once.
struct Noting : Widget {
    Noting(std::string n, std::vector<std::string>& notes, bool ticks = true) : Widget(std::move(n)), notes_(notes) {
        SetTicks(ticks);
    }
    using Widget::SetTicks;
    void BeforeLayout() override { notes_.push_back("L" + name); }
    void Tick(float dt) override {
        Widget::Tick(dt);
        notes_.push_back("T" + name);
        if (auto change = std::exchange(onTick, nullptr)) change();
    }
    std::function<void()> onTick;

private:
    std::vector<std::string>& notes_;
};

// The layout pass and the ticks each visit the children a widget had when the
// walk reached it: a tick that drops a later sibling still sees it ticked in
// that frame (it is held until the walk is past it), children added to the
// ticking widget are ticked after it, and the next frame walks the tree as it
// is.
TEST(WidgetOrder, AWalkVisitsTheChildrenItSawWhileATickChangesThem) {
    UiSystem ui;
    ui.SetScreenSize({800, 600});
    auto canvas = ui.CreateCanvas("Canvas");
    // The layout's walk is one of those noted: it visits every child, as a
    // pass of the whole tree does.
    canvas->layoutOnlyChanges = false;
    std::vector<std::string> notes;
    auto a = canvas->AddChild<Noting>("a", notes);
    auto one = a->AddChild<Noting>("1", notes);
    std::weak_ptr<Noting> b = canvas->AddChild<Noting>("b", notes);
    auto c = canvas->AddChild<Noting>("c", notes);
    c->AddChild<Noting>("3", notes);
    a->onTick = [&] {
        b.lock()->Destroy();
        a->AddChild<Noting>("2", notes);
    };
    ui.Update(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"La", "L1", "Lb", "Lc", "L3", "Ta", "T1", "T2", "Tb", "Tc", "T3"}));
    EXPECT_TRUE(b.expired()) << "the walk let the dropped widget go";
    notes.clear();
    ui.Update(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"La", "L1", "L2", "Lc", "L3", "Ta", "T1", "T2", "Tc", "T3"}));
    // A tick deep in a subtree that drops the subtree's top and every other
    // hold on it: the walk still finishes the children it saw there, and the
    // subtree goes once the walk has ended.
    notes.clear();
    std::weak_ptr<Noting> top = a;
    one->onTick = [&] {
        a->Destroy();
        a.reset();
        one.reset();
    };
    ui.Update(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"La", "L1", "L2", "Lc", "L3", "Ta", "T1", "T2", "Tc", "T3"}));
    EXPECT_TRUE(top.expired()) << "the walk let the dropped subtree go";
    notes.clear();
    ui.Update(0.1f);
    EXPECT_EQ(notes, (std::vector<std::string>{"Lc", "L3", "Tc", "T3"}));
}

// Changes to a list while a walk visits it, made by the first child's tick:
// the frame still visits the four children it saw, in the order it saw them
// (a change may go to a list a walk has already been set aside from, several
// changes may come in one frame, and a walk of the same list may run inside
// the tick), the next frame walks the tree as it is, and a child dropped from
// every list is gone once the frame has ended.
TEST(WidgetOrder, EveryChangeToAWalkedListWaitsForTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(UiSystem&, Widget& canvas, std::vector<std::string>& notes)> make;
        std::string frame, next, gone;
    };
    auto child = [](Widget& canvas, const char* name) { return canvas.Find(name)->shared_from_this(); };
    const Case cases[] = {
        {"drop a later sibling, add two",
         [&](UiSystem&, Widget& canvas, std::vector<std::string>& notes) {
             child(canvas, "c")->Destroy();
             canvas.AddChild<Noting>("e", notes);
             canvas.AddChild<Noting>("f", notes);
         },
         "LaLbLcLdTaTbTcTd", "LaLbLdLeLfTaTbTdTeTf", "c"},
        {"move the last first",
         [&](UiSystem&, Widget& canvas, std::vector<std::string>&) { child(canvas, "d")->SetAsFirstSibling(); },
         "LaLbLcLdTaTbTcTd", "LdLaLbLcTdTaTbTc", ""},
        {"reorder in one pass",
         [&](UiSystem&, Widget& canvas, std::vector<std::string>&) {
             canvas.MoveChildrenToFront({canvas.Find("d"), canvas.Find("c"), canvas.Find("b")});
         },
         "LaLbLcLdTaTbTcTd", "LdLcLbLaTdTcTbTa", ""},
        // The moved child is also a child of the ticking one by the time its
        // children are walked: that frame ticks it twice, once for each list.
        {"move a later sibling under the ticking one",
         [&](UiSystem&, Widget& canvas, std::vector<std::string>&) {
             child(canvas, "c")->SetParent(canvas.Find("a"));
         },
         "LaLbLcLdTaTcTbTcTd", "LaLcLbLdTaTcTbTd", ""},
        {"empty the parent, the ticking child too",
         [&](UiSystem&, Widget& canvas, std::vector<std::string>&) { canvas.DestroyChildren(); },
         "LaLbLcLdTaTbTcTd", "", "abcd"},
        {"change, lay out again, change again",
         [&](UiSystem& ui, Widget& canvas, std::vector<std::string>&) {
             child(canvas, "b")->Destroy();
             ui.Layout();
             child(canvas, "c")->Destroy();
         },
         "LaLbLcLdTaLaLcLdTbTcTd", "LaLdTaTd", "bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        UiSystem ui;
        ui.SetScreenSize({800, 600});
        auto canvas = ui.CreateCanvas("Canvas");
        // The layout's walk is one of those noted: it visits every child.
        canvas->layoutOnlyChanges = false;
        std::vector<std::string> notes;
        std::vector<std::weak_ptr<Widget>> kids;
        for (const char* name : {"a", "b", "c", "d"}) kids.push_back(canvas->AddChild<Noting>(name, notes));
        static_cast<Noting&>(*kids[0].lock()).onTick = [&] { c.make(ui, *canvas, notes); };
        auto joined = [&] {
            std::string out;
            for (auto& n : notes) out += n;
            notes.clear();
            return out;
        };
        ui.Update(0.1f);
        EXPECT_EQ(joined(), c.frame);
        std::string gone;
        for (auto& k : kids)
            if (k.expired()) gone += "abcd"[&k - kids.data()];
        EXPECT_EQ(gone, c.gone);
        ui.Update(0.1f);
        EXPECT_EQ(joined(), c.next);
    }
}

// The tick walk enters only the subtrees that hold a widget that ticks; what
// it ticks, in the tree's order, follows each change that brings such a
// widget in, takes it out or moves it, and a widget that does not say it
// ticks is never ticked.
TEST(WidgetOrder, TheTicksFollowEachChangeToWhereTheTickingWidgetsAre) {
    UiSystem ui;
    ui.SetScreenSize({800, 600});
    auto canvas = ui.CreateCanvas("Canvas");
    // The layout's walk is one of those noted: it visits every child, as a
    // pass of the whole tree does.
    canvas->layoutOnlyChanges = false;
    std::vector<std::string> notes;
    auto quiet = canvas->AddChild<Noting>("q", notes, false);
    auto mid = quiet->AddChild<Widget>("mid");
    auto deep = mid->AddChild<Noting>("d", notes);
    auto other = canvas->AddChild<Widget>("o");
    std::shared_ptr<Widget> loose = std::make_shared<Widget>("loose");
    loose->AddChild<Noting>("l1", notes);
    loose->AddChild<Widget>("plain")->AddChild<Noting>("l2", notes);
    struct Step {
        const char* change;
        std::function<void()> make;
        std::string ticks;
        int ticking;  // the canvas's count
    };
    const Step steps[] = {
        {"as built", [] {}, "Td", 1},
        {"a ticking widget moves to another branch", [&] { deep->SetParent(other.get()); }, "Td", 1},
        {"a subtree with two comes in before it", [&] { other->Attach(loose, 0); }, "Tl1Tl2Td", 3},
        {"the quiet widget starts ticking", [&] { quiet->SetTicks(true); }, "TqTl1Tl2Td", 4},
        {"a branch is switched off", [&] { other->SetActive(false); }, "Tq", 4},
        {"and on again", [&] { other->SetActive(true); }, "TqTl1Tl2Td", 4},
        {"the subtree moves under the quiet one's child", [&] { mid->Attach(loose); }, "TqTl1Tl2Td", 4},
        {"the quiet widget stops", [&] { quiet->SetTicks(false); }, "Tl1Tl2Td", 3},
        {"its branch is destroyed", [&] { quiet->Destroy(); }, "Td", 1},
        {"the last one leaves", [&] { deep->Detach(); }, "", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        notes.clear();
        ui.Update(0.1f);
        std::string ticks;
        for (auto& n : notes)
            if (n[0] == 'T') ticks += n;
        EXPECT_EQ(ticks, step.ticks);
        EXPECT_EQ(canvas->tickingInSubtree(), step.ticking);
    }
    EXPECT_EQ(quiet->tickingInSubtree(), 2) << "a destroyed subtree keeps its own count";
}

}  // namespace
}  // namespace engine
