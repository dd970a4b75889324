// The count of changes below a watched object: a reader that keeps a list
// from a walk of the subtree trusts it while the count stands, so every
// change a walk could see must move it, and changes a walk cannot see
// (poses, active flags, other trees) should leave it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SubtreeChanges.h"
#include "engine/core/testing/EngineFixture.h"

using namespace engine;

namespace {

struct Mark : Component {};

class SubtreeChangesTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        stage = GameObject::Create("stage").Get();
        a = GameObject::Create("a", stage->transform()).Get();
        a1 = GameObject::Create("a1", a->transform()).Get();
        b = GameObject::Create("b", stage->transform()).Get();
        other = GameObject::Create("other").Get();
        o1 = GameObject::Create("o1", other->transform()).Get();
        mark = a1->AddComponent<Mark>();
        SubtreeChanges::Watch(stage->transform());
    }
    GameObject *stage = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *other = nullptr, *o1 = nullptr;
    Mark* mark = nullptr;
};

TEST_F(SubtreeChangesTest, WhatAWalkBelowTheObjectWouldSeeMovesTheCountAndNothingElseDoes) {
    struct Case {
        std::string change;
        std::function<void()> make;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"an object made deep below", [this] { GameObject::Create("new", a1->transform()); }, true},
        {"an object moved in", [this] { o1->transform()->SetParent(a1->transform()); }, true},
        {"an object moved out", [this] { a1->transform()->SetParent(other->transform()); }, true},
        {"siblings reordered", [this] { b->transform()->SetAsFirstSibling(); }, true},
        {"a component added", [this] { a1->AddComponent<Mark>(); }, true},
        {"a component destroyed", [this] { Destroy(mark); }, true},
        {"an object destroyed", [this] { Destroy(a1); }, true},
        {"an object made elsewhere", [this] { GameObject::Create("new", o1->transform()); }, false},
        {"a component added elsewhere", [this] { o1->AddComponent<Mark>(); }, false},
        {"the watched object itself moved", [this] { stage->transform()->SetParent(o1->transform()); },
         false},
        {"an object switched off", [this] { a->SetActive(false); }, false},
        {"an object moved in space", [this] { a1->transform()->SetLocalPosition({3, 0, 1}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A fresh tree each (the reset destroys the last one, unwatching it).
        SetUp();
        const std::uint64_t before = SubtreeChanges::Count(stage->transform());
        ASSERT_NE(before, 0u);
        c.make();
        EXPECT_EQ(SubtreeChanges::Count(stage->transform()) != before, c.counts);
        // The removal at the frame's end counts again, and nothing is left
        // for a walk to find dangling.
        const std::uint64_t marked = SubtreeChanges::Count(stage->transform());
        RunFrames(1);
        if (c.counts && c.change.find("destroyed") != std::string::npos) {
            EXPECT_NE(SubtreeChanges::Count(stage->transform()), marked);
        }
    }
}

TEST_F(SubtreeChangesTest, ACountNeverComesBackAndADestroyedObjectIsNoLongerWatched) {
    Transform* t = stage->transform();
    const std::uint64_t first = SubtreeChanges::Count(t);
    SubtreeChanges::Watch(t);
    EXPECT_EQ(SubtreeChanges::Count(t), first);
    SubtreeChanges::Unwatch(t);
    EXPECT_EQ(SubtreeChanges::Count(t), 0u);
    SubtreeChanges::Watch(t);
    EXPECT_GT(SubtreeChanges::Count(t), first);

    Destroy(stage);
    RunFrames(1);
    EXPECT_EQ(SubtreeChanges::Count(t), 0u);
}

}  // namespace
