#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public engine::testing::EngineFixture {};

TEST_F(Transforms, WorldPoseComposesThroughParents) {
    auto parent = GameObject::Create("p");
    Transform* p = parent->transform();
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    p->SetLocalScale({2, 2, 2});
    auto child = GameObject::Create("c", p);
    Transform* c = child->transform();
    c->SetLocalPosition({0, 0, 1});
    // +z rotated 90 degrees about y is +x; scaled by 2.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(p->InverseTransformPoint(c->position()), c->localPosition());
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({1, 2, 3})), {1, 2, 3});
    c->SetPosition({10, 4, 0});
    ExpectNear(c->localPosition(), {0, 2, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    auto a = GameObject::Create("a");
    a->transform()->SetLocalPosition({5, 0, 0});
    a->transform()->SetLocalScale({2, 1, 1});
    struct Case {
        bool worldStays;
        Vector3 world;
        Vector3 local;
    };
    for (Case cs : {Case{true, {1, 1, 1}, {-2, 1, 1}}, Case{false, {7, 1, 1}, {1, 1, 1}}}) {
        auto b = GameObject::Create("b");
        b->transform()->SetPosition({1, 1, 1});
        b->transform()->SetParent(a->transform(), cs.worldStays);
        ExpectNear(b->transform()->position(), cs.world);
        ExpectNear(b->transform()->localPosition(), cs.local);
        b->transform()->SetParent(nullptr);
        ExpectNear(b->transform()->position(), cs.world);
        Destroy(b);
    }
}

TEST_F(Transforms, SiblingOrderAndCycleRefusal) {
    auto root = GameObject::Create("root");
    Transform* r = root->transform();
    auto a = GameObject::Create("a", r);
    auto b = GameObject::Create("b", r);
    auto c = GameObject::Create("c", r);
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(r->GetChild(0), c->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(r->GetChild(2), a->transform());
    EXPECT_EQ(r->GetChild(3), nullptr);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(r->GetChild(0), b->transform());

    // Roots are ordered within their scene too.
    auto other = GameObject::Create("other");
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().front(), other.Get());

    LogCapture cap;
    r->SetParent(a->transform());
    EXPECT_EQ(r->parent(), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "child of itself"));
}

TEST_F(Transforms, ReparentingUnderInactiveParentDeactivates) {
    struct Probe : Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    auto off = GameObject::Create("off");
    off->SetActive(false);
    auto obj = GameObject::Create("obj");
    auto* probe = obj->AddComponent<Probe>();
    obj->transform()->SetParent(off->transform());
    EXPECT_FALSE(obj->activeInHierarchy());
    EXPECT_EQ(probe->disables, 1);
    EXPECT_FALSE(probe->isActiveAndEnabled());
}

TEST_F(Transforms, ChildOfDestroyedParentDiesWithIt) {
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c", parent->transform());
    Destroy(parent);
    EXPECT_FALSE(child.IsAlive());
    auto late = GameObject::Create("late", parent.Get() ? parent->transform() : nullptr);
    RunFrames(1);
    EXPECT_FALSE(parent.IsAlive());
    EXPECT_TRUE(late.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

}  // namespace
