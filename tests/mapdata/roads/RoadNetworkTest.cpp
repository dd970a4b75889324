/*
 * Groups the roads of made-up districts into connected networks and checks which stations the
 * spawner then adds. Group feeds the roads and districts to a FloodFillGroup, and Spawn runs the
 * spawner on it; this order matters, as the spawner works on the finished networks. Results are
 * read from each district's own station lists and from the shared SpawnedPois record, which also
 * remembers the districts already handled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/log/Log.h"
#include "mapdata/poi/AdditionalPOISpawner.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/SpawnedPois.h"
#include "mapdata/tiles/CityData.h"

using engine::Vector3;

namespace {

// A district of the test city: its bounds, its roads in a row along x (each
// joined to the next at a map node) and its provider.
class District : public IFloodFillDistrict {
public:
    // Roads use the node ids firstNode to firstNode + roadCount, so a district touches another
    // when it starts at the other's last id: three roads from 100 end at 103. Route ids are id *
    // 1000 + i and stay unique up to 1000 roads.
    District(std::int64_t id, std::string name, float sqrKm, int careerPoints, int roadCount, std::int64_t firstNode,
             std::int16_t roadClass = 0) {
        bounds.id = id;
        bounds.name = std::move(name);
        bounds.sqrKm = sqrKm;
        bounds.SetCareerPoints(careerPoints);
        auto data = CityData::Create();
        for (int i = 0; i < roadCount; ++i) {
            auto r = std::make_shared<OsmRoute>();
            r->id = id * 1000 + i;
            r->source = firstNode + i;
            r->target = firstNode + i + 1;
            r->roadClass = roadClass;
            r->lengthM = 10;
            r->name = "Street";
            r->worldCoordinates = {{static_cast<float>(id * 1000 + i), 0, 0}};
            roads.push_back(r);
        }
        data->highways = roads;
        poi = std::make_unique<AreaPOI>(data, 4);
        // Init is left out for a district without roads.
        if (roadCount > 0) poi->Init(id);
    }
    DistrictBounds& Bounds() override { return bounds; }
    const RouteList& Highways() const override { return roads; }
    POI* Poi() override { return poi.get(); }
    std::size_t Count(PoiType t) const {
        // The list is null when the district has none of this kind, which counts as 0.
        const PoiObjects* list = poi->GetPoisOfType(t);
        return list ? list->size() : 0;
    }

    DistrictBounds bounds;
    RouteList roads;
    std::unique_ptr<AreaPOI> poi;
};

class RoadNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { saved = DevSection<DevConfig>(); }
    void TearDown() override {
        // The settings are shared by the whole program, so whatever a test changes is put back.
        DevSection<DevConfig>() = saved;
        Navigation::CleanStatic();
    }
    // Groups the districts' roads (the first district is the root) and adds stations.
    FloodFillGroup& Group(std::vector<District*> districts, RouteList extra = {}) {
        RouteList all = extra;
        for (auto* d : districts) all.insert(all.end(), d->roads.begin(), d->roads.end());
        // The group keeps plain pointers to the districts, so these must stay alive while it is in
        // use.
        group = std::make_unique<FloodFillGroup>(all, districts.front());
        group->Init(std::vector<IFloodFillDistrict*>(districts.begin(), districts.end()));
        return *group;
    }
    void Spawn() { AdditionalPOISpawner(group.get(), &spawned).SpawnIfNeeded(); }

    DevConfig saved;
    std::unique_ptr<FloodFillGroup> group;
    SpawnedPois spawned;
    engine::LogCapture log;
};

TEST_F(RoadNetworkTest, MembershipIsDecidedByTheFirstRoad) {
    District root(1, "Root", 2, 2, 3, 100);
    District joined(2, "Joined", 2, 2, 2, 103);   // starts where the root's roads end
    District apart(3, "Apart", 2, 2, 2, 500);
    // The fourth district's first road is apart, its second joins the root.
    District mixed(4, "Mixed", 2, 2, 1, 900);
    auto bridge = std::make_shared<OsmRoute>();
    bridge->id = 4999;
    // Node 101 lies inside the root's range of 100 to 103, while 950 touches nothing else. The
    // road therefore joins the root's network but not the mixed district's first road, 900-901.
    bridge->source = 101;
    bridge->target = 950;
    mixed.roads.push_back(bridge);
    District empty(5, "Empty", 2, 2, 0, 0);
    auto& g = Group({&root, &joined, &apart, &mixed, &empty});
    // The root's network comes first. The empty district has no first road to decide by and
    // appears in no network.
    ASSERT_EQ(g.FloodFills.size(), 3u);
    EXPECT_THAT(g.FloodFills[0].Districts, ::testing::ElementsAre(&root, &joined));
    EXPECT_THAT(g.FloodFills[1].Districts, ::testing::ElementsAre(&apart));
    EXPECT_THAT(g.FloodFills[2].Districts, ::testing::ElementsAre(&mixed));
    EXPECT_EQ(g.FloodFills[0].MaxConnectedGraph.size(), 6u) << "root, joined and the mixed district's second road";
    EXPECT_EQ(g.GetAllRoads().size(), 6u + 2u + 1u) << "every network's roads once";
}

TEST_F(RoadNetworkTest, DistrictNotAmongTheCityRoadsIsLoggedAndSkipped) {
    District root(1, "Root", 2, 2, 2, 100);
    District stranger(2, "Stranger", 2, 2, 2, 300);
    // Only the root's roads are given as the city's, so the stranger's first road cannot be found
    // in any network. Init must log this and carry on with the others.
    group = std::make_unique<FloodFillGroup>(root.roads, &root);
    group->Init({&root, &stranger});
    EXPECT_EQ(group->FloodFills.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "try catch floodFillGroup"));
}

TEST_F(RoadNetworkTest, SmallNetworkGetsOneOfEachStationOnLargerRoads) {
    District only(11, "Only", 20, 3, 120, 0);
    // Every third road, 40 of the 120, gets class 5 and the rest stay at 0, so a station on a road
    // above 0 shows that the choice looks at the class.
    for (int i = 0; i < 40; ++i) only.roads[static_cast<std::size_t>(i * 3)]->roadClass = 5;
    Group({&only});
    Spawn();
    for (PoiType t : {PoiType::POLICE_STATION, PoiType::HOSPITAL, PoiType::FIRE_STATION, PoiType::SCHOOL})
        EXPECT_EQ(only.Count(t), 1u) << ToString(t);
    ASSERT_EQ(spawned.pois.size(), 4u);
    for (const auto& added : spawned.pois) {
        EXPECT_EQ(added->districtId, 11);
        // A spawned station carries the id of the road it was put on, which lets the test find
        // that road again.
        const auto road = std::find_if(only.roads.begin(), only.roads.end(),
                                       [&](const auto& r) { return r->id == added->poi->id; });
        ASSERT_NE(road, only.roads.end());
        EXPECT_GT((*road)->roadClass, 0);
    }
    EXPECT_THAT(spawned.dontSpawnAt, ::testing::ElementsAre(11));
    EXPECT_TRUE(log.Contains("Floodfill root district Only does not have poi of type: SCHOOL. Spawning..."));
}

TEST_F(RoadNetworkTest, FirstStationGoesToTheDistrictWithMostRoadsWhenTheRootIsSmall) {
    District root(1, "Root", 2, 2, 80, 0);
    District fifty(2, "Fifty", 2, 2, 50, 80);
    District first300(3, "FirstBig", 2, 2, 300, 130);
    District second300(4, "SecondBig", 2, 2, 300, 430);
    // The node ranges run on from 0 to 730, making one network. With 80 roads the root is passed
    // over, unlike the root of 120 in the test above, and of the two districts with 300 roads the
    // earlier one wins.
    Group({&root, &fifty, &first300, &second300});
    ASSERT_EQ(group->FloodFills.size(), 1u);
    Spawn();
    EXPECT_EQ(first300.Count(PoiType::SCHOOL), 1u);
    EXPECT_EQ(second300.Count(PoiType::SCHOOL), 0u);
    EXPECT_EQ(root.Count(PoiType::SCHOOL), 0u);
}

TEST_F(RoadNetworkTest, LargeDistrictWithoutAKindGetsOne) {
    struct Case {
        float sqrKm;
        int roads;
        std::size_t hospitals;
    };
    // Area and road count must both be large enough: 40 km2 fails with 150 roads, and exactly 100
    // roads fail at 60 km2.
    for (const Case& c : {Case{60, 150, 1}, Case{40, 150, 0}, Case{60, 100, 0}}) {
        District root(1, "Root", 2, 2, 150, 0);
        auto hospital = std::make_shared<OsmPOI>();
        hospital->type = "hospital";
        hospital->worldCoordinates = {{-50, 0, 0}};
        // With a hospital in the root the network already has its minimum, so one in Big can only
        // come from its size.
        root.poi->AddPoi(hospital, PoiType::HOSPITAL, false);
        District big(2, "Big", c.sqrKm, 2, c.roads, 150);
        Group({&root, &big});
        Spawn();
        EXPECT_EQ(big.Count(PoiType::HOSPITAL), c.hospitals) << c.sqrKm << " km2, " << c.roads << " roads";
        // District ids repeat in each pass; a remembered id 2 would keep the next Big from being
        // handled.
        spawned = SpawnedPois{};
    }
    EXPECT_TRUE(log.Contains("District Big is big and does not have poi of type: HOSPITAL. Spawning..."));
}

TEST_F(RoadNetworkTest, CareerPointsAskForStationsPerRatio) {
    District only(21, "Only", 5, 10, 150, 0);
    for (float x : {-100.0f, -200.0f}) {
        auto police = std::make_shared<OsmPOI>();
        police->type = "police";
        police->worldCoordinates = {{x, 0, 0}};
        only.poi->AddPoi(police, PoiType::POLICE_STATION, false);
    }
    Group({&only});
    Spawn();
    EXPECT_EQ(only.Count(PoiType::POLICE_STATION), 2u) << "two present: nothing added";
    EXPECT_FALSE(log.Contains("more pois of type POLICE_STATION"));
    // Ten career points ask for two of a kind. The minimum brings the first hospital and the ratio
    // the one still lacking, while police already has its two.
    EXPECT_EQ(only.Count(PoiType::HOSPITAL), 2u);
    EXPECT_TRUE(log.Contains("Need 1 more pois of type HOSPITAL on total area career points of 10"));
}

TEST_F(RoadNetworkTest, ProcessedDistrictsGetNoFurtherStationsButTheFallbackMay) {
    District small(31, "Small", 5, 10, 90, 0);
    // Marks the district as handled beforehand. With the same 10 career points as above, it now
    // ends with one hospital instead of two.
    spawned.dontSpawnAt = {31};
    Group({&small});
    Spawn();
    EXPECT_EQ(small.Count(PoiType::HOSPITAL), 1u) << "the minimum only: the fallback has 100 roads or fewer";
    // The id is not entered a second time.
    EXPECT_THAT(spawned.dontSpawnAt, ::testing::ElementsAre(31));
}

}  // namespace
