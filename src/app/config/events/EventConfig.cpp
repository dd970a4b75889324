/*
 * Pairs text names with the members of the shared event pieces and of the whole event section, so
 * that a builder passed to a Describe function learns which fields a type has. The types nest:
 * EventConfig names its sections, and a HordeConfig names the HordeFightScene inside it. A nested
 * object is given here as a single field, and its own Describe lists what it holds. The Describe
 * functions receive a builder and no config object, so they carry no values; the defaults are the
 * member initialisers in the header. The out-of-line special members of FloodConfig and
 * EventConfig are also here.
 */
#include "app/config/events/EventConfig.h"

#include "app/config/events/EventConfigReflect.h"

// Text and enumerator are separate arguments, so the compiler does not check that they agree. A
// new mode needs a line here besides its value in the enum.
void Describe(engine::EnumBuilder<ScreenShakeMode>& e) {
    e.value("CONSTANT", ScreenShakeMode::CONSTANT);
    e.value("EASE_OUT", ScreenShakeMode::EASE_OUT);
    e.value("EASE_IN", ScreenShakeMode::EASE_IN);
    e.value("EASE_IN_OUT", ScreenShakeMode::EASE_IN_OUT);
}

// The first argument is plain text, the second a pointer to member. Renaming a member breaks the
// build until the pointer follows, but the text can stay as it was, which leaves the outside name
// unchanged.
void ShakeConfig::Describe(engine::ClassBuilder<ShakeConfig>& c) {
    c.field("strength", &ShakeConfig::strength);
    c.field("duration", &ShakeConfig::duration);
    c.field("screenShakeMode", &ShakeConfig::screenShakeMode);
}

void EventSpawnIncidentsConfig::Describe(engine::ClassBuilder<EventSpawnIncidentsConfig>& c) {
    c.field("incidents", &EventSpawnIncidentsConfig::incidents);
    c.field("distanceFromEvent", &EventSpawnIncidentsConfig::distanceFromEvent);
    c.field("delayBetweenSpawns", &EventSpawnIncidentsConfig::delayBetweenSpawns);
}

FloodConfig::FloodConfig() = default;

// Lists the eight members of FloodConfig, including the two incident lists that the six-value
// constructor does not take.
void FloodConfig::Describe(engine::ClassBuilder<FloodConfig>& c) {
    c.field("initFloodValue", &FloodConfig::initFloodValue);
    c.field("initEnergy", &FloodConfig::initEnergy);
    c.field("transmissionPerSec", &FloodConfig::transmissionPerSec);
    c.field("nextCellMultiplication", &FloodConfig::nextCellMultiplication);
    c.field("floodCellDecay", &FloodConfig::floodCellDecay);
    c.field("spawningIncidentsPseudoChance", &FloodConfig::spawningIncidentsPseudoChance);
    c.field("buildingIncidents", &FloodConfig::buildingIncidents);
    c.field("roadIncidents", &FloodConfig::roadIncidents);
}

void HordeFightScene::Describe(engine::ClassBuilder<HordeFightScene>& c) {
    c.field("fightIncident", &HordeFightScene::fightIncident);
    c.field("timeout", &HordeFightScene::timeout);
    c.field("spawnDelayGTS", &HordeFightScene::spawnDelayGTS);
    c.field("maxInfected", &HordeFightScene::maxInfected);
    c.field("minFightScenesDistanceSqr", &HordeFightScene::minFightScenesDistanceSqr);
    c.field("minMaxForSingleSpawn", &HordeFightScene::minMaxForSingleSpawn);
    c.field("logKilledInfecteds", &HordeFightScene::logKilledInfecteds);
    c.field("destroyDelayGTS", &HordeFightScene::destroyDelayGTS);
    c.field("damageToInjuredGTS", &HordeFightScene::damageToInjuredGTS);
}

