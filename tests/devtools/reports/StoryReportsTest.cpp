// The developer commands outside the command sets marking the game they change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devtools/reports/calls/CallsReports.h"
#include "devtools/reports/city/CityReports.h"
#include "devtools/reports/story/StoryReports.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/RoutineRunner.h"
#include "story/actions/FlowActions.h"
#include "story/events/ScenarioEvent.h"
#include "tests/devtools/DevtoolsFixture.h"

using engine::LogLevel;

namespace {

// How a fixture event behaves at its start.
enum class Start { Queues, Declines, ActsAtOnce, NoPrerequisites };

class FixtureEvent : public ScenarioEvent {
public:
    FixtureEvent(std::string id, Start start) : ScenarioEvent(std::move(id), ""), start_(start) {}
    bool CheckPrerequisites() override { return start_ != Start::NoPrerequisites; }
    void StartEvent() override {
        if (start_ == Start::Queues) EnqueueEvent(std::make_shared<RunFunctionEventAction>([] {}));
        if (start_ == Start::Declines) engine::Log::Warning(eventId() + ": no place for it here, it does not start");
    }

private:
    Start start_;
};

class StoryReportsTest : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        developer = global.DeveloperCommands();
        global.SetDeveloperCommands(true);
        StoryReports::Register();
        CityReports::Register();
        CallsReports::Register();
        // The events' routines run on it.
        engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    }
    void TearDown() override {
        global.SetDeveloperCommands(developer);
        DevtoolsFixture::TearDown();
    }
    engine::Console& global = engine::Console::Instance();
    bool developer = false;
};

// A command that changes the game marks it as cheated, as the cheats do, once
// it has run; one that fails or only reports does not.
TEST_F(StoryReportsTest, TheFreeCommandsThatChangeTheGameMarkIt) {
    ScenarioEvent::Factory()["fixture_event"] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<FixtureEvent>(id, Start::Queues);
    };
    const struct {
        const char* command;
        bool runs, marked;
    } cases[] = {
        {"StartEvent fixture_event", true, true},
        {"ShowStoryModules", true, false},
        // No fire grid and no city: they fail and change nothing.
        {"StartAreaFire 3 4 5", false, false},
        {"HireDispatcher Larvotto", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        game = std::make_shared<LevelData>();
        ScenarioEvent::InitializedScenarioEvents().erase("fixture_event");
        EXPECT_EQ(global.Execute(c.command).ok(), c.runs);
        EXPECT_EQ(game->cheatsUsed, c.marked);
    }
    ScenarioEvent::Factory().erase("fixture_event");
    ScenarioEvent::InitializedScenarioEvents().erase("fixture_event");
}

}  // namespace
