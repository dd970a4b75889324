#include <gtest/gtest.h>

#include <random>

#include "engine/path/Pathfinder.h"
#include "RoadFixture.h"

using namespace engine;
using namespace pathtest;

namespace {
// Refuses every node whose tag is odd.
struct EvenTags : NNConstraint {
    bool Suitable(const GraphNode& n) const override { return n.Tag() % 2 == 0; }
};
struct RefuseAll : NNConstraint {
    bool Suitable(const GraphNode&) const override { return false; }
};
}  // namespace

// The grid index answers exactly what the scan of the nodes in order answers:
// the same nearest node (the first of equals), the same constrained node
// under the distance limit, and the nearest overall when none suits.
TEST(PointGraphNearest, IndexAnswersAsTheScanInOrder) {
    std::mt19937 rng(7);
    Pathfinder pf(Pathfinder::Mode::Synchronous);
    pf.maxNearestNodeDistance = 6;
    auto graph = std::make_unique<PointGraph>();
    PointGraph& g = *graph;
    pf.AddGraph(std::move(graph));
    std::uniform_int_distribution<int> coord(0, 60);  // coarse: many equal distances
    for (int i = 0; i < 700; ++i) {
        GraphNode* n = g.AddNode(P(static_cast<float>(coord(rng)), static_cast<float>(coord(rng))));
        n->SetTag(rng() % 4);
    }
    pf.Scan();
    ASSERT_TRUE(g.HasPointIndex());
    EvenTags even;
    RefuseAll none;
    NNConstraint unlimited = NNConstraint::None();
    const NNConstraint* constraints[] = {&even, &none, &unlimited};
    std::uniform_real_distribution<float> q(-20, 80);
    // Far off the grid too: the grid's cells bound such a query by their
    // distance, not by the rings around the cell it is clamped to.
    std::uniform_real_distribution<float> far(-400, 460);
    for (int i = 0; i < 3000; ++i) {
        const Vector3 p = i % 4 == 3 ? Vector3{far(rng), 0, far(rng)}
                          : i % 2    ? Vector3{q(rng), 0, q(rng)}
                                     : Vector3{static_cast<float>(coord(rng)) + 0.5f, 0, static_cast<float>(coord(rng))};
        const NNConstraint& c = *constraints[i % 3];
        NNInfo fast = g.GetNearestForce(p, c);
        g.DropPointIndex();
        NNInfo scan = g.GetNearestForce(p, c);  // no index: the scan
        g.BuildPointIndex();
        ASSERT_EQ(fast.node, scan.node) << "query " << i;
        ASSERT_EQ(fast.constrainedNode, scan.constrainedNode) << "query " << i;
        EXPECT_EQ(fast.clampedPosition, scan.clampedPosition);
        if (&c == &none) {
            EXPECT_EQ(fast.constrainedNode, fast.node);
        }
    }
}

TEST(PointGraphNearest, EmptyGraphAnswersNothing) {
    Pathfinder pf(Pathfinder::Mode::Synchronous);
    pf.AddGraph(std::make_unique<PointGraph>());
    pf.Scan();
    NNInfo info = pf.Graph(0)->GetNearestForce({1, 0, 1}, NNConstraint::Default());
    EXPECT_EQ(info.node, nullptr);
    EXPECT_EQ(info.constrainedNode, nullptr);
    EXPECT_FALSE(pf.GetNearest({1, 0, 1}));
}
