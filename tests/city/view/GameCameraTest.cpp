#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "engine/core/Time.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST_F(CameraTest, ScrollVelocitySequences) {
    auto* camera = MakeGameCamera();
    struct Step {
        float input;
        float expected;
    };
    // Wheel 0.1 from rest: half after the first feed, whole after the second;
    // then both feeds of each quiet frame decay it by 0.75 until it is 0.
    std::vector<Step> wheel{{0.1f, 0.05f}, {0.1f, 0.1f}, {0, 0.075f}, {0, 0.05625f}};
    for (const Step& s : wheel) {
        camera->SetScroll(s.input);
        EXPECT_NEAR(camera->scroll, s.expected, 1e-6);
    }
    for (int i = 0; i < 20; ++i) camera->SetScroll(0);
    EXPECT_EQ(camera->scroll, 0) << "below 0.01 it snaps to 0";

    // Reversing drops the old velocity at once.
    camera->SetScroll(1);
    camera->SetScroll(-0.1f);
    EXPECT_FLOAT_EQ(camera->scroll, -0.05f);

    // A held zoom key on the desktop: the zero feed decays first, so a
    // velocity the wheel started settles at 0.04. From rest the decayed 0.0075
    // snaps to 0 each frame, so the key alone holds 0.01.
    for (float start : {0.1f, 0.02f}) {
        camera->scroll = start;
        for (int i = 0; i < 200; ++i) {
            camera->SetScroll(0);
            camera->SetScroll(0.02f);
        }
        EXPECT_NEAR(camera->scroll, 0.04f, 1e-4);
    }
    camera->scroll = 0;
    for (int i = 0; i < 10; ++i) {
        camera->SetScroll(0);
        camera->SetScroll(0.02f);
    }
    EXPECT_FLOAT_EQ(camera->scroll, 0.01f);
    // On a phone it climbs by 0.01 per frame to the clamp.
    camera->scroll = 0;
    for (int i = 0; i < 50; ++i) camera->SetScroll(0.02f);
    EXPECT_NEAR(camera->scroll, 0.5f, 1e-4);
    for (int i = 0; i < 100; ++i) camera->SetScroll(0.02f);
    EXPECT_FLOAT_EQ(camera->scroll, 1);
}

TEST_F(CameraTest, WheelZoomLowersTheCameraTowardThePointer) {
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, false);
    Frame();
    const Vector3 before = camera->Position();
    Input::InjectMouseMove({1100, 120});  // north-east of the centre (window y runs down)
    Input::InjectScroll({0, 1});
    Frame();
    const Vector3 after = camera->Position();
    EXPECT_LT(after.y, before.y);
    EXPECT_GT(after.x, before.x);
    EXPECT_GT(after.z, before.z);
}

// Window points run down; the drag must keep the ground point that was under
// the pointer under it, so dragging up and left moves the camera south and east.
TEST_F(CameraTest, ADragKeepsTheGroundUnderThePointer) {
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, false);
    Frame();
    const float h = static_cast<float>(engine::Camera::ScreenSize().y);
    auto windowPointOf = [&](Vector3 ground) {
        camera->SyncCamera();
        const Vector3 s = camera->cam.WorldToScreenPoint(ground);
        return engine::Vector2{s.x, h - s.y};
    };
    const Vector3 ground{20, 0, -12};
    const engine::Vector2 from = windowPointOf(ground), to{from.x - 60, from.y - 40};
    const Vector3 before = camera->Position();
    Input::InjectMouseMove(from);
    Input::InjectMouseButton(engine::MouseButton::Left, true);
    Frame();
    Input::InjectMouseMove({from.x - 30, from.y - 20});
    Frame();
    Input::InjectMouseMove(to);
    Frame();
    Input::InjectMouseButton(engine::MouseButton::Left, false);
    Frame();
    const engine::Vector2 now = windowPointOf(ground);
    EXPECT_NEAR(now.x, to.x, 0.5f);
    EXPECT_NEAR(now.y, to.y, 0.5f);
    EXPECT_GT(camera->Position().x, before.x);
    EXPECT_LT(camera->Position().z, before.z);
    EXPECT_FLOAT_EQ(camera->Position().y, before.y);
}

TEST_F(CameraTest, AFlickGlidesAndSlowsToAStop) {
    MapCamera::mousePlatform = false;
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, false);
    camera->AddToClamp = 1000;
    Frame();
    camera->touchMoveSpeedMove2 = 0.5f;
    camera->deltaPositionTouch = {1, 0};
    Input::InjectTouchDown(1, {640, 360});
    Input::BeginFrame();
    Input::InjectTouchUp(1);
    camera->Update();
    ASSERT_TRUE(camera->moving2);
    EXPECT_FLOAT_EQ(camera->timeMoving2, 1.05f);  // 0.1 + 1.9 x 0.5

    Input::BeginFrame();
    std::vector<float> steps;
    float x = camera->Position().x;
    while (camera->moving2 && steps.size() < 200) {
        Frame();
        steps.push_back(x - camera->Position().x);
        x = camera->Position().x;
    }
    EXPECT_FALSE(camera->moving2);
    EXPECT_NEAR(steps.size(), 1.05 * 60, 2);
    EXPECT_GT(steps.front(), steps[steps.size() / 2]);
    EXPECT_GT(steps[steps.size() / 2], 0);
}

