/*
 * Follows map data on its way to scene objects: raw coordinates become world coordinates, roads
 * become ribbon meshes, rings become triangles, and the geometry builder hangs the results under a
 * map object. The lower-level helpers are tested as plain functions with small shapes whose
 * results can be worked out by hand. The builder's tests need the engine fixture and have to run
 * its routine to the end before the scalers and the road container can be read. Quad size, city
 * data and layer broadcasts are reached through static functions, so what one test sets there can
 * outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "citybuilder/builder/CityGeometryBuilder.h"
#include "citybuilder/builder/EarClipper.h"
#include "citybuilder/builder/Utils.h"
#include "citybuilder/builder/Ways.h"
#include "citybuilder/builder/WorldCoordinatesCreator.h"
#include "citybuilder/traffic/TrafficSegment.h"
#include "mapdata/roads/HighwaysParent.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/OsmMeta.h"
#include "engine/core/testing/EngineFixture.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/geo/WebMercatorMapper.h"

using engine::Vector2;
using engine::Vector3;

// The result holds three indices per triangle, and a ring of fewer than three points gives none.
TEST(EarClipper, Triangulate) {
    struct Case {
        std::vector<Vector3> ring;
        std::vector<int> triangles;
    };
    // Indices refer to the ring as passed in, even when it is turned round inside. The last ring
    // reversed gives the fan 3,2,0, 2,1,0; mapping each index i back to 3 - i gives the expected
    // 0,1,3, 1,2,3.
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, {}},
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {2, 1, 0}},
        // Clockwise in x-z: the fan from point 0, last triangle first, each reversed.
        {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {3, 2, 0, 2, 1, 0}},
        // Counter-clockwise: oriented first, so it is clipped whole.
        {{{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}}, {0, 1, 3, 1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(EarClipper::Triangulate(c.ring), c.triangles);

    // A concave ring either way round: every triangle lies inside and they cover its area.
    std::vector<Vector3> ell{{0, 0, 0}, {0, 0, 4}, {1, 0, 4}, {1, 0, 1}, {4, 0, 1}, {4, 0, 0}};
    for (bool reverse : {false, true}) {
        std::vector<Vector3> ring = ell;
        if (reverse) std::reverse(ring.begin(), ring.end());
        auto t = EarClipper::Triangulate(ring);
        // A simple ring of n points splits into n - 2 triangles, so six points give four
        // triangles, or twelve indices.
        ASSERT_EQ(t.size(), 12u);
        float area = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = ring[t[i]], b = ring[t[i + 1]], c = ring[t[i + 2]];
            // The absolute value makes the sum independent of winding. The L is an arm of 1 by 4
            // and one of 3 by 1, so 4 + 3 = 7; a triangle reaching across the notch would push the
            // sum higher.
            area += std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
        }
        EXPECT_FLOAT_EQ(area, 7) << reverse;
    }
}

TEST(PointSets, CentreBoundsAndBiggestTriangle) {
    std::vector<Vector3> two{{0, 5, 0}, {2, 1, 4}};
    // Height is not averaged: the mean of 5 and 1 would be 3, but the result holds 1.
    EXPECT_EQ(Utils::GetCenter(two), Vector3(1, 1, 2));
    std::vector<Vector3> box{{1, 2, 9}, {3, -1, 0}};
    // The rectangle is taken in x-y and ignores z: the smallest x and y, then a width of 3 - 1 and
    // a height of 2 - (-1).
    EXPECT_EQ(Utils::GetAABB(box), engine::Rect(1, -1, 2, 3));
    // An empty set gives NaN, not the origin, so a caller has to check for points before using the
    // centre.
    Vector3 none = Utils::GetCenter(std::vector<Vector3>{});
    EXPECT_TRUE(std::isnan(none.x));

    // Two right triangles with legs of 2, so both have an area of 2 and tie.
    std::vector<Vector3> v{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {5, 5, 0}, {7, 5, 0}, {5, 7, 0}};
    auto best = TriUtils::FindBiggestTriangleXY(v, std::vector<int>{0, 1, 2, 3, 4, 5});
    EXPECT_EQ(best[0], v[0]);  // ties keep the first
    // The second triangle now reaches back to the origin and has an area of 5 against 2. It winds
    // the other way round, so the comparison must ignore the sign.
    auto bigger = TriUtils::FindBiggestTriangleXY(v, std::vector<int>{0, 1, 2, 3, 4, 0});
    EXPECT_EQ(bigger[0], v[3]);
    // Without triangles the three corners come back as zero vectors.
    EXPECT_EQ(TriUtils::FindBiggestTriangleXY(v, std::vector<int>{})[2], Vector3());
    // Only x and y are averaged; corners at z = 9 still give a z of 1.
    EXPECT_EQ(TriUtils::MeshTriangleCenterXY({0, 0, 9}, {3, 0, 9}, {0, 3, 9}), Vector3(1, 0, 1));
}

namespace {

// Fills the world coordinates directly, so the ribbon tests need no map projection.
OsmLine Line(std::vector<Vector3> points) {
    OsmLine line;
    line.worldCoordinates = std::move(points);
    return line;
}

}  // namespace

TEST(Ways, RibbonLayoutJointsAndLength) {
    // One point has no segment, so there is no mesh and callers must test the result.
    EXPECT_FALSE(Ways::GenerateMesh(Line({{1, 0, 1}}), "", 0.02f, 0, 1, -1, 1));

    // Each segment gets four vertices, two at either end, stored relative to Translate. Here that
    // is the line's middle, so x runs from -2 to 2, and the 0.5 is the distance from the line to
    // each edge.
    auto two = Ways::GenerateMesh(Line({{0, 0, 0}, {4, 0, 0}}), "", 0.5f, 0, 1, -1, 1);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->m_verts.size(), 4u);
    // Both triangles share the edge between 1 and 2 and are wound the same way, so neither faces
    // down.
    EXPECT_EQ(two->m_indices, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(two->m_uvs.size(), 4u);
    EXPECT_EQ(two->Translate, Vector3(2, 0, 0));
    EXPECT_EQ(two->m_verts[0], Vector3(-2, 0, -0.5f));  // start edge at -w along the side (-dz, 0, dx)
    EXPECT_EQ(two->m_verts[1], Vector3(-2, 0, 0.5f));
    // The length is five times the line's own and takes the sign of the second to last argument:
    // -1 here, while the bend below has a path of 4 and passes 1, giving 20.
    EXPECT_FLOAT_EQ(two->Length(), -5 * 4);
    EXPECT_GT(two->m_normals[0].y, 0);  // faces up

    // A bend: the segments' vertices meet at the midpoints of their corners.
    auto bend = Ways::GenerateMesh(Line({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}), "", 0.5f, 0, 1, 1, 1);
    ASSERT_TRUE(bend);
    ASSERT_EQ(bend->m_verts.size(), 8u);
    EXPECT_EQ(bend->m_verts[2], bend->m_verts[4]);
    EXPECT_EQ(bend->m_verts[3], bend->m_verts[5]);
    // The first segment ends at (2, 0, -0.5) on this side and the second starts at (2.5, 0, 0);
    // their midpoint is (2.25, 0, -0.25). Sharing it closes the gap at the corner, but the ribbon
    // narrows there from 1 to about 0.71.
    EXPECT_EQ(bend->m_verts[2] + bend->Translate, Vector3(2.25f, 0, -0.25f));
    EXPECT_FLOAT_EQ(bend->Length(), 20);

    // Collinear, even points: joints stay where they were; coincident points get no width.
    auto straight = Ways::GenerateMesh(Line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), "", 0.5f, 0, 1, 1, 1);
    EXPECT_EQ(straight->m_verts[2] + straight->Translate, Vector3(1, 0, -0.5f));
    // The points differ in height alone, so the segment has no direction in x-z to take a side
    // from. The edges must fall together instead of becoming NaN.
    auto flat = Ways::GenerateMesh(Line({{1, 0, 1}, {1, 3, 1}}), "", 0.5f, 0, 1, 1, 1);
    EXPECT_EQ(flat->m_verts[0], flat->m_verts[1]);
}

TEST(Ways, BoundaryMarking) {
    // The tiles' y runs from 0 up to 100 while the routes' y runs down from 0, so a road at -10 to
    // -50 lies inside.
    GeoTile start(0, 0, 0, 0, 0, 0, 14), end(0, 0, 100, 100, 0, 0, 14);
    auto road = [](std::vector<float> x, std::vector<float> y, bool boundary) {
        auto r = std::make_shared<OsmRoute>();
        r->x = std::move(x);
        r->y = std::move(y);
        r->boundary = boundary;
        return r;
    };
    CityData data;
    data.highways = {road({10, 50}, {-10, -50}, false), road({10, 150}, {-10, -50}, false),
                     road({0, 50}, {-10, -50}, false), road({10, 50}, {-10, -50}, true)};
    Ways::MarkBoundaryHighways(start, end, data);
    EXPECT_FALSE(data.highways[0]->boundary);
    EXPECT_TRUE(data.highways[1]->boundary);  // ends outside
    EXPECT_TRUE(data.highways[2]->boundary);  // on the edge line: strict
    EXPECT_TRUE(data.highways[3]->boundary);  // never cleared
}

TEST(WorldCoordinates, BuildingsRoadsAndShapes) {
    MetricUnits::SetQuadSizeProvider([] { return 4.0f; });
    MetricUnits::CleanStatic();
    // The unit for the raw coordinates below: a distance of res comes out as 4 world units, the
    // quad size.
    const float res = MercatorProjection::resolution(14);
    auto mapper = std::make_shared<WebMercatorMapper>(0.0f, 0.0f, 14, 4.0f);

    auto data = CityData::Create();
    auto tall = std::make_shared<OsmBuilding>(), flat = std::make_shared<OsmBuilding>();
    for (auto& b : {tall, flat}) {
        b->x = {0, res};
        b->y = {0, 0};
    }
    tall->height = 20;
    flat->height = -1;
    flat->holes = std::make_shared<std::vector<OsmShape>>(1);
    (*flat->holes)[0].x = {1};
    (*flat->holes)[0].y = {1};
    auto street = std::make_shared<OsmRoute>();
    street->x = {0, res / 4};
    street->y = {0, 0};
    // A route with a single point must get through the conversion without a segment to measure.
    auto single = std::make_shared<OsmRoute>();
    single->x = single->y = {5};
    data->buildings = {tall, flat};
    data->highways = {street, single};

    // 60 degrees: the meters scaler doubles heights; a factor of 0.5 counts as 1.
    WorldCoordinatesCreator::createWorldCoordinates(*data, mapper, MercatorProjection::MetersScaler(60), 0.5f);
    // With res near 2446, the height of 20 is doubled and scaled to the quad: 20 * 2 * 4 / 2446 is
    // about 0.0654. Had the factor of 0.5 been applied, it would be half that.
    EXPECT_NEAR(tall->worldCoordinates[0].y, 0.0654f, 1e-4);
    EXPECT_NEAR(flat->worldCoordinates[0].y, 0.0654f, 1e-4);  // no height: 20 m
    EXPECT_EQ((*flat->holes)[0].worldCoordinates.size(), 1u);
    EXPECT_NEAR(tall->worldCoordinates[1].x, 4, 1e-4);
    // The length is kept in raw units, about 611, although the same street is only 1 long in world
    // units.
    EXPECT_NEAR(street->lengthM, res / 4, 1);
    // Roads stay on the ground, unlike the building points, which carry their height in y.
    EXPECT_EQ(street->worldCoordinates[1].y, 0);
    EXPECT_EQ(single->worldCoordinates.size(), 1u);
    EXPECT_EQ(single->lengthM, 0);

    OsmShape ragged;  // fewer x than y values: refused rather than read past
    ragged.x = {1};
    ragged.y = {1, 2};
    engine::LogCapture capture;
    WorldCoordinatesCreator::createWorldCoordinates(ragged, 0, *mapper);
    EXPECT_TRUE(ragged.worldCoordinates.empty());
    EXPECT_EQ(WorldCoordinatesCreator::shape_Y_LengthLast, 0);
    // Clears the static city data so that it does not carry over into other tests in the process.
    CityData::CleanStatic();
}

class GeometryBuilderTest : public engine::testing::EngineFixture {};

TEST_F(GeometryBuilderTest, ScalersPerRoadDirection) {
    auto root = engine::GameObject::Create("map");
    // The 9 is the layer that the builder passes on to its scalers and objects.
    CityGeometryBuilder builder(root->transform(), 0, 9);
    auto road = [](std::int64_t id, std::int16_t cls, bool oneWay) {
        auto r = std::make_shared<OsmRoute>();
        r->id = id;
        r->roadClass = cls;
        r->isOneWay = oneWay;
        r->worldCoordinates = {{0, 0, 0}, {1, 0, 0}};
        return r;
    };
    auto data = std::make_shared<CityData>();
    // Road 1 with class -1 gets no scaler. Road 2 is the only two-way road left, so it gets one in
    // each map; roads 3 and 4 are one-way and appear only in the first. That makes three and one.
    data->highways = {road(1, -1, false), road(2, 0, false), road(3, 5, true), road(4, 0, true)};
    engine::RoutineRunnerForTests runner;
    // Creating the routine does not fill the maps; the runner has to step it to its end first.
    runner.Start(builder.CreateShapes(data, {}));
    EXPECT_EQ(runner.RunToEnd(), 4);  // the frame pauses: two, one in the nested routine, one more

    EXPECT_EQ(builder.TrafficScalers1.size(), 3u);
    EXPECT_FALSE(builder.TrafficScalers1.contains(1));
    EXPECT_EQ(builder.TrafficScalers2.size(), 1u);
    ASSERT_TRUE(builder.TrafficScalers2.contains(2));
    const auto& reverse = *builder.TrafficScalers2.at(2);
    EXPECT_TRUE(reverse.isReverse);
    EXPECT_EQ(reverse.layer, 9);
    ASSERT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(reverse.parent, root->transform()->GetChild(0));
    EXPECT_EQ(reverse.parent->gameObject()->name, "highways");

    // The ribbon is made on first need.
    auto& scaler = *builder.TrafficScalers1.at(3);
    EXPECT_FALSE(scaler.RoadMesh);
    scaler.SetupRoadMeshIfNeeded();
    ASSERT_TRUE(scaler.RoadMesh);
    // The road is 1 long, so the factor of five and the negative direction give -5.
    EXPECT_FLOAT_EQ(scaler.WayMeshLength, -5);
    // The mesh is centred on the road, so the scaler sits at the middle of 0 to 1.
    EXPECT_EQ(scaler.position, Vector3(0.5f, 0, 0));
}

// The road container follows the traffic layer: its ribbons stop drawing
// while the layer is off, and other layers leave it alone.
TEST_F(GeometryBuilderTest, RoadsFollowTheTrafficLayer) {
    auto root = engine::GameObject::Create("map");
    CityGeometryBuilder builder(root->transform(), 0, 9);
    auto data = std::make_shared<CityData>();
    auto road = std::make_shared<OsmRoute>();
    road->id = 7;
    road->worldCoordinates = {{0, 0, 0}, {1, 0, 0}};
    data->highways = {road};
    engine::RoutineRunnerForTests runner;
    runner.Start(builder.CreateShapes(data, {}));
    runner.RunToEnd();
    engine::GameObject* highways = root->transform()->GetChild(0)->gameObject();
    ASSERT_NE(highways->GetComponent<HighwaysParent>(), nullptr);
    // A ribbon has to exist before the broadcasts, since the test watches its renderer and not
    // just the container.
    TrafficSegment* segment = builder.TrafficScalers1.at(7)->SpawnSegment(0, 1);
    ASSERT_NE(segment, nullptr);
    // Refers into the segment's component, so it must not be used once the root is destroyed
    // below.
    auto& ribbon = *segment->gameObject()->GetComponent<engine::MeshRendererComponent>()->renderer;
    ASSERT_TRUE(ribbon.enabled);

    struct Step {
        std::int32_t layer;
        bool enabled;
        bool shown;
    };
    // The order matters, because each step starts from the state the last one left: the points
    // layer finds the roads hidden and the buildings layer finds them shown.
    const Step steps[] = {
        {HighwaysParent::TRAFFIC_LAYER, false, false},
        {2, true, false},  // the points layer: no change
        {HighwaysParent::TRAFFIC_LAYER, true, true},
        {1, false, true},  // the buildings layer: no change
    };
    for (const Step& step : steps) {
        HighwaysParent::BroadcastLayerChange(step.layer, step.enabled);
        EXPECT_EQ(highways->activeSelf(), step.shown) << step.layer << step.enabled;
        EXPECT_EQ(ribbon.enabled, step.shown) << step.layer << step.enabled;
    }

    // A destroyed container is no longer reached.
    engine::Destroy(root);
    // The frame lets the destruction finish before the next broadcast.
    RunFrames(1);
    // Nothing is checked afterwards; the call itself must not touch the container that is gone.
    HighwaysParent::BroadcastLayerChange(HighwaysParent::TRAFFIC_LAYER, false);
}

TEST_F(GeometryBuilderTest, GroupLimitAndObjects) {
    auto root = engine::GameObject::Create("map");
    // The limit of 1 is compared with the children already present, and only a higher count
    // refuses. The first object finds 0, the second finds 1 and passes, the third finds 2 and gets
    // null, so a limit of n admits n + 1.
    CityGeometryBuilder builder(root->transform(), 1, 9);
    auto parent = builder.CreateSubParent("group");
    auto mesh = PreparedMesh::CreateFromArraysFast({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}, {}, {0, 2, 1}, {}, {3, 0, 3});
    std::vector<std::string> tags{"building=yes"};
    EXPECT_NE(builder.addObject(mesh, "a", nullptr, &tags, parent), nullptr);
    EXPECT_NE(builder.addObject(mesh, "b", nullptr, nullptr, parent), nullptr);
    // More children than the limit: refused.
    EXPECT_EQ(builder.addObject(mesh, "c", nullptr, nullptr, parent), nullptr);
    auto* first = parent->GetChild(0)->gameObject();
    // The last argument of the mesh becomes the object's position, while its vertices stay local.
    EXPECT_EQ(first->transform()->position(), Vector3(3, 0, 3));
    EXPECT_EQ(first->layer, 9);
    ASSERT_NE(first->GetComponent<OsmMeta>(), nullptr);
    EXPECT_EQ(first->GetComponent<OsmMeta>()->Metadata, tags);
    // The mesh was made without normals, so this one is worked out from the triangle; its order 0,
    // 2, 1 makes it point up.
    EXPECT_EQ((*first->GetComponent<engine::MeshRendererComponent>())->mesh->normals[0], Vector3(0, 1, 0));
}
