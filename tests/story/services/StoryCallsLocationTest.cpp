// The events' calls on the real call window: a call an event places without
// playing it (the player doesn't answer calls) gets its own incident, and its
// caller's scene is located on that incident.
#include <gtest/gtest.h>

#include <memory>

#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "story/services/ScenarioServices.h"
#include "tests/calls/window/CallWindowTestSupport.h"

namespace {

class StoryCallsOnTheWindow : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CallWindowServices::incidents = &incidents;
        window = CallWindow::Create();
        host = engine::GameObject::Create("EventHost")->AddComponent<CallStarterHost>();
    }
    void TearDown() override { EngineFixture::TearDown(); }

    RecordingIncidents incidents;
    CallWindow* window = nullptr;
    CallStarterHost* host = nullptr;
    engine::LogCapture log;
    SeamSwap<decltype(CallWindowServices::incidents)> keptIncidents_{CallWindowServices::incidents};
};

TEST_F(StoryCallsOnTheWindow, ACallPlacedWithoutBeingPlayedSpawnsItsOwnIncidentAndLocatesItsScene) {
    ASSERT_TRUE(window);
    auto call = std::make_shared<Conversation>("c_event");
    auto holder = std::make_shared<IncidentHolder>();
    IStoryCalls calls;  // the running game's: the window and the scheduler themselves
    host->StartRoutine(calls.SetLocation(call, holder));
    ASSERT_TRUE(RunUntil([&] { return holder->HasValue(); }, 60))
        << "the event's incident never came back: nothing spawned it";
    ASSERT_TRUE(holder->responseObject);
    EXPECT_EQ(call->callIncident, holder->responseObject);
    EXPECT_EQ(incidents.sceneSpawns, 1);
    EXPECT_TRUE(call->isLocationSet);
    EXPECT_EQ(window->currentConversationScene, incidents.scene);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Cannot locate call"));

    // A call whose incident already stands is located on it, with no second spawn.
    auto placed = std::make_shared<Conversation>("c_placed");
    placed->callIncident = RecordingIncidents::MakeIncident();
    auto again = std::make_shared<IncidentHolder>();
    incidents.spawnIncident = false;
    host->StartRoutine(calls.SetLocation(placed, again));
    ASSERT_TRUE(RunUntil([&] { return again->HasValue(); }, 60));
    EXPECT_EQ(again->responseObject, placed->callIncident);
    EXPECT_EQ(incidents.sceneSpawns, 2);
}

}  // namespace
