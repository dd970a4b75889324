// Rivers and their flood points, the water districts' derived geometry,
// names, saved bodies, meshes, ports and place names.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "mapdata/MapServices.h"
#include "mapdata/water/River.h"
#include "mapdata/water/WaterCityHooks.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "mapdata/water/WaterPOI.h"
#include "../WaterTestData.h"

using namespace watertest;

namespace {

// Checks rivers and water districts built from small hand-made shapes against numbers that can be
// worked out by hand. River cases join short lines by their shared end points and then walk them
// for flood points. District cases build one body from a ring of points; its coast, deep water,
// ports, names and point queries all derive from that ring and from the markers added afterwards.
// Scene positions and saved world positions are linked by the fixture's mapper, so comparisons
// that cross it allow a small tolerance. Hooks and marker services are shared state, so a case
// that installs one must have it removed before the next case runs.
std::shared_ptr<OsmNamedPolygon> Line(std::vector<Vector3> points) {
    auto line = std::make_shared<OsmNamedPolygon>();
    static std::int64_t id = 100;
    line->id = id++;
    line->worldCoordinates = std::move(points);
    return line;
}

// The mesh hook below does its work as a plain call and returns this routine, which ends as soon
// as it is run. The mesh is therefore filled in when the hook is called.
engine::Routine Done() { co_return; }

TEST(RiverTest, StraightLineGivesPointsEveryDistanceOnAlternatingBanks) {
    std::vector<Vector3> straight;
    for (int i = 0; i <= 10; ++i) straight.push_back({static_cast<float>(i), 0, -5});
    // Each Line call makes a new object, so here the list entry and the start are two lines with
    // equal points. The second creation passes one object for both.
    auto river = River::CreateRiver({Line(straight)}, Line(straight));
    // The starting part is the given line itself.
    river = River::CreateRiver({river->StartingPart->OsmRiver}, river->StartingPart->OsmRiver);
    // The walk starts at the line's second point, x 1, so with a distance of 2 the points fall at
    // 3, 5, 7 and 9. The next would be 11, past the end at 10.
    const auto points = river->GetFloodPoints(2);
    // Has to stop the test on a mismatch, as the loop indexes the four expected values by the
    // number of points returned.
    ASSERT_EQ(points.size(), 4u);
    const float expectedX[] = {3, 5, 7, 9};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expectedX[i], 1e-4) << i;
        // Only the half unit from the centre line is fixed here. Which bank comes first is left
        // open; the next check asks only that neighbours differ.
        EXPECT_NEAR(std::fabs(points[i].z + 5), 0.5f, 1e-4) << i;
        if (i > 0) {
            EXPECT_NE(points[i].z > -5, points[i - 1].z > -5) << "banks alternate at " << i;
        }
    }
    // With two points the second is also the last, so no length is left to walk.
    auto two = Line({{0, 0, -5}, {10, 0, -5}});
    EXPECT_TRUE(River::CreateRiver({two}, two)->GetFloodPoints(2).empty()) << "the walk begins at its last point";
}

// The lines form a diamond: a ends where b and c start, and both of those end where d starts. d is
// thus reached by two ways and must still become a single part, or its length and flood points
// would count twice.
TEST(RiverTest, MergingLinesArePartsOnceEach) {
    auto a = Line({{-1, 0, -5}, {2, 0, -5}});
    auto b = Line({{2, 0, -5}, {4, 0, -3}, {6, 0, -5}});
    auto c = Line({{2, 0, -5}, {4, 0, -7}, {6, 0, -5}});
    auto d = Line({{6, 0, -5}, {8, 0, -5}, {9, 0, -5}, {12, 0, -5}});
    // Starts at x 5, within the 20 by 20 map, and shares no end with the others, so it neither
    // starts a river nor joins one. Line a starts at x -1, outside.
    auto inside = Line({{5, 0, -9}, {6, 0, -9}});
    const auto rivers = River::CreateRivers({a, b, c, d, inside}, 20, 20);
    ASSERT_EQ(rivers.size(), 1u) << "only the line from outside the map starts a river";
    const River& river = *rivers[0];
    EXPECT_EQ(river.StartingPart->OsmRiver, a);
    ASSERT_EQ(river.parts.size(), 4u);
    // Length counts points, not distance: the shared end points are counted in each line, giving
    // 12.
    EXPECT_EQ(river.Length, 2 + 3 + 3 + 4);
    ASSERT_EQ(river.StartingPart->NextRivers.size(), 2u);
    // The order of the two branches is not part of the contract, so they are told apart by the
    // line they carry.
    const RiverPart* viaB = river.StartingPart->NextRivers[0]->OsmRiver == b ? river.StartingPart->NextRivers[0]
                                                                             : river.StartingPart->NextRivers[1];
    const RiverPart* viaC = viaB == river.StartingPart->NextRivers[0] ? river.StartingPart->NextRivers[1]
                                                                      : river.StartingPart->NextRivers[0];
    ASSERT_EQ(viaB->NextRivers.size(), 1u);
    ASSERT_EQ(viaC->NextRivers.size(), 1u);
    // Compares pointers: both branches must lead to the same part, not to two parts with equal
    // points.
    EXPECT_EQ(viaB->NextRivers[0], viaC->NextRivers[0]) << "D is one part";
    // Every part is walked once: five points each on b, c and d, none on a
    // (its walk begins at its last point).
    EXPECT_EQ(river.GetFloodPoints(1).size(), 15u);
}

