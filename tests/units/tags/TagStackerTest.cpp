/*
 * Runs TagStacker through simulated frames: overlapping tags link into a chain, spread when
 * hovered or selected, gather above a shared scene and go home when the overlap ends. Each tag is
 * a unit object with a stacker below it and a visual below that; the tests move the unit and the
 * stacker shifts the visual. The chain is held in prevStacker and nextStacker. Overlaps are found
 * and positions smoothed over frames, so a test lets frames pass after a change before it
 * measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "units/scene/IUnitScene.h"
#include "units/tags/TagStacker.h"

namespace {

constexpr float kCameraHeight = 5;
constexpr float kTagHeight = 1;
// Expected gaps are written as a base distance times this, so 0.03 stands for 0.06 in z, 0.07 for
// 0.14 and 0.12 for 0.24.
const float k = std::sqrt(kCameraHeight - kTagHeight);  // the height factor, 2

// The scene's position and its tag's position differ in height and by 0.05 in z, so a test can
// tell which of the two a stacker or a visual follows.
class FixedScene : public IUnitScene {
public:
    engine::Vector3 at{2, 0, 2};
    engine::Vector3 tag{2, kTagHeight, 2.05f};
    engine::Vector3 Position() const override { return at; }
    std::string IncidentId() const override { return "fire"; }
    engine::Vector3 TagPosition() const override { return tag; }
};

struct Tag {
    engine::GameObject* unit;
    TagStacker* stacker;
    engine::Transform* visual;
};

class TagStacking : public engine::testing::EngineFixture {
protected:
    // A unit at (x, z) with its stacker and visible tag.
    Tag Make(float x, float z = 0) {
        engine::GameObject* unit = engine::GameObject::Create("unit").Get();
        unit->transform()->SetPosition({x, kTagHeight, z});
        // The visual hangs below the stacker and the stacker below the unit, so moving the unit
        // carries both, and the visual's local position is its shift out of its own place; zero
        // means it is home.
        engine::GameObject* stackerObject = engine::GameObject::Create("TagStacker", unit->transform()).Get();
        engine::GameObject* visual = engine::GameObject::Create("Tag", stackerObject->transform()).Get();
        return {unit, TagStacker::AddTo(*stackerObject, visual->transform()), visual->transform()};
    }
    // Enough frames for the smoothing to settle (real frame time 1/60 s).
    void Settle() { RunFrames(240); }

    SeamSwap<decltype(TagStacker::cameraHeight)> cameraHeight{TagStacker::cameraHeight,
                                                              [] { return std::optional<float>(kCameraHeight); }};
};

TEST_F(TagStacking, TwoOverlappingTagsStackSpreadOnHoverAndSeparateBackToTheirPlaces) {
    Tag a = Make(0), b = Make(0.01f);
    Settle();
    // a's enter came first: a hangs above b; b's enter then changed nothing.
    EXPECT_EQ(a.stacker->prevStacker, b.stacker);
    // nextStacker leads up the chain and prevStacker leads down, so the lowest tag has no
    // prevStacker and the highest no nextStacker.
    EXPECT_EQ(b.stacker->nextStacker, a.stacker);
    EXPECT_EQ(b.stacker->prevStacker, nullptr);
    EXPECT_EQ(a.stacker->nextStacker, nullptr);
    EXPECT_NEAR(a.visual->position().z - b.visual->position().z, 0.03f * k, 1e-3f);
    // The bottom tag keeps its own place; only the one above it is shifted.
    EXPECT_NEAR(b.visual->localPosition().z, 0, 1e-4f);

    // Hovering either tag must spread the whole chain, from a gap of 0.06 to 0.14.
    for (Tag* hovered : {&a, &b}) {
        hovered->stacker->IsHighlighted(true);
        hovered->stacker->UpdateHighlight();
        Settle();
        EXPECT_TRUE(a.stacker->IsHighlightInHierarchy() && b.stacker->IsHighlightInHierarchy());
        EXPECT_NEAR(a.visual->position().z - b.visual->position().z, 0.07f * k, 1e-3f) << hovered->unit->name;
        // Cleared before the next round, or the second tag's check could pass on the first tag's
        // highlight.
        hovered->stacker->IsHighlighted(false);
        hovered->stacker->UpdateHighlight();
    }

    a.stacker->IsSelected = true;
    Settle();
    EXPECT_NEAR(a.visual->position().z - b.visual->position().z, 0.12f * k, 1e-3f);

    // One unit away is far beyond the footprint of a tag, so the overlap ends.
    b.unit->transform()->SetPosition({1, kTagHeight, 0});
    Settle();
    for (const Tag& t : {a, b}) {
        EXPECT_EQ(t.stacker->prevStacker, nullptr);
        EXPECT_EQ(t.stacker->nextStacker, nullptr);
        EXPECT_TRUE(t.stacker->collidedObjects.empty());
        EXPECT_NEAR(t.visual->localPosition().Magnitude(), 0, 1e-3f);
    }
}

TEST_F(TagStacking, AChainKeepsItsOrderWhenItsEndLeaves) {
    // Neighbours overlap, tags two apart do not (footprint 0.12 wide at this
    // height): in the longer chain the last tag stays linked to the second
    // only through the third.
    for (int length : {3, 4}) {
        SCOPED_TRACE(length);
        // Each length gets an emptied engine, since tags left from the chain of three would stand
        // where the chain of four is built. The fixed step is set again after the reset.
        engine::Engine::Reset();
        engine::Time::SetFixedStep(kStep);
        std::vector<Tag> tags;
        for (int i = 0; i < length; ++i) tags.push_back(Make(0.1f * static_cast<float>(i)));
        Settle();
        const Tag& a = tags[0];
        // Asked of the second tag, because the first is the one that leaves; the loop below shows
        // that every member reports the same order.
        std::vector<TagStacker*> order = tags[1].stacker->GetOrder();
        ASSERT_EQ(order.size(), static_cast<std::size_t>(length));
        for (const Tag& t : tags) EXPECT_EQ(t.stacker->GetOrder(), order);
        // What must remain is the old order without the leaver, not merely the same set of tags.
        std::erase(order, a.stacker);

        a.unit->transform()->SetPosition({-1, kTagHeight, 0});
        Settle();
        for (std::size_t i = 1; i < tags.size(); ++i) EXPECT_EQ(tags[i].stacker->GetOrder(), order);
        EXPECT_EQ(a.stacker->GetOrder(), std::vector<TagStacker*>{a.stacker});
        // The upper one sits 0.03 k above the lower one.
        EXPECT_NEAR(order[1]->ObjectToMove->position().z - order[0]->ObjectToMove->position().z, 0.03f * k, 1e-3f);
    }
}

TEST_F(TagStacking, UnitsWorkingOneSceneGatherAboveItsTagAndLeaveWhenDone) {
    FixedScene scene;
    Tag a = Make(0), b = Make(1);
    a.stacker->SolvingScene(&scene);
    a.stacker->UpdateHighlight();
    Settle();
    EXPECT_NEAR(a.stacker->transform()->position().x, scene.at.x, 1e-5f);
    // The stacker goes to the scene across the ground but keeps its unit's height of 1, not the
    // scene's 0.
    EXPECT_NEAR(a.stacker->transform()->localPosition().y, 0, 1e-5f);
    // The first tag already sits above the scene's own tag: 2.05 plus 0.14 is 2.19. A second one
    // then follows 0.06 higher, at 2.25.
    EXPECT_NEAR(a.visual->position().z, scene.tag.z + 0.07f * k, 1e-3f);
    EXPECT_NEAR(a.visual->position().x, scene.tag.x, 1e-3f);

    // The units stand 1 apart, too far to overlap, so it is the shared scene that brings the tags
    // together.
    b.stacker->SolvingScene(&scene);
    b.stacker->UpdateHighlight();
    Settle();
    std::vector<TagStacker*> order = a.stacker->GetOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NEAR(order[0]->ObjectToMove->position().z, scene.tag.z + 0.07f * k, 1e-3f);
    EXPECT_NEAR(order[1]->ObjectToMove->position().z - order[0]->ObjectToMove->position().z, 0.03f * k, 1e-3f);

    b.stacker->SolvingScene(nullptr);
    b.stacker->UpdateHighlight();
    Settle();
    EXPECT_EQ(a.stacker->GetOrder().size(), 1u);
    EXPECT_NEAR((b.visual->position() - b.unit->transform()->position()).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR(a.visual->position().z, scene.tag.z + 0.07f * k, 1e-3f);
}

TEST_F(TagStacking, AnInvalidTagPositionIsResetAndLogged) {
    Tag a = Make(0.5f);
    RunFrames(1);
    // Opened after the first frame, so that only the direct Move below can add to the log.
    engine::LogCapture log;
    a.visual->SetLocalPosition({NAN, 0, 0});
    a.stacker->Move(1.0f / 60);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "TagStacker wrong position - before update");
    EXPECT_FALSE(TagStacker::IsPositionInvalid(a.visual->position()));
}

TEST_F(TagStacking, DetachingStopsWithFuseBrokePastOneHundredAndOneOverlaps) {
    struct Row {
        int overlapping;
        bool fuseBreaks;
    };
    for (Row row : {Row{101, false}, Row{102, true}}) {
        engine::Engine::Reset();
        engine::Time::SetFixedStep(kStep);
        std::vector<Tag> tags;
        // The bound is inclusive: 101 overlaps take 102 tags on one spot, the first tag and 101
        // others.
        for (int i = 0; i <= row.overlapping; ++i) tags.push_back(Make(0));
        RunFrames(1);
        ASSERT_EQ(tags[0].stacker->collidedObjects.size(), static_cast<std::size_t>(row.overlapping));
        engine::LogCapture log;
        // Deactivating detaches the tag at once, so the log is read without a frame in between.
        tags[0].unit->SetActive(false);
        const auto errors = log.Messages(engine::LogLevel::Error);
        EXPECT_EQ(!errors.empty() && errors.back() == "Fuse broke", row.fuseBreaks) << row.overlapping;
        // With the fuse intact, no other tag may still list the first. Once the fuse breaks the
        // condition is false whatever the lists hold, so this row asks nothing of them.
        for (std::size_t i = 1; i < tags.size(); ++i)
            EXPECT_FALSE(tags[i].stacker->collidedObjects.count(tags[0].stacker) && !row.fuseBreaks);
        if (!row.fuseBreaks) {
            EXPECT_TRUE(tags[0].stacker->collidedObjects.empty());
            EXPECT_EQ(tags[0].stacker->prevStacker, nullptr);
            EXPECT_EQ(tags[0].stacker->nextStacker, nullptr);
        }
    }
}

TEST_F(TagStacking, WalksAlongABrokenLoopOfLinksEnd) {
    Tag a = Make(0), b = Make(5);
    RunFrames(1);
    // The links are set by hand, as tags 5 apart would not link by themselves; both directions
    // form a ring that a plain walk would follow forever.
    a.stacker->nextStacker = b.stacker;
    b.stacker->nextStacker = a.stacker;
    a.stacker->prevStacker = b.stacker;
    b.stacker->prevStacker = a.stacker;
    EXPECT_LE(a.stacker->GetOrder().size(), static_cast<std::size_t>(TagStacker::LiveCount() + 1));
    EXPECT_NE(a.stacker->GetBottomStacker(), nullptr);
    EXPECT_FALSE(TagStacker::AreConnected(a.stacker, nullptr));
    // Nothing is compared after this; the call and the frame only have to return.
    a.stacker->UpdateHighlight();
    RunFrames(1);
}

TEST_F(TagStacking, StackersStayOutOfThePlayersPicking) {
    Tag a = Make(0);
    RunFrames(1);
    const engine::Ray down{{0, 10, 0}, {0, -1, 0}};
    EXPECT_FALSE(engine::Physics::Raycast(down).has_value());
    // The same ray hits once all layers are asked, which proves that a collider is there and that
    // its layer alone keeps it out of the default pick.
    EXPECT_TRUE(engine::Physics::Raycast(down, engine::Physics::kAllLayers).has_value());
    (void)a;
}

}  // namespace
