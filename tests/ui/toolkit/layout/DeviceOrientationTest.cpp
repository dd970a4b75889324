// The orientation manager and the layouts that follow it: the first start,
// the saved choice, auto-rotation following the window's shape, and the
// portrait and landscape forms of the layout components.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/DisplaySettings.h"
#include "foundation/maths/RectTransformExtensions.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace {

using O = ScreenOrientation;
using namespace RectTransformExtensions;

// Starts each test from a landscape window, an unset orientation and a configuration in which no
// choice has been made. The manager is static and the configuration and screen size are shared, so
// changes go in through the window size, the saved options or SetCurrentOrientation, and come out
// in `seen` or in the layouts under test. The derived layout fixture adds a small widget tree on
// top.
struct OrientationTest : engine::testing::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        DeviceOrientationManager::ResetStatic();
        engine::Screen::SetSize(1280, 720);
        auto& gameplay = Config::instance().playerConfig.options.gameplay;
        // Kept before the flag is cleared below, so TearDown can put both options back for later
        // tests.
        saved = {gameplay.orientationWasDetermined, Config::instance().playerConfig.options.graphics.screenOrientation};
        gameplay.orientationWasDetermined = false;
        changes = DeviceOrientationManager::OnScreenOrientationChanged.Subscribe([this](O o) { seen.push_back(o); });
    }
    void TearDown() override {
        // Disconnected first, so the size change and reset below record nothing. The reset comes
        // last, so an orientation read from the restored window does not stay set.
        changes.Disconnect();
        auto& options = Config::instance().playerConfig.options;
        options.gameplay.orientationWasDetermined = saved.first;
        options.graphics.screenOrientation = saved.second;
        engine::Screen::SetSize(1280, 720);
        DeviceOrientationManager::ResetStatic();
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(ChromeBook::chromeBookTesting)> keptChromeBookTesting_{ChromeBook::chromeBookTesting};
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
        // The flag is copied into the hook, because the hook outlives this pass of the loop and a
        // reference to the case would dangle.
        ChromeBook::chromeBookTesting = [chromebook = c.chromebook] { return chromebook; };
        seen.clear();
        Start();
        RunFrames(1);
        const auto& options = Config::instance().playerConfig.options;
        EXPECT_TRUE(options.gameplay.orientationWasDetermined) << c.what;
        EXPECT_EQ(options.graphics.screenOrientation, static_cast<int>(c.saved)) << c.what;
        EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft) << c.what;
        EXPECT_TRUE(seen.empty()) << c.what << ": the screen was landscape already";
        // A tall window tells the two apart: the desktop turns to portrait, the Chromebook's fixed
        // choice ignores it.
        engine::Screen::SetSize(600, 900);
        RunFrames(1);
        EXPECT_EQ(DeviceOrientationManager::IsCurrentOrientationPortrait(), c.followsTheWindow) << c.what;
        engine::Screen::SetSize(1280, 720);
        RunFrames(1);
        // Each case calls Start again, so the engine is cleared between them.
        engine::Engine::Reset();
    }
}

TEST_F(OrientationTest, WithAutoRotationAWindowTurnedTallIsPortraitAtOnceAndThePollKeepsFollowing) {
    Start();
    RunFrames(2);
    engine::Screen::SetSize(600, 900);
    // No frame has run since the resize, so this change can only have come from the size event and
    // not from the poll.
    EXPECT_EQ(seen, std::vector<O>{O::Portrait}) << "the window's turn is read as it happens";
    // A reading missed by the event is caught by the half-second poll.
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    // Setting the orientation by hand was itself recorded; it is cleared so that only the poll's
    // finding counts.
    seen.clear();
    // With the two frames after Start this makes 22, about 0.37 s and short of the half second;
    // the next 15 bring it to 37, about 0.62 s.
    RunFrames(20);
    EXPECT_TRUE(seen.empty()) << "not before the poll is due";
    RunFrames(15);
    EXPECT_EQ(seen, std::vector<O>{O::Portrait});
}