TEST(RiverTest, LoopingAndLongChainsOfLinesEnd) {
    // A loop A -> B -> A, and a chain of 20,000 lines that would nest a call per line.
    auto a = Line({{-1, 0, -5}, {3, 0, -5}});
    // Runs back from a's end to a's start, so following the lines without remembering those
    // visited would never finish.
    auto b = Line({{3, 0, -5}, {-1, 0, -5}});
    const auto loop = River::CreateRiver({a, b}, a);
    EXPECT_EQ(loop->parts.size(), 2u);
    EXPECT_FALSE(loop->GetFloodPoints(1).empty());
    std::vector<std::shared_ptr<OsmNamedPolygon>> chain;
    for (int i = 0; i < 20000; ++i)
        chain.push_back(Line({{static_cast<float>(i) - 1, 0, -5}, {static_cast<float>(i), 0, -5}}));
    // Each line ends at x i, where the next one starts, so all 20,000 form one river. Following
    // them with one nested call per line could exhaust the stack.
    const auto river = River::CreateRiver(chain, chain.front());
    EXPECT_EQ(river->parts.size(), chain.size());
    // Two points for each of the 20,000 lines.
    EXPECT_EQ(river->Length, 40000);
}

// Districts here lie on a map 100 by 100 whose top edge is at 0 and whose bottom edge is at -100,
// which is why the rings use negative second coordinates.
class WaterDistrictTest : public WaterFixture {
protected:
    static constexpr float kMap = 100;
    // The constructor derives the geometry at once, so a ring too thin to keep a coast throws from
    // here and not from a later call.
    std::shared_ptr<WaterDistrictPolygons> Set(const std::vector<Vector2>& ring) {
        return std::make_shared<WaterDistrictPolygons>(Polygon::PolygonWithPoints(ring), mapper, kMap, kMap);
    }
    // A marker with a single coordinate; the second component of the 2D point becomes z, as the
    // water lies flat at height 0.
    std::shared_ptr<OsmPOI> Marker(Vector2 at, std::string name, std::string type) {
        auto marker = std::make_shared<OsmPOI>();
        marker->worldCoordinates = {{at.x, 0, at.y}};
        marker->name = std::move(name);
        marker->type = std::move(type);
        return marker;
    }
    // The mesh hook captures a test's local variables by reference. Clearing the hooks here keeps
    // a later case from calling into variables that are gone.
    void TearDown() override {
        WaterCityHooks::Get() = {};
        WaterFixture::TearDown();
    }
};

// Coast points near the map edge become reinforcement points and the others remain water coast
// points, so the four corners of this lake split two and two.
TEST_F(WaterDistrictTest, ShoreOnTheMapEdgeGivesReinforcementPoints) {
    // A lake touching the top edge: its two northern coast points lie within 0.5 of it.
    auto set = Set(Rect(10, 0, 30, -20));
    EXPECT_EQ(set->ReinforcementPoints.size(), 2u);
    for (Vector3 p : set->ReinforcementPoints) EXPECT_GT(p.z, -0.5f);
    EXPECT_EQ(set->WaterCoastPoints.size(), 2u);
    // The coast is drawn 0.1 inside the outline, so the bottom side at -20 gives -19.9.
    for (Vector3 p : set->WaterCoastPoints) EXPECT_NEAR(p.z, -19.9f, 1e-3);
    EXPECT_TRUE(set->DeepWater);
    // A channel 0.5 wide: no deep water and no ports polygon.
    auto narrow = Set(Rect(10, -10, 60, -10.5f));
    EXPECT_EQ(narrow->DeepWater, nullptr);
    EXPECT_EQ(narrow->PortsPolygon, nullptr);
    // Without a ports polygon even the middle of the channel is accepted, while the middle of the
    // wide lake is refused.
    EXPECT_TRUE(narrow->IsGoodPointForPort({30, -10.25f}));
    EXPECT_FALSE(set->IsGoodPointForPort({20, -10}));
    // Too thin to keep a coast.
    EXPECT_THROW(Set(Rect(10, -10, 60, -10.1f)), std::runtime_error);
}

