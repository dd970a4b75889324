// Building meshes, level-of-detail groups, decoration models and the
// generators that make them.
#include <gtest/gtest.h>

#include <set>

#include "citybuilder/builder/CityGeometryBuilder.h"
#include "citybuilder/builder/Polygons.h"
#include "citybuilder/decorations/DecorationModels.h"
#include "citybuilder/decorations/Decorations.h"
#include "citybuilder/lod/LodSentinel.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/tiles/OsmBuilding.h"
#include "mapdata/tiles/OsmPOI.h"

namespace {

// Map x and y straight to world x and z; an altitude in metres to y / 100.
class PlainMapper : public IPosMapper {
public:
    // Latitude comes first among the arguments but becomes z: toSceneSpace(0, 5, 500) gives (5, 5,
    // 0).
    engine::Vector3 toSceneSpace(float lat, float lon, float alt) const override { return {lon, alt / 100.f, lat}; }
    engine::Vector2 ToWorldSpace(engine::Vector3 p) const override { return {p.x, p.z}; }
};

// Makes an outline whose corners stand at one altitude; the first corner is not repeated at the
// end. The polygon keeps map coordinates and scene positions side by side, with y passed as
// latitude and x as longitude so that the two agree. The id matters where placement is drawn from
// it.
OsmPolygon Ring(std::vector<engine::Vector2> xy, float alt, std::int64_t id = 1) {
    OsmPolygon poly;
    poly.id = id;
    PlainMapper mapper;
    for (auto p : xy) {
        poly.x.push_back(p.x);
        poly.y.push_back(p.y);
        poly.worldCoordinates.push_back(mapper.toSceneSpace(p.y, p.x, alt));
    }
    return poly;
}

std::set<std::array<int, 3>> Triangles(const PreparedMesh& mesh) {
    // Each triangle as its corners' positions, rotated to start at the least
    // index of equal positions, so duplicates show.
    std::set<std::array<int, 3>> out;
    for (std::size_t i = 0; i + 2 < mesh.m_indices.size(); i += 3) {
        std::array<int, 3> t{mesh.m_indices[i], mesh.m_indices[i + 1], mesh.m_indices[i + 2]};
        // Rotating keeps the winding: (2, 0, 1) becomes (0, 1, 2), while (0, 2, 1) stays apart, so
        // the same corners facing the other way count as another triangle.
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        out.insert(t);
    }
    return out;
}

TEST(PolygonMeshes, WallsAndRoofsOfASquareAndARectangle) {
    PlainMapper mapper;
    const OsmPolygon square = Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 20);
    const PreparedMesh none =
        Polygons::GenerateMesh(square, mapper, Polygons::Config().setRoofType(RoofType::NONE));
    // Four corners at two heights give 8 vertices; four walls of two triangles give 4 x 2 x 3 = 24
    // indices.
    EXPECT_EQ(none.m_verts.size(), 8u);
    EXPECT_EQ(none.m_indices.size(), 24u);
    // Translate holds the centre of the outline, and the vertices are relative to it.
    EXPECT_EQ(none.Translate, engine::Vector3(0.5f, 0, 0.5f));
    const PreparedMesh twoSided = Polygons::GenerateMesh(
        square, mapper, Polygons::Config().setRoofType(RoofType::NONE).setTwoSidedWalls(true));
    EXPECT_EQ(twoSided.m_indices.size(), 48u);

    // A gable over a rectangle: both slopes and both gable ends, no triangle twice.
    const OsmPolygon rectangle = Ring({{0, 0}, {4, 0}, {4, 1}, {0, 1}}, 0);
    const PreparedMesh gabled =
        Polygons::GenerateMesh(rectangle, mapper, Polygons::Config().setRoofType(RoofType::GAMBLED));
    // Two slopes of two triangles and two gable ends of one make 6 x 3 = 18 indices. The six
    // vertices are the four corners and the two ends of the ridge.
    EXPECT_EQ(gabled.m_indices.size(), 18u);
    EXPECT_EQ(Triangles(gabled).size(), 6u);
    EXPECT_EQ(gabled.m_verts.size(), 6u);  // no walls: the roof stands at the foot

