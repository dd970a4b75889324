// Which districts touch, and how separate groups are linked so that every
// district can be reached from any start.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "tests/ui/menu/DistrictFixture.h"

namespace {

class DistrictAdjacencyTest : public engine::testing::EngineFixture {};

bool Has(DistrictDataTag* tag, DistrictDataTag* other) {
    const auto& n = tag->Neighbours();
    return std::find(n.begin(), n.end(), other) != n.end();
}

// Every tag reachable from the first through the neighbour lists.
std::size_t Reachable(const std::vector<DistrictDataTag*>& tags) {
    std::set<DistrictDataTag*> seen{tags.front()};
    std::vector<DistrictDataTag*> todo{tags.front()};
    while (!todo.empty()) {
        DistrictDataTag* t = todo.back();
        todo.pop_back();
        for (DistrictDataTag* n : t->Neighbours())
            if (seen.insert(n).second) todo.push_back(n);
    }
    return seen.size();
}

TEST_F(DistrictAdjacencyTest, NeighboursNeedOverlappingBoxesAndOutlinesWithinTheOffset) {
    struct Case {
        const char* what;
        float gap, boxGrow;
        bool neighbours;
    } cases[] = {
        {"gap narrower than the offset, boxes overlapping", 0.005f, 0.003f, true},
        {"gap wider than the offset, boxes overlapping", 0.02f, 0.011f, false},
        {"outlines touching, boxes only touching at an edge", 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        DistrictFixture f;
        DistrictDataTag* a = f.Add({0, 0}, c.boxGrow, "a");
        DistrictDataTag* b = f.Add({1 + c.gap, 0}, c.boxGrow, "b");
        f.view->availableDistricts = f.tags;
        EXPECT_EQ(Has(a, b), c.neighbours) << c.what;
        EXPECT_EQ(Has(b, a), c.neighbours) << c.what;
        EXPECT_FALSE(Has(a, a)) << c.what;
    }
}

TEST_F(DistrictAdjacencyTest, GridNeighboursIncludeDiagonalsAndAMissingTagIsAnError) {
    DistrictFixture f;
    f.Grid3x3();
    f.view->availableDistricts = f.tags;
    EXPECT_EQ(f.At(1, 1)->Neighbours().size(), 8u);
    EXPECT_EQ(f.At(0, 0)->Neighbours().size(), 3u);
    EXPECT_FALSE(Has(f.At(0, 0), f.At(2, 2)));
    engine::LogCapture log;
    EXPECT_TRUE(f.view->GetNeighbours(nullptr).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DistrictDataTag is null"));
}

TEST_F(DistrictAdjacencyTest, ADetachedIslandIsLinkedInTheFirstPassAndTheSecondEndsTheLoop) {
    DistrictFixture f;
    f.Grid3x3();
    DistrictDataTag* island = f.Add({10, 1.005f}, 0.003f, "island");
    f.view->availableDistricts = f.tags;
    engine::LogCapture log;
    EXPECT_EQ(f.view->LinkIslands(), 2);
    // The nearest box centre of the grid to the island is the middle of the right column.
    EXPECT_TRUE(Has(island, f.At(1, 2)));
    EXPECT_TRUE(Has(f.At(1, 2), island));
    EXPECT_EQ(Reachable(f.tags), f.tags.size());
    EXPECT_FALSE(log.Contains("counter is biger than 10"));
}

TEST_F(DistrictAdjacencyTest, OneConnectedGroupNeedsOnePass) {
    DistrictFixture f;
    f.Grid3x3();
    f.view->availableDistricts = f.tags;
    EXPECT_EQ(f.view->LinkIslands(), 1);
    int maxIsland = 0;
    EXPECT_FALSE(f.view->NeedHelp(maxIsland));
    EXPECT_EQ(maxIsland, 0);
}

TEST_F(DistrictAdjacencyTest, ThreeGroupsWhoseNearestPairIsMutualTakeThreePasses) {
    DistrictFixture f;
    // In list order: far, a, b. Labelling starts at the last tag: b is island
    // 0, a island 1, far island 2; a and b are each other's nearest.
    DistrictDataTag* far = f.Add({20, 0}, 0.003f, "far");
    DistrictDataTag* a = f.Add({0, 0}, 0.003f, "a");
    DistrictDataTag* b = f.Add({3, 0}, 0.003f, "b");
    f.view->availableDistricts = f.tags;
    f.view->CheckAndResolveIlandProblem();
    // The first pass appends the same pair twice and leaves the far one apart.
    EXPECT_EQ(std::count(b->Neighbours().begin(), b->Neighbours().end(), a), 2);
    EXPECT_TRUE(far->Neighbours().empty());
    for (DistrictDataTag* t : f.tags) t->SetNeighbours({});
    EXPECT_EQ(f.view->LinkIslands(), 3);
    EXPECT_TRUE(Has(far, b));
    EXPECT_EQ(Reachable(f.tags), 3u);
}

}  // namespace