TEST_F(OrientationTest, TheSavedChoiceIsForcedAfterTheDevicesFixedDefaultAndForcingTheSameRaisesNothing) {
    auto& options = Config::instance().playerConfig.options;
    // Marks the choice as already made, so Start takes the saved orientation instead of working
    // out and saving a default.
    options.gameplay.orientationWasDetermined = true;
    options.graphics.screenOrientation = static_cast<int>(O::LandscapeLeft);
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("Forced orientation to be Portrait"));
    EXPECT_TRUE(log.Contains("Forced orientation to be LandscapeLeft"));
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft);
    // Start may have raised changes of its own; they are dropped before the repeated force is
    // tested.
    seen.clear();
    DeviceOrientationManager::ForceOrientation(O::LandscapeLeft);
    EXPECT_TRUE(seen.empty());
    engine::Screen::SetSize(600, 900);
    // 40 frames are about 0.67 s, longer than one poll period, so a poll that ignored the fixed
    // choice would show here.
    RunFrames(40);
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft) << "a fixed choice is kept";
    // The window is still tall from above, yet the orientation holds until the next poll reads its
    // shape.
    DeviceOrientationManager::ForceOrientation(O::AutoRotation);
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::LandscapeLeft) << "auto-rotation changes nothing at once";
    RunFrames(40);
    EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), O::Portrait);
}

// Before the manager has started (a screen built first, or a test's screen
// without it), the orientation is the screen's shape; the first orientation
// set is told to the layouts even when the shape already reads so.
TEST_F(OrientationTest, UntilSetTheOrientationIsTheScreensShapeAndTheFirstSetIsTold) {
    struct Case {
        const char* what;
        int width, height;
        bool portrait;
    } cases[] = {
        {"a wide screen", 1280, 720, false},
        {"a tall screen", 600, 900, true},
        {"a square one counts as wide", 800, 800, false},
    };
    for (const Case& c : cases) {
        // Back to the unset state for each case. The subscription made in SetUp is not renewed, so
        // the counts below also rely on it surviving this reset.
        DeviceOrientationManager::ResetStatic();
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(DeviceOrientationManager::IsCurrentOrientationPortrait(), c.portrait) << c.what;
        EXPECT_EQ(DeviceOrientationManager::CurrentOrientation(), engine::Screen::DeviceOrientation()) << c.what;
        seen.clear();
        // Sets just what the shape already reads as. It must still be told once, since a layout
        // may not yet have been given any orientation; the second identical set must not be.
        DeviceOrientationManager::SetCurrentOrientation(engine::Screen::DeviceOrientation());
        EXPECT_EQ(seen.size(), 1u) << c.what;
        DeviceOrientationManager::SetCurrentOrientation(engine::Screen::DeviceOrientation());
        EXPECT_EQ(seen.size(), 1u) << c.what << ": the same again is not told";
    }
}

// Writes one letter for each form applied, so the string gives both the number and the order of
// the calls.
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
    // The first L comes from Start, P from the upside-down portrait and the last L from the other
    // landscape: both variants of a shape lead to the same form.
    EXPECT_EQ(r.calls, "LPL");
    engine::LogCapture log;
    r.InvokeOnOrientation(O::Unknown);
    EXPECT_EQ(r.calls, "LPLP") << "an unknown orientation is laid out as portrait";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Orientation is unknown"));
    // Built but not started, so it must hear nothing: a layout begins to follow changes in Start,
    // not in its constructor.
    Recorder neverStarted;
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_EQ(neverStarted.calls, "");
}

// Adds a 1000 by 600 canvas with a stretched parent and a stretched panel in it, laid out before
// the test body so that layouts that measure the parent find a real size.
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
    // An offset from the upper right corner is negative when the edge lies inside the parent, so
    // the sign is turned: an offset of -20 reads as a margin of 20. Top works the same way.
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
        // Margins from the parent's edges at a width of 1000: the middle panel keeps 340 (1000 -
        // 330 - 330), the left one 320 and the right one 330.
        float wantLeft, wantRight, wantTop;
    } cases[] = {
        {"middle", false, true, 330, 330, 0},
        {"left", true, false, 30, 650, 0},
        {"right", false, false, 650, 20, 20},
    };
    for (const Case& c : cases) {
        // Clears the offsets the previous case left on the shared panel.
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
        // Changed after Start on purpose: the value is read when the orientation turns, so the
        // portrait top becomes 5.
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
    // Only the size changes and no orientation event comes, so the layout has to notice it in its
    // own updates.
    canvas->Layout({2000, 600});
    // 660 updates of 1/60 s make 11 s, just over the ten seconds allowed. The left margin then
    // doubles with the parent, from 330 to 660.
    for (int i = 0; i < 60 * 11; ++i) engine::UiSystem::Main().Update(1.0f / 60);
    EXPECT_NEAR(Left(), 660, 0.01f);
}

