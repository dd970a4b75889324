// The water rescues: the answer "how big" sizes the cluster, the landing's
// "how many" follows its "how big", a city without deep water never lands a
// plane, and both packaged calls offer the answers the events plan.
// GCC 12 inlines std::regex's matcher at -O1 and then warns of a member of its
// std::function "maybe used uninitialized" (a false positive in the library).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "incidents/live/Incident.h"
#include "model/story/EventParams.h"
#include "story/events/security/HordeEvent.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "story/events/WaterRescueEvents.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"

namespace {

EventParamList Answers(std::vector<std::pair<const char*, const char*>> list) {
    EventParamList out;
    for (const auto& [name, value] : list) {
        auto p = std::make_shared<EventParam>();
        p->name = name;
        p->value = value;
        out.push_back(p);
    }
    return out;
}

using WaterRescueEventsTest = StoryTest;

TEST_F(WaterRescueEventsTest, TheShipsSizePicksItsClusterAndTheShipWaitsForIt) {
    struct Case {
        const char* howBig;
        std::size_t incidents;
        float delay;
    };
    for (const Case& c : {Case{"how_big_1", 5, 21}, Case{"how_big_2", 6, 18}, Case{"how_big_3", 8, 15},
                          Case{"how_big_7", 8, 15}}) {
        auto event = std::make_shared<SinkingShipEvent>(SinkingShipEvent::kEventId, Answers({{"how_big", c.howBig}}));
        EXPECT_EQ(event->planedAnswered["how_big"], c.howBig);
        event->StartEvent();
        ASSERT_TRUE(event->incidentSpawner) << c.howBig;
        EXPECT_EQ(event->incidentSpawner->incidentIds.size(), c.incidents) << c.howBig;
        EXPECT_EQ(event->incidentSpawner->delayBetweenIncidents, c.delay) << c.howBig;
        // The call, the wait for the ship, the cluster, the wait for the cluster.
        EXPECT_EQ(event->QueuedActions(), 4u);
    }
}

// The ship's incident can end before its cluster has spawned (its squads
// solved it, or it timed out): its object is gone with it. The cluster's end
// solved it all the same through the held pointer, reading freed memory (a
// Monaco free game aborted there); the ship is now used only while it is on
// the map, and a ship still there is solved.
TEST_F(WaterRescueEventsTest, TheClustersEndSolvesTheShipOnlyWhileItIsOnTheMap) {
    struct MapIncidents : FakeIncidents {
        bool IsLive(const Incident& incident) const override { return &incident == live; }
        Incident* live = nullptr;
    } onMap;
    ScenarioServices::incidents = &onMap;
    for (const bool shipEnded : {true, false}) {
        SCOPED_TRACE(shipEnded ? "the ship ended first" : "the ship still stands");
        auto event = std::make_shared<SinkingShipEvent>(SinkingShipEvent::kEventId, Answers({{"how_big", "how_big_1"}}));
        event->StartEvent();
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("ship");
        Incident* ship = object->AddComponent<Incident>();
        event->shipIncident->Set(std::shared_ptr<Incident>(std::shared_ptr<void>(), ship));
        onMap.live = ship;
        if (shipEnded) {
            onMap.live = nullptr;
            engine::Destroy(object);
            engine::Engine::Frame();
            ASSERT_FALSE(object.IsAlive());
        }
        EXPECT_EQ(event->LiveShip().get(), shipEnded ? nullptr : ship);
        event->SetCallVariables();
        event->IncidentsSpawned();
        EXPECT_TRUE(log.Contains("the ship is solved"));
        if (!shipEnded) engine::Destroy(object);
    }
    ScenarioServices::incidents = &incidents;
}

TEST_F(WaterRescueEventsTest, ALandingNeedsDeepWaterAndItsHowManyFollowsHowBig) {
    auto dry = std::make_shared<WaterLandingEvent>(WaterLandingEvent::kEventId, Answers({{"how_big", "how_big_ans2"}}));
    EXPECT_FALSE(dry->CheckPrerequisites());
    EXPECT_TRUE(dry->planedAnswered.empty()) << "no answers planned without a landing point";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_water_landing: the city has no deep water to land on"));
    dry->StartEvent();
    EXPECT_EQ(dry->QueuedActions(), 0u);

    dry->possibleOutcome["how_big"] = {"how_big_ans1", "how_big_ans2", "how_big_ans3"};
    dry->possibleOutcome["how_many"] = {"how_many1", "how_many2", "how_many3"};
    EXPECT_EQ(dry->GetHowManyBasedOnHowBig("how_big_ans1"), "how_many1");
    EXPECT_EQ(dry->GetHowManyBasedOnHowBig("how_big_ans3"), "how_many3");
    EXPECT_EQ(dry->GetHowManyBasedOnHowBig("how_big_huge"), "") << "no position, no answer";
}

TEST_F(WaterRescueEventsTest, ThePackagedCallsOfferThePlannedAnswers) {
    if (std::shared_ptr<Conversation> ship = LoadPackagedCall("c_op_water_sinkingship"))
        ExpectLineOffers(*ship, "how_big", {"how_big_1", "how_big_2", "how_big_3"});
    if (std::shared_ptr<Conversation> plane = LoadPackagedCall("c_op_water_landing")) {
        ExpectLineOffers(*plane, "when", {"when1", "when2", "when3"});
        ExpectLineOffers(*plane, "how_big", {"how_big_ans1", "how_big_ans2", "how_big_ans3"});
        ExpectLineOffers(*plane, "how_many", {"how_many1", "how_many2", "how_many3"});
    }
}

// Every incident type the water and horde events spawn is in the packaged catalogue.
TEST(PackagedEventIncidents, EveryIncidentTheEventsSpawnIsPackaged) {
    std::set<std::string> packaged;
    const std::regex id(R"re(<incident id="([^"]+)")re");
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CONTROLROOM_DATA_DIR) + "/Incidents")) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (auto it = std::sregex_iterator(body.begin(), body.end(), id); it != std::sregex_iterator(); ++it)
            packaged.insert((*it)[1]);
    }
    const EventConfig defaults;
    std::vector<std::string> named{HordeEvent::kIncidentId};
    for (const EventSpawnIncidentsConfig* list :
         {&defaults.sinkingShipEventConfig.howBig1Incidents, &defaults.sinkingShipEventConfig.howBig2Incidents,
          &defaults.sinkingShipEventConfig.howBig3Incidents, &defaults.waterLandingEventConfig.howBig1Incidents,
          &defaults.waterLandingEventConfig.howBig2Incidents, &defaults.waterLandingEventConfig.howBig3Incidents})
        named.insert(named.end(), list->incidents.begin(), list->incidents.end());
    for (const std::string& incident : named) EXPECT_TRUE(packaged.count(incident)) << incident;
}

}  // namespace