TEST_F(CameraTest, PinchRatiosOutOfRangeAreIgnored) {
    MapCamera::mousePlatform = false;
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, false);
    camera->AddToClamp = 1000;
    Frame();
    struct Case {
        float apartBefore, apartNow;
        bool moves;
    };
    const Case cases[] = {{8, 100, false}, {100, 0.0f, false}, {20, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apartNow);
        camera->SetDutyClamp(true, false);
        const Vector3 before = camera->Position();
        Input::Reset();
        Input::InjectTouchDown(1, {640 - c.apartBefore / 2, 360});
        Input::InjectTouchDown(2, {640 + c.apartBefore / 2, 360});
        Input::BeginFrame();
        Input::InjectTouchMove(1, {640 - c.apartNow / 2, 360});
        Input::InjectTouchMove(2, {640 + c.apartNow / 2, 360});
        camera->Scroll();
        EXPECT_EQ(camera->Position() != before, c.moves);
        if (c.moves) {
            EXPECT_LT(camera->Position().y, before.y) << "spreading the fingers zooms in";
        }
    }
}

// A recorded input script drives the camera frame by frame; its position and
// zoom announcements must match the stored expectation.
TEST_F(CameraTest, ReplayOfARecordedSessionMatchesItsExpectation) {
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, true);
    Frame();
    std::ostringstream out;
    auto pos = camera->OnPositionChanged.Subscribe([&](engine::Rect, Vector3 p, float) {
        out << "pos " << std::lround(p.x * 100) << ' ' << std::lround(p.y * 100) << ' ' << std::lround(p.z * 100)
            << '\n';
    });
    auto zoom = camera->OnZoomChanged.Subscribe([&](float y) { out << "zoom " << std::lround(y * 100) << '\n'; });

    std::ifstream script(std::string(CONTROLROOM_TEST_DIR) + "/view/fixtures/camera_session.txt");
    ASSERT_TRUE(script);
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        if (op == "move") {
            float x, y;
            in >> x >> y;
            Input::InjectMouseMove({x, y});
        } else if (op == "down") {
            Input::InjectMouseButton(engine::MouseButton::Left, true);
        } else if (op == "up") {
            Input::InjectMouseButton(engine::MouseButton::Left, false);
        } else if (op == "wheel") {
            float d;
            in >> d;
            Input::InjectScroll({0, d});
        } else if (op == "key") {
            int code, pressed;
            in >> code >> pressed;
            Input::InjectKey(code, pressed != 0);
        } else if (op == "frames") {
            int n;
            in >> n;
            for (int i = 0; i < n; ++i) Frame();
            out << "-- " << n << '\n';
        }
    }
    std::ifstream expected(std::string(CONTROLROOM_TEST_DIR) + "/view/fixtures/camera_session.expected");
    std::stringstream want;
    want << expected.rdbuf();
    ASSERT_FALSE(want.str().empty()) << "no expectation stored; this run gave:\n" << out.str();
    EXPECT_EQ(out.str(), want.str());
}

// The recorded session's moves worked out (the drag itself is checked above):
// a mouse release leaves no glide; one wheel notch zooms in over frames whose
// steps shrink towards the end height; a held zoom-out key raises the camera
// every frame, and nothing moves once it is let go.
TEST_F(CameraTest, AMouseDragLeavesNoGlideAWheelNotchSettlesAndAHeldKeyZoomsOut) {
    auto* camera = MakeGameCamera();
    camera->SetDutyClamp(true, true);
    Frame();
    std::vector<Vector3> moves;
    auto pos = camera->OnPositionChanged.Subscribe([&](engine::Rect, Vector3 p, float) { moves.push_back(p); });

    Input::InjectMouseMove({640, 360});
    Frame();
    Input::InjectMouseButton(engine::MouseButton::Left, true);
    Frame();
    const Vector3 before = camera->Position();
    Input::InjectMouseMove({600, 360});
    Frame();
    Input::InjectMouseMove({560, 330});
    Frame();
    EXPECT_GT(camera->Position().x, before.x) << "the session's drag moved the camera";
    Input::InjectMouseButton(engine::MouseButton::Left, false);
    moves.clear();
    Frame();
    Frame();
    EXPECT_TRUE(moves.empty()) << "no glide after a mouse drag";

    Input::InjectMouseMove({900, 500});
    Input::InjectScroll({0, 1});
    std::vector<float> heights{camera->Position().y};
    for (int i = 0; i < 3; ++i) {
        Frame();
        heights.push_back(camera->Position().y);
    }
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_LT(heights[i], heights[i - 1]) << "frame " << i;
    EXPECT_LT(heights[2] - heights[3], heights[0] - heights[1]) << "each frame comes closer to the end height";

    Input::InjectKey(1073741910, true);  // the keypad's minus: zoom out
    float last = camera->Position().y;
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_GT(camera->Position().y, last) << "held, frame " << i;
        last = camera->Position().y;
    }
    Input::InjectKey(1073741910, false);
    Frame();
    moves.clear();
    Frame();
    Frame();
    EXPECT_TRUE(moves.empty()) << "let go: the camera stands";
}

}  // namespace