TEST_F(WaterDistrictTest, PortPointIsOnTheNearestShoreAwayFromTheBorder) {
    auto set = Set(Rect(10, 0, 30, -20));
    // The top side is only 2 away but lies on the map border, so it is passed over. The left and
    // right sides are both 10 away, and the right one comes first in the ring, giving (30, -2).
    const Vector2 nearTop = set->GetPointForPort({20, -2});
    EXPECT_NEAR(nearTop.x, 30, 1e-4) << "the top edge lies along the border; of the equal sides the first";
    EXPECT_NEAR(nearTop.y, -2, 1e-4);
    // The left side is 2 away and the top 5, so the point moves straight across to x 10 and keeps
    // its y.
    const Vector2 side = set->GetPointForPort({12, -5});
    EXPECT_NEAR(side.x, 10, 1e-4);
    EXPECT_NEAR(side.y, -5, 1e-4);
}

TEST_F(WaterDistrictTest, NameFromTheMarkers) {
    // The rows run in order and build on each other. In the first, A appears three times and B
    // twice, so A wins. In the second, the name "sea" is not taken as a name and the riverbank
    // type gives "River". Rows with no usable name fall back on a text for the type, or on
    // "Water".
    struct Case {
        std::vector<std::pair<std::string, std::string>> markers;  // name, type
        std::string name;
    } cases[] = {
        {{{"A", "lake"}, {"B", "lake"}, {"A", "lake"}, {"B", ""}, {"A", ""}}, "A"},
        {{{"sea", "sea"}, {"", "riverbank"}, {"", "riverbank"}}, "River"},
        {{{"", "lake"}}, "Lake"},
        {{{"", "lake"}, {"", "pond"}}, "Lake II"},
        {{{"", "lake"}}, "Lake III"},
        {{{"", "reservoir"}}, "Water"},
        {{}, "Water II"},
    };
    // Carries the names given so far from row to row, which is what makes the second unnamed lake
    // "Lake II" and the third "Lake III". Reordering the rows changes the expected numerals.
    std::vector<std::string> used;
    for (const Case& c : cases) {
        auto set = Set(Rect(10, -10, 30, -30));
        for (const auto& [name, type] : c.markers) set->AddPoiMarker(Marker({20, -20}, name, type));
        set->GetDataFromMarkers(used);
        EXPECT_EQ(set->Name, c.name) << c.markers.size();
    }
}

TEST_F(WaterDistrictTest, SavedBodyIsMatchedByItsIdentifierAndNewBodiesNumbered) {
    auto first = Set(Rect(10, -10, 30, -30));
    auto second = Set(Rect(50, -50, 70, -70));
    // The body the game saved lies where the second set is now.
    auto saved = std::make_shared<ExistingWater>();
    saved->id = 0;
    // The identifier is a point in world space, here the centre of the second set's square. A
    // saved body belongs to the district whose water holds that point.
    saved->identifier = mapper->ToWorldSpace(Vector2{60, -60});
    saved->ports = {{1, 2, 0}};
    std::vector<std::shared_ptr<ExistingWater>> known{saved}, unmatched{saved};

    // Matching takes the body out of the unmatched list, so the call for the first set finds
    // nothing left to match and has to make a new body.
    const auto matched = WaterDistrictSetup::SetExistingWater(*second, known, unmatched);
    EXPECT_EQ(matched.existingWater, saved);
    EXPECT_FALSE(matched.spawnInitialSquads);
    EXPECT_TRUE(unmatched.empty());
    const auto created = WaterDistrictSetup::SetExistingWater(*first, known, unmatched);
    EXPECT_TRUE(created.spawnInitialSquads);
    // Id 0 is taken by the saved body, so the new one gets the next number.
    EXPECT_EQ(created.existingWater->id, 1);
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[1], created.existingWater);
    // The new body's identifier must lead back to its own square, whose centre is (20, -20), or
    // the next load could not match it.
    EXPECT_NEAR((mapper->toSceneSpace(created.existingWater->identifier) - Vector2{20, -20}).Magnitude(), 0, 0.01);

    // The district id is -1000 minus the body's id: 0 gives -1000 and 1 gives -1001.
    EXPECT_EQ(WaterDistrictSetup::DistrictId(*matched.existingWater), -1000);
    EXPECT_EQ(WaterDistrictSetup::DistrictId(*created.existingWater), -1001);
    EXPECT_EQ(WaterDistrictSetup::SceneObjectName(-1000), "Water-1000");
}

