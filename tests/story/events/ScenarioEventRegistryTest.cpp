// The factory and registry of scenario events, the incident sets from the
// catalogue's tags, the preset answers and the call's preloaded conversation.
#include "engine/core/testing/SeamSwap.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "model/story/EventParams.h"
#include "story/StoryWiring.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// Stands in for the duty platform so tests can count and read the analytics reports. One call
// becomes one string with its four fields joined by bars, so a report for the fixture event on
// duty 3 ends in "|fixture_event|3".
class RecordingPlatform : public IDutyPlatform {
public:
    void AnalyticsEvent(const std::string& category, const std::string& action, const std::string& label,
                        int64_t value) override {
        events.push_back(category + "|" + action + "|" + label + "|" + std::to_string(value));
    }
    std::vector<std::string> events;
};

class ScenarioEventRegistryTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        DutyServices::platform = &platform;
        // The maker captures this fixture, so the row must be gone before the fixture is
        // destroyed; TearDown erases it. It reads callId and dontSave at the moment an event is
        // made, so a test has to set them before it asks for the event.
        ScenarioEvent::Factory()["fixture_event"] = [this](const std::string& id, const EventParamList&) {
            auto event = std::make_shared<FixtureEvent>(id, callId);
            event->dontSave = dontSave;
            return event;
        };
    }
    void TearDown() override {
        ScenarioEvent::Factory().erase("fixture_event");
        // Only one test adds this row. Erasing a key that is not in the map does nothing, so the
        // line is harmless after the others.
        ScenarioEvent::Factory().erase("fixture_unbuilt");
        IncidentsServices::incidentTypes.reset();
        StoryTest::TearDown();
    }
    // Members are initialised before SetUp runs, so this is handed the platform pointer as it was
    // before the recorder replaced it.
    SeamSwap<decltype(DutyServices::platform)> keptPlatform_{DutyServices::platform};
    static std::shared_ptr<IncidentType> Type(const std::string& id, std::vector<std::string> tags) {
        auto type = std::make_shared<IncidentType>();
        type->id = id;
        type->tag = std::move(tags);
        return type;
    }
    static std::shared_ptr<EventParam> Param(const std::string& name, const std::string& value) {
        auto param = std::make_shared<EventParam>();
        param->name = name;
        param->value = value;
        return param;
    }

    RecordingPlatform platform;
    std::string callId;
    bool dontSave = false;
};

TEST_F(ScenarioEventRegistryTest, TheRegistryKeepsOneObjectPerIdUntilItIsCleared) {
    game->dutyNumber = 3;
    std::shared_ptr<ScenarioEvent> first = ScenarioEvent::GetEventById("fixture_event", {});
    ASSERT_TRUE(first);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=red>Scenario event</color> : fixture_event initialized on duty 3"));
    // The second lookup must return the very same object, and the report count that follows shows
    // that it made nothing new.
    EXPECT_EQ(ScenarioEvent::GetEventById("fixture_event", {}), first);
    ASSERT_EQ(platform.events.size(), 1u) << "only a new event is reported";
    // The prefix is exactly 15 characters long: "Events|" is 7 and "started-" is 8. What follows
    // "started-" is left open.
    EXPECT_EQ(platform.events[0].substr(0, 15), "Events|started-");
    EXPECT_NE(platform.events[0].find("|fixture_event|3"), std::string::npos);

    ScenarioEvent::RestartInitializedScenarioDictionary();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InitializedScenarioEvents dictionary cleared"));
    // The test still holds first, so its address cannot be reused and a different pointer really
    // means a new object.
    EXPECT_NE(ScenarioEvent::GetEventById("fixture_event", {}), first);
}

