/*
 * Runs detail groups against the map camera: a group subscribes to the main camera's position
 * announcements and shows or hides its house by distance. The link goes through two globals,
 * LodSentinel::camera and the gameCamera of the CameraManager, so a test sets the latter before
 * the frame in which a group is to subscribe. Moves are made with SetPosition and checked after
 * the next Frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CameraTestSupport.h"
#include "app/CameraManager.h"
#include "citybuilder/lod/LodSentinel.h"
#include "city/view/MapLodCamera.h"
#include "engine/core/testing/SeamSwap.h"

using engine::Vector3;

namespace {

class MapLodCameraTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The static pointer now aims at a fixture member; keptCamera_ was built on its previous
        // value, since members are initialised before SetUp runs.
        LodSentinel::camera = &lodCamera;
        CameraManager::Create();
    }
    SeamSwap<decltype(LodSentinel::camera)> keptCamera_{LodSentinel::camera};

    // A group of one house on the ground at `where`, switching at `threshold`.
    LodSentinel* MakeGroup(Vector3 where, float threshold, engine::Handle<engine::GameObject>& house) {
        house = engine::GameObject::Create("house");
        // Inactive from the start, so an active house later is the group's doing.
        house->SetActive(false);
        auto* group = engine::GameObject::Create("group")->AddComponent<LodSentinel>();
        group->transform()->SetPosition(where);
        group->Objects = {std::make_shared<SimpleObjectProxy>(house.Get())};
        group->Threshold = threshold;
        return group;
    }

    MapLodCamera lodCamera;

private:
};

TEST_F(MapLodCameraTest, GroupsSwitchAsTheMainMapCameraMoves) {
    GameCamera* camera = MakeGameCamera();
    camera->SetDutyClamp(true, true);
    CameraManager::instance()->gameCamera = camera;
    Frame();
    const std::size_t ownListeners = camera->OnPositionChanged.SubscriberCount();

    // Right below the camera, within its height plus one.
    const Vector3 above = camera->Position();
    engine::Handle<engine::GameObject> house;
    LodSentinel* group = MakeGroup({above.x, 0, above.z}, above.y + 1, house);
    Frame();
    EXPECT_EQ(camera->OnPositionChanged.SubscriberCount(), ownListeners + 1);
    EXPECT_FALSE(group->activated) << "a group waits for the camera's first move";

    // Half a unit sideways announces a move yet stays in range: the distance grows by less than
    // 0.5, and the threshold leaves 1.
    camera->SetPosition({above.x + 0.5f, above.y, above.z});
    Frame();
    EXPECT_TRUE(group->activated);
    Frame();
    EXPECT_TRUE(house->activeSelf()) << "the show routine activates the house";

    // At height 16, for example, 20 across makes the distance about 25.6 against a threshold of
    // 17. The assertion below measures the real position because clamping may shorten the move.
    camera->SetPosition({above.x + 20, above.y, above.z});
    Frame();
    ASSERT_GT(Vector3::Distance(camera->Position(), {above.x, 0, above.z}), group->Threshold + group->Hysteresis)
        << "the clamp kept the camera near the group";
    EXPECT_FALSE(group->activated);
    EXPECT_FALSE(house->activeSelf());

    engine::GameObject::Destroy(group->gameObject());
    Frame();
    EXPECT_EQ(camera->OnPositionChanged.SubscriberCount(), ownListeners) << "a group gone leaves no handler";
}

// Groups made while no map camera is the main one, or outliving it, stay as
// they are and go without harm.
TEST_F(MapLodCameraTest, GroupsWithoutACameraOrOutlivingItStayStill) {
    engine::Handle<engine::GameObject> lonelyHouse;
    LodSentinel* lonely = MakeGroup({}, 100, lonelyHouse);
    Frame();

    GameCamera* camera = MakeGameCamera();
    CameraManager::instance()->gameCamera = camera;
    engine::Handle<engine::GameObject> house;
    LodSentinel* group = MakeGroup({}, 1000, house);
    Frame();
    camera->SetPosition(camera->Position() + Vector3{0.5f, 0, 0});
    Frame();
    EXPECT_TRUE(group->activated);
    EXPECT_FALSE(lonely->activated) << "subscribed to no camera";

    // The camera goes first, so the subscribed group is destroyed after the camera it listened to.
    engine::GameObject::Destroy(camera->gameObject());
    Frame();
    engine::GameObject::Destroy(group->gameObject());
    engine::GameObject::Destroy(lonely->gameObject());
    Frame();
}

}  // namespace
