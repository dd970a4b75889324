/*
 * Checks Transform through small hierarchies built afresh in each test: world poses against local
 * values, reparenting, sibling order, and what an inactive or destroyed parent does to its
 * children. Expected poses are either literal numbers or the result of ComposedPoint, which
 * rebuilds a point from local values alone and so doesn't depend on the world pose under test.
 * ExpectNear does the vector comparisons. The pose-change test runs its steps cumulatively on one
 * tree, so each step starts from what the previous ones left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Compares each axis with an absolute tolerance of 1e-4, since rotated and rescaled values rarely
// come out exact. A failure reports a line in here, so callers that loop need a trace to tell
// their rounds apart.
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
    // Setting a world position goes back through the parent: (10, 4, 0) less the parent's (10, 0,
    // 0) is (0, 4, 0), the turn about y leaves it alone, and halving for the scale gives (0, 2,
    // 0).
    c->SetPosition({10, 4, 0});
    ExpectNear(c->localPosition(), {0, 2, 0});
}

// The world pose is kept between reads: every change above an object must
// reach it. The pose is checked against the locals composed up the chain.
Vector3 ComposedPoint(const Transform* t, Vector3 v) {
    // Each level scales, then rotates, then translates, from the object up to its root; another
    // order gives a different point. A null transform returns v unchanged, which is what a root's
    // own position needs.
    for (; t; t = t->parent()) v = t->localRotation() * Vector3::Scale(t->localScale(), v) + t->localPosition();
    return v;
}

TEST_F(Transforms, ChangesAboveAnObjectReachItsWorldPose) {
    auto top = GameObject::Create("top");
    auto mid = GameObject::Create("mid", top->transform());
    auto leaf = GameObject::Create("leaf", mid->transform());
    auto other = GameObject::Create("other");
    Transform* t = top->transform();
    Transform* m = mid->transform();
    Transform* l = leaf->transform();
    l->SetLocalPosition({0, 0, 1});
    m->SetLocalPosition({1, 0, 0});
    ExpectNear(l->position(), {1, 0, 1});

    // A moved parent's child reads its new point at once.
    t->SetLocalPosition({100, 0, 0});
    ExpectNear(l->position(), {101, 0, 1});

    struct Step {
        const char* what;
        std::function<void()> change;
        // False where a zero scale flattens an axis, since no inverse can then recover the probe's
        // value on it.
        bool invertible = true;
    };
    // Order matters: the steps build on each other, and mid has a parent after every one of them,
    // which the checks below rely on when they dereference m->parent().
    const Step steps[] = {
        {"top turned", [&] { t->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up())); }},
        {"mid scaled", [&] { m->SetLocalScale({2, 3, 4}); }},
        {"top moved by its world position", [&] { t->SetPosition({-5, 2, 7}); }},
        {"mid turned by its world rotation", [&] { m->SetRotation(Quaternion::AngleAxis(30, Vector3::Right())); }},
        {"mid moved under another, world kept", [&] { m->SetParent(other->transform()); }},
        {"the other moved", [&] { other->transform()->SetLocalPosition({0, 50, 0}); }},
        {"mid back under top, locals kept", [&] { m->SetParent(t, false); }},
        {"top scaled to zero on one axis", [&] { t->SetLocalScale({1, 0, 1}); }, false},
        {"leaf to the root", [&] { l->SetParent(nullptr, false); }},
    };
    const Vector3 probe{0.5f, -1, 2};
    for (const Step& s : steps) {
        // Read first so every pose is held before the change.
        (void)l->position(), (void)l->InverseTransformPoint(probe), (void)m->lossyScale();
        s.change();
        SCOPED_TRACE(s.what);
        ExpectNear(l->position(), ComposedPoint(l->parent(), l->localPosition()));
        ExpectNear(l->TransformPoint(probe), ComposedPoint(l, probe));
        ExpectNear(m->lossyScale(), Vector3::Scale(m->parent()->lossyScale(), m->localScale()));
        const Quaternion q = m->parent()->rotation() * m->localRotation();
        // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1;
        // only its size is compared.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(m->rotation(), q)), 1.0f, 1e-5f);
        if (s.invertible) ExpectNear(l->InverseTransformPoint(l->TransformPoint(probe)), probe);
    }
    // A zero scale maps back to zero on its axis.
    other->transform()->SetLocalScale({2, 0, 1});
    // With the object at (0, 50, 0), x gives 4 / 2 = 2 and z stays 5, while y, 7 - 50 = -43, has
    // no scale to divide by and must come out 0.
    ExpectNear(other->transform()->InverseTransformPoint({4, 7, 5}), {2, 0, 5});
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
    // Keeping the world pose, local x becomes (1 - 5) / 2 = -2; keeping local values, world x
    // becomes 5 + 2 * 1 = 7.
    for (Case cs : {Case{true, {1, 1, 1}, {-2, 1, 1}}, Case{false, {7, 1, 1}, {1, 1, 1}}}) {
        auto b = GameObject::Create("b");
        b->transform()->SetPosition({1, 1, 1});
        b->transform()->SetParent(a->transform(), cs.worldStays);
        ExpectNear(b->transform()->position(), cs.world);
        ExpectNear(b->transform()->localPosition(), cs.local);
        // Detaching without the second argument keeps the world pose, so both cases must stay
        // where they were.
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
    // The order goes from a, b, c to c, a, b, then c, b, a after the clamped move, and b, c, a at
    // the end.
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
    // a is already a child of r, so this would close a loop; the call is refused with a logged
    // error and r stays a root.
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
    // Exactly one OnDisable: the object loses its active state through the new parent, though its
    // own flag was never switched off.
    EXPECT_EQ(probe->disables, 1);
    EXPECT_FALSE(probe->isActiveAndEnabled());
}

TEST_F(Transforms, ChildOfDestroyedParentDiesWithIt) {
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c", parent->transform());
    Destroy(parent);
    // The child's handle reads dead straight after Destroy on the parent, before any frame has
    // run.
    EXPECT_FALSE(child.IsAlive());
    // The parent's transform is read only if its handle still yields an object. Either way the
    // late object must outlive the frame and end as the scene's single root.
    auto late = GameObject::Create("late", parent.Get() ? parent->transform() : nullptr);
    RunFrames(1);
    EXPECT_FALSE(parent.IsAlive());
    EXPECT_TRUE(late.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

}  // namespace
