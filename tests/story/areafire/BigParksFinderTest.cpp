// The big-park finder over a 16 x 16 fire grid of 1-unit cells: parks are
// chains of near points, small parks and sparse or fuel-poor points give no
// fire cell, and the cell comes from the park's densest points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/grids/BigFireGrid.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "story/areafire/BigParksFinder.h"
#include "tests/city/grids/GridsTestSupport.h"

using BigParksFinder::Points;
using engine::Vector2Int;
using engine::Vector3;

namespace {

class ParkPoint : public IObjectOnMap {
public:
    explicit ParkPoint(Vector3 p) : point(p) {}
    Vector3 GetPoint() override { return point; }
    Vector3 point;
};

std::shared_ptr<IObjectOnMap> At(Vector3 p) { return std::make_shared<ParkPoint>(p); }

// A block of park points one unit apart on the cell centres from (x0, y0).
Points Block(int x0, int y0, int w, int h) {
    Points out;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) out.push_back(At(gridtest::Centre(x, y)));
    return out;
}

// n points crowded into one cell: each has all n as neighbours.
Points Crowd(int x, int y, int n) {
    Points out;
    for (int i = 0; i < n; ++i) out.push_back(At(gridtest::Centre(x, y) + Vector3{0.01f * static_cast<float>(i), 0, 0}));
    return out;
}

class BigParksFinderTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = gridtest::Data(16, 16, 50, 1000);
    }
    BigFireGrid& Grid() {
        grid = std::make_unique<BigFireGrid>();
        grid->Init(nullptr, 4, 4, gridtest::NeutralCurves(), data, gridtest::Weather(0, 0, 0),
                   gridtest::FakeRoads::Everywhere(16, 16));
        return *grid;
    }
    std::shared_ptr<MinigridData> data;
    std::unique_ptr<BigFireGrid> grid;
};

TEST_F(BigParksFinderTest, ParksAreChainsOfNearPointsInReachOrder) {
    // B is near A and C near B only; D stands apart.
    const auto a = At({0, 0, 0}), b = At({1.1f, 0, 0}), c = At({2.2f, 0, 0}), d = At({5, 0, 0});
    Points points{a, d, c, b};
    const std::vector<Points> parks = BigParksFinder::GetListOfParks(points);
    EXPECT_TRUE(points.empty()) << "the points are taken out";
    ASSERT_EQ(parks.size(), 2u);
    EXPECT_EQ(parks[0], (Points{a, b, c}));
    EXPECT_EQ(parks[1], (Points{d}));
}

TEST_F(BigParksFinderTest, CandidatesNeedNineNeighboursAndMoreThanTenFuel) {
    struct Case {
        const char* name;
        int crowd;
        double fuel;
        bool candidate;
    };
    const Case cases[] = {
        {"8 neighbours", 8, 50, false},
        {"9 neighbours", 9, 50, true},
        {"fuel exactly 10", 9, 10, false},
        {"fuel 10.5", 9, 10.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridtest::Set(*data, 3, 4, c.fuel, 1000);
        const std::vector<BigParksFinder::ParkNode> nodes =
            BigParksFinder::ConvertToParkNodes({Crowd(3, 4, c.crowd)}, Grid());
        ASSERT_EQ(nodes.size(), c.candidate ? static_cast<std::size_t>(c.crowd) : 0u) << "one node per point";
        if (c.candidate) {
            EXPECT_EQ(nodes.front().position, (Vector2Int{3, 4}));
            EXPECT_EQ(nodes.front().neighbours, c.crowd);
        }
    }
}

TEST_F(BigParksFinderTest, AFireStartsInTheDensestPartOfAParkOfAtLeastFifteenPoints) {
    // A 5 x 3 block: its middle point has 11 neighbours, the two beside it 10,
    // the middles of the long sides 9, every other point fewer.
    BigFireGrid& fireGrid = Grid();
    ScriptedRandomSource random;
    ScopedSharedRandom scoped(random);
    random.PushInts({0});
    Points park = Block(4, 6, 5, 3);
    EXPECT_EQ(BigParksFinder::GetPositionForBigFire(park, fireGrid), (Vector2Int{6, 7}));
    EXPECT_TRUE(park.empty());
    ASSERT_EQ(random.IntRanges().size(), 1u);
    EXPECT_EQ(random.IntRanges().front(), (std::pair<int, int>{0, 5})) << "drawn among the five candidates";

    // Fourteen points are too small a park, whatever their density.
    Points small = Block(4, 6, 5, 3);
    small.pop_back();
    EXPECT_EQ(BigParksFinder::GetPositionForBigFire(small, fireGrid), (Vector2Int{}));
    Points none;
    EXPECT_EQ(BigParksFinder::GetPositionForBigFire(none, fireGrid), (Vector2Int{}));
    EXPECT_EQ(random.IntRanges().size(), 1u) << "nothing drawn without candidates";
}

TEST_F(BigParksFinderTest, TheChoiceIsAmongTheTenBestCandidates) {
    // A 7 x 7 block has more than ten points with nine neighbours or more.
    ScriptedRandomSource random;
    ScopedSharedRandom scoped(random);
    random.PushInts({9});
    Points park = Block(2, 2, 7, 7);
    BigParksFinder::GetPositionForBigFire(park, Grid());
    ASSERT_EQ(random.IntRanges().size(), 1u);
    EXPECT_EQ(random.IntRanges().front(), (std::pair<int, int>{0, BigParksFinder::RANDOM_MAX}));
}

}  // namespace
