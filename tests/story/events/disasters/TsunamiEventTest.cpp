// The tsunami's wave geometry (the sea's border chains, their middle points,
// which courses from the sea count as reaching the coast, the fan's side
// targets) and a city without sea refusing the event.
#include <gtest/gtest.h>

#include <cmath>

#include "story/events/disasters/TsunamiEvent.h"
#include "story/events/disasters/TsunamiSetup.h"
#include "city/area/WaterDistrict.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// With the default sea offset the border band is 1.51 wide: a 10 x 10 map's
// inner rectangle is 1.51 <= x <= 8.49, -8.49 <= y <= -1.51.
TEST(TsunamiSetupFactory, BorderChainsFollowTheSeaAlongTheMapEdgeLongestFirst) {
    // Edges 0 (north) and 1 (east) lie in the band and join; 2 and 3 run
    // inland; 4 (west) lies in the band but follows edge 3, so it starts a chain.
    Polygon::Ptr sea = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, -5}, {5, -5}, {0, -5}});
    const std::vector<TsunamiEdge> chains = TsunamiSetupFactory::GetBorderEdges(*sea, 10, 10);
    ASSERT_EQ(chains.size(), 2u);
    ASSERT_EQ(chains[0].Edges().size(), 2u);
    EXPECT_EQ(chains[0].Edges()[0].index(), 0);
    EXPECT_EQ(chains[0].Edges()[1].index(), 1);
    EXPECT_FLOAT_EQ(chains[0].Length, 125);  // squared lengths: 100 + 25
    // Halfway by squared length (62.5 of 100) along the first edge from its free end.
    EXPECT_FLOAT_EQ(chains[0].GetMiddlePoint().x, 6.25f);
    EXPECT_FLOAT_EQ(chains[0].GetMiddlePoint().y, 0);
    // A chain of one edge: that edge's midpoint.
    ASSERT_EQ(chains[1].Edges().size(), 1u);
    EXPECT_EQ(chains[1].Edges()[0].index(), 4);
    EXPECT_FLOAT_EQ(chains[1].GetMiddlePoint().x, 0);
    EXPECT_FLOAT_EQ(chains[1].GetMiddlePoint().y, -2.5f);

    // The walk turns the corner: half of 202 runs past the north edge (100)
    // and ends at the far end of the east edge (1 of 1).
    Polygon::Ptr strip = Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, -1}, {0, -1}});
    const std::vector<TsunamiEdge> one = TsunamiSetupFactory::GetBorderEdges(*strip, 10, 10);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].GetMiddlePoint().x, 10);
    EXPECT_FLOAT_EQ(one[0].GetMiddlePoint().y, -1);

    // A sea that nowhere reaches the band has no chain.
    Polygon::Ptr inland = Polygon::PolygonWithPoints({{3, -3}, {7, -3}, {7, -7}, {3, -7}});
    EXPECT_TRUE(TsunamiSetupFactory::GetBorderEdges(*inland, 10, 10).empty());
}

TEST(TsunamiSetupFactory, ACourseCountsWhenItReachesTheCoastAndCrossesLittleWaterBehindIt) {
    // The course runs east along y = -5 from x = 0, inside the sea ring
    // (x -10 .. 1), towards x = 100; further water rings stand in its way.
    struct Case {
        const char* name;
        float lakeFrom, lakeTo;  // no lake when equal
        bool valid;
    };
    const Case cases[] = {
        {"one crossing: the coast alone", 0, 0, true},
        {"first land 36 > 25: valid whatever lies behind", 7, 8, true},
        {"short land 4, water 1 behind it, land exceeds water", 3, 4, true},
        {"short land 4, water 4 behind it: too much water", 3, 5, false},
        {"short land 1, water 2.25 behind it: water exceeds land", 2, 3.5f, false},
    };
    for (const Case& c : cases) {
        Polygon::Ptr water = Polygon::PolygonWithPoints({{-10, 0}, {1, 0}, {1, -10}, {-10, -10}});
        if (c.lakeFrom != c.lakeTo)
            water->AddPolygon(
                Polygon::PolygonWithPoints({{c.lakeFrom, 0}, {c.lakeTo, 0}, {c.lakeTo, -10}, {c.lakeFrom, -10}}));
        engine::Vector3 impact{9, 9, 9};
        EXPECT_EQ(TsunamiSetupFactory::IsStartPointValid({0, -5}, {100, -5}, *water, 25, 3, impact), c.valid)
            << c.name;
        if (c.valid) {
            EXPECT_FLOAT_EQ(impact.x, 1) << c.name;
            EXPECT_FLOAT_EQ(impact.z, -5) << c.name;
        } else {
            EXPECT_EQ(impact, (engine::Vector3{0, 0, 0})) << c.name;
        }
    }
    // A course that never meets the polygon is no course.
    Polygon::Ptr water = Polygon::PolygonWithPoints({{-10, 0}, {1, 0}, {1, -10}, {-10, -10}});
    engine::Vector3 impact;
    EXPECT_FALSE(TsunamiSetupFactory::IsStartPointValid({20, -5}, {100, -5}, *water, 25, 3, impact));
}