TEST_F(WaterDistrictTest, IdentifierOfAnUnevenBodyLiesInIt) {
    // An L whose point mean falls on land.
    auto set = Set({{10, -10}, {40, -10}, {40, -12}, {12, -12}, {12, -40}, {10, -40}});
    // The mean of the six corners is about (20.7, -20.7), which is in neither arm: one arm ends at
    // y -12 and the other at x 12. An identifier there would not match this body on the next load.
    const Vector2 p = mapper->toSceneSpace(set->GetPointForIdentifier());
    EXPECT_TRUE(set->Water->ContainsPoint(p));
}

// The open sea keeps the shrink's distance from the coast only: where the sea
// runs off the map's edge it goes on beyond, so a strip along the edge keeps
// its open water (on a small map the only sea there is), while a sea the map
// encloses shrinks on every side and one too small for its open water has none.
TEST_F(WaterDistrictTest, TheOpenSeaKeepsAwayFromTheCoastButNotFromTheMapsEdge) {
    struct Case {
        const char* what;
        std::vector<Vector2> sea;
        float openArea;  // 0: no open sea
    };
    const float shrink = 1.5f;  // the packaged sea offset, inward
    // Only sides that face a coast move inward by 1.5. The strip loses it once, leaving 100 by
    // 1.5; the 4 by 4 corner bay loses it on two sides, leaving 2.5 by 2.5; the enclosed bay loses
    // it on all four, leaving 7 by 7. The last row would keep 1.5 by 1.5, an area of 2.25, and is
    // expected to have no open sea at all.
    const std::vector<Case> cases = {
        {"a strip 3 deep along the south edge, coast to the north", Rect(0, -97, kMap, -kMap), kMap * (3 - shrink)},
        {"a bay in the south-east corner, 4 by 4", Rect(kMap - 4, -kMap + 4, kMap, -kMap), (4 - shrink) * (4 - shrink)},
        {"a bay the map encloses, 10 by 10", Rect(40, -40, 50, -50), (10 - 2 * shrink) * (10 - 2 * shrink)},
        {"a corner bay too small for open water", Rect(kMap - 3, -kMap + 3, kMap, -kMap), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = Set(c.sea);
        // The whole ring is handed over as sea first; the offset then replaces it with the open
        // part, or with null when too little is left.
        set->AddSeaPolygon(Polygon::PolygonWithPoints(c.sea));
        set->OffsetSeaPolygon();
        if (c.openArea == 0) {
            EXPECT_EQ(set->SeaPolygon, nullptr);
            continue;
        }
        ASSERT_TRUE(set->SeaPolygon);
        EXPECT_NEAR(set->SeaPolygon->absArea(), c.openArea, 0.05f * c.openArea);
        // The sea is treated as going on past the map's edge, so the result has to be cut back to
        // the map; the bounds show that nothing sticks out.
        const engine::Rect b = set->SeaPolygon->bounds();
        EXPECT_GE(b.xMin(), -1e-3f);
        EXPECT_LE(b.xMax(), kMap + 1e-3f);
        EXPECT_GE(b.yMin(), -kMap - 1e-3f);
        EXPECT_LE(b.yMax(), 1e-3f);
    }
}

TEST_F(WaterDistrictTest, MeshesAreMadeThroughTheMesherWithinTheFrameBudget) {
    auto set = Set(Rect(10, -10, 40, -40));
    set->AddSeaPolygon(Polygon::PolygonWithPoints(Rect(12, -12, 38, -38)));
    set->OffsetSeaPolygon();
    ASSERT_TRUE(set->SeaPolygon);
    {
        engine::RoutineRunnerForTests runner;
        runner.Start(WaterDistrictPolygons::GenerateMeshes(set));
        // RunToEnd gives the number of further frames needed; 0 means the routine had finished
        // within Start.
        EXPECT_EQ(runner.RunToEnd(), 0);
        EXPECT_EQ(set->WaterMesh, nullptr) << "without a mesher there is no mesh";
    }
    std::vector<std::string> names;
    // Stands in for the mesher: it notes the name, fills the response and is slow only for the
    // main water polygon, which is meshed first.
    WaterCityHooks::Get().meshXZ = [&](std::shared_ptr<const Polygon> polygon, std::shared_ptr<WaterMeshResponse> out,
                                       std::string name) -> engine::Routine {
        names.push_back(name);
        out->mesh = std::make_shared<engine::Mesh>();
        out->mesh->name = name;
        // A slow triangulation: longer than one frame's budget.
        std::this_thread::sleep_for(std::chrono::milliseconds(polygon == set->Water ? 80 : 0));
        return Done();
    };
    // In real time the frame is given up after the slow mesh; under a fixed
    // step (scripted runs) never, so the frame count does not hang on the machine.
    for (const bool fixedStep : {false, true}) {
        SCOPED_TRACE(fixedStep ? "fixed step" : "real time");
        names.clear();
        // Without this the second pass could succeed on the meshes left by the first.
        set->WaterMesh = set->DeepWaterMesh = set->SeaMesh = nullptr;
        // A step of 0 selects real time; any other value makes each frame count as that long,
        // however long the work really takes.
        engine::Time::SetFixedStep(fixedStep ? 1.0f / 60 : 0);
        engine::RoutineRunnerForTests runner;
        runner.Start(WaterDistrictPolygons::GenerateMeshes(set));
        // In real time the 80 ms mesh uses up the budget, so the routine is still waiting for its
        // next frame. With a fixed step it runs through at once.
        EXPECT_EQ(runner.RunningCount(), fixedStep ? 0u : 1u);
        EXPECT_EQ(runner.RunToEnd(), fixedStep ? 0 : 1);
        // The order of the calls matters as well as their number: the main water is always
        // requested first.
        EXPECT_EQ(names, (std::vector<std::string>{"waterPolygon", "", ""}));
        ASSERT_TRUE(set->WaterMesh && set->DeepWaterMesh && set->SeaMesh);
        EXPECT_EQ(set->WaterMesh->name, "waterPolygon");
    }
}

TEST_F(WaterDistrictTest, PortsAlongTheShoreAwayFromTheEdge) {
    // 200 units of shore, a point every 10, starting on the top edge.
    std::vector<Vector2> ring;
    // Twenty points in ring order: 0 to 5 along the top, 6 to 9 down the right side, 10 to 15
    // along the bottom and 16 to 19 up the left side.
    for (int x = 10; x < 70; x += 10) ring.push_back({static_cast<float>(x), -0.2f});
    for (int z = 0; z < 40; z += 10) ring.push_back({70, -0.2f - static_cast<float>(z)});
    for (int x = 70; x > 10; x -= 10) ring.push_back({static_cast<float>(x), -40.2f});
    for (int z = 40; z > 0; z -= 10) ring.push_back({10, -0.2f - static_cast<float>(z)});
    struct Case {
        float topZ;  // where the top side lies
        // Ports come every sixth point, 60 units apart, starting at index 1. With the top side at
        // -0.2, index 1 lies too near the map edge and is dropped, while the other three stay
        // where they were.
        std::vector<int> portIndexes;
    } cases[] = {{-10, {1, 7, 13, 19}}, {-0.2f, {7, 13, 19}}};
    for (const Case& c : cases) {
        std::vector<Vector2> shore = ring;
        // The ring was built with its top at -0.2, so adding topZ + 0.2 puts the top at topZ; for
        // -10 that is a shift of -9.8.
        for (Vector2& p : shore) p.y += c.topZ + 0.2f;
        auto set = Set(shore);
        ExistingWater water;
        set->WaterPOI->AddPorts(water, std::nullopt, std::nullopt, *mapper);
        std::vector<int> found;
        // Turns each port back into the index of the shore point it stands on. A port on no shore
        // point adds nothing and so shows up as a missing index.
        for (const auto& port : set->WaterPOI->ports)
            for (int i = 0; i < static_cast<int>(shore.size()); ++i)
                if ((Vector2{port->point.x, port->point.z} - shore[static_cast<std::size_t>(i)]).Magnitude() < 1e-3f)
                    found.push_back(i);
        EXPECT_EQ(found, c.portIndexes) << c.topZ;
        ASSERT_EQ(water.ports.size(), c.portIndexes.size());
        // This overload takes the saved y before the saved x.
        const Vector3 back = mapper->toSceneSpace(water.ports[0].y, water.ports[0].x, 0);
        EXPECT_NEAR((back - set->WaterPOI->ports[0]->point).Magnitude(), 0, 0.01) << "saved in Mercator metres";
    }
}

TEST_F(WaterDistrictTest, ShoreAllOnTheEdgeGivesOnePortAndTheError) {
    // All four sides are 0.2 from the map edge, so no shore point is fit for a port. The first
    // corner is then used, since a body must not be left without a port.
    auto set = Set(Rect(0.2f, -0.2f, 99.8f, -99.8f));
    ExistingWater water;
    // Has to exist before AddPorts runs, or the error would not be captured.
    engine::LogCapture log;
    set->WaterPOI->AddPorts(water, std::nullopt, std::nullopt, *mapper);
    ASSERT_EQ(set->WaterPOI->ports.size(), 1u);
    EXPECT_NEAR(set->WaterPOI->ports[0]->point.x, 0.2f, 1e-5);
    EXPECT_NEAR(set->WaterPOI->ports[0]->point.z, -0.2f, 1e-5);
    EXPECT_EQ(water.ports.size(), 1u);
    // The error still says 0, although the fallback port is in the list and in the saved record.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"0 ports spawned for water"});
}

TEST_F(WaterDistrictTest, KnownBodyKeepsItsPortsAndGetsNewOnesOnlyOnNewShore) {
    // The city was 40 wide; the lake spans from x 20 to 60, shore points every 5.
    std::vector<Vector2> shore;
    for (int x = 20; x < 60; x += 5) shore.push_back({static_cast<float>(x), -10});
    for (int x = 60; x > 20; x -= 5) shore.push_back({static_cast<float>(x), -30});
    auto set = Set(shore);
    ExistingWater water;
    // A port saved by the earlier game, placed on a point of this shore but held in world space as
    // the record requires.
    const Vector2 savedPort = mapper->ToWorldSpace(Vector2{25, -10});
    water.ports = {{savedPort.x, savedPort.y, 0}};
    // The two corners of the old city, x 0 to 40. Shore within them was already given its ports,
    // so only shore beyond x 40 may get more.
    const Vector2 botLeft = mapper->ToWorldSpace(Vector2{0, -100}), topRight = mapper->ToWorldSpace(Vector2{40, 0});
    set->WaterPOI->AddPorts(water, botLeft, topRight, *mapper);
    ASSERT_GE(set->WaterPOI->ports.size(), 2u);
    EXPECT_NEAR(set->WaterPOI->ports[0]->point.x, 25, 0.01);
    for (std::size_t i = 1; i < set->WaterPOI->ports.size(); ++i)
        EXPECT_GE(set->WaterPOI->ports[i]->point.x, 40) << "new ports only outside the old map";
    // New ports are written into the saved record too, so the next load finds them.
    EXPECT_EQ(water.ports.size(), set->WaterPOI->ports.size());

    // The same extent again: the saved ports come back and nothing is added.
    auto again = Set(shore);
    // A copy, so that the record after the second load can be compared with the one before it.
    ExistingWater all = water;
    // The old extent now covers the whole map, so no shore counts as new.
    const Vector2 wideTopRight = mapper->ToWorldSpace(Vector2{100, 0});
    again->WaterPOI->AddPorts(all, botLeft, wideTopRight, *mapper);
    // Each port where it was, in order, and the saved record unchanged.
    ASSERT_EQ(again->WaterPOI->ports.size(), set->WaterPOI->ports.size());
    for (std::size_t i = 0; i < set->WaterPOI->ports.size(); ++i)
        EXPECT_NEAR((again->WaterPOI->ports[i]->point - set->WaterPOI->ports[i]->point).Magnitude(), 0, 0.01) << i;
    ASSERT_EQ(all.ports.size(), water.ports.size());
    // Compares exactly, unlike the scene positions above: loading must not replace the saved
    // numbers with converted ones, or ports would drift a little with every save.
    for (std::size_t i = 0; i < water.ports.size(); ++i)
        EXPECT_EQ(Vector2(all.ports[i].x, all.ports[i].y), Vector2(water.ports[i].x, water.ports[i].y)) << i;
}

// Port markers are made as the land stations' markers are: under the
// parent at the port, of the PORT kind, with the port icon; only a port the
// player adds can be sold.
TEST_F(WaterDistrictTest, PortHandOutAndMarkers) {
    auto set = Set(Rect(10, -10, 90, -90));
    ExistingWater water;
    set->WaterPOI->AddPorts(water, std::nullopt, std::nullopt, *mapper);
    ASSERT_GE(set->WaterPOI->ports.size(), 3u);
    struct Marker {
        std::string name, sprite;
        PoiType type = PoiType::NONE;
        bool sellable = true;
        Vector3 at;
        bool underParent = false;
    };
    // Relies on the order of calls for each marker: SetPoiType adds the entry, and the sprite and
    // sell button calls then change the last one. If either came first, it would alter the
    // previous marker or reach into an empty list.
    struct Recording : PoiMarkerServices {
        std::vector<Marker> markers;
        engine::Transform* parent = nullptr;
        void SetPoiType(engine::GameObject& go, PoiType type, const std::shared_ptr<IObjectOnMap>&) override {
            markers.push_back({go.name, "", type, true, go.transform()->position(),
                               go.transform()->parent() == parent});
        }
        void SetSprite(engine::GameObject&, const std::string& sprite, const std::string&) override {
            markers.back().sprite = sprite;
        }
        // Entries start as sellable, so only a marker whose button is removed ends up as not for
        // sale.
        void DestroySellButton(engine::GameObject&) override { markers.back().sellable = false; }
    };
    auto recording = std::make_shared<Recording>();
    std::optional<SeamSwap<Seam<PoiMarkerServices>>> installed;
    // The seam is given a bare pointer, so the recording must outlive the swap; it is declared
    // first and the swap is undone before the checks.
    installed.emplace(PoiMarkerServices::services, recording.get());
    auto ports = engine::GameObject::Create("ports");
    // Must be set before any port is spawned, because the parent is compared at the moment a
    // marker is recorded.
    recording->parent = ports->transform();
    set->WaterPOI->SpawnPorts(ports->transform());
    // Passes no parent: the port has to go under the one SpawnPorts was given, as the underParent
    // check below shows.
    set->WaterPOI->AddPortObject({50, 0, -50});
    installed.reset();
    const auto& markers = recording->markers;
    ASSERT_EQ(markers.size(), set->WaterPOI->ports.size() + 1);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const bool added = i == markers.size() - 1;
        EXPECT_EQ(markers[i].name, "Port");
        EXPECT_EQ(markers[i].type, PoiType::PORT);
        EXPECT_TRUE(markers[i].underParent);
        EXPECT_EQ(markers[i].at, added ? Vector3(50, 0, -50) : set->WaterPOI->ports[i]->point);
        EXPECT_EQ(markers[i].sprite, added ? "Graphics/Icons/POIs/i_harbor" : "Graphics/Icons/POIs/i_port");
        EXPECT_EQ(markers[i].sellable, added);
    }
    // The hand-out goes round every port once and starts again.
    set->WaterPOI->portIndex = 0;
    const std::size_t n = set->WaterPOI->ports.size();
    for (std::size_t i = 1; i <= n; ++i)
        EXPECT_EQ(set->WaterPOI->GetNextStation(PoiType::PORT).position, set->WaterPOI->ports[i % n]->point);
    // The water has ports as its only stations, so another kind gives an unknown place and no port
    // in its stead.
    EXPECT_TRUE(set->WaterPOI->GetNextStation(PoiType::HOSPITAL).unknown);
}

