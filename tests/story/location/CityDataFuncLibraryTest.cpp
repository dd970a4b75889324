// Places for scripts on a five-node road graph: a road point near a
// location and the links both ways, a neighbouring road node, point kinds by
// name, a world point outside every district, and the rounding of amounts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/path/Pathfinder.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/roads/RoadGraph.h"
#include "city/area/District.h"
#include "incidents/IncidentsServices.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/tiles/CityData.h"
#include "story/location/CityDataFuncLibrary.h"
#include "story/scripts/StoryModuleScript.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "story/scripts/CommonScriptFunctions.h"

namespace {

using engine::LogLevel;
using engine::Vector3;

// Makes a straight road of two points. lengthM is a fixed 100 and does not follow from a and b: in
// the fixture the two ends lie 1 apart.
std::shared_ptr<OsmRoute> Route(std::int64_t id, std::int64_t source, std::int64_t target, Vector3 a, Vector3 b) {
    auto r = std::make_shared<OsmRoute>();
    r->id = id;
    r->source = source;
    r->target = target;
    r->worldCoordinates = {a, b};
    r->roadClass = 10;
    r->lengthM = 100;
    return r;
}

// Nodes 1 to 5 at x = 0 to 4 on the road graph, linked in a row.
class CityDataFuncLibraryTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto graph = std::make_unique<RoadGraph>();
        // Kept before the graph is moved into paths, which owns it from then on. The pointer stays
        // good because the move hands over the object without copying it.
        roads = graph.get();
        // For i = 0 this is route 10 from node 1 at x = 0 to node 2 at x = 1, for i = 3 route 13
        // from node 4 to node 5. Neighbours share an end, so four routes make five nodes, not
        // eight.
        for (int i = 0; i < 4; ++i)
            roads->routes.push_back(Route(10 + i, i + 1, i + 2, {float(i), 0, 0}, {float(i + 1), 0, 0}));
        paths.AddGraph(std::move(graph));
        paths.Scan();
        ASSERT_EQ(roads->navNodes.size(), 5u);
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        library = std::make_shared<CityDataFuncLibrary>(city->SharedHandle());
    }
    // The library goes before the city it was given a handle to. The static cleanups keep this
    // graph's leftovers from meeting the next test's, which uses the same node ids 1 to 5 again.
    void TearDown() override {
        library.reset();
        engine::Destroy(cityObject.Get());
        NavNode::CleanStatic();
        Navigation::CleanStatic();
        NavConnection::CleanStatic2();
        EngineFixture::TearDown();
    }
    NavNode* Node(std::int64_t id) const {
        for (auto& n : roads->navNodes)
            if (n->id == id) return n.get();
        return nullptr;
    }
    // Gives the direct link in that direction only: Road(1, 2) and Road(2, 1) are different
    // connections, and Road(1, 3) is null. The starting node must exist, since it is used without
    // a check.
    std::shared_ptr<NavConnection> Road(std::int64_t from, std::int64_t to) const {
        for (auto& c : Node(from)->egress)
            if (c->to == Node(to)) return c;
        return nullptr;
    }

    // Synchronous, because SetUp reads the nodes on the line after Scan and does not wait for
    // them.
    engine::Pathfinder paths{engine::Pathfinder::Mode::Synchronous};
    RoadGraph* roads = nullptr;
    engine::Handle<engine::GameObject> cityObject;
    CityArea* city = nullptr;
    std::shared_ptr<CityDataFuncLibrary> library;
    engine::LogCapture log;
};

