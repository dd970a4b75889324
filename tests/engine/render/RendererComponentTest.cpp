#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"

namespace engine {
namespace {

// A renderer component keeps the matrix it drew with until its object's
// pose changes: every change that moves the object, from itself or from
// above, must reach the matrix by the next frame.
class RendererComponents : public testing::EngineFixture {};

Vector3 Origin(const Matrix4x4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

TEST_F(RendererComponents, TheMatrixFollowsEveryChangeAboveTheObject) {
    auto top = GameObject::Create("top");
    auto mid = GameObject::Create("mid", top->transform());
    auto drawn = GameObject::Create("drawn", mid->transform());
    auto elsewhere = GameObject::Create("elsewhere");
    elsewhere->transform()->SetLocalPosition({0, 0, 40});
    drawn->transform()->SetLocalPosition({1, 0, 0});
    auto* renderer = drawn->AddComponent<MeshRendererComponent>();
    RunFrames(1);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"the top moved", [&] { top->transform()->SetLocalPosition({10, 0, 0}); }},
        {"the middle turned", [&] { mid->transform()->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up())); }},
        {"the top scaled", [&] { top->transform()->SetLocalScale({2, 2, 2}); }},
        {"the middle moved elsewhere, locals kept", [&] { mid->transform()->SetParent(elsewhere->transform(), false); }},
        {"the object itself moved", [&] { drawn->transform()->SetPosition({-3, 1, 2}); }},
    };
    for (const Step& s : steps) {
        s.change();
        RunFrames(1);
        SCOPED_TRACE(s.what);
        const Matrix4x4& m = (*renderer)->localToWorldMatrix;
        const Vector3 at = Origin(m), expected = drawn->transform()->position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
        // The +x axis carries the world rotation and scale.
        const Vector3 axis = drawn->transform()->TransformPoint({1, 0, 0}) - expected;
        EXPECT_NEAR(m(0, 0), axis.x, 1e-4f);
        EXPECT_NEAR(m(2, 0), axis.z, 1e-4f);
    }
}

// The mesh drawn is the one the object's first live mesh filter holds, frame
// by frame: a filter's new mesh, a filter destroyed (the next one takes
// over), the last one gone (the mesh drawn stays) and one added later.
TEST_F(RendererComponents, TheMeshFollowsTheObjectsFilters) {
    auto drawn = GameObject::Create("drawn");
    auto* renderer = drawn->AddComponent<MeshRendererComponent>();
    const auto a = std::make_shared<Mesh>(), b = std::make_shared<Mesh>(), c = std::make_shared<Mesh>(),
               d = std::make_shared<Mesh>();
    RunFrames(1);
    EXPECT_EQ((*renderer)->mesh, nullptr);
    MeshFilter* first = nullptr;
    MeshFilter* second = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const std::shared_ptr<Mesh>* expected;
    };
    const Step steps[] = {
        {"a filter added after the renderer", [&] { (first = drawn->AddComponent<MeshFilter>())->SetMesh(a); }, &a},
        {"its mesh replaced", [&] { first->SetMesh(b); }, &b},
        {"a second filter added: the first still decides", [&] { (second = drawn->AddComponent<MeshFilter>())->SetMesh(c); }, &b},
        {"the first destroyed: the second takes over", [&] { Object::Destroy(first); }, &c},
        {"the second's mesh replaced", [&] { second->SetMesh(d); }, &d},
        {"the last destroyed: the mesh drawn stays", [&] { Object::Destroy(second); }, &d},
        {"a new filter", [&] { drawn->AddComponent<MeshFilter>()->SetMesh(a); }, &a},
    };
    for (const Step& s : steps) {
        s.change();
        RunFrames(1);
        SCOPED_TRACE(s.what);
        EXPECT_EQ((*renderer)->mesh, *s.expected);
    }
}

// A renderer searches its object again only when a component was added or
// the filter it found went: with both filters there before its first frame,
// nothing is added when the first goes, and the second must still take over.
TEST_F(RendererComponents, TheNextFilterTakesOverWithNothingAdded) {
    auto drawn = GameObject::Create("drawn");
    const auto a = std::make_shared<Mesh>(), b = std::make_shared<Mesh>();
    MeshFilter* first = drawn->AddComponent<MeshFilter>();
    first->SetMesh(a);
    drawn->AddComponent<MeshFilter>()->SetMesh(b);
    auto* renderer = drawn->AddComponent<MeshRendererComponent>();
    RunFrames(1);
    EXPECT_EQ((*renderer)->mesh, a);
    Object::Destroy(first);
    RunFrames(1);
    EXPECT_EQ((*renderer)->mesh, b);
}

}  // namespace
}  // namespace engine