    const PreparedMesh pyramid =
        Polygons::GenerateMesh(square, mapper, Polygons::Config().setRoofType(RoofType::PYRAMID));
    // Four triangles meet at the tip, and the 24 wall indices are still there because this square
    // has a height of 20 m.
    EXPECT_EQ(pyramid.m_indices.size(), 4u * 3 + 24u);
}

TEST(PolygonMeshes, FlatRoofsTakeTheShapesTriangulationOrClipTheOutline) {
    PlainMapper mapper;
    OsmPolygon withTri = Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0);
    withTri.tri = {0, 1, 2, 0, 2, 3};
    const PreparedMesh given = Polygons::GenerateMesh(withTri, mapper, Polygons::Config());
    // A given triangulation is taken over unchanged and in order; at altitude 0 no wall indices
    // follow it.
    EXPECT_EQ(given.m_indices, withTri.tri);

    // A convex counter-clockwise hexagon without triangulation: n - 2 triangles.
    const OsmPolygon hexagon = Ring({{2, 0}, {1, 1.7f}, {-1, 1.7f}, {-2, 0}, {-1, -1.7f}, {1, -1.7f}}, 0);
    const PreparedMesh clipped = Polygons::GenerateMesh(hexagon, mapper, Polygons::Config());
    EXPECT_EQ(clipped.m_indices.size(), 4u * 3);

    // With a hole: the sweep covers the ring between outline and hole only.
    OsmPolygon holed = Ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0);
    holed.holes = std::make_shared<std::vector<OsmShape>>();
    OsmPolygon hole = Ring({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 0);
    holed.holes->push_back(hole);
    const PreparedMesh swept = Polygons::GenerateMesh(holed, mapper, Polygons::Config());
    ASSERT_FALSE(swept.m_indices.empty());
    for (std::size_t i = 0; i + 2 < swept.m_indices.size(); i += 3) {
        // The mean of the corners lies inside its triangle, so a centroid within the hole would
        // show a triangle that covers part of it.
        const engine::Vector3 centroid = (swept.m_verts[swept.m_indices[i]] + swept.m_verts[swept.m_indices[i + 1]] +
                                          swept.m_verts[swept.m_indices[i + 2]]) /
                                         3.f;
        // Relative to the centre (2, 2): not inside the hole.
        EXPECT_FALSE(std::fabs(centroid.x) < 1 && std::fabs(centroid.z) < 1) << i;
    }

    EXPECT_TRUE(Roofs::IsDome("Dome"));
    EXPECT_FALSE(Roofs::IsDome(""));
    EXPECT_FALSE(Roofs::IsDome("domes"));
}

class MapModelsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the objects and frames below need the engine. One
        // frame then lets the database component start before a test loads models.
        EngineFixture::SetUp();
        engine::GameObject::Create("database")->AddComponent<TemplateDatabase>();
        RunFrames(1);
    }
};


// Hands out keys that are positions in handlers plus one. Unsubscribe empties the slot instead of
// erasing it, so the keys of other subscribers stay valid. Move skips empty slots, and at() throws
// for a key outside the list.
class FakeCamera : public ILodCamera {
public:
    int Subscribe(std::function<void(engine::Vector3)> moved) override {
        handlers.push_back(std::move(moved));
        return static_cast<int>(handlers.size());
    }
    void Unsubscribe(int key) override { handlers.at(static_cast<std::size_t>(key - 1)) = nullptr; }
    void Move(engine::Vector3 p) {
        // A handler must not subscribe from here: push_back could reallocate the vector under the
        // loop.
        for (auto& h : handlers)
            if (h) h(p);
    }
    std::vector<std::function<void(engine::Vector3)>> handlers;
};

