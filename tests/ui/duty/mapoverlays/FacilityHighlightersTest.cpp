// The highlighters installed on the facilities: every new facility object
// carries one the map input can find (a click area three times the sprite),
// the placing cursor's highlight request reaches it, and a speed camera
// dragged onto water in management goes back to where it stood, while a
// drone stays and takes its loop's home along.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/physics/Physics.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "ui/duty/mapoverlays/FacilityHighlighters.h"

namespace {

class FacilityHighlighters : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ::FacilityHighlighters::Install();
        FacilityObjHighlighter::hooks.inManagement = [] { return true; };
        FacilityObjHighlighter::hooks.mousePosition = [this] { return pointer; };
        FacilityObjHighlighter::hooks.isInWater = [](engine::Vector3 p) { return p.x > 100; };
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(FacilityServices::highlighters)> keptHighlighters_{FacilityServices::highlighters};
    engine::Vector3 pointer;
    SeamSwap<FacilityObjHighlighter::Hooks> facilityObjHighlighterHooks_{FacilityObjHighlighter::hooks, FacilityObjHighlighter::Hooks{}};
};

TEST_F(FacilityHighlighters, EveryFacilityObjectCarriesAHighlighterThatTakesTheCursorsRequestAndDrags) {
    FacilityObject* camera = FacilitiesManager::SpawnFacilityObj(FacilitiesObjectType::SPEED_CAMERA);
    ASSERT_NE(camera, nullptr);
    auto* highlight = camera->gameObject()->GetComponent<FacilityHighlight>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(camera->highlighter, highlight);
    auto* collider = camera->gameObject()->GetComponent<engine::PlaneCollider>();
    ASSERT_NE(collider, nullptr) << "the map input finds the object by its collider";
    EXPECT_NEAR(collider->area.width, 0.3f, 1e-5f);

    const int cursor = 0;
    camera->ShowHighlight(&cursor);
    EXPECT_EQ(highlight->Highlighter()->Requesters(), 1u);
    camera->HideHighlight(&cursor);
    EXPECT_EQ(highlight->Highlighter()->Requesters(), 0u);

    camera->gameObject()->transform()->SetPosition({1, 0, 1});
    pointer = {150, 0, 1};
    highlight->LeftMouseButtonHeld();
    EXPECT_FALSE(camera->IsSpriteRenderActive()) << "over water the place shows invalid";
    highlight->LeftMouseButtonReleased(nullptr);
    EXPECT_EQ(camera->gameObject()->transform()->position().x, 1) << "back to where it stood";
    EXPECT_TRUE(camera->IsSpriteRenderActive());

    // A drone dragged to a new place takes its loop's home along into its record.
    auto record = std::make_shared<DroneInstance>(FacilitiesObjectType::DRONE, engine::Vector3{1, 0, 1},
                                                  engine::Vector2{1, 1}, "0f8fad5b-d9cb-469f-a165-708677289501");
    auto* drone = dynamic_cast<Drone*>(FacilitiesManager::SpawnFromRecord(record));
    ASSERT_NE(drone, nullptr);
    auto* droneHighlight = drone->gameObject()->GetComponent<FacilityHighlight>();
    ASSERT_NE(droneHighlight, nullptr);
    pointer = {150, 0, 3};
    droneHighlight->LeftMouseButtonHeld();
    droneHighlight->LeftMouseButtonReleased(nullptr);
    ASSERT_FALSE(drone->dronePoints.empty());
    EXPECT_EQ(drone->dronePoints[0].x, 150) << "a drone may stay over water";
    ASSERT_FALSE(record->points.empty());
    EXPECT_EQ(record->points[0].x, 150) << "the home is saved with the loop";
}

}  // namespace
