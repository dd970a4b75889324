// The orientation manager and the layouts that follow it: the first start,
// the saved choice, auto-rotation following the window's shape, and the
// portrait and landscape forms of the layout components.
#include <gtest/gtest.h>

#include <vector>

#include "app/config/Config.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "foundation/DisplaySettings.h"
#include "foundation/RectTransformExtensions.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace {

using O = ScreenOrientation;
using namespace RectTransformExtensions;

struct OrientationTest : engine::testing::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        DeviceOrientationManager::ResetStatic();
        engine::Screen::SetSize(1280, 720);
        auto& gameplay = Config::instance().playerConfig.options.gameplay;
        saved = {gameplay.orientationWasDetermined, Config::instance().playerConfig.options.graphics.screenOrientation};
        gameplay.orientationWasDetermined = false;
        changes = DeviceOrientationManager::OnScreenOrientationChanged.Subscribe([this](O o) { seen.push_back(o); });
    }
    void TearDown() override {
        changes.Disconnect();
        ChromeBook::chromeBookTesting = nullptr;
        auto& options = Config::instance().playerConfig.options;
        options.gameplay.orientationWasDetermined = saved.first;
        options.graphics.screenOrientation = saved.second;
        engine::Screen::SetSize(1280, 720);
        DeviceOrientationManager::ResetStatic();
        EngineFixture::TearDown();
    }
    static void Start() { DeviceOrientationManager::PublicInit(); }
    std::pair<bool, int> saved;
    engine::Subscription changes;
    std::vector<O> seen;
};

TEST_F(OrientationTest, TheFirstStartFixesAndSavesTheDevicesDefault) {
    struct Case {
        const char* what;
        bool chromebook;
        O saved;
        bool followsTheWindow;
    } cases[] = {
        {"a desktop follows its window", false, O::AutoRotation, true},
        {"a Chromebook stays landscape", true, O::LandscapeLeft, false},
    };
    for (const Case& c : cases) {
        DeviceOrientationManager::ResetStatic();
        Config::instance().playerConfig.options.gameplay.orientationWasDetermined = false;
        ChromeBook::chromeBookTesting = [chromebook = c.chromebook] { return chromebook; };
        seen.clear();
        Start();
        RunFrames(1);
        const auto& options = Config::instance().playerConfig.options;
        EXPECT_TRUE(options.gameplay.orientationWasDetermined) << c.what;
        EXPECT_EQ(options.graphics.screenOrientation, static_cast<int>(c.saved)) << c.what;
        EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft) << c.what;
        EXPECT_TRUE(seen.empty()) << c.what << ": the screen was landscape already";
        engine::Screen::SetSize(600, 900);
        RunFrames(1);
        EXPECT_EQ(DeviceOrientationManager::IsCurrentOrientationPortrait(), c.followsTheWindow) << c.what;
        engine::Screen::SetSize(1280, 720);
        RunFrames(1);
        engine::Engine::Reset();
    }
}

TEST_F(OrientationTest, WithAutoRotationAWindowTurnedTallIsPortraitAtOnceAndThePollKeepsFollowing) {
    Start();
    RunFrames(2);
    engine::Screen::SetSize(600, 900);
    EXPECT_EQ(seen, std::vector<O>{O::Portrait}) << "the window's turn is read as it happens";
    // A reading missed by the event is caught by the half-second poll.
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    seen.clear();
    RunFrames(20);
    EXPECT_TRUE(seen.empty()) << "not before the poll is due";
    RunFrames(15);
    EXPECT_EQ(seen, std::vector<O>{O::Portrait});
}

TEST_F(OrientationTest, TheSavedChoiceIsForcedAfterTheDevicesFixedDefaultAndForcingTheSameRaisesNothing) {
    auto& options = Config::instance().playerConfig.options;
    options.gameplay.orientationWasDetermined = true;
    options.graphics.screenOrientation = static_cast<int>(O::LandscapeLeft);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Forced orientation to be Portrait"));
    EXPECT_TRUE(log.Contains("Forced orientation to be LandscapeLeft"));
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft);
    seen.clear();
    DeviceOrientationManager::ForceOrientation(O::LandscapeLeft);
    EXPECT_TRUE(seen.empty());
    engine::Screen::SetSize(600, 900);
    RunFrames(40);
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft) << "a fixed choice is kept";
    DeviceOrientationManager::ForceOrientation(O::AutoRotation);
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft) << "auto-rotation changes nothing at once";
    RunFrames(40);
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::Portrait);
}

struct Recorder : ScreenOrientationBehavior {
    std::string calls;
    void OnPortraitOrientation() override { calls += "P"; }
    void OnLandscapeOrientation() override { calls += "L"; }
};

TEST_F(OrientationTest, ALayoutAppliesTheCurrentOrientationAtStartAndFollowsEveryChange) {
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    Recorder r;
    r.Start();
    DeviceOrientationManager::SetCurrentOrientation(O::PortraitUpsideDown);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeRight);
    EXPECT_EQ(r.calls, "LPL");
    engine::LogCapture log;
    r.InvokeOnOrientation(O::Unknown);
    EXPECT_EQ(r.calls, "LPLP") << "an unknown orientation is laid out as portrait";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Orientation is unknown"));
    Recorder neverStarted;
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_EQ(neverStarted.calls, "");
}

