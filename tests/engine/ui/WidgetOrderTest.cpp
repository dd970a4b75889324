// Reordering a widget's children in one pass; the children-changed handler.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ChildrenWatch.h"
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

}  // namespace
}  // namespace engine
