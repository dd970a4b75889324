// The scripts' event starter: what it says of an event that starts, declines
// or has no prerequisites, the ids it offers while one is typed, and the
// developer commands outside the command sets marking the game they change.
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
#include "foundation/updates/RoutineRunner.h"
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

TEST_F(StoryReportsTest, StartEventSaysWhetherTheEventStarted) {
    const struct {
        Start start;
        const char* line;
    } cases[] = {
        {Start::Queues, "Event fixture_event started"},
        // An event that acts at once queues nothing and still starts.
        {Start::ActsAtOnce, "Event fixture_event started"},
        {Start::Declines, "Event fixture_event did not start"},
        {Start::NoPrerequisites, "Event fixture_event: its prerequisites do not hold, it is not started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto& factory = ScenarioEvent::Factory();
        factory["fixture_event"] = [start = c.start](const std::string& id, const EventParamList&) {
            return std::make_shared<FixtureEvent>(id, start);
        };
        ScenarioEvent::InitializedScenarioEvents().erase("fixture_event");
        engine::LogCapture log;
        ASSERT_TRUE(global.Execute("StartEvent fixture_event").ok());
        std::vector<std::string> reports;
        for (const std::string& line : log.Messages(LogLevel::Info))
            if (line.starts_with("Event fixture_event")) reports.push_back(line);
        EXPECT_THAT(reports, ::testing::ElementsAre(c.line));
        factory.erase("fixture_event");
        ScenarioEvent::InitializedScenarioEvents().erase("fixture_event");
    }
}

TEST_F(StoryReportsTest, StartEventOffersTheEventIdsWhileOneIsTyped) {
    const std::vector<std::string> offered = global.Suggest("StartEvent ").items;
    ASSERT_FALSE(ScenarioEvent::eventsIds().empty());
    EXPECT_THAT(offered, ::testing::IsSupersetOf(ScenarioEvent::eventsIds()));
    EXPECT_THAT(global.Suggest("StartEvent event_evac").items, ::testing::Contains("event_evacuation"));
}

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
