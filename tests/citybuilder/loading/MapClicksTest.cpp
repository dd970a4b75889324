// What the player input can click on the map: station markers, and the plane
// under the map grid that gives a click anywhere on the map its point.
#include <gtest/gtest.h>

#include "app/config/Config.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Physics.h"

namespace {

class MapClicksTest : public engine::testing::EngineFixture {};

engine::Ray Down(float x, float z) { return engine::Ray{{x, 50, z}, {0, -1, 0}}; }

class RecordingActions : public IPoiMarkerActions {
public:
    bool AnyUnitSelected() override { return true; }
    void SendSelectedUnitsTo(PoiType type, engine::Vector3 target) override {
        sent.push_back({type, target});
    }
    std::vector<std::pair<PoiType, engine::Vector3>> sent;
};

TEST_F(MapClicksTest, AStationMarkerIsClickedThroughItsColliderUnlessItIsFull) {
    auto actions = std::make_shared<RecordingActions>();
    IPoiMarkerActions::Install(actions);
    auto object = engine::GameObject::Create("station");
    object->transform()->SetPosition({10, 0.5f, -10});
    object->transform()->SetLocalScale({2, 2, 2});
    auto* marker = object->AddComponent<POIObject>();
    marker->SetPoiType(PoiType::HOSPITAL, nullptr);

    const auto hits = engine::Physics::RaycastAll(Down(10.9f, -10.9f), 25);
    ASSERT_EQ(hits.size(), 1u) << "the collider is the marker's size";
    auto* clickable = dynamic_cast<IClickable*>(hits[0].collider->gameObject()->GetComponent<POIObject>());
    ASSERT_EQ(clickable, marker);
    EXPECT_TRUE(engine::Physics::RaycastAll(Down(11.1f, -10), 25).empty());

    clickable->LeftMouseButtonClick();
    clickable->RightMouseButtonClick();
    ASSERT_EQ(actions->sent.size(), 2u);
    EXPECT_EQ(actions->sent[0].first, PoiType::HOSPITAL);
    EXPECT_EQ(actions->sent[0].second, engine::Vector3(10, 0.5f, -10));

    marker->MarkFull(false);
    EXPECT_TRUE(engine::Physics::RaycastAll(Down(10, -10), 25).empty()) << "a full station takes no clicks";
    marker->UnMarkFull();
    EXPECT_EQ(engine::Physics::RaycastAll(Down(10, -10), 25).size(), 1u);
    IPoiMarkerActions::Install(nullptr);
}

TEST_F(MapClicksTest, ThePlaneUnderTheGridCoversTheWholeMapBelowItsMarkers) {
    auto root = engine::GameObject::Create("CityTileMap");
    auto* map = root->AddComponent<CityTileMap>();
    map->generateAtStart = false;
    map->gridSpanW = 3;
    map->gridSpanH = 2;
    map->SetMapClickPlane();
    map->SetMapClickPlane();  // once the grid changes, the same plane is refitted
    const float q = static_cast<float>(Config::instance().devConfig.cityGeometry.quadSize);
    int planes = 0;
    for (engine::Transform* child : root->transform()->children()) planes += child->gameObject()->name == "MapClickPlane";
    EXPECT_EQ(planes, 1);

    struct Case {
        float x, z;
        bool onMap;
    } cases[] = {{0.1f, -0.1f, true}, {3 * q - 0.1f, -2 * q + 0.1f, true}, {3 * q + 0.1f, -1, false}, {1, 0.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        const auto hit = engine::Physics::Raycast(Down(c.x, c.z));
        ASSERT_EQ(hit.has_value(), c.onMap);
        if (hit) {
            EXPECT_NEAR(hit->point.x, c.x, 1e-4);
        }
    }

    // A marker on the ground is met first.
    auto object = engine::GameObject::Create("station");
    object->transform()->SetPosition({1, 0, -1});
    object->AddComponent<POIObject>();
    const auto hits = engine::Physics::RaycastAll(Down(1, -1), 25);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NE(hits[0].collider->gameObject()->GetComponent<POIObject>(), nullptr);
}

}  // namespace
