// The menu room's aids: the monitors and the first shot fitted to the
// window's shape (the default window keeping the room's picture), the props
// scaled together without those that were off, and the mouse look's limits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Screen.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/room/MenuRoomLook.h"
#include "ui/menu/room/RoomAids.h"

namespace {

// Runs the menu room's helper components a frame at a time and compares what they wrote to
// transforms with figures worked out in the test. The fitting test drives them through the window
// size, the other two through fields set before the first frame. The window size is shared by the
// whole engine, so the teardown puts 1280 x 720 back for the next test.
class RoomAidsTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        EngineFixture::TearDown();
    }
};

TEST_F(RoomAidsTest, TheMonitorsAndTheFirstShotFitTheWindowsShape) {
    engine::Screen::SetSize(1280, 720);
    auto* room = engine::GameObject::Create("MenuRoomCamera")->AddComponent<MainMenuRoomCamera>();
    room->idleCamera.position = {0, 2.6f, -7.5f};
    MenuRoomLook::BuildRoom(*room);
    MenuRoomLook::BuildCityScreens();
    MenuRoomLook::FitMonitors();
    CameraToMonitor* fit = MenuRoomLook::MonitorFit();
    ASSERT_NE(fit, nullptr);
    ASSERT_EQ(fit->monitors.size(), 6u) << "the wall screen, the city screens and their frames";
    engine::GameObject* wall = fit->monitors[1];
    ASSERT_EQ(wall->name, "WallScreen");

    // At the default window the wall screen covers what it always did.
    const engine::Mesh& mesh = *wall->GetComponent<engine::MeshFilter>()->mesh();
    const engine::Matrix4x4 world = engine::WorldMatrix(*wall->transform());
    for (const engine::Vector3& v : mesh.vertices) {
        const engine::Vector3 p = world.MultiplyPoint3x4(v) - MenuRoomLook::kScreenCentre;
        EXPECT_NEAR(std::fabs(p.x), MenuRoomLook::kScreenSize.x / 2, 1e-4f);
        EXPECT_NEAR(std::fabs(p.y), MenuRoomLook::kScreenSize.y / 2, 1e-4f);
        EXPECT_NEAR(p.z, 0, 1e-4f);
    }

    // The height the first shot must see grows with the window's height over
    // its width; the shot backs off and the monitors stretch by as much.
    struct Case {
        int width, height;
    } cases[] = {{1280, 720}, {600, 880}, {1920, 600}, {1280, 720}};
    // The last case returns to the first size, which shows that each fit starts from the original
    // measures and does not build on the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetSize(c.width, c.height);
        engine::LogCapture log;
        RunFrames(1);
        // The cast keeps the division from being done in integers, where 880 / 600 would give 1.
        // For 600 x 880 the factor is 1.467 / 0.5625 = 2.607, putting the shot about 31.2 units
        // from the screen; for 1920 x 600 it is 0.556 and about 6.6 units.
        const float factor = (static_cast<float>(c.height) / c.width) / (720.0f / 1280.0f);
        EXPECT_NEAR(room->idleCamera.position.z, MenuRoomLook::kScreenCentre.z - 11.95f * factor, 1e-3f);
        EXPECT_NEAR(room->idleCamera.position.y, 2.6f, 1e-5f) << "the shot keeps its height";
        // The mesh's local z is the screen's height in the world, so the stretch goes to z.
        EXPECT_NEAR(wall->transform()->localScale().z, MenuRoomLook::kScreenSize.y * factor, 1e-4f);
        EXPECT_FLOAT_EQ(wall->transform()->localScale().x, MenuRoomLook::kScreenSize.x) << "widths stay";
        if (&c != cases) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Menu monitors fitted"));
        }
    }

    engine::LogCapture log;
    engine::GameObject::Create("Monitors")->AddComponent<CameraToMonitor>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "operatorScreen is null"));
}

TEST_F(RoomAidsTest, ScaleAllSkipsWhatWasOff) {
    auto root = engine::GameObject::Create("Root");
    auto on = engine::GameObject::Create("On", root->transform());
    auto off = engine::GameObject::Create("Off", root->transform());
    off->SetActive(false);
    auto* scale = engine::GameObject::Create("Scaler")->AddComponent<ScaleAll>();
    scale->Roots = {root->transform()};
    scale->Scale = 3;
    RunFrames(1);
    EXPECT_EQ(on->transform()->localScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_EQ(off->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    off->SetActive(true);
    scale->Scale = 2;
    RunFrames(1);
    // The scale is set, not multiplied onto the last one: 3 and then 2 gives 2, not 6.
    EXPECT_EQ(on->transform()->localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(off->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "collected at start only";
}

TEST_F(RoomAidsTest, MouseLookTurnsOnlyTheChosenAxesWithinTheirLimits) {
    // Angles are first brought back by one full turn, then limited: -370 becomes -10 and 400
    // becomes 40, while -80 needs no turn and stops at -60.
    struct Clamp {
        float angle, min, max, expected;
    } clamps[] = {{-370, -360, 360, -10}, {400, -360, 360, 40}, {-80, -60, 60, -60}, {30, -60, 60, 30}};
    for (const Clamp& c : clamps) EXPECT_FLOAT_EQ(MouseLookCamera::ClampAngle(c.angle, c.min, c.max), c.expected);

    struct Case {
        MouseLookCamera::RotationAxes axes;
        float x, y;
    } cases[] = {{MouseLookCamera::RotationAxes::MouseXAndY, 15, 60},
                 {MouseLookCamera::RotationAxes::MouseX, 15, 0},
                 {MouseLookCamera::RotationAxes::MouseY, 0, 60}};
    for (const Case& c : cases) {
        auto object = engine::GameObject::Create("Look");
        // Turned before the component is added, so that the 30 degrees are the start its own
        // angles build on.
        object->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(30, engine::Vector3::Up()));
        auto* look = object->AddComponent<MouseLookCamera>();
        look->axes = c.axes;
        // A fixed movement stands in for the mouse: the expected angles come to 15 degrees a unit,
        // so 1 gives 15 sideways and 10 gives 150 before the limit.
        look->mouseAxes = [] { return engine::Vector2{1, 10}; };
        RunFrames(1);
        EXPECT_FLOAT_EQ(look->rotationX, c.x);
        EXPECT_FLOAT_EQ(look->rotationY, c.y) << "150 degrees up is held at 60";
        const engine::Quaternion expected = engine::Quaternion::AngleAxis(30, engine::Vector3::Up()) *
                                            engine::Quaternion::AngleAxis(c.x, engine::Vector3::Up()) *
                                            engine::Quaternion::AngleAxis(c.y, {-1, 0, 0});
        // Directions are compared, as a quaternion and its negative mean the same rotation. With
        // both axes on, the yaw is 30 + 15 = 45 and the pitch 60, so forward is about (0.35, 0.87,
        // 0.35).
        const engine::Vector3 f = object->transform()->localRotation() * engine::Vector3{0, 0, 1},
                              e = expected * engine::Vector3{0, 0, 1};
        EXPECT_NEAR(f.x, e.x, 1e-5f);
        EXPECT_NEAR(f.y, e.y, 1e-5f);
        EXPECT_NEAR(f.z, e.z, 1e-5f);
        engine::Destroy(object.Get());
        RunFrames(1);
    }
}

}  // namespace
