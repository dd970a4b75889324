#include <gtest/gtest.h>

#include <vector>

#include "CameraTestSupport.h"
#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

using engine::Vector3;

namespace {

// A camera whose tangents are both 1 (a 90 degree view on a square screen):
// the framing numbers then follow from the grid alone.
void UnitTangents(CityMapCamera& c) {
    c.aTan = 1;
    c.bTan = 1;
}

TEST_F(CameraTest, FramingOfATenBySixCity) {
    auto* camera = MakeGameCamera();
    UnitTangents(*camera);

    camera->SetDutyClamp(true, true);
    EXPECT_FLOAT_EQ(camera->minX, -12);
    EXPECT_FLOAT_EQ(camera->maxX, 52);
    EXPECT_FLOAT_EQ(camera->minZ, -36);
    EXPECT_FLOAT_EQ(camera->maxZ, 12);
    EXPECT_FLOAT_EQ(camera->idleDutyHeight, 16);
    EXPECT_FLOAT_EQ(camera->maxDutyHeight, 24);
    EXPECT_EQ(camera->Position(), Vector3(20, 16, -12)) << "instant move to the idle centre";
    EXPECT_EQ(camera->centerFunction(false), Vector3(20, 24, -12));

    camera->SetManagementClamp(true);
    EXPECT_FLOAT_EQ(camera->minX, 0);
    EXPECT_FLOAT_EQ(camera->maxX, 44);
    EXPECT_FLOAT_EQ(camera->minZ, -28);
    EXPECT_FLOAT_EQ(camera->maxZ, 4);
    EXPECT_FLOAT_EQ(camera->maxHeight, 16);
    EXPECT_EQ(camera->positionBeforeClamp, Vector3(20, 16, -12));

    // In management the camera never goes west of 0, and its east limit
    // shrinks by 0.3 of the reduced half width.
    camera->SetPosition({-5, 10, -10});
    camera->ClampCamera();
    EXPECT_FLOAT_EQ(camera->Position().x, 0);
    camera->SetPosition({100, 10, -10});
    camera->ClampCamera();
    EXPECT_FLOAT_EQ(camera->Position().x, 44 - 0.3f * (-5 + 10));
    EXPECT_FLOAT_EQ(camera->CameraView.width, 20);

    // With the developer switch the camera may leave the city.
    DevSection<ValidationConfig>().cameraClampOff = true;
    camera->SetPosition({-50, 10, 50});
    camera->ClampCamera();
    EXPECT_EQ(camera->Position(), Vector3(-50, 10, 50));
    DevSection<ValidationConfig>().cameraClampOff = false;

    // Before Init the management framing is refused.
    auto* raw = engine::GameObject::Create("Raw").Get()->AddComponent<CityMapCamera>();
    engine::LogCapture log;
    raw->SetManagementClamp(true);
    EXPECT_TRUE(log.Contains("SetManagementClamp aTan == 0 return"));
}

// The map is drawn flat, yet a zoom must change what is shown and what a
// click reaches: the ground seen, through the drawn camera and through the
// one rays are cast with, spans what the framing works out for the height.
TEST_F(CameraTest, ZoomingInShowsLessGround) {
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, true);
    const float idle = camera->Position().y;
    ASSERT_GT(idle, 8 * camera->minHeight);
    const float w = 1280, h = 720;
    // A ground point 10 pixels inside the right edge of the idle view.
    const Vector3 nearEdge = *camera->cam.ScreenToGround({w - 10, h / 2});

    for (const float height : {idle, idle / 2, idle / 8}) {
        SCOPED_TRACE(height);
        const Vector3 p = camera->Position();
        camera->SetPosition({p.x, height, p.z});
        const engine::Camera* cameras[] = {&camera->cam, &camera->Drawn()};  // the rays', the drawn
        for (const engine::Camera* c : cameras) {
            EXPECT_TRUE(c->orthographic);
            const engine::Rect seen = c->GroundViewRect();
            EXPECT_NEAR(seen.height, 2 * camera->aTan * height, 1e-3f * height);
            EXPECT_NEAR(seen.width, seen.height * w / h, 1e-3f * height);
            const bool onScreen = c->WorldToScreenPoint(nearEdge).x < w;
            EXPECT_EQ(onScreen, height == idle);
        }
        // Two window pixels apart by a tenth of the window's height.
        const float apart = (camera->ScreenToWorldPos({640, 300}) - camera->ScreenToWorldPos({640, 372})).Magnitude();
        EXPECT_NEAR(apart, 0.2f * camera->aTan * height, 1e-3f * height);
    }
}

TEST_F(CameraTest, AnimatedMoveEndsAtItsTargetAndFreesTheCamera) {
    auto* camera = MakeGameCamera();
    camera->switchMovement = AnimationCurve::Linear(1);
    camera->SetPosition({0, 10, 0});
    std::vector<float> zooms;
    auto sub = camera->OnZoomChanged.Subscribe([&](float y) { zooms.push_back(y); });

    camera->SetDisableMoving(true);
    camera->StartMoveTo({10, 20, -10}, false);
    EXPECT_TRUE(camera->DisableMoving());
    ASSERT_TRUE(RunUntil([&] { return !camera->DisableMoving(); }, 200));
    EXPECT_EQ(camera->Position(), Vector3(10, 20, -10));
    ASSERT_GE(zooms.size(), 50u);
    EXPECT_NEAR(zooms.front(), 10 + 10.0f / 60, 1e-4);  // a linear curve: 1/60 of the way per frame

    // An instant move announces no zoom itself.
    zooms.clear();
    camera->StartMoveTo({5, 12, -5}, true);
    EXPECT_FALSE(camera->DisableMoving());
    EXPECT_EQ(camera->Position(), Vector3(5, 12, -5));
    EXPECT_TRUE(zooms.empty());
}

TEST_F(CameraTest, FollowingKeepsTheHeightAndKeyPanningScalesWithIt) {
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, true);
    camera->AddToClamp = 1000;  // keep the clamp out of the way
    const float h = camera->Position().y;
    camera->Follow(Vector3{0, 0, -5}, 5);
    camera->Move();
    EXPECT_FLOAT_EQ(camera->Position().y, h);
    EXPECT_TRUE(camera->target.Get());

    camera->target = {};
    camera->CurrentCameraDistance = 10;
    camera->SetKeyboardMovement(1, 0);
    Vector3 before = camera->Position();
    camera->Move();
    const float slow = camera->Position().x - before.x;
    camera->CurrentCameraDistance = 20;
    before = camera->Position();
    camera->Move();
    EXPECT_NEAR(camera->Position().x - before.x, 2 * slow, 1e-4);
    EXPECT_NEAR(slow, 10.0f / 60, 1e-4);
}

}  // namespace
