/*
 * Tests the vector, mesh, panel and scene object helpers. Map points have two coordinates and lie
 * on the world's x and z axes, which is why many conversions leave y out or fill it in. Mesh tests
 * go from triangle indices to edges, then to the boundary and its sorted loop, and to random
 * surface points. Where a result depends on chance, a scripted source replaces the shared random
 * source for one scope, so the exact draws and their order are part of what is tested. The scene
 * object tests use an engine fixture that can run frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Widget.h"
#include "foundation/maths/RectTransformExtensions.h"
#include "foundation/maths/MeshExtensions.h"
#include "foundation/geo/OsmMeta.h"
#include "foundation/maths/TransformExtensions.h"
#include "foundation/maths/Vector2Extensions.h"
#include "foundation/maths/Vector3ArrayExtensions.h"
#include "foundation/maths/Vector3Extensions.h"
#include "foundation/testing/ScriptedRandomSource.h"

using engine::Vector2;
using engine::Vector3;

TEST(VectorExtensions, MapAndWorldPoints) {
    // The map's y becomes the world's z and the height is 0; the next line goes back without loss.
    EXPECT_EQ(Vector2Extensions::ToVector3WithoutY({3, 4}), Vector3(3, 0, 4));
    EXPECT_EQ(Vector3Extensions::ToVector2WithoutY(Vector2Extensions::ToVector3WithoutY({3, 4})), Vector2(3, 4));
    EXPECT_EQ(Vector2Extensions::ToVector3({3, 4}), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2Extensions::SetX({3, 4}, 9), Vector2(9, 4));
    EXPECT_EQ(Vector3Extensions::Set({1, 2, 3}, std::nullopt, 7.0f), Vector3(1, 7, 3));
    // An empty optional keeps a component, while 0 is a real value and overwrites it.
    EXPECT_EQ(Vector3Extensions::Set({1, 2, 3}, 0.0f, std::nullopt, 0.0f), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3Extensions::SetX({1, 2, 3}, 5), Vector3(5, 2, 3));
    EXPECT_EQ(Vector3Extensions::ToVector3WithoutY({1, 2, 3}), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3Extensions::MoveVectorBy({1, 2, 3}, 1, -2, 3), Vector3(2, 0, 6));
    // The differences are 2, 0 and 3, added without squares or roots.
    EXPECT_FLOAT_EQ(Vector3Extensions::ManhattanDistanceTo({1, 2, 3}, {-1, 2, 6}), 5);

    std::vector<Vector3> world{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(Vector3ArrayExtensions::ToVector2ArrayWithoutY(world), (std::vector<Vector2>{{1, 3}, {4, 6}}));
    // The old y moves to z, the given 9 becomes the height and the old z is dropped.
    EXPECT_EQ(Vector3ArrayExtensions::SwitchYToZ(world, 9).ToVector(), (std::vector<Vector3>{{1, 9, 2}, {4, 9, 5}}));
    std::vector<Vector2> map{{1, 2}};
    // The result refers to the map vector itself, so that vector has to outlive it. Growing the
    // vector before the walk is fine, as the second point shows.
    auto lifted = Vector2CollectionExtensions::ToVector3ArrayXZ(map, 7);
    map.push_back({3, 4});  // evaluated when walked
    EXPECT_EQ(lifted.ToVector(), (std::vector<Vector3>{{1, 7, 2}, {3, 7, 4}}));
}

TEST(VectorExtensions, OffsetInRandomRangeKeepsHeightAndDistance) {
    ScriptedRandomSource random;
    // Inside-circle draws (the first pair lies outside and is drawn again), then the distance.
    random.PushFloats({0.9f, 0.9f, 0.3f, -0.4f, 5.0f, 0.0f, 0.0f, 2.0f});
    // The source is declared before the scope that installs it, so it is destroyed after the scope
    // has ended.
    ScopedSharedRandom scope(random);
    Vector3 moved = Vector3Extensions::OffsetInRandomRangeXZ({10, 3, 10}, 5, 5);
    EXPECT_FLOAT_EQ(moved.y, 3);
    EXPECT_NEAR(std::hypot(moved.x - 10, moved.z - 10), 5, 1e-5f);
    EXPECT_NEAR(moved.x, 13, 1e-5f);
    EXPECT_NEAR(moved.z, 6, 1e-5f);
    // A zero direction does not move the point.
    EXPECT_EQ(Vector3Extensions::OffsetInRandomRangeXZ({10, 3, 10}, 2, 2), Vector3(10, 3, 10));
    // Eight draws were scripted; an unused one would mean that the number of draws has changed.
    EXPECT_TRUE(random.Exhausted());
}

TEST(MeshExtensions, EdgesAndBoundaryOfTwoTriangles) {
    // A square split along 0-2.
    std::vector<int> tris{0, 1, 2, 0, 2, 3};
    auto edges = MeshExtensions::GetEdges(tris);
    using E = MeshExtensions::Edge;
    // The third number is where the triangle starts in the index list, 0 or 3, not the triangle's
    // count.
    EXPECT_EQ(edges, (std::vector<E>{{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {0, 2, 3}, {2, 3, 3}, {3, 0, 3}}));
    auto boundary = MeshExtensions::FindBoundary(edges);
    // The diagonal appears as 2-0 in one triangle and as 0-2 in the other. Both entries go, and
    // the outer edges keep their order.
    EXPECT_EQ(boundary, (std::vector<E>{{0, 1, 0}, {1, 2, 0}, {2, 3, 3}, {3, 0, 3}}));
    std::vector<E> shuffled{{2, 3, 3}, {0, 1, 0}, {3, 0, 3}, {1, 2, 0}};
    auto sorted = MeshExtensions::SortEdges(shuffled);
    // Each edge has to start where the one before it ends. The starting edge is left open.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) EXPECT_EQ(sorted[i].v2, sorted[i + 1].v1);

    std::vector<Vector3> verts{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    // Each half of the 2 by 2 square has the area 2 * 2 / 2.
    EXPECT_EQ(MeshExtensions::GetTriSizes(tris, verts), (std::vector<float>{2, 2}));
}

TEST(MeshExtensions, RandomPointsLieOnTheSurface) {
    std::vector<Vector3> verts{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
    std::vector<int> tri{0, 1, 2};
    for (int i = 0; i < 200; ++i) {
        Vector3 p = MeshExtensions::GetRandomPointOnMesh(verts, tri);
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.z, 0);
        // The slanted side is the line x + z = 4; the small extra allows for rounding.
        EXPECT_LE(p.x + p.z, 4.0001f);
        EXPECT_EQ(p.y, 0);
    }
    // The first draw picks the triangle. Then u = 0.75 and v = 0.5 add up to 1.25 and become 0.25
    // and 0.5, which with sides of length 4 gives (1, 0, 2).
    ScriptedRandomSource random{0.5f, 0.75f, 0.5f};  // u + v >= 1 folds back into the triangle
    ScopedSharedRandom scope(random);
    EXPECT_EQ(MeshExtensions::GetRandomPointOnMesh(verts, tri), Vector3(1, 0, 2));

    engine::LogCapture log;
    ScriptedRandomSource more{0.5f};
    ScopedSharedRandom scope2(more);
    // Without triangles there is nothing to pick, so the call fails with an exception and a logged
    // error, not with a made-up point.
    EXPECT_THROW(MeshExtensions::GetRandomPointOnMesh(verts, {}), std::out_of_range);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "triIndex should never be -1"));
}

TEST(MeshExtensions, WorksOnEngineMeshes) {
    engine::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    // The mesh form has to agree with the index list form: two triangles with one shared edge
    // leave four boundary edges.
    EXPECT_EQ(MeshExtensions::FindBoundary(MeshExtensions::GetEdges(mesh)).size(), 4u);
    for (int i = 0; i < 50; ++i) {
        Vector3 p = MeshExtensions::GetRandomPointOnMesh(mesh);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 1);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 1);
    }
}

TEST(RectTransformExtensions, EdgesMoveOneAtATime) {
    // Size and position depend on the pivot while the edges do not, so uneven and corner pivots
    // show whether a setter corrects for it.
    for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0.3f, 0.7f}, Vector2{0, 1}}) {
        engine::Widget panel("panel");
        panel.SetPivot(pivot);
        panel.Stretch(10, 20, 30, 40);  // left, bottom, right, top
        EXPECT_NEAR(RectTransformExtensions::OffsetMin(panel).x, 10, 1e-4f);
        EXPECT_NEAR(RectTransformExtensions::OffsetMin(panel).y, 20, 1e-4f);
        // The upper offsets are measured from the parent's right and top edges, so an inward
        // margin of 30 reads as -30.
        EXPECT_NEAR(RectTransformExtensions::OffsetMax(panel).x, -30, 1e-4f);
        EXPECT_NEAR(RectTransformExtensions::OffsetMax(panel).y, -40, 1e-4f);

        RectTransformExtensions::SetLeft(panel, 5);
        RectTransformExtensions::SetTop(panel, 7);
        // Left and top have changed by now; bottom and right must still hold their first values of
        // 20 and -30.
        Vector2 lo = RectTransformExtensions::OffsetMin(panel), hi = RectTransformExtensions::OffsetMax(panel);
        EXPECT_NEAR(lo.x, 5, 1e-4f);
        EXPECT_NEAR(lo.y, 20, 1e-4f);
        EXPECT_NEAR(hi.x, -30, 1e-4f);
        EXPECT_NEAR(hi.y, -7, 1e-4f);
        RectTransformExtensions::SetRight(panel, 1);
        RectTransformExtensions::SetBottom(panel, 2);
        EXPECT_NEAR(RectTransformExtensions::OffsetMax(panel).x, -1, 1e-4f);
        EXPECT_NEAR(RectTransformExtensions::OffsetMin(panel).y, 2, 1e-4f);

        RectTransformExtensions::ResetOffsets(panel);
        // With both offsets at 0 the panel fills its anchors, so the size difference and the
        // position are 0 for every pivot tried.
        EXPECT_NEAR(panel.sizeDelta.x, 0, 1e-4f);
        EXPECT_NEAR(panel.sizeDelta.y, 0, 1e-4f);
        EXPECT_NEAR(panel.anchoredPosition.x, 0, 1e-4f);
        EXPECT_NEAR(panel.anchoredPosition.y, 0, 1e-4f);
    }
}

class TransformExtensionsTest : public engine::testing::EngineFixture {};

TEST_F(TransformExtensionsTest, LayersAndChildRemoval) {
    auto root = engine::GameObject::Create("root");
    auto child = engine::GameObject::Create("child", root->transform());
    auto grandchild = engine::GameObject::Create("grandchild", child->transform());
    auto second = engine::GameObject::Create("second", root->transform());
    second->AddComponent<OsmMeta>()->Metadata = {"highway=primary"};

    TransformExtensions::SetLayerRecursively(root->transform(), 5);
    // The starting object gets the layer too, and the walk goes below the direct children.
    for (auto* o : {root.Get(), child.Get(), grandchild.Get(), second.Get()}) EXPECT_EQ(o->layer, 5);

    TransformExtensions::RemoveAllChildren(root->transform());
    // Handles to the removed objects count as dead at once, before a frame has run, and the
    // grandchild goes with its parent. The child count is read after a frame.
    EXPECT_FALSE(child.IsAlive());
    EXPECT_FALSE(grandchild.IsAlive());
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(root.IsAlive());
    RunFrames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);

    auto pooledA = engine::GameObject::Create("a", root->transform());
    auto pooledB = engine::GameObject::Create("b", root->transform());
    // These objects come from Create and not from a pool, and despawning still has to end them.
    TransformExtensions::DespawnAllChildren(root->transform());
    EXPECT_FALSE(pooledA.IsAlive());
    EXPECT_FALSE(pooledB.IsAlive());
    RunFrames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
}
