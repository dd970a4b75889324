// Every id the event factory knows, and the class it builds for it. An id
// whose class is not built yet stands on the pending list; a new row, a row
// that gets its class, or a row that loses it fails here until the lists
// say so.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "story/events/ArrivalEvents.h"
#include "story/events/BackupEvent.h"
#include "story/events/disasters/BigFireEvent.h"
#include "story/events/disasters/BlackoutEvent.h"
#include "story/events/CallDrivenEvents.h"
#include "story/events/ChangePopularityEvent.h"
#include "story/events/security/ConcertEvent.h"
#include "story/events/ConstructedDutyEvents.h"
#include "story/events/ConstructionEvent.h"
#include "story/events/disasters/EarthquakeEvent.h"
#include "story/events/EvacuationEvent.h"
#include "story/events/EventZone.h"
#include "story/events/security/FinalChaseEvent.h"
#include "story/events/disasters/FloodEvent.h"
#include "story/events/FullHospitalEvent.h"
#include "story/events/security/HordeEvent.h"
#include "story/events/security/InfectedAttackEvent.h"
#include "story/events/security/GunfightEvent.h"
#include "story/events/disasters/HeavyRainEvent.h"
#include "story/events/disasters/NuclearwasteEvent.h"
#include "story/events/disasters/PlaneCrashEvent.h"
#include "story/events/security/ProtestEvent.h"
#include "story/events/RoadAccidentEvents.h"
#include "story/events/disasters/SpillEvent.h"
#include "story/events/disasters/TornadoEvent.h"
#include "story/events/disasters/TrainCrashEvent.h"
#include "story/events/disasters/TsunamiEvent.h"
#include "story/events/security/VipEvent.h"
#include "story/events/WaterRescueEvents.h"
#include "tests/story/StoryTestSupport.h"

