// Pointing at the stage: the panel's point mapping, the camera's tooltip
// hand-over, and centring the camera over a stage.
#include <optional>

#include <gtest/gtest.h>

#include "app/CameraManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "onsite/sideview/OnsiteView.h"
#include "onsite/figures/IOnsiteViewObject.h"
#include "onsite/figures/OnsiteTooltip.h"

namespace {

using engine::Vector3;

// Starts scrolled in, so a test that points at the stage needs no set-up; one that wants the panel
// out sets `in` to false before pointing.
struct Panel : IOnsitePanel {
    bool in = true;
    bool ScrolledIn() const override { return in; }
};

// The counters ignore which tooltip was passed, so with several people on the stage they give
// totals, not a count per person.
struct Window : IOnsiteTooltipWindow {
    int shown = 0, hidden = 0, refreshed = 0;
    void Show(const OnsiteTooltip&) override { ++shown; }
    void Hide(const OnsiteTooltip&) override { ++hidden; }
    void Refresh(const OnsiteTooltip&) override { ++refreshed; }
};

// A stage person as the camera sees it: a tooltip behind a collider.
class Pointed : public engine::Component, public IOnsiteViewObject {
public:
    // Zero here shows that the ray did not reach this person, which a hidden tooltip alone would
    // not prove.
    int asked = 0;
    OnsiteTooltip* DisplayInfo() override {
        ++asked;
        return GetComponent<OnsiteTooltip>();
    }
};

// Each test gets a camera 10 above the stage at z -1000, and a panel and window that the statics
// point to. The SeamSwap members are built from those statics before SetUp runs, so they see the
// values from before the test replaced them.
class OnsiteCameraTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Camera::SetScreenSize(1280, 720);
        OnsiteView::panel = &panel;
        OnsiteTooltip::window = &window;
        engine::GameObject* go = engine::GameObject::Create("OnsiteCamera").Get();
        camera = go->AddComponent<OnsiteCamera>();
        // A view point (x, y) lands on the stage at (x, -1000 + y): the point (2, 1) meets a
        // person standing at (2, 0, -999).
        go->transform()->SetPosition({0, 10, -1000});
    }
    void TearDown() override {
        // showLogs has no SeamSwap member, so it is reset by hand; left on, it would carry over
        // into the tests that follow.
        OnsiteView::showLogs = false;
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(OnsiteView::panel)> keptPanel_{OnsiteView::panel};
    SeamSwap<decltype(OnsiteTooltip::window)> keptWindow_{OnsiteTooltip::window};
    // The tooltip and the Pointed component sit on the parent while the collider sits on the child
    // "Hit", so the camera has to get from the collider it hits to the person above it.
    Pointed& Person(Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("member").Get();
        go->transform()->SetPosition(at);
        go->AddComponent<OnsiteTooltip>();
        auto* pointed = go->AddComponent<Pointed>();
        engine::GameObject* hit = engine::GameObject::Create("Hit", go->transform()).Get();
        // Raises the collider 0.3 towards the camera: for a person at height 0 the ray meets it
        // after 9.7 units.
        hit->transform()->SetLocalPosition({0, 0.3f, 0});
        hit->AddComponent<engine::PlaneCollider>()->area = {-0.4f, -0.4f, 0.8f, 0.8f};
        return *pointed;
    }
    Panel panel;
    Window window;
    OnsiteCamera* camera = nullptr;
};

TEST_F(OnsiteCameraTest, RestingRefreshesMovingAwayHidesAndClosingThePanelHidesAtOnce) {
    Pointed& member = Person({2, 0, -999});
    OnsiteTooltip* tooltip = member.GetComponent<OnsiteTooltip>();
    // The view's point (2, 1): 2 right of and 1 up from the centre, which is +z on the stage.
    camera->SelectOnsitePoint({2, 1, 0});
    EXPECT_TRUE(tooltip->displayed);
    EXPECT_EQ(window.shown, 1);
    camera->SelectOnsitePoint({2, 1, 0});
    // 0.1 to the side is still inside the collider, which reaches 0.4 from its centre, so this
    // counts as the same person: a refresh and no second Show.
    camera->SelectOnsitePoint({2.1f, 1, 0});
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(window.refreshed, 2);
    // One question for each of the three calls: the camera asks again even when the tooltip is
    // already up.
    EXPECT_EQ(member.asked, 3);
    // Lands at (-5, 0, -1003), where nobody stands.
    camera->SelectOnsitePoint({-5, -3, 0});
    EXPECT_FALSE(tooltip->displayed);
    EXPECT_EQ(window.hidden, 1);

    camera->SelectOnsitePoint({2, 1, 0});
    EXPECT_TRUE(tooltip->displayed);
    camera->HideTooltipOnScrollOut();
    EXPECT_FALSE(tooltip->displayed);
    EXPECT_EQ(camera->lastTooltipTrigger, nullptr);
}

TEST_F(OnsiteCameraTest, NothingIsPointedAtWhileThePanelIsOut) {
    // Directly under the camera, so the panel's state alone can keep this person from being asked.
    Pointed& member = Person({0, 0, -1000});
    panel.in = false;
    camera->SelectOnsitePoint({0, 0, 0});
    EXPECT_EQ(member.asked, 0);
    EXPECT_FALSE(member.GetComponent<OnsiteTooltip>()->displayed);
}

