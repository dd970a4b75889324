// The field lists of the heavy rain, full hospital, arrival, horde and last
// attack events' settings and of the event zones.
// Each group of events compiles on its own: the registry's templates made one
// file of them the slowest of the build.
#include "app/config/events/EventConfigReflect.h"

// Registers the settings of five events and of the event zones, mostly as flat lists in which
// numbered or suffixed names stand for the variants. The names carry the whole structure: to the
// builder, timeForHowLong1 and timeForHowLong2 are unrelated fields, and choosing between them is
// left to the code that reads the settings. The zone definitions at the end are separate types
// with their own lists, and they are not among the types instantiated explicitly.
void HeavyRainEventConfig::Describe(engine::ClassBuilder<HeavyRainEventConfig>& c) {
    c.field("heavyRainCallId", &HeavyRainEventConfig::heavyRainCallId);
    c.field("heavyRainIncidentId", &HeavyRainEventConfig::heavyRainIncidentId);
    c.field("useCallScheduling", &HeavyRainEventConfig::useCallScheduling);
    // The number is part of the name and not an index. A fourth variant would need a new member in
    // the class and a new line here, as well as a change wherever the variant is chosen.
    c.field("delayBeforeStartForWhen1", &HeavyRainEventConfig::delayBeforeStartForWhen1);
    c.field("delayBeforeStartForWhen2", &HeavyRainEventConfig::delayBeforeStartForWhen2);
    c.field("delayBeforeStartForWhen3", &HeavyRainEventConfig::delayBeforeStartForWhen3);
    c.field("timeForHowLong1", &HeavyRainEventConfig::timeForHowLong1);
    c.field("timeForHowLong2", &HeavyRainEventConfig::timeForHowLong2);
    c.field("timeForHowLong3", &HeavyRainEventConfig::timeForHowLong3);
    c.field("amountOfFloodPerWaterArea", &HeavyRainEventConfig::amountOfFloodPerWaterArea);
    // The spelling Occurances, here and in minIncidentOccurances, is part of the registered name.
    // Changing it in the class alone stops the build at the pointer, and changing the text as well
    // alters the name that stored settings or lookups would have to use.
    c.field("delayBetweenRainOccurances", &HeavyRainEventConfig::delayBetweenRainOccurances);
    c.field("minIncidentOccurances", &HeavyRainEventConfig::minIncidentOccurances);
    c.field("floodConfig", &HeavyRainEventConfig::floodConfig);
}

void FullHospitalEventConfig::Describe(engine::ClassBuilder<FullHospitalEventConfig>& c) {
    c.field("callId", &FullHospitalEventConfig::callId);
    c.field("chanceFullHospitalEventClose", &FullHospitalEventConfig::chanceFullHospitalEventClose);
    c.field("xCloseHospitalifDistanceLess", &FullHospitalEventConfig::xCloseHospitalifDistanceLess);
}

// The six names are the same as in BackupEventConfig, but the two lists are written out
// separately. A field added to one does not appear in the other.
void ArrivalEventEventConfig::Describe(engine::ClassBuilder<ArrivalEventEventConfig>& c) {
    c.field("callId", &ArrivalEventEventConfig::callId);
    c.field("useCallScheduling", &ArrivalEventEventConfig::useCallScheduling);
    c.field("delayBeforeCallStarts", &ArrivalEventEventConfig::delayBeforeCallStarts);
    c.field("timeToSendUnit", &ArrivalEventEventConfig::timeToSendUnit);
    c.field("basePenalty", &ArrivalEventEventConfig::basePenalty);
    c.field("squadPenalty", &ArrivalEventEventConfig::squadPenalty);
}

void HordeEventConfig::Describe(engine::ClassBuilder<HordeEventConfig>& c) {
    c.field("howMany1", &HordeEventConfig::howMany1);
    c.field("howMany2", &HordeEventConfig::howMany2);
    c.field("howMany3", &HordeEventConfig::howMany3);
    // Stands apart from the numbered howMany fields, and LastAttackEventConfig, which has the same
    // three numbers, has no counterpart to it.
    c.field("defaultHorde", &HordeEventConfig::defaultHorde);
}

