// The room camera: the idle sway is not restarted by the main panel, a
// blocked way uses the safe shot until it is clear, the ride back from the
// screen goes by the track and the transition shot; the big-screen camera's
// zoom is clamped to its two shots.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"
#include "ui/menu/room/MainMenuRoomCamera.h"

namespace {

class RoomCameraTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        room = engine::GameObject::Create("Room")->AddComponent<MainMenuRoomCamera>();
        room->idleCamera.position = {0, 0, -10};
        room->idleCamera.lookAt = {0, 0, 10};
        room->screenCamera.position = {0, 0, 0};
        room->screenCamera.lookAt = {0, 0, 10};
        room->safeCamera.position = {0, 5, -7};
        room->transitionCamera.position = {0, 0, -9};
        room->track.points = {{0, 0, 0}, {0, 0, -5}, {0, 0, -8}};
        room->trackCameraSpeed = 2;
        RunFrames(1);
    }
    // A wall across the way between the idle and the screen shots.
    engine::GameObject* AddWall() {
        auto wall = engine::GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 0, -5});
        auto* collider = wall->AddComponent<engine::MeshCollider>();
        auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Quad());
        for (auto& v : mesh->vertices) v = v * 20.0f;
        collider->sharedMesh = mesh;
        return wall.Get();
    }
    MainMenuRoomCamera* room = nullptr;
};

TEST_F(RoomCameraTest, MainPanelDoesNotRestartTheRunningSway) {
    EXPECT_EQ(room->current, &room->idleCamera);
    EXPECT_TRUE(room->idleSway);
    RunFrames(30);
    const float sway = room->swayTime;
    room->MakeIdle();
    RunFrames(1);
    EXPECT_GT(room->swayTime, sway) << "the same sway goes on";
    EXPECT_EQ(room->current, &room->idleCamera);
}

TEST_F(RoomCameraTest, BlockedWayUsesTheSafeShotUntilClear) {
    engine::GameObject* wall = AddWall();
    room->CenterOnScreen();
    RunFrames(2);
    EXPECT_EQ(room->current, &room->safeCamera);
    EXPECT_FALSE(room->idleSway);
    RunFrames(10);
    EXPECT_EQ(room->current, &room->safeCamera) << "still blocked";
    wall->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(room->current, &room->screenCamera);
    EXPECT_EQ(room->screenCamera.priority, MainMenuRoomCamera::SHOW_CAM_PRIORITY);
    EXPECT_EQ(room->safeCamera.priority, 0);
}

TEST_F(RoomCameraTest, BackFromTheScreenRidesTheTrackThenTheTransition) {
    room->CenterOnScreen();
    RunFrames(120);
    ASSERT_EQ(room->current, &room->screenCamera);
    EXPECT_EQ(room->transform()->position(), room->screenCamera.position) << "blended to the screen";
    room->MakeIdle();
    RunFrames(2);
    EXPECT_EQ(room->current, &room->trackCamera);
    RunFrames(65);  // 2 path units at 2 a second
    EXPECT_EQ(room->current, &room->transitionCamera);
    RunFrames(60);
    EXPECT_EQ(room->current, &room->idleCamera);
    EXPECT_TRUE(room->idleSway);
    EXPECT_EQ(room->track.pathPosition, 0.0f);

    // From anywhere else the camera goes straight to the idle shot.
    room->CenterOnScreen();
    RunFrames(5);
    room->MakeIdle();
    RunFrames(2);
    EXPECT_EQ(room->current, &room->idleCamera);
}

TEST_F(RoomCameraTest, BigscreenZoomIsClampedToTheTwoShots) {
    auto object = engine::GameObject::Create("Big");
    auto* camera = object->AddComponent<MainMenuBigscreenCamera>();
    struct Case {
        float zoom;
        engine::Vector3 expected;
    } cases[] = {{1.5f, camera->EarthCameraShotClose},
                 {-1.0f, camera->EarthCameraShotFar},
                 {0.5f, engine::Vector3::Lerp(camera->EarthCameraShotFar, camera->EarthCameraShotClose, 0.5f)}};
    for (const Case& c : cases) {
        camera->CenterOnEarth(c.zoom);
        EXPECT_EQ(camera->transform()->position(), c.expected) << c.zoom;
    }
    camera->Reset();
    EXPECT_EQ(camera->transform()->position(), camera->startingPoistion);
}

}  // namespace
