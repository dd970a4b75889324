// The globe: a new place replaces the old one's marker and zoom-out, the
// wheel takes over from the automatic zoom, blockers and interface elements
// stop the wheel, the zoom slows above 0.5 and stays in 0..1, the marker grows
// in about a second after a 0.25 s wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"

namespace {

class MenuEarthTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        earth = MenuEarth::Create();
        clicker = GlobeClicker::instance();
        ASSERT_NE(clicker, nullptr);
        clicker->scrollDelta = [this] { return scroll; };
        clicker->pointerOverInterface = [this] { return overInterface; };
        RunFrames(1);
    }
    MenuEarth* earth = nullptr;
    GlobeClicker* clicker = nullptr;
    float scroll = 0;
    bool overInterface = false;
};

// The marker points at the place on the globe's picture (longitude 0 faces
// -z, east is +x), and the turned globe brings the place to the front.
TEST_F(MenuEarthTest, MarkerStandsOnThePlaceTurnedToTheFront) {
    struct Place {
        float lat, lon;
    } places[] = {{43.7f, 7.4f}, {-33.9f, 151.2f}, {64.1f, -21.9f}};
    for (const Place& p : places) {
        earth->ShowPlace(p.lat, p.lon, clicker);
        RunFrames(600);
        const float la = p.lat * engine::kDeg2Rad, lo = p.lon * engine::kDeg2Rad;
        const engine::Vector3 want{std::cos(la) * std::sin(lo), std::sin(la), -std::cos(la) * std::cos(lo)};
        const engine::Vector3 got = earth->cityLight->localRotation() * engine::Vector3{0, 0, -1};
        EXPECT_NEAR(got.x, want.x, 1e-4f) << p.lat << " " << p.lon;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << p.lat << " " << p.lon;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << p.lat << " " << p.lon;
        const engine::Vector3 front = earth->cityLight->rotation() * engine::Vector3{0, 0, -1};
        EXPECT_LT(front.z, -0.99f) << "the globe turned the place to the camera";
    }
}

TEST_F(MenuEarthTest, IdleTurnsOneDegreeASecond) {
    const engine::Quaternion before = earth->lonTransform->localRotation();
    RunFrames(60);
    const float dot = std::fabs(engine::Quaternion::Dot(before, earth->lonTransform->localRotation()));
    EXPECT_NEAR(2 * std::acos(std::min(1.0f, dot)) * engine::kRad2Deg, 1.0f, 0.15f);
    EXPECT_EQ(earth->latTransform->localRotation(), engine::Quaternion::Identity()) << "idle never tilts";
}

TEST_F(MenuEarthTest, NewPlaceHidesTheOldMarkerArmsThenCancelsTheZoomOut) {
    earth->ShowPlace(43.7f, 7.4f, clicker);
    RunFrames(30);
    EXPECT_TRUE(earth->cityLight->gameObject()->activeSelf());
    // The exit of the first place arms the zoom-out; the entry of the next cancels it.
    auto* first = dynamic_cast<ShowPlaceState*>(earth->currentState.get());
    ASSERT_NE(first, nullptr);
    first->OnStateExit();
    EXPECT_FALSE(earth->cityLight->gameObject()->activeSelf());
    EXPECT_LT(clicker->customZoom, 0.0f);
    EXPECT_FLOAT_EQ(clicker->zoomOutDelay, 0.5f);
    earth->ShowPlace(47.1f, 9.5f, clicker);
    EXPECT_EQ(clicker->customZoom, 0.0f);
    EXPECT_FALSE(earth->cityLight->gameObject()->activeSelf()) << "the new marker waits its 0.25 s";
    auto* second = dynamic_cast<ShowPlaceState*>(earth->currentState.get());
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->lat, 47.1f);
    // Turned towards the place, then zoomed in once the delay is over.
    RunFrames(200);
    EXPECT_NEAR(engine::Quaternion::Dot(earth->lonTransform->localRotation(), second->lonTarget), 1.0f, 0.02f);
    EXPECT_GT(clicker->zoomLevel, 0.5f);
    // Back to idling: the zoom-out runs after its delay.
    earth->SetIdleState();
    const float zoomed = clicker->zoomLevel;
    RunFrames(20);
    EXPECT_FLOAT_EQ(clicker->zoomLevel, zoomed) << "0.5 s delay";
    RunFrames(60);
    EXPECT_EQ(clicker->zoomLevel, 0.0f);
}

TEST_F(MenuEarthTest, CityMarkerGrowsInAboutASecondAfterAQuarterSecond) {
    earth->ShowPlace(43.7f, 7.4f, clicker);
    RunFrames(12);
    EXPECT_FALSE(earth->cityLight->gameObject()->activeSelf());
    RunFrames(6);
    EXPECT_TRUE(earth->cityLight->gameObject()->activeSelf());
    RunFrames(50);
    EXPECT_LT(earth->cityLightScaler->localScale().x, 1.0f);
    RunFrames(15);
    EXPECT_EQ(earth->cityLightScaler->localScale().x, 1.0f);
}

TEST_F(MenuEarthTest, WheelZoomTakesOverAndIsStoppedOverInterfaceAndBlockers) {
    clicker->ZoomOut();
    clicker->zoomLevel = 0.8f;
    scroll = 0.1f;
    RunFrames(1);
    EXPECT_EQ(clicker->customZoom, 0.0f) << "the wheel stops the automatic zoom-out";
    scroll = 0;
    const float level = clicker->zoomLevel;
    RunFrames(40);
    EXPECT_EQ(clicker->zoomLevel, level);

    struct Case {
        const char* what;
        bool overInterface, blocked;
    } cases[] = {{"over an interface element", true, false}, {"over a zoom blocker", false, true}};
    for (const Case& c : cases) {
        EarthZoomBlocker blocker;
        blocker.Init(clicker);
        if (c.blocked) blocker.OnPointerEnter();
        overInterface = c.overInterface;
        clicker->zoomLevel = 0.3f;
        scroll = 0.2f;
        RunFrames(3);
        EXPECT_FLOAT_EQ(clicker->zoomLevel, 0.3f) << c.what;
        blocker.OnPointerExit();
        overInterface = false;
        RunFrames(1);
        EXPECT_FLOAT_EQ(clicker->zoomLevel, 0.5f) << c.what;
        scroll = 0;
    }
}

TEST_F(MenuEarthTest, StepsSlowAboveHalfAndTheLevelStaysInRange) {
    struct Case {
        float level, step, expected;
    } cases[] = {{0.2f, 0.1f, 0.3f}, {0.5f, 0.2f, 0.7f}, {0.8f, 0.1f, 0.87f}, {0.9f, 1.0f, 1.0f}, {0.1f, -1.0f, 0.0f}};
    auto* camera = engine::GameObject::Create("Big")->AddComponent<MainMenuBigscreenCamera>();
    clicker->screenCamera = camera;
    for (const Case& c : cases) {
        clicker->zoomLevel = c.level;
        clicker->UpdateZoom(c.step);
        EXPECT_NEAR(clicker->zoomLevel, c.expected, 1e-5f) << c.level << " + " << c.step;
    }
    EXPECT_EQ(camera->transform()->position(), camera->EarthCameraShotFar);
    float lat = 1, lon = 1;
    EXPECT_FALSE(clicker->GetClickedLonLat(lat, lon));
    EXPECT_EQ(lat, 0.0f);
    clicker->ResetClicker();
    EXPECT_EQ(clicker->zoomLevel, 0.0f);
    EXPECT_NE(dynamic_cast<IdleRotationState*>(earth->currentState.get()), nullptr);
}

}  // namespace
