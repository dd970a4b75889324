// The factory's table: one row per event id. A row without a maker names an
// event class this build does not have yet.
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "story/events/ArrivalEvents.h"
#include "story/events/BackupEvent.h"
#include "story/events/disasters/BigFireEvent.h"
#include "story/events/disasters/BlackoutEvent.h"
#include "story/events/CallDrivenEvents.h"
#include "story/events/ChangePopularityEvent.h"
#include "story/events/security/ConcertEvent.h"
#include "story/events/ConstructionEvent.h"
#include "story/events/disasters/EarthquakeEvent.h"
#include "story/events/EvacuationEvent.h"
#include "story/events/ConstructedDutyEvents.h"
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
#include "story/events/ScenarioEvent.h"
#include "story/events/disasters/SpillEvent.h"
#include "story/events/disasters/TornadoEvent.h"
#include "story/events/disasters/TrainCrashEvent.h"
#include "story/events/disasters/TsunamiEvent.h"
#include "story/events/security/VipEvent.h"
#include "story/events/WaterRescueEvents.h"

namespace {

// The makers of the disasters' events: fires, floods, storms, quakes, crashes,
// spills, blackouts.
void AddDisasterMakers(std::map<std::string, ScenarioEvent::Maker>& rows) {
    // The section is read inside the lambda, so the call id is looked up when an event is made,
    // not when the table is filled. A change to the config between two events therefore reaches
    // the second one. The lambda captures nothing, so the row stays valid after this function
    // returns.
    rows[BigFireEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<BigFireEvent>(id, DevSection<EventConfig>().bigFireConfig.callId,
                                              answers);
    };
    // A row of its own beside the plain big fire. No call id is looked up here, so the constructor
    // gets just the id and the answers.
    rows[CampaignBigFireEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<CampaignBigFireEvent>(id, answers);
    };
    rows[BlackoutEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<BlackoutEvent>(
            id, DevSection<EventConfig>().blackoutEventConfig.callId, answers);
    };
    // The unnamed second parameter means that answers given to the factory stop here and are not
    // passed to the constructor. The other rows with an unnamed list do the same. To make such an
    // event honour preset answers, both its constructor and its row have to take them.
    rows[FloodEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<FloodEvent>(id);
    };
    rows[TsunamiEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<TsunamiEvent>(id, answers);
    };
    rows[SpillEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<SpillEvent>(id, DevSection<EventConfig>().spillEventConfig.callId);
    };
    rows[EarthquakeEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<EarthquakeEvent>(id, std::string());
    };
    rows[NuclearwasteEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<NuclearwasteEvent>(id, std::string());
    };
    rows[TornadoEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<TornadoEvent>(id, DevSection<EventConfig>().tornadoEventConfig.callId,
                                              answers);
    };
    rows[TrainCrashEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<TrainCrashEvent>(
            id, DevSection<EventConfig>().trainCrashEventConfig.callId);
    };
    rows[HeavyRainEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<HeavyRainEvent>(id, answers);
    };
    // The call id comes from planeCrashCallId, where the other rows in this function that read the
    // config use a field named callId.
    rows[PlaneCrashEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<PlaneCrashEvent>(
            id, DevSection<EventConfig>().planeCrashEventConfig.planeCrashCallId);
    };
}

// The makers of the security events: gunfights, hordes, infections,
// protests, concerts, the VIP convoy, the final chase.
void AddSecurityMakers(std::map<std::string, ScenarioEvent::Maker>& rows) {
    rows[FinalChaseEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<FinalChaseEvent>(
            id, DevSection<EventConfig>().finalChaseEventConfig.callId);
    };
    // The second argument separates the two rows of this class: false here, true in the pre-VIP
    // row below. Both build a VipEvent, so a change to that class affects both ids.
    rows[VipEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<VipEvent>(id, false, DevSection<EventConfig>().vipEventConfig.callId);
    };
    // The pre-VIP form is the convoy's event with its own call: its route
    // incidents are the convoy's.
    rows[VipEvent::kPreVipEventId] = [](const std::string&, const EventParamList&) {
        // The requested id is dropped and the constructor gets kEventId, so the table key and the
        // id given to the object differ on purpose. The call id is a literal, so editing
        // vipEventConfig.callId changes the convoy's own row but not this one.
        return std::make_shared<VipEvent>(VipEvent::kEventId, true, "c_pre_vip");
    };
    rows[HordeEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<HordeEvent>(id, answers);
    };
    rows[InfectedAttackEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<InfectedAttackEvent>(id, answers);
    };
    rows[ConcertEvent::kEventId] = [](const std::string& id, const EventParamList&) {
        return std::make_shared<ConcertEvent>(id);
    };
    // Here the call id stands before the answers. EventZone's rows take the answers first, so the
    // argument order has to be checked for each class when a row is copied.
    rows[GunfightEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<GunfightEvent>(
            id, DevSection<EventConfig>().gunfightEventConfig.callId, answers);
    };
    rows[ProtestEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
        return std::make_shared<ProtestEvent>(id, DevSection<EventConfig>().protestEventConfig.callId,
                                              answers);
    };
}

}  // namespace