TEST_F(LayoutTest, MarginsOfZeroLeaveTheirSideAndTheSmallerLayoutsSwitchTheirForms) {
    // A left margin that no portrait setting mentions, there to show that it is not overwritten
    // with 0.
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
    // The landscape top margin is 0, so the 12 from portrait stays: a form does not undo the sides
    // set by the other one.
    EXPECT_FLOAT_EQ(Top(), 12);

    ActiveObjectOnOrientation active;
    active.objectToActive = std::make_shared<engine::Panel>();
    PopUpHolderBaseOnOrientation holder(panel);
    LandScapeOffset offset(parent);
    // Set after `offset` is built but before it starts, so the 3 found again in portrait shows
    // that the offsets are remembered at Start and not in the constructor.
    SetLeft(*parent, 3);
    active.Start();
    holder.Start();
    offset.Start();
    EXPECT_TRUE(active.objectToActive->activeSelf());
    // The holder started last on this panel, so its 270 replaces the 40 of `margins`. Both go on
    // following turns, but `margins` has no portrait left margin and so does not disturb the
    // holder's 0 below.
    EXPECT_FLOAT_EQ(Left(), 270);
    EXPECT_FLOAT_EQ(OffsetMin(*parent).x, 20);
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_FALSE(active.objectToActive->activeSelf());
    EXPECT_FLOAT_EQ(Left(), 0);
    EXPECT_FLOAT_EQ(OffsetMin(*parent).x, 3) << "the remembered offsets come back";
}

TEST_F(LayoutTest, TemplateLayoutsSwitchOnlyWhileTheDeveloperSwitchAllowsThem) {
    // A reference into the shared developer settings, so the assignment further down takes effect
    // at once and the old value has to be put back at the end. The checks before that assignment
    // need the switch to be on already.
    bool& allowed = DevSection<DevConfig>().changeSizeOnOrientationAndChangeAnchorOnOrientation;
    const bool before = allowed;
    ChangeSizeOnOrientation size;
    size.changeRectTransform = panel;
    size.portraitSize = {420, 500};
    size.landscapeSize = {380, 500};
    size.landscapePosition = {0, 62};
    ChangeAnchorOnOrientation anchors;
    anchors.changeRectTransform = parent;
    // With this off the lower-left anchor must stay at the stretched {0, 0}, although the
    // landscape form names {0.5, 0.5}.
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
    // Turned off after both layouts have started: the switch is consulted at each turn, not just
    // once in Start.
    allowed = false;
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    EXPECT_EQ(panel->sizeDelta, (engine::Vector2{420, 500})) << "switched off: the layouts stay";
    EXPECT_EQ(parent->anchorMax, (engine::Vector2{1, 0.5f}));
    anchors.menuAlwayWork = true;
    // The orientation is already landscape, and setting the same one again is not told, so the
    // turn goes through portrait and back.
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    EXPECT_EQ(parent->anchorMax, (engine::Vector2{1, 1})) << "a menu's anchors always follow";
    allowed = before;
}

