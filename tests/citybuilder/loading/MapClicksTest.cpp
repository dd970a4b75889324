// What the player input can click on the map: station markers, and the plane
// under the map grid that gives a click anywhere on the map its point.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/render/Renderer.h"

namespace {

class MapClicksTest : public engine::testing::EngineFixture {};

// A ray from high above straight down, so x and z alone choose the spot. The map lies on the
// ground plane and runs towards negative z.
engine::Ray Down(float x, float z) { return engine::Ray{{x, 50, z}, {0, -1, 0}}; }

// Stands in for the game's own marker actions and notes each order in the sequence of the clicks.
class RecordingActions : public IPoiMarkerActions {
public:
    // Reports a selection so that a click has units to send.
    bool AnyUnitSelected() override { return true; }
    void SendSelectedUnitsTo(PoiType type, engine::Vector3 target) override {
        sent.push_back({type, target});
    }
    std::vector<std::pair<PoiType, engine::Vector3>> sent;
};

TEST_F(MapClicksTest, AStationMarkerIsClickedThroughItsColliderUnlessItIsFull) {
    auto actions = std::make_shared<RecordingActions>();
    // The recorder is handed over as a plain pointer and must outlive the swap. Locals are
    // destroyed in reverse order, so it has to be declared first.
    SeamSwap installed(IPoiMarkerActions::actions, actions.get());
    auto object = engine::GameObject::Create("station");
    object->transform()->SetPosition({10, 0.5f, -10});
    object->transform()->SetLocalScale({2, 2, 2});
    auto* marker = object->AddComponent<POIObject>();
    marker->SetPoiType(PoiType::HOSPITAL, nullptr);

    // At scale 2 the marker is 2 * kIconSide wide, so half its width is kIconSide. The first ray
    // goes down 0.1 inside a corner, testing x and z together; the later one passes 0.1 outside an
    // edge and must miss.
    const float half = POIObject::kIconSide;  // the marker's scale is 2
    const auto hits = engine::Physics::RaycastAll(Down(10 + half - 0.1f, -10 - half + 0.1f), 25);
    ASSERT_EQ(hits.size(), 1u) << "the collider is the marker's size";
    auto* clickable = dynamic_cast<IClickable*>(hits[0].collider->gameObject()->GetComponent<POIObject>());
    ASSERT_EQ(clickable, marker);
    EXPECT_TRUE(engine::Physics::RaycastAll(Down(10 + half + 0.1f, -10), 25).empty());

    clickable->LeftMouseButtonClick();
    clickable->RightMouseButtonClick();
    // Both mouse buttons send the units, so two clicks leave two orders, aimed at the marker's own
    // position.
    ASSERT_EQ(actions->sent.size(), 2u);
    EXPECT_EQ(actions->sent[0].first, PoiType::HOSPITAL);
    EXPECT_EQ(actions->sent[0].second, engine::Vector3(10, 0.5f, -10));

    // Being full takes the collider out of the raycast altogether, so a click there goes through
    // to whatever lies below.
    marker->MarkFull(false);
    EXPECT_TRUE(engine::Physics::RaycastAll(Down(10, -10), 25).empty()) << "a full station takes no clicks";
    marker->UnMarkFull();
    EXPECT_EQ(engine::Physics::RaycastAll(Down(10, -10), 25).size(), 1u);
}

// A station's marker draws its packaged picture as wide as its click area, a lost
// station's picture while it is full, and greys out with the points layer.
TEST_F(MapClicksTest, AStationMarkerDrawsItsPictureAndTheLostOneWhileFull) {
    // The paths must be set before the marker is given its pictures, which are looked up in the
    // data folder.
    ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "poi_user", CONTROLROOM_DATA_DIR));
    auto object = engine::GameObject::Create("station");
    auto* marker = object->AddComponent<POIObject>();
    marker->SetPoiType(PoiType::POLICE_STATION, nullptr);
    // The picture for the full state is given first and must not be drawn yet: until MarkFull is
    // called the marker shows the ordinary one.
    marker->SetSpriteFull("Graphics/Icons/POIs/i_station_dead");
    marker->SetSprite("Graphics/Icons/POIs/i_station");
    auto icons = object->GetComponentsInChildren<engine::SpriteRendererComponent>(true);
    ASSERT_EQ(icons.size(), 1u);
    // Refers to the renderer itself, so the checks further down see each change the marker makes
    // to it.
    const auto& drawn = icons.front()->renderer;
    ASSERT_TRUE(drawn->sprite);
    EXPECT_EQ(drawn->sprite->name, "Graphics/Icons/POIs/i_station");
    // The drawn width is the picture's pixel width / 100 times the icon's scale. A picture 200
    // pixels wide is 2 units, so its scale must be half of kIconSide; this keeps the picture as
    // wide as the collider whatever its size in pixels.
    EXPECT_NEAR(icons.front()->transform()->localScale().x * drawn->sprite->rect.width / 100.0f, POIObject::kIconSide, 1e-4f);
    marker->MarkFull(false);
    EXPECT_EQ(drawn->sprite->name, "Graphics/Icons/POIs/i_station_dead");
    marker->UnMarkFull();
    EXPECT_EQ(drawn->sprite->name, "Graphics/Icons/POIs/i_station");
    marker->HandleLayerChange(POIObject::POIS_LAYER, false);
    EXPECT_EQ(drawn->color, marker->inActiveColor);
    engine::Paths::Reset();
}

// Every picture the markers of the points of interest name is packaged.
TEST(MapMarkerPictures, EveryNamedMarkerPictureIsPackaged) {
    // Checks just that a file with each name exists. A new marker picture has to be added to this
    // list to be covered.
    for (const char* name : {"i_station", "i_firestation", "i_hospital", "i_port", "i_harbor", "i_poi", "i_station_dead",
                             "police_bg", "fire_bg", "medic_bg", "police_bg_mobile", "fire_bg_mobile", "medic_bg_mobile",
                             "i_bank", "i_coast", "i_rail", "i_park", "i_restaurant", "i_school", "i_bridge",
                             "i_airport", "i_building"})
        EXPECT_TRUE(std::filesystem::exists(std::string(CONTROLROOM_DATA_DIR) + "/Graphics/Icons/POIs/" + name + ".png"))
            << name;
}

TEST_F(MapClicksTest, ThePlaneUnderTheGridCoversTheWholeMapBelowItsMarkers) {
    auto root = engine::GameObject::Create("CityTileMap");
    auto* map = root->AddComponent<CityTileMap>();
    // No tiles are wanted here: the plane is fitted from the two grid spans and the quad size
    // alone.
    map->generateAtStart = false;
    map->gridSpanW = 3;
    map->gridSpanH = 2;
    map->SetMapClickPlane();
    map->SetMapClickPlane();  // once the grid changes, the same plane is refitted
    const float q = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    int planes = 0;
    // Counts by name, each match adding 1, so a second call that added another plane instead of
    // refitting the first would give 2.
    for (engine::Transform* child : root->transform()->children()) planes += child->gameObject()->name == "MapClickPlane";
    EXPECT_EQ(planes, 1);

    // The map runs from 0 to 3q in x and from -2q to 0 in z; with q = 4 that is 12 by 8 units. The
    // first two points lie 0.1 inside opposite corners, the last two 0.1 beyond the east and north
    // edges.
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
    // Two hits mean that the marker and the plane are both under the ray. The marker has to come
    // first, or a click on a station would count as a click on the bare map.
    const auto hits = engine::Physics::RaycastAll(Down(1, -1), 25);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NE(hits[0].collider->gameObject()->GetComponent<POIObject>(), nullptr);
}

}  // namespace
