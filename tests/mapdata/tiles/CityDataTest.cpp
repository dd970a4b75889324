/*
 * Tests two pieces of static state behind the map data: the table of shared street names and the
 * registry of city records. A route can trade its own name for a key into the table and build
 * addresses from either, and emptying the table makes old keys useless. The registry holds created
 * records until a cleanup frees shape data but leaves certain facts in place. Both are also filled
 * from several threads at once. The state outlives a test, so each fixture clears it before and
 * after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmRoute.h"

namespace {

// The last space splits street from number, so "Boulevard Albert 1er 17" gives "Boulevard Albert
// 1er". Without a space the whole text comes back, as npos is then the length.
std::string Street(const std::string& address) { return address.substr(0, address.rfind(' ')); }
int HouseNumber(const std::string& address) { return std::stoi(address.substr(address.rfind(' ') + 1)); }

class RouteNamesTest : public ::testing::Test {
protected:
    void SetUp() override { OsmRoute::CleanStatic2(); }
    void TearDown() override { OsmRoute::CleanStatic2(); }
};

TEST_F(RouteNamesTest, AddressIsTheStreetAndAFreshHouseNumber) {
    OsmRoute unnamed;
    EXPECT_EQ(unnamed.HashName(), OsmRoute::kOwnName);
    EXPECT_EQ(unnamed.GetAddress(), "") << "no name and no shared entry: no address";
    unnamed.ReduceSize();
    EXPECT_EQ(unnamed.HashName(), OsmRoute::kOwnName) << "nothing to share";

    OsmRoute road;
    road.name = "Rue Grimaldi";
    std::set<int> numbers;
    // Fifty calls check the range 1 to 299 and make a chance run of one and the same number
    // negligible.
    for (int i = 0; i < 50; ++i) {
        const std::string address = road.GetAddress();
        EXPECT_EQ(Street(address), "Rue Grimaldi");
        const int number = HouseNumber(address);
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 299);
        numbers.insert(number);
    }
    EXPECT_GT(numbers.size(), 1u) << "a new house number on every call";
}

TEST_F(RouteNamesTest, SharedNamesAreKeyedByTheirFullText) {
    // Different streets never share an entry, whatever their hash codes;
    // the same street is stored once.
    std::vector<OsmRoute> routes(4);
    routes[0].name = "Aa";
    // Under the hash h = 31 * h + c both names give 2112: 31 * 65 + 97 and 31 * 66 + 66. A table
    // keyed by that number alone would mix up the two streets.
    routes[1].name = "BB";  // the classic string-hash collision of "Aa"
    routes[2].name = "Aa";
    routes[3].name = "Boulevard Albert 1er";
    routes[0].meta = {"highway=residential"};
    for (auto& r : routes) r.ReduceSize();
    EXPECT_EQ(OsmRoute::SharedNameCount(), 3u);
    EXPECT_TRUE(routes[0].name.empty());
    EXPECT_TRUE(routes[0].meta.empty()) << "tags go with the name";
    EXPECT_EQ(routes[0].HashName(), routes[2].HashName());
    EXPECT_NE(routes[0].HashName(), routes[1].HashName());
    EXPECT_EQ(Street(routes[0].GetAddress()), "Aa");
    EXPECT_EQ(Street(routes[1].GetAddress()), "BB");
    EXPECT_EQ(Street(routes[3].GetNewAddress()), "Boulevard Albert 1er");

    // Reducing twice keeps the first key.
    const auto key = routes[1].HashName();
    // The route has a key already, so the second ReduceSize neither replaces it nor takes the new
    // name away, and GetAddress prefers the held name to the shared one.
    routes[1].name = "Other";
    routes[1].ReduceSize();
    EXPECT_EQ(routes[1].HashName(), key);
    EXPECT_EQ(routes[1].GetAddress().rfind("Other ", 0), 0u) << "a held name comes first";

    // After the table is emptied an old key finds nothing, even once new
    // names are shared.
    OsmRoute::CleanStatic2();
    OsmRoute fresh;
    fresh.name = "Avenue de la Costa";
    // Keys must not be handed out again after the table is emptied. Otherwise a route with an old
    // key could pick up this street and show a wrong address.
    fresh.ReduceSize();
    EXPECT_EQ(routes[3].GetAddress(), "");
    EXPECT_NE(fresh.HashName(), routes[0].HashName());
    EXPECT_EQ(Street(fresh.GetAddress()), "Avenue de la Costa");
}

TEST_F(RouteNamesTest, RoutesOnSeveralThreadsShareOneTable) {
    constexpr int kThreads = 8, kPerThread = 200;
    // All routes exist before the threads start and each thread touches only its own row, so the
    // name table is what the threads contend for.
    std::vector<std::vector<OsmRoute>> routes(kThreads, std::vector<OsmRoute>(kPerThread));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                routes[t][i].name = "Street " + std::to_string(i);
                routes[t][i].ReduceSize();
                (void)routes[t][i].StreetName();
            }
        });
    for (auto& th : threads) th.join();
    // The threads make 8 x 200 = 1600 calls with 200 different names, so they must agree on one
    // entry per name.
    EXPECT_EQ(OsmRoute::SharedNameCount(), static_cast<std::size_t>(kPerThread));
    for (int t = 1; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(routes[t][i].HashName(), routes[0][i].HashName());
    EXPECT_EQ(routes[5][17].StreetName(), "Street 17");
}

// Create registers the record, so callers need not. The null building and the hole with its own
// coordinate check that a cleanup passes over gaps and reaches nested shapes.
std::shared_ptr<CityData> TileWithShapes() {
    auto data = CityData::Create();
    auto building = std::make_shared<OsmBuilding>();
    building->x = {1, 2, 3};
    building->y = {1, 2, 3};
    building->meta = {"building=yes"};
    building->holes = std::make_shared<std::vector<OsmShape>>(1);
    (*building->holes)[0].x = {1};
    building->address = "Place du Palais 1";
    data->buildings = {building, nullptr};
    auto road = std::make_shared<OsmRoute>();
    road->x = {1, 2};
    road->name = "Rue Basse";
    road->meta = {"highway=primary"};
    data->highways = {road};
    data->poi = {std::make_shared<OsmPOI>()};
    data->constructionAreas = {std::make_shared<OsmPolygon>()};
    return data;
}

class AllCityDataTest : public ::testing::Test {
protected:
    void SetUp() override { CityData::CleanStatic(); }
    void TearDown() override { CityData::CleanStatic(); }
};

TEST_F(AllCityDataTest, CleanStaticFreesEveryRecordAndSkipsAnEmptyEntry) {
    auto first = TileWithShapes();
    // Register accepts a null record and gives it a place. The cleanup logs one error for it and
    // still handles the record behind it.
    CityData::Register(nullptr);
    auto second = TileWithShapes();
    // Held separately because the cleanup empties the highways list; the road itself must lose its
    // coordinates too, not just its place in the list.
    auto road = first->highways[0];
    auto building = first->buildings[0];
    ASSERT_EQ(CityData::AllCityData().size(), 3u);

    engine::LogCapture log;
    CityData::CleanStatic();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"cityData is null why"});
    EXPECT_TRUE(CityData::AllCityData().empty());
    for (const auto& data : {first, second}) {
        EXPECT_TRUE(data->highways.empty());
        EXPECT_TRUE(data->poi.empty());
        ASSERT_EQ(data->buildings.size(), 2u) << "buildings stay, emptied";
        EXPECT_TRUE(data->buildings[0]->x.empty());
        EXPECT_TRUE(data->buildings[0]->meta.empty());
        EXPECT_EQ(data->constructionAreas.size(), 1u);
    }
    EXPECT_TRUE((*building->holes)[0].x.empty());
    EXPECT_EQ(building->address, "Place du Palais 1");
    EXPECT_TRUE(road->x.empty());
    EXPECT_EQ(road->name, "Rue Basse") << "a road keeps its name and tags";
    EXPECT_EQ(road->meta.size(), 1u);
}

TEST_F(AllCityDataTest, RecordsMadeOnSeveralThreadsAreAllRegistered) {
    constexpr int kThreads = 8, kPerThread = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            // The returned pointers are thrown away, so the count below rests on the registry
            // alone. An update lost between threads would leave fewer than 8 x 250 = 2000.
            for (int i = 0; i < kPerThread; ++i) CityData::Create();
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(CityData::AllCityData().size(), static_cast<std::size_t>(kThreads * kPerThread));
}

}  // namespace
