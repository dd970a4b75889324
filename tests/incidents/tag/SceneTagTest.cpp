// The scene tag's gestures for both control types, the hold that opens the
// panel once, the 0.5 s guard against repeated selections, and the
// management mode that takes no gesture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/Config.h"
#include "engine/core/testing/EngineFixture.h"
#include "incidents/marker/Scene.h"
#include "incidents/tag/SceneTag.h"

namespace {

// Drives a scene tag by calling its mouse handlers directly and compares what it asks of its
// actions, in order. The recorder stands behind the static SceneTag::actions and appends one word
// per call, so a gesture reads as a list such as select, send. Because the guard against repeated
// selections depends on time, the tests run frames between gestures that must both count, and run
// none where the second must be dropped.
class RecordingActions : public ISceneTagActions {
public:
    void Select(Scene&, bool showInfoPanel) override { log.push_back(showInfoPanel ? "panel" : "select"); }
    bool SendSelectedSquads(Scene&) override {
        log.push_back("send");
        return true;
    }
    // Tests flip the field below to switch the mode between gestures.
    bool InManagement() const override { return management; }
    std::vector<std::string> log;
    bool management = false;
};

class SceneTagGestures : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneTag::actions = &actions;
        // Static state that outlives a test; without the reset, the last selection of one test
        // could affect the next.
        SceneTag::sceneLastClick = {};
        tag = MakeTag("first");
    }
    void TearDown() override {
        // The pointer refers to a member of this fixture and would dangle once the test object is
        // gone.
        SceneTag::actions = nullptr;
        // The config is a shared instance and the table test ends on Classic, while the hold test
        // relies on Modern without setting it.
        Config::instance().playerConfig.preferredControlsType = MobileControlsType::Modern;
        EngineFixture::TearDown();
    }
    // Each call builds its own scene with the tag as a child object, so two tags never share a
    // scene and the guard can tell them apart.
    SceneTag* MakeTag(const std::string& name) {
        engine::Handle<engine::GameObject> object = engine::GameObject::Create(name);
        auto* scene = object->AddComponent<Scene>();
        auto* t = engine::GameObject::Create("tag", object->transform())->AddComponent<SceneTag>();
        t->scene = engine::Handle<Scene>(scene);
        return t;
    }
    // Past the guard of repeated selections.
    void Later() { RunFrames(40); }

    RecordingActions actions;
    SceneTag* tag = nullptr;
};

TEST_F(SceneTagGestures, EachControlTypeMapsTheButtonsToItsGestures) {
    struct Case {
        MobileControlsType controls;
        const char* gesture;
        std::vector<std::string> expected;
    };
    // One row per control type and button; an empty list means the gesture must ask for nothing at
    // all.
    const std::vector<Case> cases = {
        {MobileControlsType::Modern, "tap", {"select", "send"}},
        {MobileControlsType::Modern, "right", {}},
        {MobileControlsType::Classic, "tap", {"panel"}},
        {MobileControlsType::Classic, "right", {"select", "send"}},
    };
    for (const Case& c : cases) {
        Config::instance().playerConfig.preferredControlsType = c.controls;
        actions.log.clear();
        // All rows use the same tag and scene, so without the wait a row could be dropped as a
        // repeat of the one before.
        Later();
        if (std::string(c.gesture) == "tap")
            tag->LeftMouseButtonUp();
        else
            tag->RightMouseButtonClick();
        EXPECT_EQ(actions.log, c.expected) << static_cast<int>(c.controls) << " " << c.gesture;
    }
}

TEST_F(SceneTagGestures, AModernHoldOpensThePanelOnceAndTheReleaseResetsIt) {
    // The handler is called once per frame, as for a button kept down; 40 calls must still leave a
    // single entry.
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        tag->LeftMouseButtonHeld();
    }
    EXPECT_EQ(actions.log, std::vector<std::string>{"panel"});
    tag->LeftMouseButtonUp();
    EXPECT_EQ(actions.log, std::vector<std::string>{"panel"}) << "a long hold is no tap";
    // The release, not the button-up before it, is what must put the countdown back to its full
    // value.
    tag->LeftMouseButtonReleased(nullptr);
    EXPECT_FLOAT_EQ(tag->currentTimeToShow, SceneTag::TimeToShow);
}

TEST_F(SceneTagGestures, ASecondSelectionOfTheSameSceneWithinHalfASecondIsDropped) {
    SceneTag* other = MakeTag("second");
    tag->ShowSceneInformationPanel();
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 1u);
    // No frames have run since the first call, so only the change of scene lets this one through.
    other->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 2u) << "another scene is selected at once";
    // The guard remembers just one scene: first, first, second, first, first gives 1, 1, 2, 3, 3
    // entries.
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 3u) << "the last selected scene is now the other one";
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 3u);
    Later();
    tag->ShowSceneInformationPanel();
    EXPECT_EQ(actions.log.size(), 4u);
}

TEST_F(SceneTagGestures, InManagementOrHiddenATapSendsNothing) {
    actions.management = true;
    tag->LeftMouseButtonUp();
    EXPECT_TRUE(actions.log.empty());
    actions.management = false;
    // No frames run between the two taps, yet this one still selects.
    tag->hidden = true;
    tag->LeftMouseButtonUp();
    EXPECT_EQ(actions.log, std::vector<std::string>{"select"}) << "a hidden tag selects but never sends";
}

}  // namespace
