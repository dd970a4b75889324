// Reordering a widget's children in one pass.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace engine
