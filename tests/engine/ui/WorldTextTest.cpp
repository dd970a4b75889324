// A text lying on the map at a world point: placed over the point's pixels
// and sized by its world height, so zooming the view scales it as it does
// the map.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine::testing {

namespace {

struct WorldTextTest : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        Camera::SetScreenSize(800, 600);
    }
    // Half the view's height in world units; 600 pixels show twice that.
    static Camera View(float half) {
        Camera camera = Camera::TopDown({10, 0, 20}, 50, true);
        camera.orthographicSize = half;
        return camera;
    }
    static Vector2 Centre(const Widget& w) {
        const Rect r = w.screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(WorldTextTest, LandsOnThePointsPixelsAndScalesWithItsHeightAndTheZoom) {
    struct Case {
        const char* what;
        float half, lineHeight;
        Vector3 world;
        Vector2 pixel;  // where the view shows the point
        float fontSize;
    };
    // 600 pixels over 2 * half world units.
    const Case cases[] = {
        {"the view's centre", 10, 1, {10, 0, 20}, {400, 300}, 30},
        {"east and north of it", 10, 1, {15, 0, 25}, {550, 450}, 30},
        {"twice the height", 10, 2, {15, 0, 25}, {550, 450}, 60},
        {"zoomed out twice", 20, 2, {15, 0, 25}, {475, 375}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldText label;
        label.text = "12.50";
        label.lineHeight = c.lineHeight;
        ASSERT_TRUE(label.Place(ui, View(c.half), c.world));
        ui.Layout();
        ASSERT_NE(label.widget(), nullptr);
        EXPECT_NEAR(label.widget()->fontSize, c.fontSize, 0.01f);
        const Vector2 at = Centre(*label.widget());
        EXPECT_NEAR(at.x, c.pixel.x, 0.5f);
        EXPECT_NEAR(at.y, c.pixel.y, 0.5f);
        // The letters fill the box that follows them: wider for taller letters.
        EXPECT_GT(label.widget()->screenRect().width, c.fontSize);
    }
}

TEST_F(WorldTextTest, HiddenOffTheWindowOrTooSmallAndItsCanvasGoesWithTheLast) {
    const std::size_t before = ui.canvases().size();
    {
        WorldText off, tiny, kept;
        off.text = tiny.text = kept.text = "txt";
        EXPECT_FALSE(off.Place(ui, View(10), {40, 0, 20}));
        tiny.lineHeight = 0.05f;  // 1.5 pixels
        EXPECT_FALSE(tiny.Place(ui, View(10), {10, 0, 20}));
        EXPECT_TRUE(kept.Place(ui, View(10), {10, 0, 20}));
        EXPECT_FALSE(off.shown());
        EXPECT_TRUE(kept.shown());
        EXPECT_EQ(ui.canvases().size(), before + 1);
        // Moving the view away hides it, back again shows it.
        EXPECT_FALSE(kept.Place(ui, View(10), {-30, 0, 20}));
        EXPECT_TRUE(kept.Place(ui, View(10), {10, 0, 20}));
    }
    EXPECT_EQ(ui.canvases().size(), before);
}

}  // namespace

}  // namespace engine::testing
