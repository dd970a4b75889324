#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AtlasPacker.h"

namespace engine {
namespace {

// Two regions with their borders never share a texel.
bool Apart(const AtlasRegion& a, const AtlasRegion& b, int padding) {
    return a.x + a.width + padding <= b.x - padding || b.x + b.width + padding <= a.x - padding ||
           a.y + a.height + padding <= b.y - padding || b.y + b.height + padding <= a.y - padding;
}

TEST(ShelfPacker, PlacesPicturesApartWithTheirBordersInsideThePage) {
    constexpr int kSide = 256, kPad = 1;
    ShelfPacker packer(kSide, kSide, kPad);
    const std::pair<int, int> sizes[] = {{64, 64}, {64, 64}, {128, 48}, {30, 20}, {64, 64}, {100, 100}, {1, 1}};
    std::vector<AtlasRegion> placed;
    for (const auto& [w, h] : sizes) {
        const auto r = packer.Insert(w, h);
        ASSERT_TRUE(r) << w << "x" << h;
        EXPECT_EQ(r->width, w);
        EXPECT_EQ(r->height, h);
        EXPECT_GE(r->x, kPad);
        EXPECT_GE(r->y, kPad);
        EXPECT_LE(r->x + w + kPad, kSide);
        EXPECT_LE(r->y + h + kPad, kSide);
        for (const AtlasRegion& other : placed) EXPECT_TRUE(Apart(*r, other, kPad));
        placed.push_back(*r);
    }
    EXPECT_EQ(packer.live(), static_cast<int>(std::size(sizes)));
}

TEST(ShelfPacker, TurnsAwayWhatCannotFitAndTakesFreedPlacesAgain) {
    ShelfPacker packer(128, 128, 1);
    // Too large with its border, on either side; and nothing at all.
    EXPECT_FALSE(packer.Insert(127, 10));
    EXPECT_FALSE(packer.Insert(10, 127));
    EXPECT_FALSE(packer.Insert(0, 10));
    EXPECT_TRUE(packer.Insert(126, 10)) << "exactly the page with its border";
    // Fill the page with 40x40 pictures (42 with borders): three rows of three.
    std::vector<AtlasRegion> held;
    while (auto r = packer.Insert(40, 40)) held.push_back(*r);
    EXPECT_EQ(held.size(), 6u) << "two rows of three fit under the first shelf";
    // A freed place of the same size is handed out again; others still do not fit.
    packer.Release(held[2]);
    EXPECT_FALSE(packer.Insert(41, 41));
    const auto again = packer.Insert(40, 40);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, held[2].x);
    EXPECT_EQ(again->y, held[2].y);
}

TEST(AtlasRegion, MapsAPicturesCoordinatesOntoItsTexelsInThePage) {
    const AtlasRegion r{10, 20, 64, 32, 256, 128};
    // The picture's corners land on its own texels' outer edges, its centre
    // on its centre; the shader's offset and scale say the same.
    const struct {
        Vector2 uv, page;
    } cases[] = {{{0, 0}, {10.0f / 256, 20.0f / 128}},
                 {{1, 1}, {74.0f / 256, 52.0f / 128}},
                 {{0.5f, 0.5f}, {42.0f / 256, 36.0f / 128}},
                 {{0.5f / 64, 1 - 0.5f / 32}, {10.5f / 256, 51.5f / 128}}};
    const Vector4 os = r.OffsetScale();
    for (const auto& c : cases) {
        const Vector2 at = r.Remap(c.uv);
        EXPECT_NEAR(at.x, c.page.x, 1e-6f);
        EXPECT_NEAR(at.y, c.page.y, 1e-6f);
        EXPECT_NEAR(os.x + c.uv.x * os.z, c.page.x, 1e-6f);
        EXPECT_NEAR(os.y + c.uv.y * os.w, c.page.y, 1e-6f);
    }
}

}  // namespace
}  // namespace engine