TEST_F(LayoutTest, AFullScreenVideoCoversTheParentAtTheClipsShapeOfEachOrientation) {
    auto fitter = std::make_shared<AspectRatioFitter>(panel);
    // Applied before a filter has given the fitter a mode, to show that it does nothing by itself.
    fitter->Apply();
    EXPECT_FLOAT_EQ(panel->canvasRect().width, 1000) << "no mode: the rectangle is left alone";
    AspectRatioFilterBaseOnOrientation filter(fitter);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    filter.Start();
    // The clip covers the parent, so of the two sizes that fit one side the larger is taken.
    // Landscape is 16:9: 600 high needs 600 * 16 / 9 = 1066.67 across, more than 1000, while a
    // width of 1400 needs 1400 * 9 / 16 = 787.5 in height. Portrait is 9:16: 600 across needs
    // 1066.67, and 880 high needs 495.
    struct Case {
        O orientation;
        engine::Vector2Int parentSize;
        float width, height;
    } cases[] = {
        // A wide clip in a wide parent reaches past its sides...
        {O::LandscapeLeft, {1000, 600}, 1066.6667f, 600},
        // ...and past its top and bottom in a wider one.
        {O::LandscapeLeft, {1400, 600}, 1400, 787.5f},
        {O::Portrait, {600, 880}, 600, 1066.6667f},
        {O::Portrait, {400, 880}, 495, 880},
    };
    for (const Case& c : cases) {
        // The parent's new size is followed after the next layout pass.
        canvas->Layout(c.parentSize);
        DeviceOrientationManager::SetCurrentOrientation(c.orientation);
        // The first two cases keep the same orientation, so there it is this update alone that
        // brings in the new parent size.
        engine::UiSystem::Main().Update(1.0f / 60);
        const engine::Rect r = panel->canvasRect();
        EXPECT_NEAR(r.width, c.width, 0.01f) << c.parentSize.x << "x" << c.parentSize.y;
        EXPECT_NEAR(r.height, c.height, 0.01f) << c.parentSize.x << "x" << c.parentSize.y;
        EXPECT_NEAR(r.x + r.width / 2, c.parentSize.x / 2.0f, 0.01f) << "centred";
        EXPECT_NEAR(r.y + r.height / 2, c.parentSize.y / 2.0f, 0.01f) << "centred";
    }
    // Turned with the parent's size unchanged, at once.
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    // The parent is still 400 by 880: at 16:9 its height asks for 880 * 16 / 9 = 1564.44 across.
    // No update runs in between, so the turn itself must refit.
    EXPECT_NEAR(panel->canvasRect().width, 1564.4445f, 0.01f);
}

TEST_F(LayoutTest, TheSummaryStacksItsPartsInPortraitAndSetsThemSideBySideInLandscape) {
    auto incidents = parent->AddChild<engine::Panel>("Incidents");
    incidents->Stretch();
    auto summary = parent->AddChild<engine::Panel>("Summary");
    summary->Stretch();
    // Hidden to begin with, so the landscape form has to switch it on rather than merely leave it
    // as it was.
    summary->SetActive(false);
    DutySummaryBaseOnOrientation layout;
    layout.canvasRectTransform = parent.get();
    layout.activationButtonsHolder = panel;
    layout.incidentPanelRectTransform = incidents;
    layout.summaryRectTransform = summary;
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    layout.Start();
    // Left, right and top margins in that order, each positive towards the inside.
    auto edges = [](const engine::Widget& w) {
        return std::vector<float>{OffsetMin(w).x, -OffsetMax(w).x, -OffsetMax(w).y};
    };
    EXPECT_FALSE(panel->activeSelf()) << "no part buttons while both parts show";
    EXPECT_TRUE(summary->activeSelf());
    // In a parent 1000 wide the incidents run from 20 to 650 and the summary from 670 to 980,
    // which leaves a gap of 20 between them. In portrait both run from 20 to 980, and the part
    // buttons come back.
    EXPECT_EQ(edges(*incidents), (std::vector<float>{20, 350, 120}));
    EXPECT_EQ(edges(*summary), (std::vector<float>{670, 20, 146}));
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(edges(*incidents), (std::vector<float>{20, 20, 150}));
    EXPECT_EQ(edges(*summary), (std::vector<float>{20, 20, 166}));
}