void HordeConfig::Describe(engine::ClassBuilder<HordeConfig>& c) {
    c.field("dotsTemplateName", &HordeConfig::dotsTemplateName);
    c.field("spawnDistanceSqr", &HordeConfig::spawnDistanceSqr);
    c.field("offsetMin", &HordeConfig::offsetMin);
    c.field("offsetMax", &HordeConfig::offsetMax);
    c.field("scaleDots", &HordeConfig::scaleDots);
    c.field("mainDotScale", &HordeConfig::mainDotScale);
    c.field("newDotsScale", &HordeConfig::newDotsScale);
    c.field("baseHordeHP", &HordeConfig::baseHordeHP);
    c.field("scaleSpeed", &HordeConfig::scaleSpeed);
    c.field("sizeSmallDotsTreshold", &HordeConfig::sizeSmallDotsTreshold);
    c.field("sizeDestroyTreshold", &HordeConfig::sizeDestroyTreshold);
    c.field("stopDistanceSqr", &HordeConfig::stopDistanceSqr);
    // One nested field: the nine settings inside are named in HordeFightScene::Describe, so a new
    // fight setting is added there and not here.
    c.field("fightScene", &HordeConfig::fightScene);
}

// These six work member by member, so a section added to the header is built, copied, moved and
// destroyed without a change here. It still needs its own line in Describe below.
EventConfig::EventConfig() = default;
EventConfig::EventConfig(const EventConfig&) = default;
EventConfig::EventConfig(EventConfig&&) = default;
EventConfig& EventConfig::operator=(const EventConfig&) = default;
EventConfig& EventConfig::operator=(EventConfig&&) = default;
EventConfig::~EventConfig() = default;

// One flag and twenty-eight sections, in the order the header declares them. Some names do not
// follow the type: bigFireConfig is a BigFireEventConfig, and eventZoneEventConfig is an
// EventZoneConfig. Take them from the member, not from the class.
void EventConfig::Describe(engine::ClassBuilder<EventConfig>& c) {
    c.field("printIncidentsWhichEventWillSpawn", &EventConfig::printIncidentsWhichEventWillSpawn);
    c.field("backupEventConfig", &EventConfig::backupEventConfig);
    c.field("bigFireConfig", &EventConfig::bigFireConfig);
    c.field("blackoutEventConfig", &EventConfig::blackoutEventConfig);
    c.field("busEventConfig", &EventConfig::busEventConfig);
    c.field("concertEventConfig", &EventConfig::concertEventConfig);
    c.field("earthquakeEventConfig", &EventConfig::earthquakeEventConfig);
    c.field("gunfightEventConfig", &EventConfig::gunfightEventConfig);
    c.field("nuclearwasteEventConfig", &EventConfig::nuclearwasteEventConfig);
    c.field("planeCrashEventConfig", &EventConfig::planeCrashEventConfig);
    c.field("protestEventConfig", &EventConfig::protestEventConfig);
    c.field("spillEventConfig", &EventConfig::spillEventConfig);
    c.field("tornadoEventConfig", &EventConfig::tornadoEventConfig);
    c.field("trafficEventConfig", &EventConfig::trafficEventConfig);
    c.field("trainCrashEventConfig", &EventConfig::trainCrashEventConfig);
    c.field("constructionEventConfig", &EventConfig::constructionEventConfig);
    c.field("evacuationEventConfig", &EventConfig::evacuationEventConfig);
    c.field("vipEventConfig", &EventConfig::vipEventConfig);
    c.field("finalChaseEventConfig", &EventConfig::finalChaseEventConfig);
    c.field("waterLandingEventConfig", &EventConfig::waterLandingEventConfig);
    c.field("sinkingShipEventConfig", &EventConfig::sinkingShipEventConfig);
    c.field("floodEventConfig", &EventConfig::floodEventConfig);
    c.field("tsunamiEventConfig", &EventConfig::tsunamiEventConfig);
    c.field("heavyRainEventConfig", &EventConfig::heavyRainEventConfig);
    c.field("fullHospitalEventConfig", &EventConfig::fullHospitalEventConfig);
    c.field("arrivalEventEventConfig", &EventConfig::arrivalEventEventConfig);
    c.field("hordeEventConfig", &EventConfig::hordeEventConfig);
    c.field("lastAttackEventConfig", &EventConfig::lastAttackEventConfig);
    c.field("eventZoneEventConfig", &EventConfig::eventZoneEventConfig);
}
