/*
 * Runs polygon, segment, mesh and point components on live game objects and compares their models
 * and meshes with numbers worked out by hand. A fixture helper turns a list of places into point
 * objects whose transforms feed a polygon source, and Init then hands the source its model. From
 * there RunFrames or RunUntil drives the components, because refreshing and mesh building happen
 * as frames pass. What a source shows therefore depends on its update mode and on the frames run
 * since a point moved.
 */
#include <gtest/gtest.h>

#include "citybuilder/geometry/SourceMesh.h"
#include "citybuilder/geometry/SourcePoints.h"
#include "citybuilder/geometry/SourcePolygon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"

using engine::GameObject;
using engine::Handle;
using engine::Vector2;
using engine::Vector3;

namespace {

class SourceTest : public engine::testing::EngineFixture {
protected:
    // A polygon source whose points are child objects at the given places.
    Source::Polygon* SourceOver(GameObject& owner, std::initializer_list<Vector3> places) {
        // The point objects get no parent, so moving owner leaves them in place. The source holds
        // their transforms in the order of places, and corner i of the polygon is read from
        // points[i].
        auto* source = owner.AddComponent<Source::Polygon>();
        int n = 0;
        for (Vector3 p : places) {
            auto point = GameObject::Create("p" + std::to_string(n++));
            point->transform()->SetPosition(p);
            source->points.push_back(point->transform());
        }
        return source;
    }
};

TEST_F(SourceTest, PolygonSourceAnswersTheModelOrItsOffsetCopy) {
    auto go = GameObject::Create("area");
    auto* source = SourceOver(*go, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    // PolygonWithSource reads the source's points, so they have to be filled before this call.
    source->Init(Source::PolygonWithSource(*source));
    ASSERT_TRUE(source->polygon());
    EXPECT_EQ(source->polygon(), source->_polygon);

    // With this offset polygon() switches to a second polygon, which stays null until UpdateModel
    // makes it.
    source->offset = 2;
    EXPECT_EQ(source->polygon(), nullptr) << "no offset copy before the first refresh";
    source->UpdateModel();
    ASSERT_TRUE(source->polygon());
    EXPECT_NE(source->polygon(), source->_polygon);
    // The offset moves both sides outward: 10 + 2 + 2 = 14.
    EXPECT_NEAR(source->polygon()->bounds().width, 14, 1e-3);
}

TEST_F(SourceTest, SourcesFollowTheirPointObjectsEachFrameOnlyWhenAsked) {
    auto go = GameObject::Create("area");
    auto* source = SourceOver(*go, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    source->Init(Source::PolygonWithSource(*source));
    // A child object with its own source is a sub-polygon.
    auto child = GameObject::Create("hole", go->transform());
    auto* inner = SourceOver(*child, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}});
    inner->Init(Source::PolygonWithSource(*inner));
    auto whole = Source::PolygonWithSource(*source);
    ASSERT_EQ(whole->polygonCount(), 1);
    EXPECT_EQ(whole->Polygons()[0]->points()[2], (Vector2{2, 2}));

    // The mode is still the default here, so after two frames the parent's model has its corner 1
    // at (4, 0) as before.
    source->points[1]->SetPosition({8, 0, 0});
    inner->points[0]->SetPosition({1.5f, 0.5f, 0});
    RunFrames(2);
    EXPECT_EQ(source->polygon()->points()[1], (Vector2{4, 0})) << "AtCreation never refreshes";

    // Only the parent's mode is changed. The child keeps its own, so its moved corner has to
    // arrive through the parent's refresh.
    source->update = Source::Polygon::UpdateMode::EachFrameLate;
    RunFrames(1);
    EXPECT_EQ(source->polygon()->points()[1], (Vector2{8, 0}));
    EXPECT_EQ(source->polygon()->pointCount(), 3);
    EXPECT_NEAR(source->polygon()->bounds().width, 8, 1e-5);
    EXPECT_EQ(inner->polygon()->points()[0], (Vector2{1.5f, 0.5f})) << "child sources refresh with their parent";

    // Local coordinates read the offset from the parent.
    auto base = GameObject::Create("base");
    base->transform()->SetPosition({100, 100, 0});
    auto a = GameObject::Create("a", base->transform());
    auto b = GameObject::Create("b", base->transform());
    // In world space a is at (101, 102) and b at (103, 104), so the checks below tell local from
    // world coordinates.
    a->transform()->SetLocalPosition({1, 2, 0});
    b->transform()->SetLocalPosition({3, 4, 0});
    auto segGo = GameObject::Create("segment");
    auto* seg = segGo->AddComponent<Source::Segment>();
    seg->points = {a->transform(), b->transform()};
    seg->coordinates = Source::Segment::Coordinates::Local;
    seg->update = Source::Segment::UpdateMode::EachFrame;
    RunFrames(1);
    EXPECT_EQ(seg->segment.a(), (Vector2{1, 2}));
    EXPECT_EQ(seg->segment.b(), (Vector2{3, 4}));
}

TEST_F(SourceTest, MeshComponentBuildsOnceAndAddsItsCollider) {
    auto go = GameObject::Create("area");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* source = go->AddComponent<Source::Polygon>();
    source->Init(Polygon::PolygonWithPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    auto* mesh = go->AddComponent<Source::Mesh>();
    // Set before the first frame, so that the start routine finds the flag. The test adds no
    // collider itself, so the one found below comes from the mesh component.
    mesh->endStartAddMeshColider = true;
    go->AddComponent<engine::MeshRendererComponent>();
    // Building may take several frames; meshCreated marks its end, and 50 frames are the limit.
    ASSERT_TRUE(RunUntil([&] { return mesh->meshCreated; }, 50));
    ASSERT_TRUE(filter->sharedMesh);
    EXPECT_EQ(mesh->i, 4) << "the start routine notes the end of the build step";
    EXPECT_FALSE(filter->sharedMesh->vertices.empty());
    auto* collider = go->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    // The mesh lies in the object's XY plane; a ray down the Z axis meets it.
    auto hit = engine::Physics::RaycastMeshes(engine::Ray{{5, 5, -10}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, collider);
    EXPECT_NEAR(hit->distance, 10, 1e-4);
    EXPECT_FALSE(engine::Physics::RaycastMeshes(engine::Ray{{15, 5, -10}, {0, 0, 1}}));
    RunFrames(1);
    EXPECT_EQ(go->GetComponent<engine::MeshRendererComponent>()->renderer->mesh, filter->sharedMesh)
        << "the renderer draws the filter's mesh";

    // Later changes of the polygon do not rebuild it.
    auto before = filter->sharedMesh;
    source->Init(Polygon::PolygonWithPoints({{0, 0}, {1, 0}, {1, 1}}));
    RunFrames(3);
    EXPECT_EQ(filter->sharedMesh, before);
}

TEST_F(SourceTest, MeshComponentOutsideCreationModeOrWithoutOutput) {
    // In both per-frame modes the flag is set although the filter gets no mesh, so meshCreated
    // alone does not prove that there is one.
    for (auto mode : {Source::Mesh::UpdateMode::EachFrame, Source::Mesh::UpdateMode::EachFrameLate}) {
        auto go = GameObject::Create("area");
        auto* filter = go->AddComponent<engine::MeshFilter>();
        go->AddComponent<Source::Polygon>()->Init(Polygon::PolygonWithPoints({{0, 0}, {1, 0}, {1, 1}}));
        auto* mesh = go->AddComponent<Source::Mesh>();
        mesh->update = mode;
        ASSERT_TRUE(RunUntil([&] { return mesh->meshCreated; }, 10));
        EXPECT_EQ(filter->sharedMesh, nullptr);
    }

    engine::LogCapture log;
    auto bare = GameObject::Create("bare");
    auto* mesh = bare->AddComponent<Source::Mesh>();
    RunFrames(3);
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_FALSE(mesh->meshCreated);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "bare"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no mesh output component"));
}

TEST_F(SourceTest, PointsMarkEveryMeshVertexInOrder) {
    auto go = GameObject::Create("mesh");
    auto m = std::make_shared<engine::Mesh>();
    // Vertex k has x = k, so a child's position tells which vertex it marks. Twelve vertices bring
    // in two-digit numbers.
    for (int k = 0; k < 12; ++k) m->vertices.push_back({static_cast<float>(k), 0, 1});
    go->AddComponent<engine::MeshFilter>()->sharedMesh = m;
    auto* points = go->AddComponent<Source::Points>();
    points->scale = 0.25f;
    points->Create();
    ASSERT_EQ(go->transform()->childCount(), 12);
    // Names count from one and are padded: vertex 0 gives Point 01, vertex 11 gives Point 12.
    EXPECT_EQ(go->transform()->GetChild(0)->gameObject()->name, "Point 01");
    EXPECT_EQ(go->transform()->GetChild(11)->gameObject()->name, "Point 12");
    EXPECT_EQ(go->transform()->GetChild(11)->localPosition(), (Vector3{11, 0, 1}));
    EXPECT_EQ(go->transform()->GetChild(3)->localScale(), (Vector3{0.25f, 0.25f, 0.25f}));
}

}  // namespace
