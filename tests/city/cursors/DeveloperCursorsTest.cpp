// The developer's map cursors: each goes on the duty's input once and Escape
// takes it off with its line; the incident cursor spawns its id where a
// right click lands; the camera sequence walks its points at the key's speed
// and lets the camera go past the last one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/InputManager.h"
#include "city/cursors/DeveloperCursors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "model/duty/GameManager.h"
#include "model/input/IMapInput.h"
#include "tests/model/input/FakeMapInput.h"

namespace {

// Fixture with a real GameManager, whose user input takes the cursors as click handlers, and a
// follow hook that records each target and speed in place of a moving camera.
class DeveloperCursors : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The hooks are static and this lambda holds the fixture's address, so it is set anew for
        // each test and writes to that test's own list.
        CameraSequenceCursor::hooks.follow = [this](engine::Transform* target, float speed) {
            follows.emplace_back(target, speed);
        };
    }
    // A test may end with key input still blocked by a text field, and keys live in static input
    // state. Both are cleared here, or the next test's key presses could be swallowed.
    void TearDown() override {
        if (InputManager::BlockKeyInput()) InputManager::UnlockKeyInput();
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    // The keys go down in a new input frame, and the cursor takes its frame.
    static void Press(DeveloperCursor& cursor, std::vector<const char*> keys) {
        // A new frame comes first so that the keys injected next count as pressed in the frame
        // CustomUpdate reads.
        engine::Input::BeginFrame();
        for (const char* key : keys) engine::Input::InjectKey(engine::Input::KeyFromName(key), true);
        cursor.CustomUpdate();
        // Releasing the keys and opening another frame lets the next call press the same key
        // afresh, as the Escape test does twice in a row.
        for (const char* key : keys) engine::Input::InjectKey(engine::Input::KeyFromName(key), false);
        engine::Input::BeginFrame();
    }
    std::size_t Handlers() const { return manager->userInput()->ClickHandlerCount(); }

    FakeMapInputMaker input_;

    GameManager* manager = nullptr;
    std::vector<std::pair<engine::Transform*, float>> follows;
    // Built before SetUp runs, so the follow hook is set on top of empty hooks and not on whatever
    // was there before.
    SeamSwap<CameraSequenceCursor::Hooks> cameraSequenceCursorHooks_{CameraSequenceCursor::hooks, CameraSequenceCursor::Hooks{}};
};

TEST_F(DeveloperCursors, EachGoesOnTheInputOnceAndEscapeTakesItOffWithItsLine) {
    // No right click happens in this test, so the spawn callback can stay null.
    AddIncidentAtCursor incidents{nullptr};
    FireBurnCursor fire;
    CameraSequenceCursor sequence{{}};
    const std::vector<std::pair<DeveloperCursor*, const char*>> cases = {
        {&incidents, "Adding incidents by cursor stopped"},
        {&fire, "Fire cursors stopped"},
        {&sequence, "CameraSequenceCursoer cursors stopped"}};
    for (const auto& [cursor, line] : cases) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(cursor->Install());
        EXPECT_FALSE(cursor->Install()) << "a second request installs nothing";
        EXPECT_EQ(Handlers(), 1u);
        engine::LogCapture log;
        Press(*cursor, {"Escape"});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line));
        EXPECT_FALSE(cursor->Registered());
        EXPECT_EQ(Handlers(), 0u);
        // The capture still holds the line of the first Escape, which would make the next check
        // fail.
        log.Clear();
        Press(*cursor, {"Escape"});
        EXPECT_FALSE(log.Contains(line)) << "a cursor put away says nothing";
        EXPECT_TRUE(cursor->Install()) << "and can be installed again";
        // The reinstalled cursor must leave the shared input, or the next one in the list would
        // find two handlers where one is expected.
        cursor->Stop();
    }
}

// The id is changed between two clicks on one cursor to show that it is read at the click and not
// kept from an earlier one.
TEST_F(DeveloperCursors, TheIncidentCursorSpawnsItsCurrentIdWhereTheRightClickLands) {
    std::vector<std::pair<std::string, engine::Vector3>> spawned;
    AddIncidentAtCursor cursor{[&](const std::string& id, engine::Vector3 at) { spawned.emplace_back(id, at); }};
    cursor.incidentID = "rep_car_theft";
    EXPECT_TRUE(cursor.OnRightClick({1, 0, 2}));
    cursor.incidentID = "rep_fire";
    EXPECT_TRUE(cursor.OnRightClick({3, 0, 4}));
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].first, "rep_car_theft");
    EXPECT_EQ(spawned[1].first, "rep_fire");
    EXPECT_EQ(spawned[1].second.z, 4);
}

TEST_F(DeveloperCursors, TheCameraSequenceWalksItsPointsAtTheKeysSpeedAndThenUnlocks) {
    auto tracker = engine::GameObject::Create("cam-tracker");
    CameraSequenceCursor cursor{tracker};
    ASSERT_TRUE(cursor.Install());

    // No points: each key only lets the camera go.
    engine::LogCapture log;
    Press(cursor, {"z"});
    ASSERT_EQ(follows.size(), 1u);
    EXPECT_EQ(follows[0].first, nullptr);
    EXPECT_EQ(follows[0].second, 5);
    EXPECT_TRUE(log.Contains("CameraSequenceCursor - unlock camera"));
    EXPECT_EQ(cursor.currentPoint, 0);
    follows.clear();

    // The x values 1, 2 and 3 differ, so the tracker's x alone tells which point it was moved to.
    cursor.OnRightClick({1, 0, 1});
    cursor.OnRightClick({2, 0, 2});
    cursor.OnRightClick({3, 0, 3});
    EXPECT_TRUE(log.Contains("CameraSequenceCursor - added point to sequence (size: 3)"));
    struct Step {
        std::vector<const char*> keys;
        float speed;
        bool unlocks;
    };
    // With three points, the first three presses visit points 0, 1 and 2, the fourth finds none
    // left and unlocks, and the fifth starts again at point 0. Several keys held together make one
    // move, not one each. Unlocking passes speed 5 even for c, whose own move runs at 1.
    for (const Step& s : {Step{{"z"}, 5, false}, Step{{"x", "z"}, 2.5f, false}, Step{{"c", "x", "v"}, 0.3f, false},
                          Step{{"c"}, 5, true}, Step{{"c"}, 1, false}}) {
        // Taken before the press because the press moves currentPoint on; the tracker lands on the
        // point that was current until then.
        const int before = cursor.currentPoint;
        follows.clear();
        log.Clear();
        Press(cursor, s.keys);
        ASSERT_EQ(follows.size(), 1u);
        EXPECT_EQ(follows[0].second, s.speed) << s.keys[0];
        if (s.unlocks) {
            EXPECT_EQ(follows[0].first, nullptr);
            EXPECT_EQ(cursor.currentPoint, 0);
            continue;
        }
        EXPECT_EQ(follows[0].first, tracker->transform());
        EXPECT_EQ(tracker->transform()->position().x, cursor.UpdatePoints[static_cast<std::size_t>(before)].x);
        EXPECT_TRUE(log.Contains("CameraSequenceCursor - Moved to " + std::to_string(before) + " / 3 point"));
    }

    // Typing in a text field moves nothing.
    auto field = std::make_shared<engine::InputField>("name field");
    // The key z would otherwise give one follow call, as in the first step. TearDown lifts this
    // block.
    InputManager::BlockKeyInputByInputField(field.get());
    follows.clear();
    Press(cursor, {"z"});
    EXPECT_TRUE(follows.empty());
    cursor.Stop();
}

}  // namespace