TEST_F(MapModelsTest, AGroupShowsAndHidesPastItsMarginsAndBuildsEachObjectOnce) {
    FakeCamera camera;
    // The camera is declared first, so it is destroyed after the swap that refers to it.
    SeamSwap lodCamera(LodSentinel::camera, &camera);
    int built = 0;
    std::vector<engine::Handle<engine::GameObject>> made;
    auto builder = [&]() -> engine::GameObject* {
        ++built;
        auto object = engine::GameObject::Create("house");
        made.push_back(object);
        return object.Get();
    };
    // This builder counts its call but yields no object, to test that a null result is remembered.
    auto nothing = std::make_shared<BuildingObjectProxy>([&]() -> engine::GameObject* {
        ++built;
        return nullptr;
    }, engine::Vector3{});
    auto first = std::make_shared<BuildingObjectProxy>(builder, engine::Vector3{});
    auto second = std::make_shared<BuildingObjectProxy>(builder, engine::Vector3{});
    auto group = engine::GameObject::Create("group")->AddComponent<LodSentinel>();
    group->Objects = {nothing, first, second};
    group->Threshold = 6;
    RunFrames(1);
    ASSERT_EQ(camera.handlers.size(), 1u);

    // Threshold 6 has a margin on both sides. A hidden group ignores 5.9 and shows at 5.7; a shown
    // one ignores 6.1 and hides at 6.3. The same distance can thus give either answer, so the
    // order of the steps matters.
    struct Step {
        float distance;
        bool activated;
    } steps[] = {{7, false}, {6.1f, false}, {5.9f, false}, {5.7f, true}, {6.1f, true}, {5.9f, true}, {6.3f, false}};
    for (const Step& s : steps) {
        camera.Move({s.distance, 0, 0});
        EXPECT_EQ(group->activated, s.activated) << s.distance;
    }
    // The show was cut off by the hide after its first new object.
    RunFrames(3);
    EXPECT_EQ(built, 1);
    // Showing is spread over frames, so six are given here. That makes three builder calls in
    // total: one for the proxy that yields null and one for each house.
    camera.Move({0, 0, 0});
    RunFrames(6);
    EXPECT_EQ(built, 3);  // the builder that gave nothing is not asked again
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made[0]->activeSelf() && made[1]->activeSelf());
    // Hiding deactivates the object and does not destroy it, so the handle can still be read
    // afterwards.
    camera.Move({10, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(made[0]->activeSelf());
}

TEST_F(MapModelsTest, ProxiesAreSortedIntoSquaresAlsoOnTheUpperEdge) {
    auto root = engine::GameObject::Create("root");
    std::vector<std::shared_ptr<IObjectProxy>> proxies;
    for (engine::Vector3 p : {engine::Vector3{0.5f, 0, 0.5f}, engine::Vector3{0.7f, 0, 0.2f},
                              engine::Vector3{2.f, 0, 2.f}, engine::Vector3{1.5f, 0, 0.5f}})
        proxies.push_back(std::make_shared<BuildingObjectProxy>(nullptr, p));
    // The null entry is skipped. The first two points share a square and the other two stand
    // alone, so five entries end as 2 + 1 + 1 objects.
    proxies.push_back(nullptr);
    engine::Routine routine = LodSentinel::BuildLodSystem(proxies, 1.f, root->transform());
    while (routine.Step()) {
    }
    ASSERT_EQ(root->transform()->childCount(), 3);
    std::multiset<std::size_t> sizes;
    for (int i = 0; i < 3; ++i) {
        auto* group = root->transform()->GetChild(i)->gameObject()->GetComponent<LodSentinel>();
        sizes.insert(group->Objects.size());
        EXPECT_EQ(group->Threshold, 6.f);
    }
    EXPECT_EQ(sizes, (std::multiset<std::size_t>{1, 1, 2}));
    EXPECT_EQ(root->transform()->GetChild(0)->localPosition(), engine::Vector3(0.5f, 0, 0.5f));
}

TEST_F(MapModelsTest, CranesArePlacedByTheAreasOwnSeed) {
    auto root = engine::GameObject::Create("root");
    // Records the position and rotation of each crane, so equal lists mean equal placement and not
    // just an equal count.
    auto cranesOf = [&](const OsmPolygon& area) {
        engine::GameObject* site = ConstructionAreaBuilder::buildConstructionArea(area, root->transform());
        std::vector<std::pair<engine::Vector3, engine::Quaternion>> cranes;
        for (int i = 0; i < site->transform()->childCount(); ++i)
            cranes.emplace_back(site->transform()->GetChild(i)->position(), site->transform()->GetChild(i)->rotation());
        return cranes;
    };
    // Search a seed that draws cranes, then build it twice.
    std::vector<std::pair<engine::Vector3, engine::Quaternion>> first;
    OsmPolygon area;
    // The loop stops before area is replaced, so area keeps the id that gave cranes. Up to 49 ids
    // are tried.
    for (std::int64_t id = 1; id < 50 && first.empty(); ++id) {
        area = Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, id);
        area.tri = {0, 1, 2, 0, 2, 3};
        first = cranesOf(area);
    }
    ASSERT_FALSE(first.empty());
    // A repeat gives exactly the same list, so the draw does not depend on the builds made before
    // it.
    EXPECT_EQ(cranesOf(area), first);

    // The id and so the seed are the same; with sides of 0.3 instead of 1 it is the size that
    // rules the cranes out.
    OsmPolygon small = Ring({{0, 0}, {0.3f, 0}, {0.3f, 0.3f}, {0, 0.3f}}, 0, area.id);
    small.tri = {0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(cranesOf(small).empty());
}

TEST_F(MapModelsTest, PowerTowersBuiltInModelsAndBridgeDecks) {
    auto root = engine::GameObject::Create("root");
    CityData city;
    auto line = std::make_shared<OsmPOI>();
    line->id = 7;
    line->type = "powerline";
    for (int j = 0; j < 5; ++j) line->worldCoordinates.push_back({static_cast<float>(j), 0, 0});
    // A copy with the same five points but another type. Neither it nor the null entry may add
    // towers, so the count stays at five.
    auto other = std::make_shared<OsmPOI>(*line);
    other->type = "hospital";
    city.poi = {line, other, nullptr};
    PowerLineBuilder::BuildPowerTowers(city, root->transform());
    ASSERT_EQ(root->transform()->childCount(), 5);
    for (int j = 0; j < 5; ++j) {
        engine::Transform* tower = root->transform()->GetChild(j);
        EXPECT_EQ(tower->gameObject()->name, "powertower-7-" + std::to_string(j));
        EXPECT_EQ(tower->position(), engine::Vector3(static_cast<float>(j), 0, 0));
        EXPECT_EQ(tower->childCount(), 1);
    }

    // A model on the range's border is not placed; a missing model is logged.
    BuiltinModels models;
    // The models carry latitude with the opposite sign: -45 and 15 lie within the tiles' 40 to 50
    // and 10 to 20, while -40 and 10 fall on the corner. Neither ends up placed, but only the one
    // inside the range reaches the log.
    models.models = {{"edge", -40.f, 10.f}, {"missing", -45.f, 15.f}};
    BuiltinModelsSpawner spawner(models);
    GeoTile start, end;
    start.lon = 10;
    start.lat = 40;
    end.lon = 20;
    end.lat = 50;
    engine::LogCapture log;
    PlainMapper mapper;
    auto parent = engine::GameObject::Create("models");
    spawner.Spawn(start, end, parent->transform(), mapper);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "edge"));

    // Halfway between the deck's ends the deck height is their mean, unless
    // the ground is higher.
    auto deck = std::make_shared<OsmLine>();
    deck->x = {0, 10};
    deck->y = {0, 0};
    auto base = std::make_shared<PlainMapper>();
    // Altitudes 100 and 300 put the deck ends at heights 1 and 3, and x = 5 is halfway along, so
    // the deck is at 2 there. The last argument limits the lift: 2 is within 10 but not within
    // 0.5.
    BridgePosMapper bridge(deck, base, 100, 300, 10);
    EXPECT_NEAR(bridge.toSceneSpace(0, 5, 0).y, 2.f, 1e-5f);
    EXPECT_NEAR(bridge.toSceneSpace(0, 5, 500).y, 2.f, 1e-5f);  // a point above the deck is put on it
    BridgePosMapper low(deck, base, 100, 300, 0.5f);
    EXPECT_NEAR(low.toSceneSpace(0, 5, 0).y, 0.f, 1e-5f);  // a deck more than maxDelta above the point: the point
    // Ground higher than the deck wins.
    class RaisedGround : public PlainMapper {
    public:
        engine::Vector3 toSceneSpace(float lat, float lon, float alt) const override {
            return {lon, alt / 100.f + 4.f, lat};
        }
    };
    BridgePosMapper raised(deck, std::make_shared<RaisedGround>(), 100, 300, 10);
    // Deck ends at 5 and 7: the mean 6 stands above the ground's 4.
    EXPECT_NEAR(raised.toSceneSpace(0, 5, 0).y, 6.f, 1e-5f);
    // The ends lie at -3 + 4 = 1 and -1 + 4 = 3, so the deck's mean of 2 is below the ground's 4.
    BridgePosMapper sunk(deck, std::make_shared<RaisedGround>(), -300, -100, 10);
    EXPECT_NEAR(sunk.toSceneSpace(0, 5, 0).y, 4.f, 1e-5f);
}

