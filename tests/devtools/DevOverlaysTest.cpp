// The developer overlays and helpers: the water layers' toggles and river
// walk, the traffic segment's congestion rings, the keyboard mover.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/InputManager.h"
#include "devtools/helpers/DebugHelpers.h"
#include "devtools/overlays/RoadGraphDebug.h"
#include "devtools/overlays/WaterAddressDebugger.h"
#include "devtools/overlays/WaterDebug.h"
#include "devtools/overlays/WayTrafficDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Mesh.h"
#include "foundation/maths/Polygon.h"
#include "foundation/geo/WebMercatorMapper.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "mapdata/water/River.h"
#include "mapdata/water/WaterDistrictPolygons.h"

namespace {

// Builds the developer overlays on small hand-made map data and checks the scene objects, labels
// and numbers they produce. Body supplies a square of water with one beach, and Part supplies
// river pieces that a test links itself. Components are added to fresh objects and advanced with
// RunFrames where their work happens in a frame. Injected keys live in static input state, so
// TearDown resets that before the engine fixture ends.
class DevOverlays : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // A square from (20, 0) to (30, 10), so its area is 100. Its single beach has a single point,
    // which is why the beaches' parent is expected to have one child.
    static std::shared_ptr<WaterDistrictPolygons> Body() {
        auto mapper = std::make_shared<WebMercatorMapper>(5421000.0f, 826000.0f, 14, 4.0f);
        auto set = std::make_shared<WaterDistrictPolygons>(
            Polygon::PolygonWithPoints({{20, 0}, {30, 0}, {30, 10}, {20, 10}}), mapper, 200, 200);
        auto beach = std::make_shared<OsmPOI>();
        beach->worldCoordinates = {{21, 0, 1}};
        set->Beaches = {beach};
        return set;
    }
    // Returns -1 for a null root, so a missing object cannot pass for one without children.
    static int Children(engine::GameObject* root) {
        return root ? static_cast<int>(root->transform()->childCount()) : -1;
    }
};

// Makes an unlinked part. NextRivers takes plain pointers, so a test must keep the returned shared
// pointers alive while the river is walked.
std::shared_ptr<RiverPart> Part(const char* name, std::vector<engine::Vector3> points) {
    auto part = std::make_shared<RiverPart>();
    part->OsmRiver = std::make_shared<OsmNamedPolygon>();
    part->OsmRiver->name = name;
    part->OsmRiver->worldCoordinates = std::move(points);
    return part;
}

}  // namespace

TEST_F(DevOverlays, AWaterToggleBuildsOnceThenHidesAndShowsWhatItBuilt) {
    WaterDebug overlay(Body());
    overlay.ToggleBeaches();
    // Kept to compare identity: after later toggles the same pointer shows that nothing was
    // rebuilt.
    engine::GameObject* beaches = overlay.beachesParent.Get();
    ASSERT_NE(beaches, nullptr);
    EXPECT_EQ(beaches->name, "beaches");
    EXPECT_TRUE(beaches->activeSelf());
    EXPECT_EQ(Children(beaches), 1);

    // The second toggle deactivates the parent but keeps it, so the third can simply show it
    // again.
    overlay.ToggleBeaches();
    EXPECT_EQ(overlay.beachesParent.Get(), beaches);
    EXPECT_FALSE(beaches->activeSelf());
    overlay.ToggleBeaches();
    EXPECT_EQ(overlay.beachesParent.Get(), beaches) << "the third toggle builds nothing new";
    EXPECT_TRUE(beaches->activeSelf());
    EXPECT_EQ(Children(beaches), 1);

    // The water polygon: an "area" drawing the body's mesh, labelled with its area.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{20, 0, 0}, {30, 0, 0}, {30, 0, 10}, {20, 0, 10}};
    // Cuts the square along its diagonal into two triangles of area 50 each, a tie for the
    // largest.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // The mesh has to be in place before the toggle that draws it.
    overlay.waterDistrictPolygons->WaterMesh = mesh;
    overlay.ToggleAllWater();
    engine::GameObject* area = overlay.AllWaterObject();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->name, "area");
    // The area lies slightly above the mesh's own height of 0.
    EXPECT_FLOAT_EQ(area->transform()->position().y, 0.001f);
    ASSERT_EQ(Children(area), 1);
    const auto* label = area->transform()->GetChild(0)->gameObject()->GetComponent<DebugText3D>();
    ASSERT_NE(label, nullptr);
    // 10 by 10 gives 100, written with two decimals.
    EXPECT_EQ(label->text, "100.00");
    EXPECT_EQ(label->fontSize, 50);
    // Font size 50 gives 50 * 0.1 * 0.2 = 1.
    EXPECT_FLOAT_EQ(label->LineHeight(), 1.0f) << "a line of 0.2 tenths of the font size";
    // At the centre of the first of the two largest triangles.
    const engine::Vector3 at = label->transform()->position();
    // The first triangle has corners (20, 0), (30, 0) and (30, 10), so x is (20 + 30 + 30) / 3 =
    // 26.67 and z is (0 + 0 + 10) / 3 = 3.33.
    EXPECT_NEAR(at.x, 80.0f / 3, 1e-4f);
    EXPECT_NEAR(at.z, 10.0f / 3, 1e-4f);
}

