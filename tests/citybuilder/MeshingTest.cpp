/*
 * Builds polygons and raw vertex arrays into meshes and checks area, triangle placement, winding,
 * normals and failure results. The polygon tests go from a direct build with holes and notches,
 * through the contour input handed to triangulation and the area-limited split mesh, to the
 * routine that delivers a scene mesh through a shared holder. The last test feeds vertex arrays
 * straight to PreparedMesh to pin down its normals. Shape checks use summed areas and centroids,
 * so they hold whichever diagonals the triangulator picks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "citybuilder/builder/PreparedMesh.h"
#include "citybuilder/geometry/MeshAddOns.h"
#include "engine/core/Routine.h"
#include "engine/render/Mesh.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Corners run counter-clockwise from (lo, lo) as long as lo is below hi.
Polygon::Ptr Square(float lo, float hi) { return Polygon::PolygonWithPoints({{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}); }

// Twice the signed area of each kept triangle (in the mesh's plane), summed.
double MeshArea(const PreparedMesh& m, bool xz) {
    double total = 0;
    // Adding 2 to t, rather than subtracting from the size, keeps an empty index list from
    // wrapping around.
    for (std::size_t t = 0; t + 2 < m.m_indices.size(); t += 3) {
        Vector3 a = m.m_verts[m.m_indices[t]], b = m.m_verts[m.m_indices[t + 1]], c = m.m_verts[m.m_indices[t + 2]];
        auto y = [&](Vector3 v) { return xz ? v.z : v.y; };
        // The absolute value ignores winding, so overlapping triangles add up instead of
        // cancelling. Corners (0,0), (4,0), (0,4) give 16 / 2 = 8.
        total += std::fabs((b.x - a.x) * (y(c) - y(a)) - (c.x - a.x) * (y(b) - y(a))) / 2;
    }
    return total;
}

// A centroid lies inside its own triangle, so it shows which side of an outline the triangle is
// on. Only x and y are read, so this suits meshes built in the xy plane.
std::vector<Vector2> Centroids(const PreparedMesh& m) {
    std::vector<Vector2> out;
    for (std::size_t t = 0; t + 2 < m.m_indices.size(); t += 3) {
        Vector3 s = m.m_verts[m.m_indices[t]] + m.m_verts[m.m_indices[t + 1]] + m.m_verts[m.m_indices[t + 2]];
        out.emplace_back(s.x / 3, s.y / 3);
    }
    return out;
}

}  // namespace

TEST(PolygonMesh, HoleAndConcavePocketAreLeftOut) {
    auto holed = Square(0, 10);
    holed->AddPolygon(Square(3, 7));
    auto mesh = PolygonMesher::Build(holed, {});
    ASSERT_TRUE(mesh);
    EXPECT_NEAR(MeshArea(*mesh, false), 100 - 16, 1e-3);
    // The area alone could match with the wrong triangles kept; this rules out one sitting over
    // the hole.
    for (Vector2 c : Centroids(*mesh)) EXPECT_FALSE(c.x > 3 && c.x < 7 && c.y > 3 && c.y < 7);

    // An L: the triangle of the convex hull over the notch is dropped.
    auto ell = Polygon::PolygonWithPoints({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    auto lMesh = PolygonMesher::Build(ell, {});
    ASSERT_TRUE(lMesh);
    // The arms cover 4 + 3 = 7; keeping the hull triangle over the notch would add 4.5.
    EXPECT_NEAR(MeshArea(*lMesh, false), 7, 1e-4);
    for (Vector2 c : Centroids(*lMesh)) EXPECT_TRUE(ell->ContainsPoint(c));

    // Triangles come out reversed from the library's counter-clockwise order, normals face +z.
    const auto& i = lMesh->m_indices;
    Vector3 a = lMesh->m_verts[i[0]], b = lMesh->m_verts[i[1]], c = lMesh->m_verts[i[2]];
    EXPECT_LT(Vector3::Cross(b - a, c - a).z, 0);
    EXPECT_EQ(lMesh->m_normals[0], Vector3(0, 0, 1));
    // Texture coordinates are the vertex's own plane position, unscaled.
    EXPECT_EQ(lMesh->m_uvs[0], Vector2(lMesh->m_verts[0].x, lMesh->m_verts[0].y));
}

TEST(PolygonMesh, SplitInsertsPointsEveryTwoUnits) {
    auto p = Polygon::PolygonWithPoints({{0, 0}, {5, 0}, {5, 1}});
    auto input = TriangulationPolygonWithSplit(*p);
    // The edge of length 5 gains points at 2 and 4, leaving a last piece of 1; the edge of length
    // 1 gains none.
    ASSERT_EQ(input.contours.size(), 1u);
    EXPECT_EQ(input.contours[0].points,
              (std::vector<Vector2>{{0, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 1}}));  // the closing edge is not split
    EXPECT_EQ(input.contours[0].marker, 1);

    auto nested = Square(0, 10);
    nested->AddPolygon(Square(2, 8));
    auto plain = TriangulationPolygon(*nested);
    ASSERT_EQ(plain.contours.size(), 2u);
    EXPECT_EQ(plain.contours[1].marker, 2);
    // The nested outline is passed on as an ordinary contour with its own marker, not flagged as a
    // hole.
    EXPECT_FALSE(plain.contours[1].hole);
    EXPECT_EQ(TriangulatorForType(0), TriangulatorType::Incremental);
    EXPECT_EQ(TriangulatorForType(2), TriangulatorType::SweepLine);
    EXPECT_EQ(TriangulatorForType(7), TriangulatorType::Dwyer);
}

TEST(PolygonMesh, RefinedWaterMeshKeepsEveryTriangleUnderTheArea) {
    struct Case {
        float side;
        // Largest triangle area accepted for this side: a 40 square (1600) must stay within 30, a
        // 10 square (100) within 50.
        float maxArea;
    };
    // 600 exactly takes the coarser limits.
    for (Case c : {Case{40, 30}, Case{std::sqrt(600.0f), 50}, Case{10, 50}}) {
        PolygonMeshOptions options;
        options.xz = true;
        options.split = true;
        auto mesh = PolygonMesher::Build(Square(0, c.side), options);
        ASSERT_TRUE(mesh);
        EXPECT_NEAR(MeshArea(*mesh, true), c.side * c.side, c.side * c.side * 1e-4);
        for (std::size_t t = 0; t + 2 < mesh->m_indices.size(); t += 3) {
            // A mesh with all the vertices but one triangle lets MeshArea measure that triangle
            // alone.
            PreparedMesh one;
            one.m_verts = mesh->m_verts;
            one.m_indices = {mesh->m_indices[t], mesh->m_indices[t + 1], mesh->m_indices[t + 2]};
            ASSERT_LE(MeshArea(one, true), c.maxArea * (1 + 1e-4)) << c.side;
        }
        EXPECT_EQ(mesh->m_verts[0].y, 0);
    }
}

TEST(PolygonMesh, NonFiniteInputGivesNoMesh) {
    auto p = Polygon::PolygonWithPoints({{0, 0}, {1, 0}, {NAN, 1}});
    EXPECT_FALSE(PolygonMesher::Build(p, {}));
}

TEST(PolygonMesh, RoutineFillsTheHolderWithASceneMesh) {
    auto respons = std::make_shared<MeshAddOns::MeshRespons>();
    engine::RoutineRunnerForTests runner;
    runner.Start(MeshAddOns::MeshXZ(Square(0, 4), respons, "waterPolygon", false));
    // The holder is filled while the routine runs, so it is read only after RunToEnd.
    runner.RunToEnd();
    ASSERT_TRUE(respons->mesh);
    EXPECT_EQ(respons->mesh->name, "waterPolygon");
    EXPECT_EQ(respons->mesh->Validate(), "");
    // Four corners without split edges make two triangles, hence six indices.
    EXPECT_EQ(respons->mesh->IndexCount(), 6u);
    EXPECT_EQ(respons->mesh->colors.front(), (engine::Color32{255, 255, 255, 255}));

    auto failed = std::make_shared<MeshAddOns::MeshRespons>();
    runner.Start(MeshAddOns::Mesh(Polygon::PolygonWithPoints({{INFINITY, 0}, {1, 0}, {0, 1}}), failed,
                                  engine::Color::Red(), TriangulatorType::Dwyer, "x"));
    runner.RunToEnd();
    EXPECT_FALSE(failed->mesh);
}

TEST(PreparedMesh, NormalsAndSceneMesh) {
    std::vector<Vector3> quad{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    // Two triangles over the same corners, wound opposite ways, cancel out.
    auto cancelling = PreparedMesh::CreateFromArraysFast(quad, {}, {}, {0, 1, 2, 2, 1, 0}, {}, {5, 0, 0});
    for (Vector3 n : cancelling.m_normals) EXPECT_EQ(n, Vector3(0, 0, 0));
    auto scene = cancelling.ToSceneMesh();
    // A zero normal becomes +x in the scene mesh, while the prepared mesh keeps its zero.
    for (Vector3 n : scene->normals) EXPECT_EQ(n, Vector3(1, 0, 0));
    EXPECT_EQ(cancelling.Translate, Vector3(5, 0, 0));

    // Area-weighted sums: the shared corners of a quad get both triangles.
    auto up = PreparedMesh::CreateFromArraysFast(quad, {}, {}, {0, 2, 1, 1, 2, 3}, {}, {});
    // Each triangle adds its unnormalised cross product, (0,1,0) here. Vertex 0 belongs to one
    // triangle and vertex 1 to both, so their lengths are 1 and 2.
    EXPECT_EQ(up.m_normals[0], Vector3(0, 1, 0));
    EXPECT_EQ(up.m_normals[1], Vector3(0, 2, 0));

    auto empty = PreparedMesh::CreateFromArraysFast(quad, {}, {}, {}, {}, {});
    // Without triangles nothing is summed, so every normal takes the same +x fallback.
    EXPECT_EQ(empty.ToSceneMesh()->normals[3], Vector3(1, 0, 0));

    struct Case {
        const char* name;
        const char* material;
        DoubleVector3 origin;
        Vector3 expected1;  // normal of vertex 1, which two triangles share
    };
    // Terrain (a name starting with L, unless the material starts with tr)
    // normalises; raster points away from the origin; else the plain sums.
    for (Case c : {Case{"Lx", "Raster", {0, 10, 0}, {0, 1, 0}}, Case{"Lx", "tree", {0, 10, 0}, {0, 2, 0}},
                   Case{"x", "Raster", {0, 0, 0}, {1, 0, 0}}, Case{"x", "", {0, 0, 0}, {0, 2, 0}}}) {
        auto m = PreparedMesh::CreateFromArrays(quad, {}, {}, {0, 2, 1, 1, 2, 3}, c.name, c.material, c.origin, {});
        // The first case has both an L name and a raster material, and terrain wins: (0,2,0)
        // becomes (0,1,0). In the third, vertex 1 at (1,0,0) minus the zero origin gives (1,0,0).
        EXPECT_EQ(m.m_normals[1], c.expected1) << c.name << " " << c.material;
        EXPECT_EQ(m.Name(), c.name);
    }
}