TEST_F(MapModelsTest, EveryDecorationModelResolves) {
    for (const char* id : {DecorationModels::CONSTRUCTION_CRANE, DecorationModels::POWER_TOWER,
                           DecorationModels::BRIDGE_HANGING, DecorationModels::ROOF_DOME})
        EXPECT_NE(DecorationModels::Load(id), nullptr) << id;
    EXPECT_NE(Roofs::getDomeRoof(), nullptr);
    // An unknown id answers null, so a caller has to test the result before using it.
    EXPECT_EQ(DecorationModels::Load("Models/buildings/none"), nullptr);
}

TEST_F(MapModelsTest, SitesOutsideTheGroupLimitGetNoCranesAndNoOffset) {
    auto root = engine::GameObject::Create("root");
    // Six children exceed the limit of 5. The open builder works on the same root with limit 0,
    // which stands for no limit and not for none allowed.
    for (int i = 0; i < 6; ++i) engine::GameObject::Create("child", root->transform());
    CityGeometryBuilder limited(root->transform(), 5, 0);
    CityGeometryBuilder open(root->transform(), 0, 0);
    PlainMapper mapper;
    OsmPolygon area = Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 20, 3);
    area.tri = {0, 1, 2, 0, 2, 3};
    const std::optional<PreparedMesh> mesh = Polygons::GenerateMesh(
        area, mapper, Polygons::Config().setTwoSidedWalls(true).setRoofType(RoofType::NONE));
    EXPECT_EQ(limited.GenerateConstructionArea(mesh, nullptr, area, root->transform()), nullptr);
    EXPECT_EQ(limited.GenerateConstructionArea(std::nullopt, nullptr, area, root->transform()), nullptr);
    engine::GameObject* site = open.GenerateConstructionArea(mesh, nullptr, area, root->transform());
    ASSERT_NE(site, nullptr);
    // The mesh is relative to its centre, so the site has to be moved by Translate, (1, 0, 1) for
    // this square, plus a constant offset.
    EXPECT_EQ(site->transform()->localPosition(), mesh->Translate + CityGeometryBuilder::epsiloneMoveConstruction);
    EXPECT_EQ(site->transform()->childCount(), 1);  // the cranes' site object

    // Construction areas and buildings come back as proxies.
    auto response = std::make_shared<engine::RoutineResponse<CityGeometryBuilder::Proxies>>();
    auto mapperPtr = std::make_shared<PlainMapper>();
    // The routine hands its proxies over through response, which is therefore read only after the
    // last step.
    engine::Routine areas = open.GenerateConstructionAreas({std::make_shared<OsmPolygon>(area)}, nullptr, "",
                                                            mapperPtr, root->transform(), response);
    while (areas.Step()) {
    }
    ASSERT_EQ(response->responseObject.size(), 1u);
    // The proxy is activated first, and GetObject then has an object to return.
    response->responseObject[0]->Activate();
    EXPECT_NE(response->responseObject[0]->GetObject(), nullptr);
}

}  // namespace
