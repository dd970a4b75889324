// The flat disc the map's markers share: drawable, on its radius, every
// triangle facing up (the map camera looks down; a downward one is culled).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FlatShapes.h"

namespace {

TEST(FlatShapesTest, DiscIsOnItsRadiusAndFacesUp) {
    for (int sides : {20, 3, 1}) {
        const auto disc = engine::DiscMesh("dot", 0.05f, sides);
        ASSERT_EQ(disc->Validate(), "") << sides;
        const int n = sides < 3 ? 3 : sides;
        ASSERT_EQ(disc->vertices.size(), static_cast<std::size_t>(n + 1)) << "too few sides are raised to three";
        for (std::size_t i = 1; i < disc->vertices.size(); ++i) {
            const auto v = disc->vertices[i];
            EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 0.05f, 1e-6f);
            EXPECT_EQ(v.y, 0);
        }
        const std::vector<int> t = disc->triangles();
        ASSERT_EQ(t.size(), static_cast<std::size_t>(3 * n));
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const auto a = disc->vertices[t[i]], b = disc->vertices[t[i + 1]], c = disc->vertices[t[i + 2]];
            // The normal (b - a) x (c - a) points up: its y is positive.
            const float up = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
            EXPECT_GT(up, 0) << "triangle " << i / 3;
        }
    }
}

}  // namespace
