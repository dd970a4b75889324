/*
 * Tests a quad tree that stores shared objects by the position they report and returns them by
 * area. A leaf that grows beyond its limit splits into four children, and the order of results
 * follows from how that split hands objects down. The tree reads positions when it inserts,
 * searches and removes, so moving a stored object affects later calls. Expected lists are compared
 * in exact order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/maths/QuadTree.h"

using engine::Rect;
using engine::Vector2;

namespace {
struct Node : IQuadTreeObject {
    Node(std::string name, Vector2 p) : name(std::move(name)), p(p) {}
    Vector2 GetPosition() const override { return p; }
    std::string name;
    Vector2 p;
};
using NodePtr = std::shared_ptr<Node>;
using Tree = QuadTree<NodePtr>;

NodePtr N(const char* name, float x, float y) { return std::make_shared<Node>(name, Vector2{x, y}); }

// A missing result and an empty one both become an empty list here. Tests that need the difference
// look at the optional itself.
std::vector<std::string> Names(const std::optional<std::vector<NodePtr>>& found) {
    std::vector<std::string> out;
    if (found)
        for (const auto& n : *found) out.push_back(n->name);
    return out;
}
using S = std::vector<std::string>;
const Rect kRoot{0, 0, 8, 8};
}  // namespace

TEST(QuadTree, SplitKeepsChildOrderAndReversesObjectsPerChild) {
    // The limit is 2 objects per leaf, so the third insert splits the root at x 4 and y 4.
    Tree tree(2, kRoot);
    tree.Insert(N("a", 1, 1));  // child 1: lower x, lower y
    tree.Insert(N("b", 2, 2));
    tree.Insert(N("c", 5, 1));  // child 0: upper x, lower y
    ASSERT_TRUE(tree.HasChildren());
    EXPECT_TRUE(tree.StoredObjects().empty());
    EXPECT_EQ(Names(tree.Cell(0).StoredObjects()), S{"c"});
    EXPECT_EQ(Names(tree.Cell(1).StoredObjects()), (S{"b", "a"}));
    // Results follow the child numbers, not the insert order, so c from child 0 comes first.
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)), (S{"c", "b", "a"}));

    tree.Insert(N("d", 1, 5));  // child 2
    tree.Insert(N("e", 5, 5));  // child 3
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)), (S{"c", "b", "a", "d", "e"}));
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({0, 0, 3, 3})), (S{"b", "a"}));
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({0, 0, 2, 2})), S{"a"});  // the area's upper edge is open
}

TEST(QuadTree, ManyObjectsAtOnePositionStayInAnOverFullLeaf) {
    Tree tree(2, kRoot);
    // No split can separate equal positions. Splitting until the limit is met would not end, so
    // the leaf may hold more than 2.
    for (const char* n : {"x", "y", "z"}) tree.Insert(N(n, 3, 3));
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)).size(), 3u);
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({3, 3, 0.5f, 0.5f})).size(), 3u);
    for (int i = 0; i < 1000; ++i) tree.Insert(N("many", 3, 3));
    EXPECT_EQ(tree.RetrieveObjectsInArea(kRoot)->size(), 1003u);
}

TEST(QuadTree, EdgeAndOutsidePointsAreKept) {
    // The road graph's root is the nodes' extent, so its extreme nodes lie on the upper edges.
    Tree tree(2, kRoot);
    tree.Insert(N("outside", 20, 20));  // stored while the root is a leaf
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({0, 0, 30, 30})), S{"outside"});
    tree.Insert(N("a", 1, 1));
    // Neither this point nor the one at (20, 20) falls in a child, because a child's upper edges
    // are open. Both stay with the root.
    tree.Insert(N("corner", 8, 8));  // the root's split happens here
    tree.Insert(N("east", 8, 3));
    tree.Insert(N("north", 3, 8));
    tree.Insert(N("b", 1, 2));
    tree.Insert(N("c", 2, 1));
    // Objects held by the root come before those of its children. The lower left child then splits
    // at 2, which puts c in its child 0, a in 1 and b in 2.
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({0, 0, 30, 30})),
              (S{"outside", "corner", "east", "north", "c", "a", "b"}));
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({7, 7, 2, 2})), S{"corner"});

    // Every kept object can also be removed.
    for (const char* name : {"outside", "corner", "east", "north"}) {
        // The list is a separate copy, so removing from the tree does not disturb the loop over
        // it.
        auto all = *tree.RetrieveObjectsInArea({0, 0, 30, 30});
        for (const auto& n : all)
            if (n->name == name) tree.Remove(n);
    }
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea({0, 0, 30, 30})), (S{"c", "a", "b"}));
}

TEST(QuadTree, AreaQueries) {
    Tree tree(4, kRoot);
    // An area apart from the root gives no result at all, while one that just touches it gives an
    // empty list.
    EXPECT_FALSE(tree.RetrieveObjectsInArea({20, 20, 1, 1}).has_value());
    auto touching = tree.RetrieveObjectsInArea({8, 0, 1, 1});  // touches the root's edge
    ASSERT_TRUE(touching.has_value());
    EXPECT_TRUE(touching->empty());
}

TEST(QuadTree, RemoveUsesThePresentPosition) {
    Tree tree(1, kRoot);
    auto a = N("a", 1, 1), b = N("b", 6, 6);
    tree.Insert(a);
    tree.Insert(b);
    tree.Insert(a);  // stored twice in one leaf
    // Remove takes out one stored entry, so the second copy of a is still found.
    tree.Remove(a);
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)), (S{"a", "b"}));
    tree.Remove(a);
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)), S{"b"});

    b->p = {1, 1};  // moved out of its leaf: no longer found by Remove
    // Remove goes down by the position b reports now and looks in the leaf at (1, 1), while b is
    // still stored in the leaf for (6, 6). Putting the position back makes it removable again.
    tree.Remove(b);
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)), S{"b"});
    b->p = {6, 6};
    EXPECT_EQ(Names(tree.RetrieveObjectsInArea(kRoot)), S{"b"});
    tree.Remove(b);
    EXPECT_TRUE(tree.RetrieveObjectsInArea(kRoot)->empty());
}

TEST(QuadTree, ClearAndDebugDrawing) {
    Tree tree(1, kRoot);
    for (int i = 0; i < 10; ++i) tree.Insert(N("n", static_cast<float>(i % 8), static_cast<float>(i / 2)));
    int lines = 0;
    tree.DrawDebug([&lines](engine::Vector3 a, engine::Vector3 b) {
        EXPECT_EQ(a.y, 0);
        EXPECT_EQ(b.y, 0);
        ++lines;
    });
    // One rectangle takes four lines, so more than four shows that child cells are drawn too.
    EXPECT_GT(lines, 4);
    // Clear drops objects and children but keeps the bounds and the limit, so the tree can be
    // filled again.
    tree.Clear();
    EXPECT_FALSE(tree.HasChildren());
    EXPECT_EQ(tree.Bounds(), kRoot);
    EXPECT_EQ(tree.MaxObjectCount(), 1);
    EXPECT_TRUE(tree.RetrieveObjectsInArea(kRoot)->empty());
}