struct LayoutTest : OrientationTest {
    void SetUp() override {
        OrientationTest::SetUp();
        canvas = std::make_shared<engine::Canvas>();
        parent = canvas->AddChild<engine::Panel>("Parent");
        parent->Stretch();
        panel = parent->AddChild<engine::Panel>("Panel");
        panel->Stretch();
        canvas->Layout({1000, 600});
    }
    float Left() const { return OffsetMin(*panel).x; }
    float Right() const { return -OffsetMax(*panel).x; }
    float Top() const { return -OffsetMax(*panel).y; }
    float Bottom() const { return OffsetMin(*panel).y; }
    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Panel> parent, panel;
};

TEST_F(LayoutTest, ASidePanelTakesItsShareOfTheParentsWidthInLandscapeAndFollowsItsChanges) {
    struct Case {
        const char* what;
        bool left, middle;
        float wantLeft, wantRight, wantTop;
    } cases[] = {
        {"middle", false, true, 330, 330, 0},
        {"left", true, false, 30, 650, 0},
        {"right", false, false, 650, 20, 20},
    };
    for (const Case& c : cases) {
        panel->Stretch();
        DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
        ScalePanelBaseOnOrientation scale(panel);
        scale.parent = parent.get();
        scale.leftPanel = c.left;
        scale.middlePanel = c.middle;
        scale.Start();
        EXPECT_NEAR(Left(), c.wantLeft, 0.01f) << c.what;
        EXPECT_NEAR(Right(), c.wantRight, 0.01f) << c.what;
        EXPECT_NEAR(Top(), c.wantTop, 0.01f) << c.what;
        scale.defaultOffsetUp = 5;
        DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
        EXPECT_FLOAT_EQ(Left(), 30) << c.what;
        EXPECT_FLOAT_EQ(Right(), 30) << c.what;
        EXPECT_FLOAT_EQ(Top(), 5) << c.what;
    }
    // Landscape again: a wider parent is followed within ten seconds.
    panel->Stretch();
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    ScalePanelBaseOnOrientation scale(panel);
    scale.parent = parent.get();
    scale.middlePanel = true;
    scale.Start();
    canvas->Layout({2000, 600});
    for (int i = 0; i < 60 * 11; ++i) engine::UiSystem::Main().Update(1.0f / 60);
    EXPECT_NEAR(Left(), 660, 0.01f);
}

TEST_F(LayoutTest, MarginsOfZeroLeaveTheirSideAndTheSmallerLayoutsSwitchTheirForms) {
    SetLeft(*panel, 7);
    MarginSetterBaseOnOrientation margins(panel);
    margins.portraitTop = 12;
    margins.landscapeLeft = 40;
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    margins.Start();
    EXPECT_FLOAT_EQ(Top(), 12);
    EXPECT_FLOAT_EQ(Left(), 7) << "a margin of 0 leaves that side";
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    EXPECT_FLOAT_EQ(Left(), 40);
    EXPECT_FLOAT_EQ(Top(), 12);

    ActiveObjectOnOrientation active;
    active.objectToActive = std::make_shared<engine::Panel>();
    PopUpHolderBaseOnOrientation holder(panel);
    LandScapeOffset offset(parent);
    SetLeft(*parent, 3);
    active.Start();
    holder.Start();
    offset.Start();
    EXPECT_TRUE(active.objectToActive->activeSelf());
    EXPECT_FLOAT_EQ(Left(), 270);
    EXPECT_FLOAT_EQ(OffsetMin(*parent).x, 20);
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_FALSE(active.objectToActive->activeSelf());
    EXPECT_FLOAT_EQ(Left(), 0);
    EXPECT_FLOAT_EQ(OffsetMin(*parent).x, 3) << "the remembered offsets come back";
}

TEST_F(LayoutTest, TemplateLayoutsSwitchOnlyWhileTheDeveloperSwitchAllowsThem) {
    bool& allowed = Config::instance().devConfig.changeSizeOnOrientationAndChangeAnchorOnOrientation;
    const bool before = allowed;
    ChangeSizeOnOrientation size;
    size.changeRectTransform = panel;
    size.portraitSize = {420, 500};
    size.landscapeSize = {380, 500};
    size.landscapePosition = {0, 62};
    ChangeAnchorOnOrientation anchors;
    anchors.changeRectTransform = parent;
    anchors.changeAnchorMin = false;
    anchors.portraitAnchorMin = {0, 0};
    anchors.portraitAnchorMax = {1, 0.5f};
    anchors.landscapeAnchorMin = {0.5f, 0.5f};
    anchors.landscapeAnchorMax = {1, 1};
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    size.Start();
    anchors.Start();
    EXPECT_EQ(panel->sizeDelta, (engine::Vector2{380, 500}));
    EXPECT_EQ(panel->anchoredPosition, (engine::Vector2{0, 62}));
    EXPECT_EQ(parent->anchorMin, (engine::Vector2{0, 0})) << "the lower-left anchor only when asked";
    EXPECT_EQ(parent->anchorMax, (engine::Vector2{1, 1}));
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_EQ(panel->sizeDelta, (engine::Vector2{420, 500}));
    EXPECT_EQ(panel->anchoredPosition, (engine::Vector2{0, 0}));
    EXPECT_EQ(parent->anchorMax, (engine::Vector2{1, 0.5f}));
    allowed = false;
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    EXPECT_EQ(panel->sizeDelta, (engine::Vector2{420, 500})) << "switched off: the layouts stay";
    EXPECT_EQ(parent->anchorMax, (engine::Vector2{1, 0.5f}));
    anchors.menuAlwayWork = true;
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    EXPECT_EQ(parent->anchorMax, (engine::Vector2{1, 1})) << "a menu's anchors always follow";
    allowed = before;
}

}  // namespace