TEST_F(CityDataFuncLibraryTest, NearGivesTheRoadPointInTheBandAndLinksBothWays) {
    // 0.2 from node 1, about 1 from node 2: only node 2 lies between 0.5 and 1.5.
    auto asked = std::make_shared<Location>(nullptr, Vector3{0, 0, 0.2f}, Road(1, 2));
    // Set only so that the check below can show that the new location does not take over the
    // address.
    asked->address = "Rue Grimaldi";
    std::shared_ptr<Location> near = library->Near(asked);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->position.x, 1, 1e-3);
    EXPECT_NEAR(near->position.z, 0, 1e-3);
    EXPECT_EQ(near->road, asked->road) << "it keeps the asked location's road";
    EXPECT_TRUE(near->address.empty());
    // Both links are weak, so neither location keeps the other alive; a caller that wants to
    // follow them must hold both.
    EXPECT_EQ(near->cityDataFuncLibraryNearLocation.lock(), asked);
    EXPECT_EQ(asked->cityDataFuncLibraryNearLocationSecondWay.lock(), near);
    // Checked before the failing case below adds its error line.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Far from every road the location's own position stays, with an error.
    std::shared_ptr<Location> lost = library->Near(std::make_shared<Location>(nullptr, Vector3{50, 0, 50}, nullptr));
    // The nearest node, 5 at x = 4, is about 68 away. The caller still gets a location and not
    // null, so only the error line tells that nothing was found.
    EXPECT_EQ(lost->position, (Vector3{50, 0, 50}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fail find near NearByRoadVersion2"));
}

TEST_F(CityDataFuncLibraryTest, NearByRoadPicksANeighbouringNodeOrStaysWithAWarning) {
    // On the road 2 -> 3: node 3's outgoing roads (to 4 and back to 2), then
    // node 2's incoming ones (from 1 and from 3).
    auto on = std::make_shared<Location>(nullptr, Vector3{1.5f, 0, 0}, Road(2, 3));
    const std::size_t outgoing = Node(3)->egress.size(), incoming = Node(2)->ingress.size();
    // The draws below pick the first and the last of these choices, so the count of 2 + 2 is made
    // sure of first.
    ASSERT_EQ(outgoing + incoming, 4u);
    // A draw of 0 takes the first of the four and 0.99 the last. Outgoing roads come before
    // incoming ones, so these are the front of node 3's egress and the back of node 2's ingress.
    ScriptedRandomSource random{0.0f, 0.99f};
    ScopedSharedRandom scoped(random);
    std::shared_ptr<Location> first = library->NearByRoad(on);
    EXPECT_EQ(first->road, Node(3)->egress.front());
    EXPECT_EQ(first->position, Node(3)->egress.front()->to->position) << "an outgoing road gives its end";
    std::shared_ptr<Location> last = library->NearByRoad(on);
    EXPECT_EQ(last->road, Node(2)->ingress.back());
    // An incoming road ends at node 2 itself, so taking its end would not lead to a neighbour; the
    // neighbour is where it starts.
    EXPECT_EQ(last->position, Node(2)->ingress.back()->from->position) << "an incoming road gives its start";

    std::shared_ptr<Location> stays = library->NearByRoad(std::make_shared<Location>(nullptr, Vector3{7, 0, 7}, nullptr));
    EXPECT_EQ(stays->position, (Vector3{7, 0, 7}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NearByRoad: no road leads on from the location, it stays where it is"));
}

TEST_F(CityDataFuncLibraryTest, PointKindsAreNamedInAnyCaseAndAnUnknownNameFailsTheScript) {
    auto asked = std::make_shared<Location>(nullptr, Vector3{0, 0, 0}, nullptr);
    // A city without hospitals: the kind is known, no place is found.
    EXPECT_EQ(library->NearAtPoi(asked, "hospital", 10), nullptr);
    EXPECT_EQ(library->NearAtPoi(asked, "HOSPITAL", 10), nullptr);
    // A script can tell two cases apart: a known kind without a place gives null and the script
    // goes on, while a name that is no kind throws. The plural is enough to be unknown.
    EXPECT_THROW(library->NearAtPoi(asked, "hospitals", 10), ExprError);
    EXPECT_THROW(library->Near(nullptr), ExprError);
}

TEST_F(CityDataFuncLibraryTest, AtPosOutsideEveryDistrictHasNoDistrict) {
    // The fixture's city has no districts, so every position is outside. The height of 1 is kept
    // as given.
    std::shared_ptr<Location> at = library->AtPos(3, 1, -4);
    EXPECT_EQ(at->position, (Vector3{3, 1, -4}));
    EXPECT_EQ(at->district, nullptr);
    EXPECT_EQ(FakeCityDataFuncLibrary().Near(at), at) << "without a city Near answers the location itself";
}

// A script's hospital goes to the district of the given bounds id through its
// provider; an id no district has is an error line.
TEST_F(CityDataFuncLibraryTest, AddPoiHospitalAddsACustomHospitalToTheDistrictOfThatId) {
    // Notes each request and returns null, so the true that the script call gives below does not
    // depend on a place coming back.
    struct Recording : incidentstest::FakeDistrictPOI {
        Recording() : FakeDistrictPOI({}, {}) {}
        std::shared_ptr<OsmPOI> AddCustomPoi(Vector3 at, PoiType kind, IMapDistrict*) override {
            added.emplace_back(at, kind);
            return nullptr;
        }
        std::vector<std::pair<Vector3, PoiType>> added;
    };
    auto provider = std::make_shared<Recording>();
    auto districtObject = engine::GameObject::Create("district 7");
    auto* district = districtObject->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    // The id in the bounds is what the script's number is compared with; the 7 in the object's
    // name plays no part.
    district->DistrictBounds->id = 7;
    district->SetPoiProvider(provider);
    city->Districts = {engine::Handle<District>(district)};
    // The script is not handed the library but finds it through this service, so it must be set
    // before the first call. It is set back to an empty value at the end, or it would outlast the
    // test.
    IncidentsServices::SetCityFuncLibrary(engine::Value::From(library));

    StoryModuleScript script;
    EXPECT_TRUE(script.AddPoiHospital(7, 12, -3));
    ASSERT_EQ(provider->added.size(), 1u);
    // The script's two numbers are x and z: 12 and -3 become (12, 0, -3), on the ground.
    EXPECT_EQ(provider->added[0].first, (Vector3{12, 0, -3}));
    EXPECT_EQ(provider->added[0].second, PoiType::HOSPITAL);
    // An unknown district still answers true, so the script is not stopped; the error line and the
    // unchanged count are the only signs. Without a city, below, the call throws.
    EXPECT_TRUE(script.AddPoiHospital(8, 1, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fail bad id district"));
    EXPECT_EQ(provider->added.size(), 1u);

    IncidentsServices::SetCityFuncLibrary(engine::Value::From(std::make_shared<FakeCityDataFuncLibrary>()));
    EXPECT_THROW(script.AddPoiHospital(7, 0, 0), ExprError) << "no city set up";
    IncidentsServices::SetCityFuncLibrary(engine::Value());
    // TearDown destroys only the city's object, so the district's has to go here.
    engine::Destroy(districtObject.Get());
}

TEST(CommonScriptFunctions, RoundWithWarningTruncatesAndWarnsAboveOneHundredth) {
    // 12.3 drops 0.3 and warns, while 12.005 drops 0.005, below one hundredth, and stays silent.
    // -3.7 becomes -3, not -4, because it is cut towards zero, and its remainder of -0.7 is not
    // above the limit, so it gives no warning either.
    struct Case {
        float value;
        int whole;
        const char* warning;
    } cases[] = {{12.3f, 12, "Fractional amount of careerPoints dropped 0.300"},
                 {12.005f, 12, nullptr},
                 {-3.7f, -3, nullptr},
                 {7, 7, nullptr}};
    for (const Case& c : cases) {
        // One capture for each case, so the first case's warning is not counted against the silent
        // ones.
        engine::LogCapture log;
        EXPECT_EQ(CommonScriptFunctions::RoundWithWarning(c.value, "careerPoints"), c.whole) << c.value;
        if (c.warning)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.value;
        else
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << c.value;
    }
}

}  // namespace
