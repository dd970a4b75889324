/*
 * Exercises the providers of points of interest: a bare TestPoi whose table is filled through
 * AddPoi, then AreaPOI and SpawnPoints, which sort a CityData into kinds when Init runs. Small
 * builders make objects with one coordinate each, so expected distances can be worked out by hand.
 * FakeDistrict stands in for the map and records what the providers tell it. PoiFixture restores
 * the changed configuration and the static position mapper after each test, and its log capture
 * covers the whole test. The last group compares the quadtree index built by GenerateBeterPoi with
 * the linear search and follows the fallbacks between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/log/Log.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/poi/Location.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/poi/SpawnPoints.h"
#include "mapdata/tiles/CityData.h"

using engine::Vector3;

namespace {

// The type text matters where a provider sorts a CityData in Init; AddPoi is given its PoiType
// separately, so tests that use it can pass any text, such as "x".
std::shared_ptr<OsmPOI> Point(const std::string& type, Vector3 at, std::int64_t id = 0, std::string name = {}) {
    auto p = std::make_shared<OsmPOI>();
    p->type = type;
    p->id = id;
    p->name = std::move(name);
    p->worldCoordinates = {at};
    return p;
}

// Height and amenity decide where AreaPOI files a building; an empty address makes the address
// searches pass over it.
std::shared_ptr<OsmBuilding> Building(Vector3 at, float height, std::string address = {}, std::string amenity = {}) {
    auto b = std::make_shared<OsmBuilding>();
    b->worldCoordinates = {at};
    b->height = height;
    b->address = std::move(address);
    b->amenity = std::move(amenity);
    return b;
}

// An empty name makes the address search skip the road, and the bridge flag keeps it from being
// turned into a fake building.
std::shared_ptr<OsmRoute> Road(std::int64_t id, Vector3 at, std::string name = {}, bool bridge = false,
                               std::int16_t roadClass = 0) {
    auto r = std::make_shared<OsmRoute>();
    r->id = id;
    r->worldCoordinates = {at};
    r->name = std::move(name);
    r->isBridge = bridge;
    r->roadClass = roadClass;
    return r;
}

// A provider whose table the test fills by hand.
class TestPoi : public POI {
public:
    // Starts from an empty city, and Init and SpawnPois do nothing, so the table holds just what
    // the test adds. The 4 is the same factor that PoiFixture::MinDistance uses; the two have to
    // change together.
    TestPoi() : POI(CityData::Create(), 4) {}
    void Init(std::int64_t) override {}
    void SpawnPois(engine::GameObject*) override {}
    using POI::typeToArrayMap;
};

// Collects the provider's calls in order, so tests can check what was reported and also that a
// refused request reported nothing. The poi pointer is not owned: the provider has to outlive its
// use through the district.
class FakeDistrict : public IMapDistrict {
public:
    std::int64_t Id() const override { return 7; }
    std::string ObjectName() const override { return "District 7"; }
    bool IsWaterDistrict() const override { return water; }
    IDistrictPOI* DistrictPoi() override { return poi; }
    std::string GetNearestAddress(Vector3) override { return nearest; }
    void AddExistingPois(PoiType t) override { added.push_back(t); }
    void RemoveExistingPois(PoiType t) override { removed.push_back(t); }
    void ChangeBorderColor(std::optional<engine::Color> c) override { borders.push_back(c); }
    engine::Color SelectedBorderColor() const override { return engine::Color::Red(); }

    bool water = false;
    IDistrictPOI* poi = nullptr;
    std::string nearest;
    std::vector<PoiType> added, removed;
    std::vector<std::optional<engine::Color>> borders;
};

// Tests change configuration sections in place, and those are shared by the whole process, so a
// full copy is taken before each test and put back afterwards.
class PoiFixture : public ::testing::Test {
protected:
    void SetUp() override { saved = DevSection<DevConfig>(); }
    void TearDown() override {
        DevSection<DevConfig>() = saved;
        // The mapper is static: one left behind would reach the next test.
        POI::SetPositionMapper(nullptr);
    }
    // Reads the scale from the configuration at each call, so the distances in the tests follow
    // the configured value instead of a fixed number.
    float MinDistance() const { return 4 * DevSection<CityGeometryConfig>().poiMinDistanceScale; }
    DevConfig saved;
    engine::LogCapture log;
};

using ThinningTest = PoiFixture;

// With D as the minimum distance, a, b and c lie at 0, D/2 and D. Each object goes when a later
// one is closer than D: b removes a, and c removes b. As a and c are exactly D apart, a can only
// have gone because of b, so an object that is itself dropped still counts. Placing far between a
// and b in the list shows that not just neighbours are compared.
TEST_F(ThinningTest, OfCloseObjectsOnlyTheLastSurvives) {
    TestPoi poi;
    const float step = 0.5f * MinDistance();
    auto a = Point("x", {0, 0, 0}), b = Point("x", {step, 0, 0}), c = Point("x", {2 * step, 0, 0});
    auto far = Point("x", {10, 0, 0});
    EXPECT_THAT(poi.DeleteClosePois({a, far, b, c}), ::testing::ElementsAre(far, c));
    // An object at exactly the minimum distance is not close.
    auto d = Point("x", {MinDistance(), 0, 0});
    EXPECT_THAT(poi.DeleteClosePois({a, d}), ::testing::ElementsAre(a, d));
}

TEST_F(ThinningTest, AddedStationReplacesTheCloseOneOfItsKind) {
    TestPoi poi;
    auto old = Point("police", {1, 0, 1}), other = Point("police", {5, 0, 5});
    poi.AddPoi(old, PoiType::POLICE_STATION, false);
    poi.AddPoi(other, PoiType::POLICE_STATION, false);
    // The new station is 0.3 of the minimum distance from the old one, so the old one goes and the
    // new one is appended behind the other.
    auto fresh = Point("police", {1 + 0.3f * MinDistance(), 0, 1});
    poi.AddPoi(fresh, PoiType::POLICE_STATION, true);
    EXPECT_THAT(*poi.GetPoisOfType(PoiType::POLICE_STATION), ::testing::ElementsAre(other, fresh));
    // Without thin-out both stay.
    poi.AddPoi(Point("police", {1, 0, 1}), PoiType::POLICE_STATION, false);
    EXPECT_EQ(poi.GetPoisOfType(PoiType::POLICE_STATION)->size(), 3u);
}

using QueryTest = PoiFixture;

// Distinguishes the answers for a kind that has no entry: a PoiInfo marked unknown, a null list,
// or an empty address. None of these calls throws.
TEST_F(QueryTest, KindsWithoutPointsAnswerUnknownAndMissingEntriesAnswerEmpty) {
    TestPoi poi;
    const PoiInfo none = poi.GetPoiOfType(PoiType::BANK);
    EXPECT_TRUE(none.unknown);
    EXPECT_EQ(none.position, Vector3{});
    EXPECT_FALSE(poi.HasPoiOfType(PoiType::BANK));
    EXPECT_EQ(poi.GetPoisOfType(PoiType::BANK), nullptr);
    // A kind the table lacks: logged, and answered empty instead of failing.
    FakeDistrict district;
    EXPECT_EQ(poi.DeletePoi({0, 0, 0}, PoiType::HOSPITAL, &district), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key/ID Not Found: 'HOSPITAL'"));
    // Nothing was removed, so the district must not be told of a removal.
    EXPECT_TRUE(district.removed.empty());
    // The search tries buildings first and roads second; with neither in the table it logs both
    // gaps and answers an empty text.
    EXPECT_EQ(poi.GetNearestAddress1({0, 0, 0}), "");
    EXPECT_TRUE(log.Contains("no poi buildings"));
    EXPECT_TRUE(log.Contains("Key/ID Not Found: 'ROAD'"));
}

TEST_F(QueryTest, NearestAddressPrefersBuildingsThenNamedRoads) {
    TestPoi poi;
    poi.AddPoi(Building({0, 0, 0}, 5), PoiType::BUILDING, false);  // no address
    poi.AddPoi(Road(1, {9, 0, 0}, ""), PoiType::ROAD, false);
    poi.AddPoi(Road(2, {3, 0, 0}, "Rue Grimaldi"), PoiType::ROAD, false);
    // The building without an address and the road without a name are passed over. More text
    // follows the road's name after a space, hence the prefix match.
    EXPECT_THAT(poi.GetNearestAddress1({0, 0, 0}), ::testing::StartsWith("Rue Grimaldi "));
    poi.AddPoi(Building({20, 0, 0}, 5, "Quai Antoine 1"), PoiType::BUILDING, false);
    // The building is 20 away and the road only 3: any building with an address comes before the
    // roads, whatever the distance.
    EXPECT_EQ(poi.GetNearestAddress1({0, 0, 0}), "Quai Antoine 1");
}

TEST_F(QueryTest, DeleteRemovesTheNearestAndTellsTheDistrict) {
    TestPoi poi;
    auto a = Point("hospital", {0, 0, 0}), b = Point("hospital", {5, 0, 0});
    poi.AddPoi(a, PoiType::HOSPITAL, false);
    poi.AddPoi(b, PoiType::HOSPITAL, false);
    FakeDistrict district;
    // From x = 4 the second hospital is 1 away and the first 4, so the second is removed and
    // returned.
    EXPECT_EQ(poi.RemoveCustomPoi({4, 0, 0}, PoiType::HOSPITAL, &district), b);
    EXPECT_THAT(*poi.GetPoisOfType(PoiType::HOSPITAL), ::testing::ElementsAre(a));
    EXPECT_THAT(district.removed, ::testing::ElementsAre(PoiType::HOSPITAL));
    // Unlike DeletePoi above, which logs a missing kind and answers null, the call for player
    // stations throws when the kind is not a station.
    EXPECT_THROW(poi.RemoveCustomPoi({0, 0, 0}, PoiType::PARK, &district), std::out_of_range);
}

TEST_F(QueryTest, PlayerStationsOnlyOfTheThreeStationKinds) {
    TestPoi poi;
    FakeDistrict district;
    EXPECT_THROW(poi.AddCustomPoi({1, 0, -2}, PoiType::PARK, &district), std::out_of_range);
    auto station = poi.AddCustomPoi({1.5f, 0, -2}, PoiType::HOSPITAL, &district);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->type, "hospital");
    EXPECT_EQ(station->id, 2000001);
    EXPECT_TRUE(poi.HasPoiOfType(PoiType::HOSPITAL));
    // The single entry also shows that the refused PARK request told the district nothing.
    EXPECT_THAT(district.added, ::testing::ElementsAre(PoiType::HOSPITAL));
    EXPECT_TRUE(poi.DictionaryHospital().empty()) << "its marker carries the station icon, not the hospital icon";
}

// The first query has only the full object to offer and returns it all the same; once a second one
// exists, the full one is skipped although it is nearer (1 against 4).
TEST_F(QueryTest, ClosestByDistanceSkipsFullObjectsUnlessThereIsOnlyOne) {
    TestPoi poi;
    auto near = Point("x", {1, 0, 0}), far = Point("x", {4, 0, 0});
    near->MarkFull();
    poi.AddPoi(near, PoiType::PARK, false);
    auto response = std::make_shared<ClosestPoiResponse>();
    {
        // The search runs only when stepped and leaves its answer in the shared response. A single
        // step is enough when searching by distance.
        auto r = poi.GetClosestPoiOfType(PoiType::PARK, {}, response, SearchType::ONLY_BY_DISTANCE, {}, false);
        r.Step();
    }
    ASSERT_TRUE(response->responseObject);
    EXPECT_EQ(*response->responseObject, near->GetPoint());
    poi.AddPoi(far, PoiType::PARK, false);
    // A new response for the second query, so that the first answer cannot be mistaken for it.
    response = std::make_shared<ClosestPoiResponse>();
    {
        auto r = poi.GetClosestPoiOfType(PoiType::PARK, {}, response, SearchType::ONLY_BY_DISTANCE, {}, false);
        r.Step();
    }
    ASSERT_TRUE(response->responseObject);
    EXPECT_EQ(*response->responseObject, far->GetPoint());
}

TEST_F(QueryTest, AwayFromUnitsWithoutVisibleUnitsGivesTheFirstObject) {
    struct Unit : IMapUnit {
        Vector3 AttachedToNode() const override { return {0, 0, 0}; }
        Vector3 WorldPosition() const override { return {}; }
        // Zero marks the unit as not visible. It is attached to the very point of the first
        // object, yet that object is still the answer.
        int VehicleVisibility() const override { return 0; }
    } hidden;
    TestPoi poi;
    auto first = Point("x", {0, 0, 0}), second = Point("x", {9, 0, 0});
    poi.AddPoi(first, PoiType::PARK, false);
    poi.AddPoi(second, PoiType::PARK, false);
    EXPECT_EQ(poi.GetPoiAwayFromUnitsAndIncydents(PoiType::PARK, {&hidden}, {}, 3).position, first->GetPoint());
}

TEST_F(QueryTest, WaterKinds) {
    // The kinds are checked by number, so inserting or reordering values of PoiType means
    // adjusting 18 to 20 here.
    for (int i = 0; i < kPoiTypeCount; ++i)
        EXPECT_EQ(POI::IsWaterPoi(static_cast<PoiType>(i)), i == 18 || i == 19 || i == 20) << i;
}

TEST_F(QueryTest, ProvidersMadeOnWorkerThreadsAreAllListed) {
    // Each provider enters itself in a static list when constructed; emptying it first keeps
    // providers of earlier tests out of the count.
    POI::CleanStatic();
    // Sized before the threads start, so that the vector never moves and each thread writes only
    // to its own slot.
    std::vector<std::unique_ptr<TestPoi>> made(8);
    std::vector<std::thread> threads;
    for (auto& slot : made) threads.emplace_back([&slot] { slot = std::make_unique<TestPoi>(); });
    // All threads have to finish before the list and the slots are read.
    for (auto& t : threads) t.join();
    EXPECT_EQ(POI::AllPOI().size(), 8u);
    // Shrinking destroys five of the eight providers, and their destructors take them off the
    // list.
    made.resize(3);
    EXPECT_EQ(POI::AllPOI().size(), 3u) << "a provider that goes leaves the list";
    // CleanStatic also takes the table away from providers that still exist: a later query logs
    // this and answers false. The three remaining ones are destroyed after that, with the list
    // already empty.
    POI::CleanStatic();
    EXPECT_TRUE(POI::AllPOI().empty());
    EXPECT_FALSE(made[0]->HasPoiOfType(PoiType::ROAD));
    EXPECT_TRUE(log.Contains("POI.cs HasPoiOfType typeToArrayMap is null why?"));
}

// ---- district providers ----------------------------------------------------

using AreaPoiTest = PoiFixture;

// Road i gets id i, the position x = i and the name "Street i", counted from 1, so an id found in
// a result tells which road it was.
std::shared_ptr<CityData> DistrictData(int roads, std::vector<int> bridges = {}) {
    auto data = CityData::Create();
    for (int i = 1; i <= roads; ++i) {
        const bool bridge = std::find(bridges.begin(), bridges.end(), i) != bridges.end();
        data->highways.push_back(Road(i, {static_cast<float>(i), 0, 0}, "Street " + std::to_string(i), bridge));
    }
    return data;
}

// Heights 25 and 20 count as tall, so the limit itself belongs to the tall side. Of the two
// buildings of height 10 only the plain one is listed; the school is left out of both lists.
TEST_F(AreaPoiTest, TallAndNormalBuildingsSplitAtTheTallHeight) {
    auto data = DistrictData(3);
    data->buildings = {Building({0, 0, 0}, 25), Building({1, 0, 0}, 20), Building({2, 0, 0}, 10),
                       Building({3, 0, 0}, 10, "", "school")};
    AreaPOI poi(data, 4);
    poi.Init(1);
    EXPECT_EQ(poi.GetPoisOfType(PoiType::TALL_BUILDING)->size(), 2u);
    EXPECT_EQ(poi.GetPoisOfType(PoiType::BUILDING)->size(), 1u);
    // The ten map-point kinds always have an entry; roads only once added.
    for (PoiType t : {PoiType::BANK, PoiType::RESTAURANT, PoiType::POLICE_STATION, PoiType::AIRPORT})
        EXPECT_NE(poi.GetPoisOfType(t), nullptr);
    // The three roads of the city data are not filed under ROAD by Init. RoadCount answers 0 for
    // the missing entry and logs it.
    EXPECT_EQ(poi.GetPoisOfType(PoiType::ROAD), nullptr);
    EXPECT_EQ(poi.RoadCount(), 0);
    EXPECT_TRUE(log.Contains("Key/ID Not Found: 'ROAD'"));
}

TEST_F(AreaPoiTest, FakeBuildingsOnEveryNthRoadThatIsNoBridge) {
    struct Case {
        int step;
        std::vector<std::int64_t> expected;
    };
    // Step 5 picks roads 5, 10 and 15, and 10 drops out as a bridge. Step 0 creates none, and -1
    // takes every road except the bridge.
    for (const Case& c : {Case{5, {5, 15}}, Case{0, {}}, Case{-1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}}}) {
        auto& pandemic = DevSection<GameConfig>().pandemicConfig;
        pandemic.createFakeBuilding = true;
        pandemic.listIdDistrictToCreateFakeBuilding = {42};
        // Init reads these settings, so they have to be in place before it runs.
        pandemic.howMuchRoadChangeToBuilding = c.step;
        AreaPOI poi(DistrictData(15, {10}), 4);
        poi.Init(42);
        std::vector<std::int64_t> ids;
        // A fake building is the road object itself filed under BUILDING; the reference cast
        // throws if anything else is in the list.
        for (const auto& o : *poi.GetPoisOfType(PoiType::BUILDING)) ids.push_back(dynamic_cast<OsmRoute&>(*o).id);
        EXPECT_EQ(ids, c.expected) << "step " << c.step;
        EXPECT_EQ(poi.GetPoisOfType(PoiType::BRIDGE)->size(), 1u);
    }
    EXPECT_TRUE(log.Contains("adding fake building"));
    // A district not listed gets none.
    AreaPOI unlisted(DistrictData(15), 4);
    unlisted.Init(43);
    // An unlisted district has no BUILDING entry at all, whereas the listed one with step 0 above
    // has an empty list.
    EXPECT_EQ(unlisted.GetPoisOfType(PoiType::BUILDING), nullptr);
}

TEST_F(AreaPoiTest, DistrictWithoutRoads) {
    AreaPOI poi(CityData::Create(), 4);
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared too.
    try {
        poi.Init(1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "District without roads");
    }
}

TEST_F(AreaPoiTest, MapPointsSortedByTypeName) {
    auto data = DistrictData(1);
    data->poi = {Point("bar", {0, 0, 0}), Point("cafe", {5, 0, 0}), Point("police", {9, 0, 0}),
                 Point("fire_station", {12, 0, 0}), Point("museum", {15, 0, 0})};
    AreaPOI poi(data, 4);
    poi.Init(1);
    // Bar and cafe share one kind, so several type names can lead to the same list.
    EXPECT_EQ(poi.GetPoisOfType(PoiType::RESTAURANT)->size(), 2u);
    EXPECT_EQ(poi.GetPoisOfType(PoiType::POLICE_STATION)->size(), 1u);
    // The stations here are the police and the fire station; restaurants and the museum are not
    // among them.
    EXPECT_EQ(poi.GetUnitsStations().size(), 2u);
}

// The final argument of Create marks a node as off the road, and a cost of 100000 marks a
// connection as closed in that direction. One off-road end, whether start or finish, is enough to
// reject a connection, so of the four only the first is kept.
TEST_F(AreaPoiTest, OnlyTwoWayConnectionsBetweenOnRoadNodesBecomeRoads) {
    // The connections are given raw node pointers; these locals keep the nodes alive for the whole
    // test.
    auto on1 = NavNode::Create(1, {0, 0, 0}, nullptr, false);
    auto on2 = NavNode::Create(2, {1, 0, 0}, nullptr, false);
    auto off = NavNode::Create(3, {2, 0, 0}, nullptr, true);
    const auto connect = [](NavNode* a, NavNode* b, std::uint32_t cost) {
        return std::make_shared<NavConnection>(1, false, a, b, std::make_shared<std::vector<CityPointNode*>>(), 10,
                                               false, 10.0f, std::nullopt, "Road", cost);
    };
    auto twoWay = connect(on1.get(), on2.get(), 100);
    auto oneWay = connect(on2.get(), on1.get(), 100000);
    auto toOffroad = connect(on2.get(), off.get(), 100);
    auto fromOffroad = connect(off.get(), on1.get(), 100);
    AreaPOI poi(DistrictData(1), 4);
    poi.Init(1);
    poi.AddNavConnections({twoWay, oneWay, toOffroad, fromOffroad});
    EXPECT_THAT(poi.GetNavConnections(), ::testing::ElementsAre(twoWay));
    // Counts the accepted connection only; the road in the city data does not add to it.
    EXPECT_EQ(poi.RoadCount(), 1);
    EXPECT_EQ(poi.GetClosestRoad({5, 0, 0}), twoWay);
    NavNode::CleanStatic();
}

TEST_F(AreaPoiTest, NextStationCyclesFromTheCursor) {
    auto data = DistrictData(1);
    data->poi = {Point("hospital", {0, 0, 0}), Point("hospital", {10, 0, 0}), Point("hospital", {20, 0, 0}),
                 Point("park", {30, 0, 0})};
    AreaPOI poi(data, 4);
    poi.Init(1);
    // The cursor moves on before it is used: from 2, the last of three, it wraps to 0, so the
    // stations at 0, 10, 20 and again 0 follow.
    poi.medicIndex = 2;
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) xs.push_back(poi.GetNextStation(PoiType::HOSPITAL).position.x);
    EXPECT_THAT(xs, ::testing::ElementsAre(0, 10, 20, 0));
    // A station kind without stations is just unknown, while PARK is no station kind and is also
    // logged as an error, even though the data holds a park.
    EXPECT_TRUE(poi.GetNextStation(PoiType::FIRE_STATION).unknown);
    EXPECT_TRUE(poi.GetNextStation(PoiType::PARK).unknown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Requested incorrect unit stations: PARK"));
    // The random start cursors stay within their lists.
    for (int i = 0; i < 20; ++i) {
        poi.StartCursors();
        EXPECT_GE(poi.medicIndex, 0);
        EXPECT_LT(poi.medicIndex, 3);
        // There is no police station here, so that cursor has no range to draw from and stays at
        // 0.
        EXPECT_EQ(poi.policeIndex, 0);
    }
    // They come from the game's shared random: the same seed, the same stations.
    std::vector<int> starts[2];
    for (auto& run : starts) {
        // Seeding again before each run makes both draw the same numbers; any other source of
        // chance in StartCursors would let the two lists differ.
        GameRandom::SeedDefault(11);
        for (int i = 0; i < 8; ++i) {
            poi.StartCursors();
            run.push_back(poi.medicIndex);
        }
    }
    EXPECT_EQ(starts[0], starts[1]);
}

// ---- spawn points and locations ------------------------------------------

TEST_F(AreaPoiTest, SpawnPointsHoldStationsAndBorderRoadsButNotThinnedPoints) {
    auto data = CityData::Create();
    auto dropped = Point("police", {0, 0, 0});
    // At a tenth of the minimum distance the two stations are close, and the earlier one in the
    // list gives way.
    auto kept = Point("police", {0.1f * MinDistance(), 0, 0});
    data->poi = {dropped, kept, Point("border_road", {9, 0, 0}), Point("bank", {3, 0, 0})};
    SpawnPoints spawn(data, 4);
    spawn.Init(0);
    EXPECT_TRUE(spawn.ContainsPoi(kept));
    EXPECT_FALSE(spawn.ContainsPoi(dropped));
    EXPECT_TRUE(spawn.HasPoiOfType(PoiType::BORDER_ROAD));
    // The bank is in the data, but it is not one of the kinds a spawn provider takes over.
    EXPECT_FALSE(spawn.HasPoiOfType(PoiType::BANK));
}

using LocationTest = PoiFixture;

// A hospital keeps the address of its answer, while a restaurant is given the nearest address
// known to the district. The constructor takes the answer by reference and overwrites its address,
// so the hospital has to be built first.
TEST_F(LocationTest, OwnAddressOnlyForShownKinds) {
    FakeDistrict district;
    district.nearest = "Boulevard Albert 1er 4";
    PoiInfo answer;
    answer.address = "Centre Hospitalier";
    const Location hospital(&district, answer, PoiType::HOSPITAL);
    EXPECT_EQ(hospital.address, "Centre Hospitalier");
    const Location restaurant(&district, answer, PoiType::RESTAURANT);
    EXPECT_EQ(restaurant.address, "Boulevard Albert 1er 4");
    EXPECT_EQ(answer.address, "Boulevard Albert 1er 4") << "the address found is written into the answer";

    district.nearest.clear();
    // Without a nearest address the district's own name is used, and without a district the text
    // stays empty.
    EXPECT_EQ(Location(&district, Vector3{1, 0, 1}, nullptr).address, "District 7");
    EXPECT_EQ(Location(nullptr, Vector3{1, 0, 1}, nullptr).address, "");
    // Filling in a copy of the shared "nothing found" answer leaves it alone.
    PoiInfo none = PoiInfo::UNKNOWN;
    const Location lost(&district, none, PoiType::BANK);
    EXPECT_TRUE(lost.unknown);
    EXPECT_EQ(PoiInfo::UNKNOWN.address, "");
}

TEST_F(LocationTest, CoastDistanceKeepsTheLeadingDigit) {
    // Takes scene x and z unchanged as world metres, so the distances below can be read straight
    // from the coordinates.
    struct Flat : IPosMapper {
        Vector3 toSceneSpace(float, float, float) const override { return {}; }
        engine::Vector2 ToWorldSpace(Vector3 p) const override { return {p.x, p.z}; }
    };
    POI::SetPositionMapper(std::make_shared<Flat>());
    AreaPOI water(DistrictData(1), 4);
    water.AddPoi(Point("coast", {0, 0, 3456.7f}), PoiType::WATER_COAST, false);
    water.AddPoi(Point("coast", {0, 0, 9000}), PoiType::WATER_COAST, false);
    FakeDistrict district;
    district.poi = &water;
    district.water = true;
    // The nearer coast point is 3456.7 m away; only the leading digit is kept, which gives 3000.
    // From z = 3400 the distance is 56.7 m and becomes 50.
    EXPECT_EQ(Location(&district, Vector3{0, 0, 0}, nullptr).CoastDistanceMeters(), 3000);
    EXPECT_EQ(Location(&district, Vector3{0, 0, 3400}, nullptr).CoastDistanceMeters(), 50);
    district.water = false;
    // The distance is given for water districts only; the coast points are still there.
    EXPECT_EQ(Location(&district, Vector3{0, 0, 0}, nullptr).CoastDistanceMeters(), std::nullopt);
    // Without a mapper: logged, none.
    district.water = true;
    POI::SetPositionMapper(nullptr);
    EXPECT_EQ(Location(&district, Vector3{0, 0, 0}, nullptr).CoastDistanceMeters(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "position mapper"));
}

// ---- fast index ------------------------------------------------------------

using FastIndexTest = PoiFixture;

// Forty houses stand in rows of eight, one unit apart, with house i at column i % 8 and row i / 8.
// The three query points lie nearest to houses 0, 39 and 19, for example 3.4 and -2.2 to column 3,
// row 2, so 2 * 8 + 3 = 19.
TEST_F(FastIndexTest, AnswersLikeTheLinearSearchInsideTheTree) {
    TestPoi poi;
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8), z = -static_cast<float>(i / 8);
        poi.AddPoi(Building({x, 0, z}, 5, "House " + std::to_string(i)), PoiType::BUILDING, false);
    }
    poi.AddPoi(Road(1, {0, 0, 0}, "Main"), PoiType::ROAD, false);
    poi.GenerateBeterPoi();
    ASSERT_TRUE(poi.QuadTreeBuilding());
    for (Vector3 q : {Vector3{0.2f, 0, -0.1f}, Vector3{6.9f, 0, -4.1f}, Vector3{3.4f, 0, -2.2f}}) {
        EXPECT_EQ(poi.GetNearestAddress1Fast(q), poi.GetNearestAddress1(q));
        EXPECT_EQ(poi.GetNearestPositionFast(PoiType::BUILDING, q), poi.GetClosestPoiOfTypeByDistance(PoiType::BUILDING, q).position);
    }
    // There is no index for parks, so the answer is the zero position together with an error, not
    // a linear search.
    EXPECT_EQ(poi.GetNearestPositionFast(PoiType::PARK, {1, 0, 1}), Vector3{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "wrong poi type poiType=PARK"));
    // The index is built once; a second request is only logged.
    poi.GenerateBeterPoi();
    EXPECT_TRUE(log.Contains("One time was generateBeterPOI shoud not invoke second time"));
}

// The buildings span x 0 to 1 and the roads x 0 to 50, so a query at x = 49 misses the building
// tree but hits the road tree. The fast query therefore names the road, where the linear search
// would prefer a building with an address at any distance.
TEST_F(FastIndexTest, OutsideTheBuildingTreeFallsBackToTheRoads) {
    TestPoi poi;
    poi.AddPoi(Building({0, 0, 0}, 5, "Villa"), PoiType::BUILDING, false);
    poi.AddPoi(Building({1, 0, 0}, 5, "Villa Two"), PoiType::BUILDING, false);
    poi.AddPoi(Road(1, {0, 0, 0}, "Near"), PoiType::ROAD, false);
    poi.AddPoi(Road(2, {50, 0, 0}, "Far"), PoiType::ROAD, false);
    poi.GenerateBeterPoi();
    EXPECT_THAT(poi.GetNearestAddress1Fast({49, 0, 0}), ::testing::StartsWith("Far "));
    EXPECT_TRUE(log.Contains("not search in tree"));
    // Outside every tree: the linear search still answers.
    EXPECT_THAT(poi.GetNearestAddress1Fast({0, 0, 80}), ::testing::StartsWith("Villa"));
    // Outside the road tree the position is searched linearly: the road at 50 is about 71 away,
    // the one at 0 about 92.
    EXPECT_EQ(poi.GetNearestPositionFast(PoiType::ROAD, {60, 0, 70}), (Vector3{50, 0, 0}));
}

TEST_F(FastIndexTest, RootUpperEdgeReachesTheRootsEmptyList) {
    TestPoi poi;
    // Two buildings at opposite corners leave the upper-left child without objects.
    poi.AddPoi(Building({0, 0, 0}, 5, "Low"), PoiType::BUILDING, false);
    poi.AddPoi(Building({10, 0, 10}, 5, "High"), PoiType::BUILDING, false);
    poi.AddPoi(Road(1, {0, 0, 0}, "Main"), PoiType::ROAD, false);
    poi.GenerateBeterPoi();
    const POI::QuadTree* root = poi.QuadTreeBuilding();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->q3, nullptr);
    // Low x and high z put the point in the quarter that neither building occupies.
    const Vector3 inEmptyCell{1, 0, 9};
    EXPECT_EQ(poi.GetNearestAddress1Part1(inEmptyCell, PoiType::BUILDING), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GetNearestAddress1Part1 fail empty list shoud not hapend"));
    // The upper edge of the root's cell lies outside the tree.
    EXPECT_EQ(poi.GetNearestAddress1Part1({root->rect.xMax(), 0, 5}, PoiType::BUILDING), "");
    EXPECT_TRUE(log.Contains("not search in tree"));
    // The full query still finds an address there.
    EXPECT_FALSE(poi.GetNearestAddress1Fast(inEmptyCell).empty());
}

TEST_F(FastIndexTest, WithoutAnIndexTheQueriesScanLinearly) {
    // Has to be switched off before GenerateBeterPoi, which then builds no trees.
    DevSection<OptimizationConfig>().useGetPoiFast = false;
    TestPoi poi;
    poi.AddPoi(Road(1, {3, 0, 0}, "Main"), PoiType::ROAD, false);
    poi.AddPoi(Road(2, {9, 0, 0}, "Side"), PoiType::ROAD, false);
    poi.GenerateBeterPoi();
    EXPECT_EQ(poi.QuadTreeRoad(), nullptr);
    // This query knows only the index and answers nothing without it; the two fast queries below
    // fall back to the linear search.
    EXPECT_EQ(poi.GetNearestAddress1Part1({0, 0, 0}, PoiType::ROAD), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetNearestAddress1Part1 can not work not generate"));
    // From x = 8 the road at 9 is 1 away and the one at 3 is 5 away.
    EXPECT_EQ(poi.GetNearestPositionFast(PoiType::ROAD, {8, 0, 0}), (Vector3{9, 0, 0}));
    EXPECT_THAT(poi.GetNearestAddress1Fast({0, 0, 0}), ::testing::StartsWith("Main "));
}

// GenerateBeterPoi needs a road list as well as a building list and adds an empty one when it is
// missing, so later road queries find an entry and simply answer nothing.
TEST_F(FastIndexTest, ProviderWithoutRoadsGetsAnEmptyRoadEntry) {
    TestPoi poi;
    poi.AddPoi(Building({0, 0, 0}, 5, "Villa"), PoiType::BUILDING, false);
    poi.GenerateBeterPoi();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "building not exists in this poi creat empty array"));
    ASSERT_NE(poi.GetPoisOfType(PoiType::ROAD), nullptr);
    EXPECT_EQ(poi.GetNearestAddress1Part1({0, 0, 0}, PoiType::ROAD), "");
}

}  // namespace