TEST_F(DevOverlays, ARiverWhosePartsJoinAgainBuildsEachPartOnce) {
    // a splits into b and c, which both flow into d.
    auto a = Part("a", {{0, 0, 0}, {1, 0, 0}}), b = Part("b", {{1, 0, 0}}), c = Part("c", {{1, 0, 1}}),
         d = Part("d", {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    a->NextRivers = {b.get(), c.get()};
    b->NextRivers = {d.get()};
    c->NextRivers = {d.get()};
    engine::Handle<engine::GameObject> root = engine::GameObject::Create("rivers");
    std::vector<const RiverPart*> built;
    WaterDebug::SpawnRiverPart(*a, root->transform(), {1, 0, 1, 1}, built);
    // The walk goes depth first: a, then b with its successor d, then c. The list doubles as the
    // record of visited parts, so d is not built again when c reaches it.
    EXPECT_EQ(built, (std::vector<const RiverPart*>{a.get(), b.get(), d.get(), c.get()}));
    // d's cubes grow along the river: (i + 1) / n * 0.4.
    engine::Transform* partA = root->transform()->GetChild(0);
    // A part's cubes come before its successors. Part a has two points, so children 0 and 1 are
    // cubes and child 2 is b; b has one cube, so d is its child 1.
    engine::Transform* partB = partA->GetChild(2);
    engine::Transform* partD = partB->GetChild(1);
    EXPECT_EQ(partD->gameObject()->name, "d");
    ASSERT_EQ(partD->childCount(), 4u);
    // With four points the first cube is 1 / 4 * 0.4 = 0.1 and the last 4 / 4 * 0.4 = 0.4.
    EXPECT_FLOAT_EQ(partD->GetChild(0)->localScale().x, 0.1f);
    EXPECT_FLOAT_EQ(partD->GetChild(3)->localScale().x, 0.4f);
}

TEST_F(DevOverlays, TheTrafficOverlayKeepsEachDirectionsSumsInARingOfThirty) {
    engine::Handle<engine::GameObject> segment = engine::GameObject::Create("segment");
    auto* material = segment->AddComponent<WayTrafficMaterial>();
    auto* overlay = segment->AddComponent<WayTrafficDebug>();
    // The material is added first, and adding the overlay to the same object links the two.
    EXPECT_EQ(material->wayTrafficDebug, overlay);

    // The second argument is the direction flag, false here and true for the reverse connection;
    // it decides which ring an update goes into.
    NavConnection forward(1, false, nullptr, nullptr, std::make_shared<std::vector<CityPointNode*>>(), 10, false,
                          10.0f, std::nullopt, "Road", 100);
    NavConnection reverse(2, true, nullptr, nullptr, std::make_shared<std::vector<CityPointNode*>>(), 10, false,
                          10.0f, std::nullopt, "Road", 100);
    EXPECT_EQ(WayTrafficDebug::SumCongestion(forward), 0.0f) << "an empty list sums to 0";
    // Update i adds up to i + 0.5 and lands in position (i - 1) % 30. The 31st wraps round and
    // replaces the first, so position 0 holds 31.5, position 1 still 2.5 and position 29 holds
    // 30.5.
    for (int i = 1; i <= 31; ++i) {
        forward.congestion = {static_cast<float>(i), 0.5f};
        overlay->UpdateData(forward);
    }
    reverse.congestion = {2, 3};
    overlay->UpdateData(reverse);

    EXPECT_EQ(overlay->hIndex, 1) << "the next write goes to position 1";
    EXPECT_FLOAT_EQ(overlay->history[0], 31.5f);
    EXPECT_FLOAT_EQ(overlay->history[1], 2.5f);
    EXPECT_FLOAT_EQ(overlay->history[29], 30.5f);
    EXPECT_FLOAT_EQ(overlay->CongestionSumForward(), 31.5f);
    EXPECT_EQ(overlay->CongestionForward(), &forward.congestion) << "shared with the connection, not copied";
    // 2 + 3 = 5, kept in the reverse ring with an index of its own; the 31 forward updates have
    // not moved it.
    EXPECT_FLOAT_EQ(overlay->CongestionSumReverse(), 5.0f);
    EXPECT_EQ(overlay->revhIndex, 1);
    EXPECT_FLOAT_EQ(overlay->revhistory[0], 5.0f);

    engine::Object::Destroy(overlay);
    RunFrames(1);
    // The destroyed overlay must take its pointer out of the material, or the material would be
    // left pointing at a dead component.
    EXPECT_EQ(material->wayTrafficDebug, nullptr);
}

TEST_F(DevOverlays, TheKeyboardMoverTakesWOverSAndAOverD) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("mover");
    auto* mover = object->AddComponent<DebugClicker>();
    mover->cameraSpeed = 6;
    engine::Input::BeginFrame();
    // All three keys are down together. W wins over S instead of cancelling it, and D moves the
    // object because A is up.
    for (const char* key : {"w", "s", "d"}) engine::Input::InjectKey(engine::Input::KeyFromName(key), true);
    RunFrames(1);
    const engine::Vector3 at = object->transform()->localPosition();
    // One frame moves it by speed times frame time on each axis; the diagonal is not shortened to
    // keep the overall speed at 6.
    EXPECT_FLOAT_EQ(at.z, 6 * kStep);
    EXPECT_FLOAT_EQ(at.x, 6 * kStep);
    EXPECT_FLOAT_EQ(at.y, 0);
}

TEST_F(DevOverlays, TheWaterAddressLabelAndTheRoadGraphCubesWithoutACity) {
    // No duty controller, hence no city: the label says so.
    engine::Handle<engine::GameObject> marker = engine::GameObject::Create("marker");
    auto* label = marker->AddComponent<DebugText3D>();
    auto* debugger = marker->AddComponent<WaterAddressDebugger>();
    debugger->text = label;
    RunFrames(1);
    EXPECT_EQ(label->text, "No district found");

    // No path-finding graph: nothing is drawn and the nodes are not looked up.
    auto* nodes = marker->AddComponent<RoadGraphDebug>();
    EXPECT_TRUE(nodes->DrawGizmos().empty());
    // The optional stays unset, which tells "not looked up yet" apart from "looked up and empty".
    EXPECT_FALSE(nodes->navNodes.has_value());
}