TEST_F(LayoutTest, AGridTakesOneColumnInPortraitAndFourInLandscapeWhenItsSizeChanges) {
    auto& grid = panel->SetLayoutGroup<engine::GridLayoutGroup>();
    // The width is a placeholder the layout replaces; the height of 40 is there to be kept.
    grid.SetCellSize({100, 40});
    GridLayoutAlignmentBaseOnOrientation alignment(panel);
    alignment.canvasRectTransform = parent.get();
    alignment.gridLayout = &grid;
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    alignment.Start();
    EXPECT_EQ(grid.childAlignment, engine::TextAnchor::MiddleCenter);
    engine::UiSystem::Main().Update(1.0f / 60);
    // The cell is the width divided by the columns, less 5: 1000 / 4 - 5 = 245. One column in a
    // width of 600 gives 595 further down, and four give 145.
    EXPECT_FLOAT_EQ(grid.cellSize.x, 245);
    EXPECT_FLOAT_EQ(grid.cellSize.y, 40) << "the cell height is kept";
    // A width set by hand serves as a marker: if the layout recomputed without a change of size,
    // it would jump back to 245.
    grid.SetCellSize({100, grid.cellSize.y});
    engine::UiSystem::Main().Update(1.0f / 60);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 100) << "an unchanged size leaves the cells";
    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    EXPECT_EQ(grid.childAlignment, engine::TextAnchor::UpperLeft);
    canvas->Layout({600, 880});
    engine::UiSystem::Main().Update(1.0f / 60);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 595);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    // Checked without an update after the turn, so the orientation change must refit the cells by
    // itself.
    EXPECT_FLOAT_EQ(grid.cellSize.x, 145) << "a turn that keeps the size fits the other shape's cells";
}

TEST_F(LayoutTest, TheLoadingScreenBackButtonsAndVideosSwitchTheirForms) {
    auto tips = parent->AddChild<engine::Panel>("Tips");
    tips->Stretch();
    auto start = parent->AddChild<engine::Panel>("Start");
    start->SetSizeDelta({260, 56});
    LoadingScreenBaseOnOrientation loading;
    loading.tipsPanelRectTransform = tips;
    // The same panel also serves the back button below. The two do not clash: one sets its minimum
    // height, the other its width.
    loading.buttonsLayoutElement = panel;
    loading.startButtonRectTransform = start;

    auto label = panel->AddChild<engine::Text>("Text");
    BackBtnBaseOnOrientation back(panel);
    back.backBtnText = label;

    // `object` is held for the whole test because the player is only a raw pointer to one of its
    // components.
    auto object = engine::GameObject::Create("Background");
    auto* player = object->AddComponent<engine::VideoPlayer>();
    SelectVideoBaseOnOrientation video(player);
    video.portraitVideo = std::make_shared<engine::VideoClip>();
    video.landScapeVideo = std::make_shared<engine::VideoClip>();

    DeviceOrientationManager::SetCurrentOrientation(O::Portrait);
    // Started through the base type, which applies the current portrait form to each; the turn
    // below then reaches them by their own subscriptions.
    for (ScreenOrientationBehavior* b : std::initializer_list<ScreenOrientationBehavior*>{&loading, &back, &video})
        b->Start();
    EXPECT_FLOAT_EQ(OffsetMin(*tips).y, 78.273773f);
    EXPECT_FLOAT_EQ(panel->layoutElement.minHeight, 70);
    EXPECT_FLOAT_EQ(start->sizeDelta.y, 78.273788f);
    EXPECT_FLOAT_EQ(start->sizeDelta.x, 260) << "the start button's width is kept";
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FLOAT_EQ(panel->sizeDelta.x, 45);
    EXPECT_EQ(player->clip, video.portraitVideo);

    // The other landscape variant, which has to lead to the same form as LandscapeLeft.
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeRight);
    EXPECT_FLOAT_EQ(OffsetMin(*tips).y, 100);
    EXPECT_FLOAT_EQ(panel->layoutElement.minHeight, 100);
    EXPECT_FLOAT_EQ(start->sizeDelta.y, 100);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_FLOAT_EQ(panel->sizeDelta.x, 300);
    EXPECT_EQ(player->clip, video.landScapeVideo);
}

}  // namespace