TEST(TsunamiSetup, SideTargetsStandOffTheCourseTurnedAboutTheVerticalAxis) {
    // The course runs +x; turned +90 degrees it points to -z, turned -90 to +z.
    const engine::Vector2 right = TsunamiSetup::GetTargetWithOffset({0, 0, 0}, {-1, 0, 0}, 90, 2);
    EXPECT_NEAR(right.x, 0, 1e-5);
    EXPECT_NEAR(right.y, -2, 1e-5);
    const engine::Vector2 left = TsunamiSetup::GetTargetWithOffset({0, 0, 0}, {-1, 0, 0}, -90, 2);
    EXPECT_NEAR(left.x, 0, 1e-5);
    EXPECT_NEAR(left.y, 2, 1e-5);
    // A course of no length has no side: the target itself.
    const engine::Vector2 same = TsunamiSetup::GetTargetWithOffset({3, 0, -4}, {3, 0, -4}, 90, 2);
    EXPECT_EQ(same, (engine::Vector2{3, -4}));
}

using TsunamiEventTest = StoryTest;

TEST_F(TsunamiEventTest, TheFanEndsAtTheFirstDistanceWhereEitherSideCannotBePlaced) {
    // Sea west of a straight coast at x = 0 reaching 30 south but only to the
    // map's top edge north of the main wave's course along y = -10: side
    // courses stand 1.5 apart, at 100 degrees to the course, so the northern
    // side's starts leave the sea from the seventh pair on while the southern
    // ones would go on to the thirteenth.
    auto* district = engine::GameObject::Create("sea")->AddComponent<WaterDistrict>();
    district->polygons = std::make_shared<WaterDistrictPolygons>(
        Polygon::PolygonWithPoints({{-100, 0}, {0, 0}, {0, -30}, {-100, -30}}), nullptr, 200, 200);
    TsunamiSetup main;
    main.startingPoint = {-10, 0, -10};
    main.impactPoint = {0, 0, -10};
    main.water = district;
    TsunamiEventConfig config;
    const std::vector<TsunamiSetup> fan = main.GetParallelTsunamiSetups(config, 10);
    ASSERT_EQ(fan.size(), 12u);
    for (std::size_t i = 0; i < fan.size(); ++i) {
        const float pair = static_cast<float>(i / 2 + 1);
        // The southern side first, then the northern; each strikes the coast.
        EXPECT_EQ(fan[i].startingPoint.z < -10, i % 2 == 0) << i;
        EXPECT_NEAR(std::abs(fan[i].startingPoint.z + 10), 1.5f * pair * 0.9848f, 1e-3) << i;
        EXPECT_NEAR(fan[i].impactPoint.x, 0, 1e-4) << i;
        EXPECT_EQ(fan[i].incidentId, config.tsunamiIncidentParId) << i;
    }
}

TEST_F(TsunamiEventTest, ACityWithoutSeaRefusesTheTsunamiAndQueuesNothing) {
    auto event = std::make_shared<TsunamiEvent>(TsunamiEvent::kEventId, EventParamList{});
    EXPECT_FALSE(event->setup);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no water district with sea in city area"));
    EXPECT_FALSE(event->CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_tsunami: the city has no coast a wave can reach"));
    event->StartEvent();
    EXPECT_EQ(event->QueuedActions(), 0u);
}

}  // namespace