TEST_F(WaterDistrictTest, PlaceNamesOnTheWater) {
    auto set = Set(Rect(10, -10, 50, -50));
    set->Name = "Lake II";
    set->AddPoiMarker(Marker({20.5f, -20.5f}, "sea", "sea"));     // cell (20, 20), large cell (5, 5)
    set->AddPoiMarker(Marker({21.5f, -21.5f}, "Anse", "water"));  // cell (21, 21), large cell (5, 5)
    set->AddPoiMarker(Marker({30.5f, -30.5f}, "", "lake"));       // cell (30, 30), large cell (7, 7)
    set->AddPoiMarker(Marker({30.6f, -30.6f}, "Late", "lake"));   // a free name takes the unnamed one's cell
    set->AddPoiMarker(Marker({30.7f, -30.7f}, "Later", "lake"));  // a named marker is never replaced
    set->AddPoiMarker(Marker({45.5f, -45.5f}, "", "riverbank"));  // cell (45, 45), large cell (11, 11)
    // The index is filled as markers are added, so the order of the calls above decides which
    // marker holds a cell.
    const WaterMarkersIndexes& index = set->WaterPOI->indexes;
    // Cells are one unit wide and large cells four. 46.5 falls in cell 46, which is empty, but in
    // large cell 11 with the marker at 45.5; 14.5 falls in large cell 3, where there is none.
    struct Case {
        Vector3 at;
        std::string name;
    } cases[] = {
        {{20.2f, 0, -20.2f}, "Anse"},   // "sea" in its cell, a name in its large cell
        {{21.2f, 0, -21.2f}, "Anse"},
        {{30.2f, 0, -30.2f}, "Late"},
        {{45.2f, 0, -45.2f}, "River"},  // unnamed in both: its type's text
        {{46.5f, 0, -46.5f}, "River"},  // only the large cell
        {{14.5f, 0, -14.5f}, "Lake II"},  // no marker near: the body's name
    };
    for (const Case& c : cases) EXPECT_EQ(index.GetNearestAddress(c.at), c.name) << c.at.x;
    EXPECT_EQ(set->WaterPOI->GetNearestAddress1({21.2f, 0, -21.2f}), "Anse, centre");
    // The query above ran with no hook set and read "centre". From here the word comes from this
    // hook.
    WaterCityHooks::Get().directionWord = [](Vector3) { return std::string("north"); };
    EXPECT_EQ(set->WaterPOI->GetNearestAddress1({14.5f, 0, -14.5f}), "Lake II, north");
}

