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

// The letters lie on the ground: seen straight down they keep their upright
// places; under a camera tilted towards the north the text's far (top) edge
// is drawn narrower than its near one and nearer the middle, as the map's
// own lines there are, and every point lands where the camera shows the
// ground point under it.
TEST_F(WorldTextTest, ItsLettersLieOnTheGroundUnderATiltedCamera) {
    const Vector3 point{10, 0, 20};
    WorldText label;
    label.text = "area 12.50";
    label.lineHeight = 1;
    ASSERT_TRUE(label.Place(ui, View(10), point));
    for (Vector2 p : {Vector2{340, 285}, Vector2{460, 315}, Vector2{400, 300}}) {
        const Vector2 laid = label.OnGround(p);
        EXPECT_NEAR(laid.x, p.x, 0.05f);
        EXPECT_NEAR(laid.y, p.y, 0.05f);
    }
    Camera tilted;
    tilted.orthographic = false;
    tilted.fieldOfView = 50;
    tilted.position = point + Vector3{0, 12, -12};
    tilted.rotation = Quaternion::Euler(45, 0, 0);
    ASSERT_TRUE(label.Place(ui, tilted, point));
    const Vector3 shown = tilted.WorldToScreenPoint(point);
    const Vector2 centre{shown.x, shown.y};
    EXPECT_NEAR(label.OnGround(centre).x, centre.x, 0.05f);
    EXPECT_NEAR(label.OnGround(centre).y, centre.y, 0.05f);
    const float half = 60, rise = 15;
    const Vector2 topLeft = label.OnGround(centre + Vector2{-half, rise}),
                  topRight = label.OnGround(centre + Vector2{half, rise}),
                  bottomLeft = label.OnGround(centre + Vector2{-half, -rise}),
                  bottomRight = label.OnGround(centre + Vector2{half, -rise});
    EXPECT_LT(topRight.x - topLeft.x, bottomRight.x - bottomLeft.x) << "the far edge is the narrower";
    EXPECT_LT(topLeft.y - centre.y, centre.y - bottomLeft.y) << "and nearer the middle";
    EXPECT_NEAR(topLeft.y, topRight.y, 0.05f) << "the lines stay level";
    // The upright text's point 30 pixels right of the centre is the ground
    // point 30 pixels' worth of world units east of the label's point.
    const Vector3 north = tilted.WorldToScreenPoint(point + Vector3{0, 0, 1});
    const float perUnit = std::hypot(north.x - shown.x, north.y - shown.y);  // one line's pixels
    const Vector3 east = tilted.WorldToScreenPoint(point + Vector3{30 / perUnit, 0, 0});
    EXPECT_NEAR(label.OnGround(centre + Vector2{30, 0}).x, east.x, 0.05f);
    label.Hide();
}

}  // namespace

}  // namespace engine::testing