TEST_F(ScenarioEventRegistryTest, UnsavedUnknownAndUnavailableEventsAreNotKept) {
    dontSave = true;
    auto a = ScenarioEvent::GetEventById("fixture_event", {});
    ASSERT_TRUE(a);
    // An event marked dontSave is made afresh on each request. Holding a keeps its address taken,
    // which makes the comparison reliable.
    EXPECT_NE(ScenarioEvent::GetEventById("fixture_event", {}), a);
    EXPECT_TRUE(ScenarioEvent::InitializedScenarioEvents().empty());

    EXPECT_FALSE(ScenarioEvent::GetEventById("event_nonsense", {}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No event with id: event_nonsense"));
    // A row without a maker: an id whose class this build lacks.
    ScenarioEvent::Factory()["fixture_unbuilt"] = nullptr;
    EXPECT_FALSE(ScenarioEvent::GetEventById("fixture_unbuilt", {}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Event fixture_unbuilt is not available in this build"));
    EXPECT_TRUE(ScenarioEvent::InitializedScenarioEvents().empty());
    // Both unsaved fixture events were reported, one for each request; the unknown id and the row
    // without a maker added nothing.
    EXPECT_EQ(platform.events.size(), 2u) << "only the fixture events were made";
}

TEST_F(ScenarioEventRegistryTest, EveryConsoleIdButOneIsAFactoryRow) {
    // The count of a map key is 0 or 1, so this demands a row for each listed id except
    // event_full_hospital, which must have none.
    for (const std::string& id : ScenarioEvent::eventsIds())
        EXPECT_EQ(ScenarioEvent::Factory().count(id), id == "event_full_hospital" ? 0u : 1u) << id;
}

TEST_F(ScenarioEventRegistryTest, IncidentSetsComeFromTagsAndTheirSuffixes) {
    // The catalogue has to be filled before the event is constructed, because the event's sets are
    // read straight after its constructor.
    IncidentsServices::incidentTypes = std::make_shared<IncidentTypes>();
    auto& types = IncidentsServices::incidentTypes->incidentTypes;
    types["a"] = Type("a", {"rain{1}", "event_blackout{3}"});
    // A tag with a suffix counts twice: in the set named by the full tag and in the set of the
    // event id without the suffix.
    types["b"] = Type("b", {"event_blackout_1{-2}"});
    types["c"] = Type("c", {"event_bigfire{5}"});
    FixtureEvent event("event_blackout", "");
    ASSERT_EQ(event.incidentsToSpawnList.size(), 2u);
    const IncidentTypeSet& all = event.incidentsToSpawnList.at("event_blackout");
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.Elements()[0]->id, "a");
    EXPECT_EQ(all.Elements()[1]->id, "b");
    // The sums are running totals in element order: 3 for a, then 3 + 2 = 5. The -2 in b's tag
    // therefore enters as a weight of 2.
    EXPECT_EQ(all.PartialSums(), (std::vector<float>{3, 5})) << "A weighs 3, B 2";
    const IncidentTypeSet& suffix = event.incidentsToSpawnList.at("event_blackout_1");
    ASSERT_EQ(suffix.Count(), 1);
    EXPECT_EQ(suffix.PartialSums(), (std::vector<float>{2}));

    FixtureEvent none("event_tornado", "");
    EXPECT_TRUE(none.incidentsToSpawnList.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No incident is assigned to event: event_tornado"));
}

TEST_F(ScenarioEventRegistryTest, PresetAnswersComeFirst) {
    FixtureEvent event;
    event.possibleOutcome["where"] = {"w_east"};
    const EventParamList preset = {Param("injured", "yes"), Param("where", "w_west")};
    EXPECT_EQ(event.ChooseFromAnswersOrRandom("injured", preset), "yes") << "even without a possible outcome";
    // With one possible outcome and no preset, the random choice can only give w_east.
    EXPECT_EQ(event.ChooseFromAnswersOrRandom("where", {}), "w_east");
    // Neither a preset nor a possible outcome exists for this key, so the result is an empty
    // string rather than a failure.
    EXPECT_EQ(event.ChooseFromAnswersOrRandom("what", preset), "");
    EXPECT_EQ(ScenarioEvent::ChooseFromAnswersOrPredefined("what", preset, "fire"), "fire");

    // Only "where" is planned, so the preset's "injured" must not appear in the map afterwards.
    event.planedAnswered = {{"where", "w_north"}};
    event.OverrideAnswers(preset);
    EXPECT_EQ(event.planedAnswered, (std::map<std::string, std::string>{{"where", "w_west"}}))
        << "only planned keys are overridden";
}

TEST_F(ScenarioEventRegistryTest, TheCallIsPreloadedOnlyWhenCallsAreNotAnswered) {
    // Set before the first event is made, since the factory row passes this id to the constructor.
    callId = "c_op_event";
    game->answerCalls = true;
    auto answered = ScenarioEvent::NewScenario("fixture_event", {});
    RunFrames(2);
    EXPECT_TRUE(calls.loads.empty());
    EXPECT_TRUE(answered->answerCalls);

    game->answerCalls = false;
    auto unanswered = ScenarioEvent::NewScenario("fixture_event", {});
    RunFrames(2);
    // The load is requested, but no conversation arrives from it here, so the event must cope with
    // an empty eventConversation and log a warning.
    EXPECT_EQ(calls.loads, (std::vector<std::string>{"c_op_event"}));
    EXPECT_FALSE(unanswered->eventConversation);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to load call: 'c_op_event'"));
}

}  // namespace
