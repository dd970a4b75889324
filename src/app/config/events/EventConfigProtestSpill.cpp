// The field lists of the protest and spill events' settings.
// Each group of events compiles on its own: the registry's templates made one
// file of them the slowest of the build.
#include "app/config/events/EventConfigReflect.h"

// Registers the protest and spill settings in two layers: small types with a handful of values
// each, and the two event types whose lists name the members that group them. Each function fills
// the builder of its own type, so names such as many_small can recur without sharing a list. Only
// the two event types are instantiated explicitly at the end; the small ones have no extern
// declaration in the shared header and rely on implicit instantiation.
void ProtestEventDelayBetweenIncidentsConfig::Describe(engine::ClassBuilder<ProtestEventDelayBetweenIncidentsConfig>& c) {
    c.field("many_small", &ProtestEventDelayBetweenIncidentsConfig::many_small);
    c.field("many_medium", &ProtestEventDelayBetweenIncidentsConfig::many_medium);
    c.field("many_large", &ProtestEventDelayBetweenIncidentsConfig::many_large);
}

// The three field names match those of the delay and police influence types. The class in front of
// each member pointer is what differs, so a copied block must have its qualifier changed on every
// line.
void ProtestEventMaxDistanceFromMainIncidentConfig::Describe(engine::ClassBuilder<ProtestEventMaxDistanceFromMainIncidentConfig>& c) {
    c.field("many_small", &ProtestEventMaxDistanceFromMainIncidentConfig::many_small);
    c.field("many_medium", &ProtestEventMaxDistanceFromMainIncidentConfig::many_medium);
    c.field("many_large", &ProtestEventMaxDistanceFromMainIncidentConfig::many_large);
}

void ProtestEventPoliceInfluenceConfig::Describe(engine::ClassBuilder<ProtestEventPoliceInfluenceConfig>& c) {
    c.field("many_small", &ProtestEventPoliceInfluenceConfig::many_small);
    c.field("many_medium", &ProtestEventPoliceInfluenceConfig::many_medium);
    c.field("many_large", &ProtestEventPoliceInfluenceConfig::many_large);
}

void ProtestCampaignEventConfig::Describe(engine::ClassBuilder<ProtestCampaignEventConfig>& c) {
    c.field("isTestingEnable", &ProtestCampaignEventConfig::isTestingEnable);
    c.field("secondCallId", &ProtestCampaignEventConfig::secondCallId);
}

void ProtestEventConfig::Describe(engine::ClassBuilder<ProtestEventConfig>& c) {
    c.field("callId", &ProtestEventConfig::callId);
    // Registered as useScheduling, where most other events use useCallScheduling. A lookup by the
    // more common name would not match this field.
    c.field("useScheduling", &ProtestEventConfig::useScheduling);
    c.field("distanceFromStartPositionToEndPosition", &ProtestEventConfig::distanceFromStartPositionToEndPosition);
    c.field("protestSpeed", &ProtestEventConfig::protestSpeed);
    c.field("protestEventDelayBetweenIncidentsConfig", &ProtestEventConfig::protestEventDelayBetweenIncidentsConfig);
    c.field("protestEventMaxDistanceFromMainIncidentConfig", &ProtestEventConfig::protestEventMaxDistanceFromMainIncidentConfig);
    c.field("protestEventPoliceInfluenceConfig", &ProtestEventConfig::protestEventPoliceInfluenceConfig);
    c.field("checkSquadInterval", &ProtestEventConfig::checkSquadInterval);
    c.field("baseChanceToSpawnIncident", &ProtestEventConfig::baseChanceToSpawnIncident);
    c.field("delayBeforeExecution", &ProtestEventConfig::delayBeforeExecution);
    // The campaign values sit behind this one member, so secondCallId is a field of
    // ProtestCampaignEventConfig and not of the protest event itself.
    c.field("protestCampaignEventConfig", &ProtestEventConfig::protestCampaignEventConfig);
}

void SpillEventAmountOfInjuredConfig::Describe(engine::ClassBuilder<SpillEventAmountOfInjuredConfig>& c) {
    // The small case has a single value, while medium and big each have a min and a max. Code that
    // walks the sizes cannot expect a pair for every one.
    c.field("injured_small", &SpillEventAmountOfInjuredConfig::injured_small);
    c.field("injured_medium_min", &SpillEventAmountOfInjuredConfig::injured_medium_min);
    c.field("injured_medium_max", &SpillEventAmountOfInjuredConfig::injured_medium_max);
    c.field("injured_big_min", &SpillEventAmountOfInjuredConfig::injured_big_min);
    c.field("injured_big_max", &SpillEventAmountOfInjuredConfig::injured_big_max);
}

void SpillEventRoadBlockAmountConfig::Describe(engine::ClassBuilder<SpillEventRoadBlockAmountConfig>& c) {
    c.field("traffic_none", &SpillEventRoadBlockAmountConfig::traffic_none);
    c.field("traffic_diffy", &SpillEventRoadBlockAmountConfig::traffic_diffy);
    c.field("traffic_blocked", &SpillEventRoadBlockAmountConfig::traffic_blocked);
}

void SpillEventConfig::Describe(engine::ClassBuilder<SpillEventConfig>& c) {
    // Spelled with a capital D, unlike the incidentId of the blackout and nuclear waste events;
    // the text follows the member exactly.
    c.field("incidentID", &SpillEventConfig::incidentID);
    c.field("callId", &SpillEventConfig::callId);
    c.field("useCallScheduling", &SpillEventConfig::useCallScheduling);
    c.field("AmountOfInjuredConfig", &SpillEventConfig::AmountOfInjuredConfig);
    c.field("RoadBlockAmountConfig", &SpillEventConfig::RoadBlockAmountConfig);
}

// A new event type in this file needs a line here as well as one in the header's extern list.
// Adding only the extern line suppresses the implicit instantiation and leaves nothing to link
// against.
template const engine::TypeInfo* engine::typeOf<ProtestEventConfig>();
template const engine::TypeInfo* engine::typeOf<SpillEventConfig>();