TEST_F(WaterDistrictTest, WaterAnswersPointQueriesFromItsGeometry) {
    auto set = Set(Rect(10, -10, 40, -40));
    WaterPOI& poi = *set->WaterPOI;
    EXPECT_TRUE(poi.GetExistingPois().empty() || poi.GetExistingPois() == std::vector<PoiType>{PoiType::WATER_COAST});
    // Deep water counts once its mesh exists.
    set->DeepWaterMesh = std::make_shared<engine::Mesh>();
    set->DeepWaterMesh->vertices = {{10.3f, 0, -10.3f}, {39.7f, 0, -10.3f}, {39.7f, 0, -39.7f}};
    set->DeepWaterMesh->SetTriangles({0, 1, 2});
    ExistingWater water;
    poi.AddPorts(water, std::nullopt, std::nullopt, *mapper);
    EXPECT_EQ(poi.GetExistingPois(),
              (std::vector<PoiType>{PoiType::PORT, PoiType::WATER_COAST, PoiType::WATER_DEEP}));
    // No sea polygon was added to this set, so sea water is unknown even though the body has deep
    // water.
    EXPECT_TRUE(poi.GetPoiOfType(PoiType::WATER_SEA).unknown);
    EXPECT_TRUE(poi.GetPoiOfType(PoiType::HOSPITAL).unknown);
    const Vector3 inDeep{20, 0, -20};
    // Asks repeatedly, so that an answer which differs from call to call is held to the same
    // bounds each time: inside the deep water and less than 4 away.
    for (int i = 0; i < 20; ++i) {
        const PoiInfo near = poi.GetPoiOfTypeWithDistanceFromPosition(PoiType::WATER_DEEP, inDeep, 4);
        ASSERT_FALSE(near.unknown);
        EXPECT_TRUE(set->DeepWater->ContainsPoint({near.position.x, near.position.z}));
        EXPECT_LT(Vector3::Distance(near.position, inDeep), 4);
    }
    const PoiInfo coast = poi.GetClosestPoiOfTypeByDistance(PoiType::WATER_COAST, {0, 0, 0});
    // The corner nearest the origin is (10, -10), and the coast runs 0.1 inside it.
    EXPECT_NEAR(coast.position.x, 10.1f, 1e-3);
    EXPECT_NEAR(coast.position.z, -10.1f, 1e-3);
    // A position already in deep water is its own nearest point.
    EXPECT_EQ(poi.GetClosestPoiOfTypeByDistance(PoiType::WATER_DEEP, inDeep).position, inDeep);

    // Player ports: only ports, removed nearest first.
    const std::size_t placed = poi.ports.size();
    auto record = poi.AddCustomPoi({25, 0, -39}, PoiType::PORT, nullptr);
    EXPECT_EQ(record->type, "port");
    // The id is built from the position: 39 from z times 1,000,000, plus 25 from x.
    EXPECT_EQ(record->id, 39000025);
    EXPECT_EQ(poi.ports.size(), placed + 1);
    EXPECT_THROW(poi.AddCustomPoi({25, 0, -39}, PoiType::HOSPITAL, nullptr), std::invalid_argument);
    // Written out instead of EXPECT_THROW because the message is checked as well; the failure line
    // catches the case where nothing is thrown.
    try {
        poi.RemoveCustomPoi({25, 0, -39}, PoiType::HOSPITAL, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("poiType"), std::string::npos);
    }
    // The point is half a unit from the port just added, so removal goes by the nearest port and
    // needs no exact position.
    poi.RemoveCustomPoi({25, 0, -38.5f}, PoiType::PORT, nullptr);
    EXPECT_EQ(poi.ports.size(), placed);
    EXPECT_THROW(poi.OrderStationsByDistance(), std::logic_error);
    // Opened only now, so that the list holds nothing but the message from the road query.
    engine::LogCapture log;
    EXPECT_EQ(poi.GetClosestRoad(inDeep), nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"Asking WaterPOI for road"});
}

}  // namespace
