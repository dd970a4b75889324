/*
 * Steps story routines frame by frame against fakes that note what they were asked and mostly
 * answer one step later. The story code reaches the fakes through global service pointers, which
 * StoryTest points at its own members in SetUp and which must not outlast them. A test sets the
 * clock and the fakes' answers, starts an event or action, advances with FramesUntil and then
 * reads what was recorded.
 */
#pragma once
// Scenario events on a headless engine: the shared routine runner, one frame
// per 1/60 s, a game clock whose speed, pause and duty mode the test sets, a
// game state, and recording fakes of the call window and scheduler, the
// incident spawner (it fills holders a frame later), the popularity tables
// and the media.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

// A stand-in incident: the story code only holds and hands it back.
inline std::shared_ptr<Incident> MakeIncident() {
    // The pointer shares ownership of a small int, so it is not null, differs from other live ones
    // and releases its memory by itself. No Incident exists behind it, so it must never be
    // dereferenced.
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<Incident>(owner, reinterpret_cast<Incident*>(owner.get()));
}

class FakeClock : public IGameplayClock {
public:
    // One frame's share of a second times the speed: speed 1 gives about 0.017 s, speed 3 gives
    // 0.05 s, and pause gives 0 whatever the speed.
    float GameTimeDelta() const override { return paused ? 0.0f : speed / 60.0f; }
    bool IsDutyMode() const override { return duty; }
    float speed = 1;
    bool paused = false, duty = true;
};

// Each start writes a line to log before it yields and sets the current call only when it is
// resumed, so a test can look at the time between the request and the call.
class FakeCalls : public IStoryCalls {
public:
    engine::Routine SafeGenerateRandomCall() override {
        log.push_back("random");
        co_yield nullptr;
        // Taken at this moment, so a test can still change randomCallId while the routine waits,
        // or empty it to play a call without a name.
        current = randomCallId;
    }
    engine::Routine TryStartCall(std::string callId, bool, PlannedAnswers answers, std::string firstLine,
                                 std::function<void()> onStart) override {
        log.push_back("try " + callId + " " + firstLine);
        planned = answers;
        co_yield nullptr;
        // The callback comes before the id is set, so code in it that asks for the current call
        // still sees the previous one.
        if (onStart) onStart();
        current = callId;
    }
    // The flags are ignored; the word "start" in the log tells this from a tried call.
    engine::Routine StartCall(std::string callId, bool, bool, bool, PlannedAnswers answers,
                              std::string firstLine) override {
        log.push_back("start " + callId + " " + firstLine);
        planned = answers;
        co_yield nullptr;
        current = callId;
    }
    engine::Routine SetLocation(std::shared_ptr<Conversation>, std::shared_ptr<IncidentHolder> holder) override {
        ++locations;
        co_yield nullptr;
        // The holder is passed by value, so it stays alive across the yield, but it must not be
        // null.
        holder->Set(MakeIncident());
    }
    std::optional<std::string> CurrentCallId() const override { return current; }
    std::shared_ptr<Incident> CurrentCallIncident() const override { return callerIncident; }
    std::shared_ptr<Incident> WindowCallIncident() const override { return windowIncident; }
    bool HasCurrentCallScene() const override { return scene; }
    bool IsRollingConversation() const override { return rolling; }
    engine::Event<>& CallEnded() override { return ended; }
    engine::Event<>& CallPickUpDeadline() override { return missed; }
    // Only notes the id and ends at once, leaving the response unfilled.
    engine::Routine LoadConversation(
        std::string callId, std::shared_ptr<engine::RoutineResponse<std::shared_ptr<Conversation>>>) override {
        loads.push_back(callId);
        co_return;
    }

    std::vector<std::string> log, loads;
    std::string randomCallId = "c_random";
    std::optional<std::string> current;
    PlannedAnswers planned;
    std::shared_ptr<Incident> callerIncident, windowIncident;
    bool scene = false, rolling = false;
    int locations = 0;
    engine::Event<> ended, missed;
};