// Hands out a mutable reference to one table for the whole process. The function-local static is
// built on the first call, and C++ guarantees that concurrent first calls build it once. A row
// added or erased through the reference stays changed for later callers, since the builder does
// not run again.
std::map<std::string, ScenarioEvent::Maker>& ScenarioEvent::Factory() {
    // The table is filled by a lambda that is called on the spot. The order of its steps matters:
    // the ids without a maker go in first, then the real makers are assigned over them by key. If
    // the null rows were written last, they would wipe out every maker whose id is in the list.
    static std::map<std::string, Maker> table = [] {
        std::map<std::string, Maker> rows;
        for (const char* id :
             {"campaign_story1", "event_arrival_unit", "event_arrival_unit_generic", "event_backup",
              "event_backup_notCheckPrerequisites", "event_blackout", "event_bus", "event_concert",
              "event_construction", "event_earthquake", "event_evacuation", "event_flood",
              "event_full_hospitalEnd", "event_full_hospitalStart", "event_full_hospitalStart2", "event_gunfight",
              "event_horde", "event_inf_attack", "event_nuclearwaste",
              "event_popularity_change", "event_pre_vip", "event_protest", "event_spawn_incident_on_start",
              "event_spill", "event_tornado", "event_traffic", "event_train_crash",
              "event_tutorial_call", "event_vip", "event_water_landing", "event_water_sinkingship"})
            rows[id] = nullptr;
        // This key is a literal and is absent from the list above, so the row exists only through
        // this assignment. Both parameters are dropped, because the generator is built without
        // arguments.
        rows["event_any_calls_generator"] = [](const std::string&, const EventParamList&) {
            return std::make_shared<AnyCallGenerator>();
        };
        // Two ids share EventZone, here and in the next row. The requested id is passed on, so the
        // object can tell which one it was made for, and the rows differ only in the config field
        // that supplies the call id.
        rows[EventZone::kEventId] = [](const std::string& id, const EventParamList& answers) {
            return std::make_shared<EventZone>(id, answers, DevSection<EventConfig>().eventZoneEventConfig.callId);
        };
        rows[EventZone::kLastStationEventId] = [](const std::string& id, const EventParamList& answers) {
            return std::make_shared<EventZone>(
                id, answers, DevSection<EventConfig>().eventZoneEventConfig.LastStationCallId);
        };
        rows[ChangePopularityEvent::kEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<ChangePopularityEvent>(id);
        };
        // Built as a blackout: the site's incident lists are the blackout's.
        rows[ConstructionEvent::kEventId] = [](const std::string&, const EventParamList&) {
            // The first argument is the blackout's id, not the id under which this row is
            // registered. Code that compares the id given to this object with the table key will
            // find two different values. The call id is still the construction config's own.
            return std::make_shared<ConstructionEvent>(
                BlackoutEvent::kEventId, DevSection<EventConfig>().constructionEventConfig.callId);
        };
        rows[EvacuationEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
            return std::make_shared<EvacuationEvent>(
                id, DevSection<EventConfig>().evacuationEventConfig.callId, answers);
        };
        // One class serves three ids, told apart by two flags: true and false here, true and true
        // for the second start, false and true for the end. The pair of false and false has no
        // row.
        rows[FullHospitalEvent::kStartEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<FullHospitalEvent>(id, true, false);
        };
        rows[FullHospitalEvent::kStart2EventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<FullHospitalEvent>(id, true, true);
        };
        rows[FullHospitalEvent::kEndEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<FullHospitalEvent>(id, false, true);
        };
        rows[GenericUnitArrivalEvent::kEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<GenericUnitArrivalEvent>(id);
        };
        // The constant passed to the constructor is the same one used as the key, so dropping the
        // requested id changes nothing when the maker is reached through this row.
        rows[ArrivalUnitEvent::kEventId] = [](const std::string&, const EventParamList&) {
            return std::make_shared<ArrivalUnitEvent>(
                ArrivalUnitEvent::kEventId, DevSection<EventConfig>().arrivalEventEventConfig.callId);
        };
        rows[SinkingShipEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
            return std::make_shared<SinkingShipEvent>(id, answers);
        };
        rows[WaterLandingEvent::kEventId] = [](const std::string& id, const EventParamList& answers) {
            return std::make_shared<WaterLandingEvent>(id, answers);
        };
        rows[TutorialCallEvent::kEventId] = [](const std::string&, const EventParamList&) {
            return std::make_shared<TutorialCallEvent>();
        };
        rows[Story1Event::kEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<Story1Event>(id);
        };
        rows[SpawnIncidentsOnEventStart::kEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<SpawnIncidentsOnEventStart>(id);
        };
        // Both backup ids get the same lambda. It captures nothing, not even the loop variable,
        // and works out its flag from the id it is called with. For kNotCheckPrerequisitesId the
        // comparison gives true, for kEventId false. A maker called with an id other than its key
        // would thus take the flag of that id.
        for (const char* backup : {BackupEvent::kEventId, BackupEvent::kNotCheckPrerequisitesId})
            rows[backup] = [](const std::string& id, const EventParamList& answers) {
                return std::make_shared<BackupEvent>(id, DevSection<EventConfig>().backupEventConfig.callId,
                                                     id == BackupEvent::kNotCheckPrerequisitesId, answers);
            };
        rows[BusEvent::kEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<BusEvent>(id, DevSection<EventConfig>().busEventConfig.callId);
        };
        rows[TrafficEvent::kEventId] = [](const std::string& id, const EventParamList&) {
            return std::make_shared<TrafficEvent>(id,
                                                  DevSection<EventConfig>().trafficEventConfig.callId);
        };
        // The helpers fill the local map passed by reference. They must not call Factory()
        // themselves, because entering the initialisation of a static again from within is
        // undefined behaviour. They assign with operator[], so a key already present gets its
        // maker replaced, not a second row.
        AddDisasterMakers(rows);
        AddSecurityMakers(rows);
        // The finished map becomes the static table. Until this return no caller can see it, so a
        // half-filled table is never handed out.
        return rows;
    }();
    return table;
}
