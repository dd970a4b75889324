// The sphere primitive: drawable, on the 0.5 radius, facing outwards, its
// texture wrapping once around with the front at u 0.5.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vector3;

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(SphereMeshTest, DrawableRoundAndFacingOutwards) {
    struct Case {
        int segments, rings;
        std::size_t vertices;
    } cases[] = {{24, 12, 25u * 13u}, {3, 2, 4u * 3u}, {1, 0, 4u * 3u}};
    for (const Case& c : cases) {
        const Mesh m = Mesh::Sphere(c.segments, c.rings);
        ASSERT_EQ(m.Validate(), "") << c.segments;
        EXPECT_EQ(m.vertices.size(), c.vertices) << "too few steps are raised to the least";
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            EXPECT_NEAR(Length(m.vertices[i]), 0.5f, 1e-5f);
            EXPECT_NEAR(Length(m.normals[i]), 1.0f, 1e-5f);
        }
        const std::vector<int> t = m.triangles();
        int outwards = 0, inwards = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = m.vertices[t[i]], b = m.vertices[t[i + 1]], d = m.vertices[t[i + 2]];
            const Vector3 n = Vector3::Cross(b - a, d - a);
            if (Length(n) < 1e-7f) continue;  // the rows at the poles close to a point
            const Vector3 centre = (a + b + d) * (1.0f / 3.0f);
            (Vector3::Dot(n, centre) > 0 ? outwards : inwards)++;
        }
        // The quad's winding: the cross product of its first two edges points to the side it shows.
        EXPECT_GT(outwards, 0);
        EXPECT_EQ(inwards, 0);
    }
}

TEST(SphereMeshTest, TextureWrapsOnceWithTheFrontInTheMiddle) {
    const Mesh m = Mesh::Sphere(4, 2);
    // Row 1 is the equator: u 0, 0.25, 0.5, 0.75, 1.
    const int row = 5;
    EXPECT_NEAR(m.vertices[row + 2].z, -0.5f, 1e-5f) << "u 0.5, longitude 0, faces -z";
    EXPECT_NEAR(m.vertices[row + 3].x, 0.5f, 1e-5f) << "east is +x";
    EXPECT_NEAR(m.vertices[row + 0].x, m.vertices[row + 4].x, 1e-5f) << "the seam is doubled";
    EXPECT_FLOAT_EQ(m.uv[row + 4].x, 1.0f);
    EXPECT_NEAR(m.vertices[0].y, -0.5f, 1e-5f) << "v 0 at the south pole";
    EXPECT_FLOAT_EQ(m.bounds().max().y, 0.5f);
}

}  // namespace