// A picture's half turn, a half-size object and a sprite of each orientation,
// told in either order: each form comes back whole after the other.
TEST_F(LayoutTest, ABackImageTurnsItsPictureAndAnObjectHalvesItsSizeInLandscape) {
    // Three by two pixels, every one different, its sprite the right-hand two columns.
    auto texture = std::make_shared<engine::Texture2D>(3, 2);
    std::vector<engine::Color32> pixels;
    // Pixels run row by row from the bottom, so the red value is 10 * (3 * y + x). The sprite's
    // columns 1 and 2 then hold 10 and 20 below, 40 and 50 above.
    for (std::uint8_t k = 0; k < 6; ++k) pixels.push_back({static_cast<std::uint8_t>(10 * k), 0, 0, 255});
    texture->SetPixels32(pixels);
    auto upright = engine::Sprite::Create(texture, {1, 0, 2, 2});
    auto back = parent->AddChild<engine::Image>("Back");
    back->SetSprite(upright);
    auto logo = parent->AddChild<engine::Image>("Logo");
    logo->SetSizeDelta({400, 100});
    // These two are only compared by identity, so their shapes do not matter to the checks.
    auto tall = engine::Sprite::Create(texture, {0, 0, 1, 2}), wide = engine::Sprite::Create(texture, {0, 0, 3, 1});
    // The pixel a sprite shows at (x, y) of its own rectangle.
    auto at = [](const engine::Sprite& s, int x, int y) {
        // Reads through the sprite's own texture and rectangle, so it works just as well if the
        // turned picture lives in another texture or at another place.
        auto* t = static_cast<engine::Texture2D*>(s.texture.get());
        return t->GetPixel(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y).r;
    };
    struct Case {
        O first;
    } cases[] = {{O::Portrait}, {O::LandscapeLeft}};
    for (const Case& c : cases) {
        // The previous case ended in landscape, with the picture turned and the logo halved. Both
        // are put back before the layouts are built, or 200 by 50 would pass for the full size.
        back->SetSprite(upright);
        logo->SetSizeDelta({400, 100});
        DeviceOrientationManager::SetCurrentOrientation(c.first);
        BackImage turned(back);
        ObjScaleBaseOnOrientation scaled(logo);
        SelectSpriteBaseOnOrientation select(logo);
        select.portraitSprite = tall;
        select.landscapeSprite = wide;
        for (ScreenOrientationBehavior* b : std::initializer_list<ScreenOrientationBehavior*>{&turned, &scaled, &select})
            b->Start();
        // The first entry repeats the current orientation and so tests what Start applied. When
        // landscape comes first, LandscapeRight follows it directly: a second halving would give
        // 100 by 25, and a second turn would set the picture upright.
        for (O o : {c.first, O::LandscapeRight, O::Portrait, O::LandscapeLeft}) {
            DeviceOrientationManager::SetCurrentOrientation(o);
            const bool portrait = DeviceOrientationManager::IsCurrentOrientationPortrait();
            const engine::Sprite& shown = *back->sprite;
            ASSERT_EQ(shown.rect.width, 2) << "the sprite keeps its size";
            ASSERT_EQ(shown.rect.height, 2);
            // Upright, the bottom left shows pixel 1 and the top right pixel 5;
            // turned a half turn, the other way about.
            EXPECT_EQ(at(shown, 0, 0), portrait ? 10 : 50) << static_cast<int>(o);
            EXPECT_EQ(at(shown, 1, 0), portrait ? 20 : 40) << static_cast<int>(o);
            EXPECT_EQ(at(shown, 0, 1), portrait ? 40 : 20) << static_cast<int>(o);
            EXPECT_EQ(at(shown, 1, 1), portrait ? 50 : 10) << static_cast<int>(o);
            // Portrait must bring back the very same sprite, not an equal copy; landscape must
            // show a different one.
            EXPECT_EQ(back->sprite == upright, portrait);
            EXPECT_EQ(logo->sizeDelta, portrait ? (engine::Vector2{400, 100}) : (engine::Vector2{200, 50}))
                << "the full size is the one it started with";
            EXPECT_EQ(logo->sprite, portrait ? tall : wide);
        }
    }
    // A picture kept for drawing only cannot be read: it stays upright.
    texture->Apply(true);
    // The loop ended on a turned sprite, so the upright one is put back before the new layout sees
    // it.
    back->SetSprite(upright);
    DeviceOrientationManager::SetCurrentOrientation(O::LandscapeLeft);
    BackImage unreadable(back);
    // The orientation was landscape already, so it is Start that attempts the turn. It must leave
    // the sprite as it is instead of failing.
    unreadable.Start();
    EXPECT_EQ(back->sprite, upright);
}