void LastAttackEventConfig::Describe(engine::ClassBuilder<LastAttackEventConfig>& c) {
    c.field("callId", &LastAttackEventConfig::callId);
    c.field("howMany1", &LastAttackEventConfig::howMany1);
    c.field("howMany2", &LastAttackEventConfig::howMany2);
    c.field("howMany3", &LastAttackEventConfig::howMany3);
}

// Neither this type nor CitizenEventZoneDef has an extern template line, so adding a field to one
// of them takes a class member and a line in its list, with no instantiation to maintain.
void IncidentEventZoneDef::Describe(engine::ClassBuilder<IncidentEventZoneDef>& c) {
    c.field("howManyIncidents", &IncidentEventZoneDef::howManyIncidents);
    c.field("howManyInfected", &IncidentEventZoneDef::howManyInfected);
    c.field("hordeFightScene", &IncidentEventZoneDef::hordeFightScene);
}

void CitizenEventZoneDef::Describe(engine::ClassBuilder<CitizenEventZoneDef>& c) {
    c.field("anserCitizen", &CitizenEventZoneDef::anserCitizen);
    c.field("reputationSucess", &CitizenEventZoneDef::reputationSucess);
    c.field("reputationFail", &CitizenEventZoneDef::reputationFail);
}

void EventZoneConfig::Describe(engine::ClassBuilder<EventZoneConfig>& c) {
    c.field("callId", &EventZoneConfig::callId);
    // The capital L is part of the name, while the neighbouring callId starts in lower case.
    c.field("LastStationCallId", &EventZoneConfig::LastStationCallId);
    c.field("secondaryIncidentId", &EventZoneConfig::secondaryIncidentId);
    c.field("secondarySceneIncidentId", &EventZoneConfig::secondarySceneIncidentId);
    c.field("citizensFromHorde", &EventZoneConfig::citizensFromHorde);
    c.field("useCallScheduling", &EventZoneConfig::useCallScheduling);
    c.field("delayBeforeCallStart", &EventZoneConfig::delayBeforeCallStart);
    c.field("maxDistance", &EventZoneConfig::maxDistance);
    c.field("minIncydentDistance", &EventZoneConfig::minIncydentDistance);
    c.field("randomMaxDistance", &EventZoneConfig::randomMaxDistance);
    c.field("howfastFirefighterRepairMultiplayer", &EventZoneConfig::howfastFirefighterRepairMultiplayer);
    // The howmany_ and citizens_ families do not pair up one to one. Both have 50, 100, 300, 500,
    // 1000 and 5000, but 200, 2000 and 10000 exist only for citizens_, and tomany only for
    // howmany_. Code that builds one name from the other's suffix would miss: howmany_200, for
    // instance, is not registered.
    c.field("howmany_50", &EventZoneConfig::howmany_50);
    c.field("howmany_100", &EventZoneConfig::howmany_100);
    c.field("howmany_300", &EventZoneConfig::howmany_300);
    c.field("howmany_500", &EventZoneConfig::howmany_500);
    c.field("howmany_1000", &EventZoneConfig::howmany_1000);
    c.field("howmany_5000", &EventZoneConfig::howmany_5000);
    c.field("howmany_tomany", &EventZoneConfig::howmany_tomany);
    c.field("citizens_50", &EventZoneConfig::citizens_50);
    c.field("citizens_100", &EventZoneConfig::citizens_100);
    c.field("citizens_200", &EventZoneConfig::citizens_200);
    c.field("citizens_300", &EventZoneConfig::citizens_300);
    c.field("citizens_500", &EventZoneConfig::citizens_500);
    c.field("citizens_1000", &EventZoneConfig::citizens_1000);
    c.field("citizens_2000", &EventZoneConfig::citizens_2000);
    c.field("citizens_5000", &EventZoneConfig::citizens_5000);
    c.field("citizens_10000", &EventZoneConfig::citizens_10000);
}

// The explicit instantiation makes the compiler generate typeOf here even though nothing in this
// file calls it.
template const engine::TypeInfo* engine::typeOf<HeavyRainEventConfig>();
template const engine::TypeInfo* engine::typeOf<FullHospitalEventConfig>();
template const engine::TypeInfo* engine::typeOf<ArrivalEventEventConfig>();
template const engine::TypeInfo* engine::typeOf<HordeEventConfig>();
template const engine::TypeInfo* engine::typeOf<LastAttackEventConfig>();
template const engine::TypeInfo* engine::typeOf<EventZoneConfig>();
