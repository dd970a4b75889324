// The safe-area correctors against the developer's test area, and the notch
// offset in units of a 1080-pixel screen.
#include <gtest/gtest.h>

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "engine/ui/Screen.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/layout/NotchCorrecter.h"

namespace {

using V = engine::Vector2;

// Drives the safe-area correctors through static state: the developer settings, the screen size
// and the current orientation. The fixture turns on the test area and restores what it touched
// afterwards. A test must choose size and orientation before it applies a corrector, because the
// anchors are fractions of that screen. The anchor tests first set odd values such as 0.2 or 0.3,
// so an anchor that a corrector leaves alone can be told from one it writes.
struct NotchTest : ::testing::Test {
    void SetUp() override {
        dev = DevSection<DevConfig>();
        DevSection<DevConfig>().notchTesting = true;
        DevConfig::IsCurrentOrientationPortrait() = [] { return DeviceOrientationManager::IsCurrentOrientationPortrait(); };
        // No manager object in these tests: the correctors only ask the orientation.
        DeviceOrientationManager::deviceOrientationManagerWasInit = true;
    }
    void TearDown() override {
        DevSection<DevConfig>() = dev;
        // The hook is reached through a static function and is not part of the copy in dev, so
        // restoring dev does not clear it.
        DevConfig::IsCurrentOrientationPortrait() = nullptr;
        DeviceOrientationManager::ResetStatic();
        engine::Screen::SetSize(1280, 720);
    }
    // Sets size and orientation together, since the expected test area depends on both.
    static void Portrait(int w, int h) {
        engine::Screen::SetSize(w, h);
        DeviceOrientationManager::m_currentOrientation = ScreenOrientation::Portrait;
    }
    DevConfig dev;
};

void ExpectAnchors(const engine::Widget& w, V min, V max, const char* what) {
    EXPECT_NEAR(w.anchorMin.x, min.x, 1e-5f) << what;
    EXPECT_NEAR(w.anchorMin.y, min.y, 1e-5f) << what;
    EXPECT_NEAR(w.anchorMax.x, max.x, 1e-5f) << what;
    EXPECT_NEAR(w.anchorMax.y, max.y, 1e-5f) << what;
}

TEST_F(NotchTest, EachKindFitsTheSafeAreaOrTheStripOutsideIt) {
    Portrait(828, 1860);  // the test area: (0, 68) sized 828 x 1792
    // The area reaches the top edge here: 68 + 1792 = 1860, so top is 1 and only the 68 pixels
    // below it (about 0.037) are outside.
    const float bottom = 68.0f / 1860, top = (68.0f + 1792) / 1860;
    auto make = [](auto& corrector) {
        corrector.rectTransform->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
        corrector.ApplySafeArea();
    };
    {
        NotchCorrecter base(std::make_shared<engine::Widget>());
        make(base);
        ExpectAnchors(*base.rectTransform, {0, 0}, {1, top}, "portrait keeps the lower-left anchor at 0");
        EXPECT_TRUE(base.safeAreaWasApplied);
        base.applySafeAreaToBottom = true;
        // A direct call refits even though safeAreaWasApplied is already true; that flag only
        // holds back OnEnable.
        base.ApplySafeArea();
        ExpectAnchors(*base.rectTransform, {0, bottom}, {1, top}, "asked to, the bottom moves too");
    }
    {
        NotchCorrecterReverse above(std::make_shared<engine::Widget>());
        make(above);
        // Only the lower-left anchor is written, to y = 1; the upper-right one keeps the 0.8 set
        // by make.
        ExpectAnchors(*above.rectTransform, {0, top}, {0.8f, 0.8f}, "the strip above");
        EXPECT_FALSE(above.safeAreaWasApplied) << "only the base marks itself done";
    }
    {
        NotchCorrecterReverseBottom below(std::make_shared<engine::Widget>());
        make(below);
        // This kind writes only the upper-right anchor. Unforced in portrait it becomes (0, 1), so
        // x ends left of the untouched 0.2 and no strip is left.
        ExpectAnchors(*below.rectTransform, {0.2f, 0.2f}, {0, 1}, "without forceUsage in portrait it collapses");
        below.forceUsage = true;
        below.ApplySafeArea();
        ExpectAnchors(*below.rectTransform, {0.2f, 0.2f}, {1, bottom}, "forced: the strip below");
    }
    engine::Screen::SetSize(1792, 900);
    DeviceOrientationManager::m_currentOrientation = ScreenOrientation::LandscapeLeft;  // area (96, 42) 1600 x 786
    {
        NotchCorrecterReverseLeft left(std::make_shared<engine::Widget>());
        make(left);
        // The left strip ends at 96 / 1792, about 0.054, and the right one starts at (96 + 1600) /
        // 1792, about 0.946. Each kind writes just the anchor on its inner side.
        ExpectAnchors(*left.rectTransform, {0.2f, 0.2f}, {96.0f / 1792, 1}, "the strip left");
        NotchCorrecterReverseRight right(std::make_shared<engine::Widget>());
        make(right);
        ExpectAnchors(*right.rectTransform, {1696.0f / 1792, 0}, {0.8f, 0.8f}, "the strip right");
        NotchCorrecter base(std::make_shared<engine::Widget>());
        make(base);
        // The top edge is (42 + 786) / 900 = 0.92.
        ExpectAnchors(*base.rectTransform, {96.0f / 1792, 42.0f / 900}, {1696.0f / 1792, 828.0f / 900},
                      "landscape moves the lower-left anchor");
    }
}

TEST_F(NotchTest, TheBaseRefitsWhenEnabledOnlyUntilItWasApplied) {
    Portrait(828, 1860);
    NotchCorrecter base(std::make_shared<engine::Widget>());
    base.Awake();
    EXPECT_TRUE(base.safeAreaWasApplied);
    // Anchors that no fit would produce, so any refit shows.
    base.rectTransform->SetAnchors({0.3f, 0.3f}, {0.4f, 0.4f});
    base.OnEnable();
    ExpectAnchors(*base.rectTransform, {0.3f, 0.3f}, {0.4f, 0.4f}, "applied once: enabling leaves it");
    base.blockOnRectTransformDimensionsChange = true;
    base.OnRectTransformDimensionsChange();
    ExpectAnchors(*base.rectTransform, {0.3f, 0.3f}, {0.4f, 0.4f}, "blocked: a size change leaves it");
    base.blockOnRectTransformDimensionsChange = false;
    // Unlike OnEnable, an unblocked size change refits even after the area was applied.
    base.OnRectTransformDimensionsChange();
    EXPECT_NEAR(base.rectTransform->anchorMax.x, 1, 1e-5f);
}

TEST_F(NotchTest, TheOffsetIsTheHeightOutsideTheSafeAreaOnA1080PixelScale) {
    // 100 pixels lie outside the safe area, and 100 x 1080 / 2400 = 45.
    EXPECT_FLOAT_EQ(Notch::GetOffsetY(2400, 2300), 45);
    // A zero height must give 0 and not the result of dividing by zero.
    EXPECT_FLOAT_EQ(Notch::GetOffsetY(0, 0), 0);
    // The call without arguments takes its heights from the screen, so the test area has to be off
    // to see the plain window.
    DevSection<DevConfig>().notchTesting = false;
    engine::Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(Notch::GetOffsetY(), 0) << "a desktop window is all safe";
}

}  // namespace