class FakeIncidents : public IStoryIncidents {
public:
    engine::Routine SpawnIncident(std::string id, std::shared_ptr<IncidentHolder> holder) override {
        // Noted before the yield, so the request is visible while the holder is still empty. No
        // position marks a spawn whose place was left open.
        spawns.push_back({id, std::nullopt});
        co_yield nullptr;
        holder->Set(MakeIncident());
    }
    engine::Routine SpawnIncidentAt(std::string id, engine::Vector3 at, std::shared_ptr<IncidentHolder> holder) override {
        spawns.push_back({id, at});
        co_yield nullptr;
        holder->Set(MakeIncident());
    }
    // Keeps the cells inside a square map, in their given order. The upper bound is exclusive:
    // with 16 cells, (15, 0) stays, while (16, 0) and (-1, 3) are dropped.
    std::vector<std::pair<int32_t, int32_t>> FireCellsInMapRange(
        const std::vector<std::pair<int32_t, int32_t>>& cells) const override {
        std::vector<std::pair<int32_t, int32_t>> inside;
        for (const auto& c : cells)
            if (c.first >= 0 && c.second >= 0 && c.first < mapCells && c.second < mapCells) inside.push_back(c);
        return inside;
    }
    // Cells of 10 m; the fire grid's y runs to -z.
    engine::Vector3 FireCellCenter(int32_t x, int32_t y) const override {
        // Half a cell is added to reach the middle: cell (2, 3) lies at x = 25 and z = -35.
        return {x * 10.0f + 5.0f, 0, -(y * 10.0f + 5.0f)};
    }
    struct Spawn {
        std::string id;
        std::optional<engine::Vector3> at;
    };
    std::vector<Spawn> spawns;
    int32_t mapCells = 16;
};

class StoryTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        Utils::SetGameplayClock(&clock);
        ScenarioServices::calls = &calls;
        ScenarioServices::incidents = &incidents;
        game = std::make_shared<LevelData>();
        // The provider reads the member on each call, so a test may put another game in place
        // midway. It holds the fixture's address and so has to be removed in TearDown.
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        DevSection<IncidentsConfig>().generateCalls = true;
        ScenarioEvent::InitializedScenarioEvents().clear();
        // Comes last, so messages from the setup do not count as the test's.
        log.Clear();
    }
    void TearDown() override {
        // The list of initialised events is static; it is emptied at both ends so that no event
        // passes from one test to another.
        ScenarioEvent::InitializedScenarioEvents().clear();
        LevelDataHelper::levelDataProvider() = nullptr;
        DevSection<IncidentsConfig>().generateCalls = true;
        ScenarioServices::incidents = nullptr;
        Utils::SetGameplayClock(nullptr);
        EngineFixture::TearDown();
    }
    // These three services are given back by the swaps, which is why TearDown does not reset calls
    // itself.
    SeamSwap<decltype(ScenarioServices::calls)> keptCalls_{ScenarioServices::calls};
    SeamSwap<decltype(ScenarioServices::popularities)> keptPopularities_{ScenarioServices::popularities};
    SeamSwap<decltype(ScenarioServices::media)> keptMedia_{ScenarioServices::media};
    // Frames run until pred holds (0 when it holds already); -1 when it never does.
    template <class Pred>
    static int FramesUntil(Pred pred, int maxFrames = 5000) {
        for (int i = 0; i <= maxFrames; ++i) {
            // Tested before each frame, so the result is the number of frames run: a condition
            // that first holds after the third frame gives 3.
            if (pred()) return i;
            engine::Engine::Frame();
        }
        return -1;
    }

    FakeClock clock;
    FakeCalls calls;
    FakeIncidents incidents;
    std::shared_ptr<LevelData> game;
    engine::LogCapture log;
};

// An event whose queue the test fills.
class FixtureEvent : public ScenarioEvent {
public:
    using ScenarioEvent::ScenarioEvent;
    FixtureEvent() : ScenarioEvent({}, {}) {}
    // Starting is only counted, which leaves the queue just as the test filled it.
    void StartEvent() override { ++starts; }
    bool DontSave() const override { return dontSave; }
    void OnStopScenario() override { ++stops; }
    int starts = 0, stops = 0;
    bool dontSave = false;
};

// An action that records the frame it was executed in and may start a
// routine of some frames.
class RecordingAction : public IEventAction {
public:
    // The list and the frame counter are held by reference, so both must outlive the action, and
    // the test has to advance the counter itself. With routineFrames at -1 no routine is started,
    // while 0 starts one that ends without waiting.
    RecordingAction(std::vector<int>& executed, const int& frame, ActionDelay delay = {}, bool waitForFinish = false,
                    int routineFrames = -1)
        : executed_(executed), frame_(frame), routineFrames_(routineFrames) {
        DelayBeforeExecution = std::move(delay);
        waitForFinish_ = waitForFinish;
    }
    void Execute() override {
        executed_.push_back(frame_);
        if (routineFrames_ >= 0) ActionRoutine = ScenarioServices::StartRoutine(Frames(routineFrames_));
    }

private:
    // Static and given its count by value, so the running routine does not touch the action. A
    // count of 3 yields three times.
    static engine::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_yield nullptr;
    }
    std::vector<int>& executed_;
    const int& frame_;
    int routineFrames_;
};
