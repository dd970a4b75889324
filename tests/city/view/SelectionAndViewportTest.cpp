/*
 * Checks the way from injected input to what it reaches: box selection and group keys on the map,
 * then framing, zoom and clicks in a viewport, and last the raycasts themselves. Selection runs by
 * whole frames and is observed through hooks that write a log. Some viewport tests call Tick
 * directly and then advance the input frame themselves with BeginFrame.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <optional>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewportCamera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// Lays two small labels on a ground plane and logs what SelectionManager asks of its hooks. The
// hooks are static and capture this fixture, so TearDown must empty them before the fixture is
// destroyed.
class SelectionTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        manager = CameraManager::Create();
        camera = MakeGameCamera();
        camera->SetDutyClamp(true, true);
        manager->gameCamera = camera;
        selection = engine::GameObject::Create("SelectionManager").Get()->AddComponent<SelectionManager>();
        auto ground = engine::GameObject::Create("Ground");
        ground.Get()->AddComponent<engine::PlaneCollider>()->area = {-100, -100, 200, 200};
        // The box test's drags are chosen around these places: Label0 at x 18, z -10 and Label1 at
        // x 26, z -16.
        for (Vector3 at : {Vector3{18, 0.1f, -10}, Vector3{26, 0.1f, -16}}) {
            auto label = engine::GameObject::Create("Label" + std::to_string(labels.size()));
            label.Get()->transform()->SetPosition(at);
            label.Get()->AddComponent<engine::PlaneCollider>()->area = {-0.2f, -0.2f, 0.4f, 0.4f};
            labels.push_back(label.Get());
        }
        auto& h = SelectionManager::hooks();
        h.deselectAllUnits = [this] { log.push_back("clear"); };
        h.selectLabelUnit = [this](engine::GameObject* o) {
            // Refusing other objects, such as the ground, keeps them out of the log and the count.
            if (o->name.rfind("Label", 0) != 0) return false;
            log.push_back("+" + o->name);
            ++selected;
            return true;
        };
        h.deselectLabelUnit = [this](engine::GameObject* o) {
            if (o->name.rfind("Label", 0) != 0) return false;
            log.push_back("-" + o->name);
            --selected;
            return true;
        };
        h.selectedUnitCount = [this] { return selected; };
    }
    void TearDown() override {
        SelectionManager::hooks() = {};
        CameraTest::TearDown();
    }
    // The window point (y down, as Input gives it) over a ground point.
    Vector2 Screen(Vector3 ground) {
        // Projecting needs the camera synced to its current position. The flip then turns a point
        // 200 above the bottom of a 720 high window into y 520.
        camera->SyncCamera();
        const Vector3 s = camera->cam.WorldToScreenPoint(ground);
        return {s.x, static_cast<float>(engine::Camera::ScreenSize().y) - s.y};
    }

    CameraManager* manager = nullptr;
    GameCamera* camera = nullptr;
    SelectionManager* selection = nullptr;
    std::vector<engine::GameObject*> labels;
    std::vector<std::string> log;
    int selected = 0;
};

TEST_F(SelectionTest, ABoxSelectsWhatItCoversAtRelease) {
    Input::InjectKey(SDLK_LCTRL, true);
    Input::InjectMouseMove(Screen({16, 0, -8}));
    Input::InjectMouseButton(engine::MouseButton::Left, true);
    Frame();
    ASSERT_NE(selection->selectBoxObj.Get(), nullptr) << "Control and a press start a box";
    Input::InjectMouseMove(Screen({28, 0, -18}));
    Frame();
    EXPECT_TRUE(selection->IsSelecting());
    EXPECT_FLOAT_EQ(selection->selectBox->thickness, 1) << "the first update clears the selection first";
    Frame();
    EXPECT_FLOAT_EQ(selection->selectBox->thickness, 2);
    // From x 16 to 28 is 12 across and from z -8 to -18 is 10 deep, which covers both labels.
    EXPECT_NEAR(selection->selectBox->rectSize.x, 12, 0.05);
    EXPECT_NEAR(selection->selectBox->rectSize.y, 10, 0.05);

    // Shrinking past the second label lets it go; a drag to the west keeps a
    // positive trigger box over the same ground.
    Input::InjectMouseMove(Screen({20, 0, -12}));
    Frame();
    Frame();
    Input::InjectMouseMove(Screen({10, 0, -12}));
    Frame();
    Frame();
    // The drag now runs from x 16 to 10 and has left Label0 at 18. rectSize keeps the drag's sign,
    // 10 - 16 = -6, while the collider's width stays positive.
    EXPECT_LT(selection->selectBox->rectSize.x, 0);
    EXPECT_GT(selection->selectBox->boxCollider->area.width, 0);
    Input::InjectMouseButton(engine::MouseButton::Left, false);
    Frame();
    EXPECT_EQ(selection->selectBoxObj.Get(), nullptr);
    EXPECT_FALSE(selection->IsSelecting());
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "+Label0", "+Label1", "-Label1", "-Label0"}));
}

TEST_F(SelectionTest, GroupKeysAndAPressOnALabel) {
    std::vector<int> groups;
    GameCamera::hooks().createUnitGroup = [&](int g) { groups.push_back(g); };
    GameCamera::hooks().cursorOverUnitLabel = [] { return true; };
    Input::InjectKey(SDLK_RCTRL, true);
    Input::InjectKey(SDLK_KP_3, true);
    Frame();
    // Keypad 3 is still held, so the second entry comes from the main-row key: a held key does not
    // make its group again. Groups count from 0, hence 2 for key 3.
    Input::InjectKey(SDLK_3, true);
    Frame();
    EXPECT_EQ(groups, (std::vector<int>{2, 2})) << "keypad 3 and main-row 3 are group 3";
    EXPECT_EQ(SelectionManager::IsDigitKeyDown(), 0);

    // Control is still down, so the label under the cursor is what keeps this press from starting
    // a box.
    Input::InjectMouseButton(engine::MouseButton::Left, true);
    Frame();
    EXPECT_EQ(selection->selectBoxObj.Get(), nullptr) << "a press on a unit label starts no box";
    // The first hook refers to the local vector, so it must be gone before the test returns.
    GameCamera::hooks() = {};
}

class ViewportTest : public CameraTest {
protected:
    // Each call replaces the viewport, destroying the one given to the camera before, so a camera
    // is good for use only until the next call.
    ViewportCamera* Make(float w, float h, int gridW = 10, int gridH = 6) {
        viewport = std::make_unique<Viewport>();
        viewport->SetCanvasRect({0, 0, w, h});
        auto* camera = engine::GameObject::Create("Viewport camera").Get()->AddComponent<DistrictsViewportCamera>();
        camera->Init(viewport.get(), gridW, gridH, 4);
        return camera;
    }
    std::unique_ptr<Viewport> viewport;
};

TEST_F(ViewportTest, SizesFollowTheMapAndTheAspect) {
    // The map is 40 by 24. At aspect 2 its width allows a half height of 40 / 2 / 2 = 10; at
    // aspect 1 the width would allow 20, but the depth holds it to 12.
    EXPECT_FLOAT_EQ(Make(200, 100)->maxViewportSize, 10);
    EXPECT_FLOAT_EQ(Make(100, 100)->maxViewportSize, 12);

    auto* camera = dynamic_cast<DistrictsViewportCamera*>(Make(150, 100, 100, 100));
    camera->CenterOnGeometry({{100, -100}, {130, -100}, {130, -90}, {100, -90}});
    // The shape is 30 wide, so at aspect 1.5 its half width of 15 needs size 10; 11 leaves a tenth
    // over.
    EXPECT_FLOAT_EQ(camera->Size(), 11);
    EXPECT_FLOAT_EQ(camera->Position().x, 115);
    EXPECT_FLOAT_EQ(camera->Position().z, -95);

    camera->bbox = {0, 40, -10, 0};
    Make(50, 100, 100, 100);
    auto* portrait = dynamic_cast<DistrictsViewportCamera*>(
        engine::GameObject::Create("p").Get()->AddComponent<DistrictsViewportCamera>());
    // At 50 by 100 the view is half as wide as it is high, so the ground shown across equals Size.
    portrait->Init(viewport.get(), 100, 100, 4, {}, Bbox{0, 40, -10, 0});
    portrait->CenterOnDistricts();
    // 28 (20 × 1.4) would show 28 of the box's 40 across: fitted with its margin, 40 × 1.05.
    EXPECT_FLOAT_EQ(portrait->Size(), 42);
}

TEST_F(ViewportTest, WheelIsClampedAndZoomsByItsShare) {
    auto* camera = Make(100, 100, 100, 100);
    camera->controlsSettings.scrollSpeed = 20;
    viewport->IsMouseOver = true;
    camera->SetSize(10);
    Input::InjectScroll({0, 0.5f});
    camera->Tick();
    EXPECT_FLOAT_EQ(camera->Size(), 8) << "0.5 counts as 0.1: 20 % in";
    Input::BeginFrame();
    Input::InjectScroll({0, -0.1f});
    camera->Tick();
    // The share is taken of the current size: 8 plus 20 % is 9.6, not the 10 it began with.
    EXPECT_FLOAT_EQ(camera->Size(), 9.6f);

    // A press held 0.2 s is no click.
    int releases = 0;
    auto* districts = dynamic_cast<DistrictsViewportCamera*>(camera);
    districts->panel.districtClicked = [&](engine::GameObject*) { ++releases; };
    for (float held : {0.1f, 0.2f}) {
        Input::BeginFrame();
        Input::InjectMouseButton(engine::MouseButton::Left, true);
        camera->Tick();
        // Turns the press into a hold, so the frames that follow do not see it as new.
        Input::BeginFrame();
        // Steps of 1/60 s give 6 frames for 0.1 s and 12 for 0.2 s; the small margin keeps float
        // rounding from adding one.
        for (float t = 0; t < held - 1e-4f; t += 1.0f / 60) Frame();
        Input::InjectMouseButton(engine::MouseButton::Left, false);
        camera->Tick();
    }
    EXPECT_EQ(releases, 1);
}

// The map tells a click from a hold by the press's length, and a slow frame
// must not turn the quickest click into a hold.
TEST_F(ViewportTest, APressReleasedTheNextFrameIsAClickHoweverLongTheFrame) {
    auto* camera = dynamic_cast<DistrictsViewportCamera*>(Make(100, 100, 100, 100));
    viewport->IsMouseOver = true;
    int releases = 0;
    camera->panel.districtClicked = [&](engine::GameObject*) { ++releases; };
    struct Case {
        const char* what;
        int frames;  // from the press's frame to the release's
        float frameSeconds;
        bool click;
    };
    // Both 0.2 s presses are holds and the 0.1 s one is a click, yet 0.4 s is a click too when it
    // passes in a single frame.
    for (const Case& c : {Case{"the next frame, 0.4 s later", 1, 0.4f, true},
                          Case{"five 20 ms frames later", 5, 0.02f, true},
                          Case{"two 0.1 s frames later", 2, 0.1f, false},
                          Case{"ten 20 ms frames later", 10, 0.02f, false}}) {
        engine::Time::SetFixedStep(c.frameSeconds);
        releases = 0;
        Input::InjectMouseButton(engine::MouseButton::Left, true);
        Frame();
        // The press has had its own frame, so one fewer is run here; with a count of 1 the release
        // comes in the very next frame.
        for (int i = 1; i < c.frames; ++i) Frame();
        Input::InjectMouseButton(engine::MouseButton::Left, false);
        Frame();
        EXPECT_EQ(releases, c.click ? 1 : 0) << "released " << c.what;
    }
}

// Scripts aim at a point of the map through the viewport: the window pixel
// it gives is the one whose click lands on that point.
TEST_F(ViewportTest, WindowPointsOfTheMapAreWhereItsClicksLand) {
    auto* camera = Make(400, 300, 100, 100);  // the window's bottom-left 400 x 300 pixels
    camera->SetSize(20);
    camera->SetPosition({60, 50, -40});
    // In a 720 high window the viewport spans x 0 to 400 and y 420 to 720, so the last point lies
    // just inside its top right corner.
    for (Vector2 window : {Vector2{10, 700}, Vector2{200, 570}, Vector2{399, 421}}) {
        const std::optional<Vector2> back = camera->WindowPointOf(camera->ScreenToWorldPos(window));
        ASSERT_TRUE(back) << window.x << "," << window.y;
        EXPECT_NEAR(back->x, window.x, 1e-3f);
        EXPECT_NEAR(back->y, window.y, 1e-3f);
    }
    EXPECT_FALSE(camera->WindowPointOf(camera->ScreenToWorldPos({500, 600}))) << "right of the viewport";
    EXPECT_FALSE(camera->WindowPointOf(camera->ScreenToWorldPos({200, 300}))) << "above it";
}

// Uses no fixture, so it resets the engine itself, before and after, to keep other tests'
// colliders out and its own from staying.
TEST(Physics, RaysMeetTheNearestColliderOfTheirLayers) {
    engine::Engine::Reset();
    auto low = engine::GameObject::Create("low");
    low.Get()->AddComponent<engine::PlaneCollider>()->area = {-5, -5, 10, 10};
    auto high = engine::GameObject::Create("high");
    high.Get()->transform()->SetPosition({0, 1, 0});
    high.Get()->layer = 3;
    high.Get()->AddComponent<engine::PlaneCollider>()->area = {-1, -1, 2, 2};
    const engine::Ray down{{0, 10, 0}, {0, -1, 0}};
    // The ray from height 10 meets the high plane after 9 units and the low one after 10; masking
    // out layer 3 leaves the low one.
    auto hit = engine::Physics::Raycast(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), high.Get());
    hit = engine::Physics::Raycast(down, ~engine::Physics::Mask(3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), low.Get());
    EXPECT_FALSE(engine::Physics::Raycast({{9, 10, 9}, {0, -1, 0}}));
    EXPECT_FALSE(engine::Physics::Raycast({{0, 10, 0}, {0, 1, 0}})) << "nothing behind the origin";
    engine::Engine::Reset();
}

}  // namespace
