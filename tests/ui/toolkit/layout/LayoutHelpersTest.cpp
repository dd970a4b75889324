// A panel that follows another's width and a strip sized by its children.
#include <gtest/gtest.h>

#include "ui/toolkit/layout/RectTransformWidthBaseOnChildrenCount.h"
#include "ui/toolkit/layout/DeviceOrientationManager.h"

namespace {

// Runs two layout helpers on bare widgets. The follower reads a static orientation, so each case
// sets it before Awake and OnEnable run, and the test resets it at the end so that later tests
// start clean. The strip helper takes its input and writes its result on the same widget, counting
// that widget's children and setting its width.
TEST(OnRectTransformDimensionsChangeSize, TakesTheOtherPanelsWidthOrAThirdOfItInLandscape) {
    struct Case {
        const char* what;
        ScreenOrientation orientation;
        bool leftPanel;
        float startX;
        // Landscape takes 0.33 of 600, which gives 198 and not 200. A non-zero x becomes the new
        // width, negated for a left panel.
        float width, x;
    } cases[] = {
        {"landscape", ScreenOrientation::LandscapeLeft, false, 10, 198, 198},
        {"portrait", ScreenOrientation::Portrait, false, 10, 600, 600},
        {"a left panel moves left", ScreenOrientation::LandscapeLeft, true, 10, 198, -198},
        {"a left panel at 0 stays", ScreenOrientation::LandscapeLeft, true, 0, 198, 0},
    };
    for (const Case& c : cases) {
        DeviceOrientationManager::m_currentOrientation = c.orientation;
        OnRectTransformDimensionsChangeSize follow;
        follow.fromChange = std::make_shared<engine::Widget>();
        follow.fromChange->SetSizeDelta({600, 50});
        follow.toChange = std::make_shared<engine::Widget>();
        follow.toChange->SetSizeDelta({10, 80});
        follow.toChange->SetAnchoredPosition({c.startX, 3.6f});
        follow.leftPanel = c.leftPanel;
        follow.Awake(follow.toChange);
        EXPECT_FLOAT_EQ(follow.toChange->sizeDelta.y, 80) << c.what << ": no notch, no height change";
        follow.OnEnable();
        EXPECT_FLOAT_EQ(follow.toChange->sizeDelta.x, c.width) << c.what;
        EXPECT_FLOAT_EQ(follow.toChange->sizeDelta.y, 80) << c.what;
        EXPECT_FLOAT_EQ(follow.toChange->anchoredPosition.x, c.x) << c.what;
        // When the panel moves, its y of 3.6 ends up as the whole number 4. The row that starts at
        // x 0 makes no claim about y.
        if (c.startX != 0) {
            EXPECT_FLOAT_EQ(follow.toChange->anchoredPosition.y, 4) << c.what;
        }
    }
    DeviceOrientationManager::ResetStatic();
}

TEST(RectTransformWidthBaseOnChildrenCount, WidthIsOneChildsSizeTimesTheCountedChildren) {
    auto strip = std::make_shared<engine::Widget>();
    strip->SetSizeDelta({1, 30});
    for (int i = 0; i < 3; ++i) strip->AddChild<engine::Widget>();
    // With the middle child off, 3 x 50 = 150 counts every child and 2 x 50 = 100 only the active
    // ones.
    strip->GetChild(1)->SetActive(false);
    RectTransformWidthBaseOnChildrenCount width(strip);
    width.oneChildSize = 50;
    struct Case {
        bool onlyActive;
        float width;
    } cases[] = {{false, 150}, {true, 100}};
    for (const Case& c : cases) {
        width.onlyActiveChild = c.onlyActive;
        width.UpdateSize();
        EXPECT_FLOAT_EQ(strip->sizeDelta.x, c.width);
        EXPECT_FLOAT_EQ(strip->sizeDelta.y, 30);
    }
}

}  // namespace