namespace {

struct Built {
    std::function<bool(const ScenarioEvent&)> isClass;
    std::string eventId;  // the id the event carries
};

template <class T>
Built Is(std::string eventId) {
    return {[](const ScenarioEvent& e) { return dynamic_cast<const T*>(&e) != nullptr; }, std::move(eventId)};
}

const std::map<std::string, Built>& Classes() {
    static const std::map<std::string, Built> table{
        {"campaign_bigfire", Is<CampaignBigFireEvent>("campaign_bigfire")},
        {"event_any_calls_generator", Is<AnyCallGenerator>("")},
        {"event_bigfire", Is<BigFireEvent>("event_bigfire")},
        {"event_blackout", Is<BlackoutEvent>("event_blackout")},
        // Its incident lists are the blackout's.
        {"event_construction", Is<ConstructionEvent>("event_blackout")},
        {"event_evacuation", Is<EvacuationEvent>("event_evacuation")},
        {"event_final_chase", Is<FinalChaseEvent>("event_final_chase")},
        {"event_flood", Is<FloodEvent>("event_flood")},
        {"event_popularity_change", Is<ChangePopularityEvent>("event_popularity_change")},
        // Its route incidents are the convoy's.
        {"event_pre_vip", Is<VipEvent>("event_vip")},
        {"event_vip", Is<VipEvent>("event_vip")},
        {"event_zone", Is<EventZone>("event_zone")},
        {"event_zone_LastStation", Is<EventZone>("event_zone_LastStation")},
        {"event_arrival_unit", Is<ArrivalUnitEvent>("event_arrival_unit")},
        {"event_arrival_unit_generic", Is<GenericUnitArrivalEvent>("event_arrival_unit_generic")},
        {"event_horde", Is<HordeEvent>("event_horde")},
        {"event_inf_attack", Is<InfectedAttackEvent>("event_inf_attack")},
        {"event_water_landing", Is<WaterLandingEvent>("event_water_landing")},
        {"event_water_sinkingship", Is<SinkingShipEvent>("event_water_sinkingship")},
        {"event_tsunami", Is<TsunamiEvent>("event_tsunami")},
        {"event_full_hospitalEnd", Is<FullHospitalEvent>("event_full_hospitalEnd")},
        {"event_full_hospitalStart", Is<FullHospitalEvent>("event_full_hospitalStart")},
        {"event_full_hospitalStart2", Is<FullHospitalEvent>("event_full_hospitalStart2")},
        {"campaign_story1", Is<Story1Event>("campaign_story1")},
        {"event_spawn_incident_on_start", Is<SpawnIncidentsOnEventStart>("event_spawn_incident_on_start")},
        {"event_tutorial_call", Is<TutorialCallEvent>("")},
        {"event_spill", Is<SpillEvent>("event_spill")},
        {"event_concert", Is<ConcertEvent>("event_concert")},
        {"event_earthquake", Is<EarthquakeEvent>("event_earthquake")},
        {"event_nuclearwaste", Is<NuclearwasteEvent>("event_nuclearwaste")},
        {"event_gunfight", Is<GunfightEvent>("event_gunfight")},
        {"event_backup", Is<BackupEvent>("event_backup")},
        {"event_backup_notCheckPrerequisites", Is<BackupEvent>("event_backup_notCheckPrerequisites")},
        {"event_tornado", Is<TornadoEvent>("event_tornado")},
        {"event_protest", Is<ProtestEvent>("event_protest")},
        {"event_bus", Is<BusEvent>("event_bus")},
        {"event_traffic", Is<TrafficEvent>("event_traffic")},
        {"event_train_crash", Is<TrainCrashEvent>("event_train_crash")},
        {"event_heavy_rain", Is<HeavyRainEvent>("event_heavy_rain")},
        {"event_planecrash", Is<PlaneCrashEvent>("event_planecrash")},
    };
    return table;
}

// Rows whose event class is not built yet: none now; a new id without its
// class goes here.
const std::set<std::string>& Pending() {
    static const std::set<std::string> ids;
    return ids;
}

using EventFactoryTest = StoryTest;

TEST_F(EventFactoryTest, EveryIdHasItsClassOrIsPending) {
    std::set<std::string> rows;
    for (const auto& [id, maker] : ScenarioEvent::Factory()) {
        rows.insert(id);
        const auto built = Classes().find(id);
        const bool pending = Pending().count(id) > 0;
        if (built == Classes().end()) {
            EXPECT_TRUE(pending) << id << " has no class and is not on the pending list";
            EXPECT_FALSE(maker) << id << " has its class now: move it from the pending list to the classes";
            continue;
        }
        EXPECT_FALSE(pending) << id << " is on both lists";
        ASSERT_TRUE(maker) << id << " lost its class";
        std::shared_ptr<ScenarioEvent> event = ScenarioEvent::NewScenario(id, {});
        ASSERT_TRUE(event) << id;
        EXPECT_TRUE(built->second.isClass(*event)) << id << " builds another class";
        EXPECT_EQ(event->eventId(), built->second.eventId) << id;
    }
    for (const auto& [id, built] : Classes()) EXPECT_TRUE(rows.count(id)) << id << " is no factory row";
    for (const std::string& id : Pending()) EXPECT_TRUE(rows.count(id)) << id << " is no factory row";
    EXPECT_EQ(rows.size(), 40u) << "a row was added or lost";
}

TEST_F(EventFactoryTest, APendingIdBuildsNothing) {
    for (const std::string& id : Pending()) {
        EXPECT_FALSE(ScenarioEvent::GetEventById(id, {})) << id;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Event " + id + " is not available in this build")) << id;
    }
    EXPECT_TRUE(ScenarioEvent::InitializedScenarioEvents().empty());
}

// An event that draws its incidents from the types tagged with its id warns
// when none is tagged (this fixture has no catalogue, so each of them does);
// one whose scenes are its own (its calls, a fire on the grid, a convoy of
// its own units) builds no lists, so a game does not log a missing tag as if
// it had kept the event from happening.
TEST_F(EventFactoryTest, OnlyAnEventDrawingTaggedIncidentsWarnsThatNoneIsTagged) {
    const std::set<std::string> tagged = {"event_blackout", "event_construction", "event_earthquake",
                                          "event_nuclearwaste", "event_planecrash", "event_tornado",
                                          "event_concert", "event_protest", "event_vip", "event_pre_vip",
                                          "event_spawn_incident_on_start"};
    for (const auto& [id, built] : Classes()) {
        log.Clear();
        ASSERT_TRUE(ScenarioEvent::NewScenario(id, {})) << id;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "No incident is assigned to event"), tagged.count(id) > 0)
            << id;
    }
}

}  // namespace
