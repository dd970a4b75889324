// The globe: a new place replaces the old one's marker and zoom-out, the
// wheel takes over from the automatic zoom, blockers and interface elements
// stop the wheel, the zoom slows above 0.5 and stays in 0..1, the marker grows
// in about a second after a 0.25 s wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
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

// The pointer on the globe while it accepts clicks: parallel rays from a
// window of 1000 x 1000 pixels, one world unit across, hit the globe's front
// at the window's centre. A press and release in place reports the place
// under the pointer; a drag turns (sideways) and tilts (up and down, at most
// 70 degrees) the globe and reports nothing; presses off the globe, over an
// interface element or while clicks are not accepted are not the globe's.
class GlobeClicksTest : public MenuEarthTest {
protected:
    void SetUp() override {
        MenuEarthTest::SetUp();
        clicker->pointerRay = [](engine::Vector2 at) {
            return std::optional<engine::Ray>(engine::Ray{{(at.x - 500) / 1000, (500 - at.y) / 1000, -3}, {0, 0, 1}});
        };
        clicks = clicker->OnClickLatLon.Subscribe([this](float lat, float lon) { reported.push_back({lat, lon}); });
        earth->ShowPlace(43.7f, 7.4f, clicker);
        RunFrames(900);
    }
    // One frame with the player's input: events go in, then the frame runs.
    static void Frame() {
        engine::Engine::Frame();
        engine::Input::BeginFrame();
    }
    void Press(engine::Vector2 at, std::vector<engine::Vector2> moves = {}) {
        engine::Input::InjectMouseMove(at);
        engine::Input::InjectMouseButton(engine::MouseButton::Left, true);
        Frame();
        for (engine::Vector2 to : moves) {
            engine::Input::InjectMouseMove(to);
            Frame();
        }
        engine::Input::InjectMouseButton(engine::MouseButton::Left, false);
        Frame();
    }
    std::vector<std::pair<float, float>> reported;
    engine::Subscription clicks;
};

TEST_F(GlobeClicksTest, AClickReportsThePlaceUnderThePointerAndADragTurnsAndTiltsTheGlobe) {
    Press({500, 500});
    EXPECT_TRUE(reported.empty()) << "the globe takes no clicks until the search lets it";
    clicker->AcceptsClicks = true;
    Press({500, 500});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].first, 43.7f, 0.05f);
    EXPECT_NEAR(reported[0].second, 7.4f, 0.05f);
    EXPECT_FALSE(clicker->isClick);
    // Right of the centre lies east, above it north.
    earth->ShowPlace(0, 0, clicker);
    RunFrames(900);
    Press({750, 500});
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[1].first, 0, 0.1f);
    EXPECT_NEAR(reported[1].second, 30, 0.1f) << "asin(0.25 / 0.5)";
    Press({500, 250});
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NEAR(reported[2].first, 30, 0.1f);
    // A drag: the west comes to the front as the pointer goes right, the
    // north as it goes down; no place is reported and the globe idles again.
    Press({500, 500}, {{520, 500}, {530, 510}});
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_NE(dynamic_cast<IdleRotationState*>(earth->currentState.get()), nullptr);
    float lat = 0, lon = 0;
    ASSERT_TRUE(clicker->LatLonUnder({500, 500}, lat, lon));
    EXPECT_NEAR(lat, 10, 0.5f);
    EXPECT_NEAR(lon, -30, 0.5f) << "the idle turn adds a little";
    Press({500, 500}, {{500, 700}});
    EXPECT_NEAR(earth->Tilt(), GlobeClicker::kMaxTilt, 1e-3f);
    // Held, the globe stands still.
    engine::Input::InjectMouseMove({500, 500});
    engine::Input::InjectMouseButton(engine::MouseButton::Left, true);
    Frame();
    EXPECT_NE(dynamic_cast<DoNothingState*>(earth->currentState.get()), nullptr);
    const engine::Quaternion held = earth->lonTransform->localRotation();
    RunFrames(60);
    EXPECT_EQ(earth->lonTransform->localRotation(), held);
    engine::Input::InjectMouseButton(engine::MouseButton::Left, false);
    Frame();
    ASSERT_EQ(reported.size(), 4u);
    // Not the globe's: off its disc, over an interface element, the selection switched off.
    Press({1010, 500});
    overInterface = true;
    Press({500, 500});
    overInterface = false;
    DevSection<GameConfig>().GlobeSelection = false;
    Press({500, 500});
    DevSection<GameConfig>().GlobeSelection = true;
    EXPECT_EQ(reported.size(), 4u);
}