TEST_F(OnsiteCameraTest, TheRayPassesTheIgnoredLayerAndEndsAt30Units) {
    Pointed& ignored = Person({0, 0, -1000});
    // Child 0 is "Hit": the layer goes on the object with the collider, not on the person above
    // it.
    ignored.gameObject()->transform()->GetChild(0)->gameObject()->layer = OnsiteCamera::kIgnoredLayer;
    // The collider lies at height -24.7, which is 34.7 below the camera and past the ray's 30. At
    // x 3 it is also clear of the ignored person.
    Pointed& deep = Person({3, -25, -1000});
    camera->SelectOnsitePoint({0, 0, 0});
    camera->SelectOnsitePoint({3, 0, 0});
    EXPECT_EQ(ignored.asked, 0);
    EXPECT_EQ(deep.asked, 0);
}

TEST_F(OnsiteCameraTest, WithLogsEachStepIsNamed) {
    OnsiteView::showLogs = true;
    Person({0, 0, -1000});
    engine::LogCapture log;
    camera->SelectOnsitePoint({0, 0, 0});
    camera->SelectOnsitePoint({0, 0, 0});
    camera->SelectOnsitePoint({5, 5, 0});
    const auto errors = log.Messages(engine::LogLevel::Error);
    // The first call asks and shows, the second asks and updates, the third meets nobody and hides
    // without asking. The whole list is compared, so any other error logged on the way fails the
    // test too.
    const std::vector<std::string> expected{"SelectOnsitePoint DisplayInfo", "SelectOnsitePoint ShowTooltip",
                                            "SelectOnsitePoint DisplayInfo", "SelectOnsitePoint UpdateTooltip",
                                            "SelectOnsitePoint HideToolTip"};
    EXPECT_EQ(errors, expected);
}

TEST(OnsiteViewTest, ThePanelMapsThePointerFromItsCentre) {
    OnsiteView view;
    view.panelPosition = {640, 360};
    view.panelSize = {1280, 720};
    // The 8 is half the visible height: 2 * 8 = 16 high, and 16 * 16 / 9 = 28.444 wide.
    view.Setup(8, 16.0f / 9);
    EXPECT_FLOAT_EQ(view.onsiteHeight, 16);
    EXPECT_NEAR(view.onsiteWidth, 28.444f, 1e-3f);
    struct Case {
        engine::Vector2 pointer;
        Vector3 stage;
    };
    // The offset from the centre is taken as a share of the panel's size: the corner gives 640 /
    // 1280 * 28.444 = 14.222 and 360 / 720 * 16 = 8, while 45 below the centre gives -45 / 720 *
    // 16 = -1.
    for (const Case c : {Case{{640, 360}, {0, 0, 0}}, Case{{1280, 720}, {14.2222f, 8, 0}}, Case{{0, 360}, {-14.2222f, 0, 0}},
                         Case{{640, 315}, {0, -1, 0}}}) {
        const auto p = view.PointToStage(c.pointer);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.stage.x, 1e-3f);
        EXPECT_NEAR(p->y, c.stage.y, 1e-3f);
        EXPECT_EQ(p->z, 0);
    }
    // A panel scaled to half maps twice the distance.
    view.panelScale = {0.5f, 0.5f};
    view.Setup(8, 16.0f / 9);
    // At half scale the panel is 640 wide on screen, so 320 right of the centre is its edge: 320 /
    // 640 * 28.444 = 14.222.
    EXPECT_NEAR(view.PointToStage({960, 360})->x, 14.2222f, 1e-3f);
    // A panel without width or height has nothing to divide by, so the result is an empty optional
    // instead of a point.
    for (engine::Vector2 size : {engine::Vector2{0, 720}, engine::Vector2{1280, 0}}) {
        view.panelSize = size;
        view.Setup(8, 16.0f / 9);
        EXPECT_FALSE(view.PointToStage({700, 400})) << size.x << "x" << size.y;
    }
}

class CenterOnsiteOverviewTest : public engine::testing::EngineFixture {
protected:
    SeamSwap<decltype(CameraManager::makeOnsiteCamera)> keptMakeOnsiteCamera_{CameraManager::makeOnsiteCamera};
};

TEST_F(CenterOnsiteOverviewTest, TheCameraStandsTenAboveTheStageRootOrAWarningWithoutOne) {
    engine::GameObject* root = engine::GameObject::Create("onsite-a").Get();
    root->transform()->SetPosition({3, 0, -1200});
    auto* stage = root->AddComponent<OnsiteScene>();
    {
        engine::LogCapture log;
        stage->CenterOnsiteOverview();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No onsite camera on scene - you need to add it"));
    }
    // Set before Create, because the manager is expected to hold its camera as soon as Create
    // returns.
    CameraManager::makeOnsiteCamera = [](engine::GameObject& o) -> CameraBase* { return o.AddComponent<OnsiteCamera>(); };
    CameraManager* cameras = CameraManager::Create();
    ASSERT_TRUE(dynamic_cast<OnsiteCamera*>(cameras->onsiteCamera));
    stage->CenterOnsiteOverview();
    // x and z come from the stage's root. The root's own height is 0 here, so this does not tell
    // 10 above the root from a fixed height of 10.
    EXPECT_EQ(cameras->onsiteCamera->transform()->position(), (Vector3{3, 10, -1200}));
}

}  // namespace
