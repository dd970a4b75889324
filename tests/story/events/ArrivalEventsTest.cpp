// The unit arrivals: the squads a story module describes (and what bad XML
// or no parameters leave), and the guards around the arriving vehicle: once
// per call, never for another call in the window, never after a refusal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/story/EventParams.h"
#include "story/events/ArrivalEvents.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"

namespace {

// The number field x is read from the same text as value, so a parameter such as "12.5" carries
// both forms. strtof gives 0 for text that does not begin with a number, which is what "c_units"
// or an XML list ends up with. The order of the list is kept.
EventParamList Params(std::vector<std::pair<std::string, std::string>> list) {
    EventParamList out;
    for (auto& [name, value] : list) {
        auto p = std::make_shared<EventParam>();
        p->name = name;
        p->value = value;
        p->x = std::strtof(value.c_str(), nullptr);
        out.push_back(p);
    }
    return out;
}

using ArrivalEventsTest = StoryTest;

TEST_F(ArrivalEventsTest, TheGenericArrivalReadsItsSquadsAndIgnoresBadXml) {
    struct Case {
        const char* units;
        std::size_t squads;  // 0: no list
        bool error;
    };
    const Case cases[] = {
        {"<ArrayOfPredefinedSquad><PredefinedSquad id='a' type='MEDICAL' vehicleType='ve_medvan'>"
         "<member memberType='MEDIC'/></PredefinedSquad><PredefinedSquad id='b' type='FIRE' vehicleType='ve_fire'/>"
         "</ArrayOfPredefinedSquad>",
         2, false},
        {"<ArrayOfPredefinedSquad><PredefinedSquad", 0, true},
    };
    for (const Case& c : cases) {
        // The log is shared by the cases, so an error left by one case would count against the
        // next.
        log.Clear();
        auto event = std::make_shared<GenericUnitArrivalEvent>(GenericUnitArrivalEvent::kEventId);
        game->answerCalls = true;
        event->InitParams(Params({{"units", c.units}, {"call", "c_units"}}));
        // A missing list and an empty one both compare as 0 here; only the idle event below checks
        // that the pointer itself is null.
        EXPECT_EQ(event->squads ? event->squads->size() : 0u, c.squads) << c.units;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Unable to parse units for GenericUnitArrivalEvent"), c.error);
        EXPECT_EQ(event->call, "c_units");
        // This holds for the broken XML too: the call parameter is taken up and queued whether or
        // not the units could be parsed.
        EXPECT_EQ(event->QueuedActions(), 1u) << "the call comes first";
    }
    // Without parameters it does nothing, started or not.
    auto idle = std::make_shared<GenericUnitArrivalEvent>(GenericUnitArrivalEvent::kEventId);
    idle->StartEvent();
    idle->InitParams({});
    EXPECT_FALSE(idle->squads);
    EXPECT_EQ(idle->QueuedActions(), 0u);
}

TEST_F(ArrivalEventsTest, TheArrivingVehiclePlansOneOfItsSides) {
    ArrivalUnitEvent event(ArrivalUnitEvent::kEventId, "c_op_arrival_unit");
    // The constructor alone has to have chosen, as nothing is started or initialised here. The
    // count is checked first because operator[] on the next line would add an empty entry for a
    // missing key.
    ASSERT_EQ(event.planedAnswered.count("where"), 1u);
    EXPECT_EQ(event.planedAnswered["where"], event.where);
    const std::vector<std::string>& sides = event.possibleOutcome["where"];
    // The side drawn is not fixed, so the test asks only that it is one of the possible outcomes.
    EXPECT_NE(std::find(sides.begin(), sides.end(), event.where), sides.end());
    EXPECT_EQ(event.GetCallCount(), 1);
}

TEST_F(ArrivalEventsTest, AVehicleArrivesOncePerCallAndNeverAfterARefusal) {
    auto event = std::make_shared<ArrivalUnitEvent>(ArrivalUnitEvent::kEventId, "c_op_arrival_unit");
    // The location of another call in the window.
    calls.current = "c_other";
    // The wrong call comes first on purpose: its attempt must leave createUnit false, so that the
    // right call can still bring the vehicle afterwards.
    event->CreateUnit();
    EXPECT_FALSE(event->createUnit);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GameManager.instance.incidentInfo.CallWindow.currentConv.id=c_other"));

    calls.current = "c_op_arrival_unit";
    event->CreateUnit();
    EXPECT_TRUE(event->createUnit);
    log.Clear();
    event->CreateUnit();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Preventym error")) << "a second location creates nothing";

    auto refused = std::make_shared<ArrivalUnitEvent>(ArrivalUnitEvent::kEventId, "c_op_arrival_unit");
    refused->OnHangUp();
    // The window still shows this event's own call, so the hang-up is the only thing left that can
    // stop the unit.
    refused->CreateUnit();
    EXPECT_FALSE(refused->createUnit);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Preventym create unit when Refuse"));
    EXPECT_EQ(event->vehicleType, ArrivalUnitEvent::kDefaultVehicleType) << "a medical van unless told";
}

TEST_F(ArrivalEventsTest, TheArrivalCallOffersTheSidesItPlans) {
    std::shared_ptr<Conversation> call = LoadPackagedCall("c_op_arrival_unit");
    ASSERT_TRUE(call);
    // The four sides are written out here and not read from the event's possibleOutcome, so the
    // packaged call is held to a fixed list.
    ExpectLineOffers(*call, "where", {"where_east", "where_north", "where_south", "where_west"});
}

}  // namespace
