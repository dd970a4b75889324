/*
 * Describes the tuning of the city events to the reflection layer, from a screen shake enum and
 * small reusable blocks up to EventConfig, which gathers the event sections as nested fields. A
 * Describe call pairs names with members through the builder it is given; it sets no value, checks
 * no range and keeps no state. EventConfig is the eventConfig member of DevConfig, so these names
 * form the branch below that section. Call ids, scheduling switches and delays are registered
 * event by event, with names that differ in places, so copy a name from the event's own method.
 */
#include "app/config/EventConfig.h"

#include "engine/reflect/Reflect.h"

// An enum can't have a static member function, so this is a free function and the builder's type
// picks the overload. The names are tied to the enumerators, not to their numbers, so reordering
// the enum leaves the same name on the same mode.
void Describe(engine::EnumBuilder<ScreenShakeMode>& e) {
    e.value("CONSTANT", ScreenShakeMode::CONSTANT);
    e.value("EASE_OUT", ScreenShakeMode::EASE_OUT);
    e.value("EASE_IN", ScreenShakeMode::EASE_IN);
    e.value("EASE_IN_OUT", ScreenShakeMode::EASE_IN_OUT);
}

// A reusable block: the earthquake and plane crash sections both nest one as shakeConfig. A field
// added here appears in both, while the values are set separately under each event.
void ShakeConfig::Describe(engine::ClassBuilder<ShakeConfig>& c) {
    c.field("strength", &ShakeConfig::strength);
    c.field("duration", &ShakeConfig::duration);
    // This field relies on the enum description above, so its valid names are the four registered
    // there.
    c.field("screenShakeMode", &ShakeConfig::screenShakeMode);
}

// Distance and delay are registered once for the block, beside incidents, and not inside it.
// Incidents that need another spacing therefore need a block of their own.
void EventSpawnIncidentsConfig::Describe(engine::ClassBuilder<EventSpawnIncidentsConfig>& c) {
    c.field("incidents", &EventSpawnIncidentsConfig::incidents);
    c.field("distanceFromEvent", &EventSpawnIncidentsConfig::distanceFromEvent);
    c.field("delayBetweenSpawns", &EventSpawnIncidentsConfig::delayBetweenSpawns);
}

// The most widely reused block here: the flood and heavy rain events nest one as floodConfig and
// the tsunami event nests three, floodConfigForHigh1 to floodConfigForHigh3. Renaming a string in
// this method changes it in all five places at once, though the five sets of values stay
// independent.
void FloodConfig::Describe(engine::ClassBuilder<FloodConfig>& c) {
    c.field("initFloodValue", &FloodConfig::initFloodValue);
    c.field("initEnergy", &FloodConfig::initEnergy);
    c.field("transmissionPerSec", &FloodConfig::transmissionPerSec);
    c.field("nextCellMultiplication", &FloodConfig::nextCellMultiplication);
    c.field("floodCellDecay", &FloodConfig::floodCellDecay);
    // One chance stands beside both buildingIncidents and roadIncidents below; this block has no
    // separate chance for either of them.
    c.field("spawningIncidentsPseudoChance", &FloodConfig::spawningIncidentsPseudoChance);
    c.field("buildingIncidents", &FloodConfig::buildingIncidents);
    c.field("roadIncidents", &FloodConfig::roadIncidents);
}

// Nested under two different names: fightScene in HordeConfig and hordeFightScene in
// IncidentEventZoneDef. A change to this description affects both the horde and the zone
// definitions.
void HordeFightScene::Describe(engine::ClassBuilder<HordeFightScene>& c) {
    c.field("fightIncident", &HordeFightScene::fightIncident);
    c.field("timeout", &HordeFightScene::timeout);
    // The GTS suffix is carried by spawnDelayGTS, destroyDelayGTS and damageToInjuredGTS but not
    // by timeout. No conversion is given with any of them, so a number must already be in the unit
    // its reader expects.
    c.field("spawnDelayGTS", &HordeFightScene::spawnDelayGTS);
    c.field("maxInfected", &HordeFightScene::maxInfected);
    // Sqr in a name marks a squared distance, and nothing here does the squaring: a limit of 5 is
    // entered as 25. The same goes for spawnDistanceSqr and stopDistanceSqr in HordeConfig.
    c.field("minFightScenesDistanceSqr", &HordeFightScene::minFightScenesDistanceSqr);
    // Both bounds travel in a single field, unlike the events below that register a min and a max
    // under separate names.
    c.field("minMaxForSingleSpawn", &HordeFightScene::minMaxForSingleSpawn);
    c.field("logKilledInfecteds", &HordeFightScene::logKilledInfecteds);
    c.field("destroyDelayGTS", &HordeFightScene::destroyDelayGTS);
    c.field("damageToInjuredGTS", &HordeFightScene::damageToInjuredGTS);
}

// The offset bounds are two separate fields, so they are best edited together to keep the min at
// or below the max. The nested fightScene at the end brings in the whole HordeFightScene
// description.
void HordeConfig::Describe(engine::ClassBuilder<HordeConfig>& c) {
    c.field("dotsTemplateName", &HordeConfig::dotsTemplateName);
    c.field("spawnDistanceSqr", &HordeConfig::spawnDistanceSqr);
    c.field("offsetMin", &HordeConfig::offsetMin);
    c.field("offsetMax", &HordeConfig::offsetMax);
    // Four names in this method contain scale and differ mostly in word order: scaleDots,
    // mainDotScale, newDotsScale and scaleSpeed. Check both the string and the pointer when
    // touching one of them.
    c.field("scaleDots", &HordeConfig::scaleDots);
    c.field("mainDotScale", &HordeConfig::mainDotScale);
    c.field("newDotsScale", &HordeConfig::newDotsScale);
    c.field("baseHordeHP", &HordeConfig::baseHordeHP);
    c.field("scaleSpeed", &HordeConfig::scaleSpeed);
    // Two limits on size with separate effects in their names, one for small dots and one for
    // destroying. Treshold is the spelling in both registered names.
    c.field("sizeSmallDotsTreshold", &HordeConfig::sizeSmallDotsTreshold);
    c.field("sizeDestroyTreshold", &HordeConfig::sizeDestroyTreshold);
    c.field("stopDistanceSqr", &HordeConfig::stopDistanceSqr);
    c.field("fightScene", &HordeConfig::fightScene);
}

// These six names match those of ArrivalEventEventConfig further down, in the same order. The two
// classes are described separately, so a field wanted in both has to be added in both methods.
void BackupEventConfig::Describe(engine::ClassBuilder<BackupEventConfig>& c) {
    c.field("callId", &BackupEventConfig::callId);
    c.field("useCallScheduling", &BackupEventConfig::useCallScheduling);
    c.field("delayBeforeCallStarts", &BackupEventConfig::delayBeforeCallStarts);
    c.field("timeToSendUnit", &BackupEventConfig::timeToSendUnit);
    c.field("basePenalty", &BackupEventConfig::basePenalty);
    c.field("squadPenalty", &BackupEventConfig::squadPenalty);
}

// Not the same class as BigFireConfig, which DevConfig holds as its own bigFire section. This one
// belongs to the event and hangs below EventConfig under the name bigFireConfig.
void BigFireEventConfig::Describe(engine::ClassBuilder<BigFireEventConfig>& c) {
    c.field("callId", &BigFireEventConfig::callId);
    c.field("useCallScheduling", &BigFireEventConfig::useCallScheduling);
    c.field("delayBeforeCallStarts", &BigFireEventConfig::delayBeforeCallStarts);
    // Despite its constant-like capitals this is registered like the ordinary fields around it,
    // and the capitals are part of the registered name.
    c.field("CELL_OFFSET", &BigFireEventConfig::CELL_OFFSET);
    c.field("baseBigFireSize", &BigFireEventConfig::baseBigFireSize);
}

// Three incident ids sit side by side: searchIncidentId, incidentId and carIncidentId. The names
// are close, so a wrong pointer here is easy to overlook and would send one kind of incident's id
// to another.
void BlackoutEventConfig::Describe(engine::ClassBuilder<BlackoutEventConfig>& c) {
    c.field("callId", &BlackoutEventConfig::callId);
    c.field("useCallScheduling", &BlackoutEventConfig::useCallScheduling);
    c.field("delayBeforeEventStarts", &BlackoutEventConfig::delayBeforeEventStarts);
    c.field("searchIncidentId", &BlackoutEventConfig::searchIncidentId);
    c.field("incidentId", &BlackoutEventConfig::incidentId);
    c.field("carIncidentId", &BlackoutEventConfig::carIncidentId);
    // The duty is split into two halves with a field for each and none for the whole duty, so a
    // tag meant to rise throughout has to be entered in both.
    c.field("tagsToIncreaseInFirstHalfOfDuty", &BlackoutEventConfig::tagsToIncreaseInFirstHalfOfDuty);
    c.field("tagsToIncreaseInSecondHalfOfDuty", &BlackoutEventConfig::tagsToIncreaseInSecondHalfOfDuty);
    // The bounds are registered as independent values, as are the two delay bounds further down.
    // Change a min and its max together so that the range stays in order.
    c.field("minDistrictAmountAffected", &BlackoutEventConfig::minDistrictAmountAffected);
    c.field("maxDistrictAmountAffected", &BlackoutEventConfig::maxDistrictAmountAffected);
    c.field("amountOfIncidentToSpawnAtStart", &BlackoutEventConfig::amountOfIncidentToSpawnAtStart);
    c.field("minDelayBeforeFirstIncidentsShowUp", &BlackoutEventConfig::minDelayBeforeFirstIncidentsShowUp);
    c.field("maxDelayBeforeFirstIncidentsShowUp", &BlackoutEventConfig::maxDelayBeforeFirstIncidentsShowUp);
    c.field("popularityModifierValue", &BlackoutEventConfig::popularityModifierValue);
}

// The block behind the five SceneParametersOption_What_ fields of BusEventConfig below. A field
// added here becomes available in all five scene options.
void BusEventSceneParameters::Describe(engine::ClassBuilder<BusEventSceneParameters>& c) {
    c.field("injuredConversationId", &BusEventSceneParameters::injuredConversationId);
    c.field("minAmountOfInjured", &BusEventSceneParameters::minAmountOfInjured);
    c.field("maxAmountOfInjured", &BusEventSceneParameters::maxAmountOfInjured);
    c.field("onSiteBackgroundElementsIdToDeactivate", &BusEventSceneParameters::onSiteBackgroundElementsIdToDeactivate);
    c.field("techAmount", &BusEventSceneParameters::techAmount);
}

void BusEventConfig::Describe(engine::ClassBuilder<BusEventConfig>& c) {
    c.field("callId", &BusEventConfig::callId);
    c.field("useCallScheduling", &BusEventConfig::useCallScheduling);
    c.field("delayBeforeCallStart", &BusEventConfig::delayBeforeCallStart);
    // The option blocks below are registered whatever this switch holds, so they can be filled in
    // while it is off.
    c.field("useSceneParametersFromConfig", &BusEventConfig::useSceneParametersFromConfig);
    c.field("SceneParametersOption_What_Bus", &BusEventConfig::SceneParametersOption_What_Bus);
    // Busa and Bus are two separate options one letter apart. Both suffixes belong to the
    // registered names, so neither can stand in for the other.
    c.field("SceneParametersOption_What_Busa", &BusEventConfig::SceneParametersOption_What_Busa);
    c.field("SceneParametersOption_What_Cars", &BusEventConfig::SceneParametersOption_What_Cars);
    c.field("SceneParametersOption_What_2Bus", &BusEventConfig::SceneParametersOption_What_2Bus);
    c.field("SceneParametersOption_What_Truck", &BusEventConfig::SceneParametersOption_What_Truck);
}

// This event registers an incident id and a sound id but no callId and no scheduling switch,
// unlike the bus event above.
void ConcertEventConfig::Describe(engine::ClassBuilder<ConcertEventConfig>& c) {
    c.field("delayBetweenIncidents", &ConcertEventConfig::delayBetweenIncidents);
    c.field("concertIncidentId", &ConcertEventConfig::concertIncidentId);
    c.field("concertSoundId", &ConcertEventConfig::concertSoundId);
    c.field("checkSquadInterval", &ConcertEventConfig::checkSquadInterval);
    // Unit is singular here and plural in medicalUnitsInfluence and fireUnitsInfluence, so the
    // three names can't be built from one pattern.
    c.field("policeUnitInfluence", &ConcertEventConfig::policeUnitInfluence);
    c.field("medicalUnitsInfluence", &ConcertEventConfig::medicalUnitsInfluence);
    c.field("fireUnitsInfluence", &ConcertEventConfig::fireUnitsInfluence);
    c.field("opinionForStoppedIncident", &ConcertEventConfig::opinionForStoppedIncident);
    c.field("maxDistanceToSpawnIncident", &ConcertEventConfig::maxDistanceToSpawnIncident);
}

// tagsToIncrease is one field for the whole event, where the blackout event has one for each half
// of the duty. The event has a callId but no scheduling switch, so its start is tuned through the
// min and max time fields.
void EarthquakeEventConfig::Describe(engine::ClassBuilder<EarthquakeEventConfig>& c) {
    c.field("tagsToIncrease", &EarthquakeEventConfig::tagsToIncrease);
    c.field("callId", &EarthquakeEventConfig::callId);
    c.field("earthquakeSoundId", &EarthquakeEventConfig::earthquakeSoundId);
    c.field("minTimeToStartEvent", &EarthquakeEventConfig::minTimeToStartEvent);
    c.field("maxTimeToStartEvent", &EarthquakeEventConfig::maxTimeToStartEvent);
    c.field("incidentsPerCP", &EarthquakeEventConfig::incidentsPerCP);
    c.field("shakeConfig", &EarthquakeEventConfig::shakeConfig);
}

// The names combine a weapon group, _e_ and a weapon. There are four fields for firearmsand, three
// for firearmsguns and three for machineguns. A weapon name alone doesn't identify a field, since
// knife and pistol each occur in two groups. Nothing here scales the ten values to a common total,
// so raising one leaves the others as they are.
void GunfightWeaponProbabilityConfig::Describe(engine::ClassBuilder<GunfightWeaponProbabilityConfig>& c) {
    c.field("firearmsand_e_tonfa", &GunfightWeaponProbabilityConfig::firearmsand_e_tonfa);
    c.field("firearmsand_e_knife", &GunfightWeaponProbabilityConfig::firearmsand_e_knife);
    c.field("firearmsand_e_baseball", &GunfightWeaponProbabilityConfig::firearmsand_e_baseball);
    c.field("firearmsand_e_fist", &GunfightWeaponProbabilityConfig::firearmsand_e_fist);
    c.field("firearmsguns_e_pistol", &GunfightWeaponProbabilityConfig::firearmsguns_e_pistol);
    c.field("firearmsguns_e_taser", &GunfightWeaponProbabilityConfig::firearmsguns_e_taser);
    c.field("firearmsguns_e_knife", &GunfightWeaponProbabilityConfig::firearmsguns_e_knife);
    c.field("machineguns_e_shotgun", &GunfightWeaponProbabilityConfig::machineguns_e_shotgun);
    c.field("machineguns_e_rifle", &GunfightWeaponProbabilityConfig::machineguns_e_rifle);
    c.field("machineguns_e_pistol", &GunfightWeaponProbabilityConfig::machineguns_e_pistol);
}

// Apart from the two call fields, the tuning sits in the nested probability block. A new weapon is
// therefore added to that class's description and needs no line here.
void GunfightEventConfig::Describe(engine::ClassBuilder<GunfightEventConfig>& c) {
    c.field("callId", &GunfightEventConfig::callId);
    c.field("useCallScheduling", &GunfightEventConfig::useCallScheduling);
    c.field("gunfightWeaponProbabilityConfig", &GunfightEventConfig::gunfightWeaponProbabilityConfig);
}

// As with the concert, the event is tied to an incident id and has no callId here. The single
// delay sets the spacing between incidents.
void NuclearwasteEventConfig::Describe(engine::ClassBuilder<NuclearwasteEventConfig>& c) {
    c.field("incidentId", &NuclearwasteEventConfig::incidentId);
    c.field("delayBetweenIncidents", &NuclearwasteEventConfig::delayBetweenIncidents);
}

// Two incident ids and a call id have similar names: planeCrashIncidentId, planeIncidentId and
// planeCrashCallId. The last plays the part that plain callId has in the bus event.
void PlaneCrashEventConfig::Describe(engine::ClassBuilder<PlaneCrashEventConfig>& c) {
    c.field("soundId", &PlaneCrashEventConfig::soundId);
    c.field("planeCrashIncidentId", &PlaneCrashEventConfig::planeCrashIncidentId);
    c.field("planeIncidentId", &PlaneCrashEventConfig::planeIncidentId);
    c.field("planeCrashCallId", &PlaneCrashEventConfig::planeCrashCallId);
    c.field("useCallScheduling", &PlaneCrashEventConfig::useCallScheduling);
    // Together with timeFly this implies the speed of the plane: a distance of 300 covered in a
    // time of 10 means 30 per unit of time. Changing one of the two alone changes the speed. The
    // water landing event takes the other route and registers a distance and a planeSpeed.
    c.field("planeDistanceFromCrashAtStart", &PlaneCrashEventConfig::planeDistanceFromCrashAtStart);
    c.field("timeFly", &PlaneCrashEventConfig::timeFly);
    c.field("delayBeforeStartingCutScene", &PlaneCrashEventConfig::delayBeforeStartingCutScene);
    c.field("maxDistanceFromPlaneCrashToSpawnIncidents", &PlaneCrashEventConfig::maxDistanceFromPlaneCrashToSpawnIncidents);
    c.field("shakeConfig", &PlaneCrashEventConfig::shakeConfig);
    c.field("showFlyingTimeOfPlane", &PlaneCrashEventConfig::showFlyingTimeOfPlane);
}

// The first of three protest blocks with the same level names, many_small, many_medium and
// many_large. A further level would need a member and a line in all three to keep them in step.
void ProtestEventDelayBetweenIncidentsConfig::Describe(engine::ClassBuilder<ProtestEventDelayBetweenIncidentsConfig>& c) {
    c.field("many_small", &ProtestEventDelayBetweenIncidentsConfig::many_small);
    c.field("many_medium", &ProtestEventDelayBetweenIncidentsConfig::many_medium);
    c.field("many_large", &ProtestEventDelayBetweenIncidentsConfig::many_large);
}

// A separate class from the delay block above, so many_small here and many_small there are
// distinct values, told apart by the parent name in ProtestEventConfig.
void ProtestEventMaxDistanceFromMainIncidentConfig::Describe(engine::ClassBuilder<ProtestEventMaxDistanceFromMainIncidentConfig>& c) {
    c.field("many_small", &ProtestEventMaxDistanceFromMainIncidentConfig::many_small);
    c.field("many_medium", &ProtestEventMaxDistanceFromMainIncidentConfig::many_medium);
    c.field("many_large", &ProtestEventMaxDistanceFromMainIncidentConfig::many_large);
}

// Same levels again, now for police influence. When copying a line between these blocks, change
// the class in the pointer as well as the name, because the strings look alike in all three.
void ProtestEventPoliceInfluenceConfig::Describe(engine::ClassBuilder<ProtestEventPoliceInfluenceConfig>& c) {
    c.field("many_small", &ProtestEventPoliceInfluenceConfig::many_small);
    c.field("many_medium", &ProtestEventPoliceInfluenceConfig::many_medium);
    c.field("many_large", &ProtestEventPoliceInfluenceConfig::many_large);
}

// isTestingEnable recurs in the evacuation campaign, VIP campaign and final chase classes. The
// four switches are independent, so turning on one leaves the other three as they are.
void ProtestCampaignEventConfig::Describe(engine::ClassBuilder<ProtestCampaignEventConfig>& c) {
    c.field("isTestingEnable", &ProtestCampaignEventConfig::isTestingEnable);
    c.field("secondCallId", &ProtestCampaignEventConfig::secondCallId);
}

void ProtestEventConfig::Describe(engine::ClassBuilder<ProtestEventConfig>& c) {
    c.field("callId", &ProtestEventConfig::callId);
    // Registered as useScheduling, without the Call that the name has in the other events. A value
    // entered here as useCallScheduling would not match this field.
    c.field("useScheduling", &ProtestEventConfig::useScheduling);
    // The length of the route, which with protestSpeed gives the duration of the march: 200 at a
    // speed of 2 takes 100 units of time. The VIP event registers a field with the same name and
    // its own value.
    c.field("distanceFromStartPositionToEndPosition", &ProtestEventConfig::distanceFromStartPositionToEndPosition);
    c.field("protestSpeed", &ProtestEventConfig::protestSpeed);
    c.field("protestEventDelayBetweenIncidentsConfig", &ProtestEventConfig::protestEventDelayBetweenIncidentsConfig);
    c.field("protestEventMaxDistanceFromMainIncidentConfig", &ProtestEventConfig::protestEventMaxDistanceFromMainIncidentConfig);
    c.field("protestEventPoliceInfluenceConfig", &ProtestEventConfig::protestEventPoliceInfluenceConfig);
    c.field("checkSquadInterval", &ProtestEventConfig::checkSquadInterval);
    c.field("baseChanceToSpawnIncident", &ProtestEventConfig::baseChanceToSpawnIncident);
    c.field("delayBeforeExecution", &ProtestEventConfig::delayBeforeExecution);
    c.field("protestCampaignEventConfig", &ProtestEventConfig::protestCampaignEventConfig);
}

// The small case has one number, while medium and big have a min and a max. Setting both bounds of
// a range to the same number makes it fixed too.
void SpillEventAmountOfInjuredConfig::Describe(engine::ClassBuilder<SpillEventAmountOfInjuredConfig>& c) {
    c.field("injured_small", &SpillEventAmountOfInjuredConfig::injured_small);
    c.field("injured_medium_min", &SpillEventAmountOfInjuredConfig::injured_medium_min);
    c.field("injured_medium_max", &SpillEventAmountOfInjuredConfig::injured_medium_max);
    c.field("injured_big_min", &SpillEventAmountOfInjuredConfig::injured_big_min);
    c.field("injured_big_max", &SpillEventAmountOfInjuredConfig::injured_big_max);
}

void SpillEventRoadBlockAmountConfig::Describe(engine::ClassBuilder<SpillEventRoadBlockAmountConfig>& c) {
    // No traffic has an amount of its own, so that case is not tied to zero and has to be
    // considered when the other two are tuned.
    c.field("traffic_none", &SpillEventRoadBlockAmountConfig::traffic_none);
    c.field("traffic_diffy", &SpillEventRoadBlockAmountConfig::traffic_diffy);
    c.field("traffic_blocked", &SpillEventRoadBlockAmountConfig::traffic_blocked);
}

// The incident id ends in ID here and the call id in Id. Both are literal strings, so the
// difference in capitals matters wherever names are compared exactly.
void SpillEventConfig::Describe(engine::ClassBuilder<SpillEventConfig>& c) {
    c.field("incidentID", &SpillEventConfig::incidentID);
    c.field("callId", &SpillEventConfig::callId);
    c.field("useCallScheduling", &SpillEventConfig::useCallScheduling);
    // These two blocks are registered with a capital first letter and without the SpillEvent
    // prefix of their classes. The string follows the member, not the type.
    c.field("AmountOfInjuredConfig", &SpillEventConfig::AmountOfInjuredConfig);
    c.field("RoadBlockAmountConfig", &SpillEventConfig::RoadBlockAmountConfig);
}

// This block is divided by when_1 to when_3, while the next two are divided by size. The delay
// before the main incident and the spacing afterwards are therefore tuned on two different scales.
void TornadoEventDelayBeforeMainIncidentSpawnConfig::Describe(engine::ClassBuilder<TornadoEventDelayBeforeMainIncidentSpawnConfig>& c) {
    c.field("when_1", &TornadoEventDelayBeforeMainIncidentSpawnConfig::when_1);
    c.field("when_2", &TornadoEventDelayBeforeMainIncidentSpawnConfig::when_2);
    c.field("when_3", &TornadoEventDelayBeforeMainIncidentSpawnConfig::when_3);
}

// The spacing between incidents for the three tornado sizes. The block below uses the same size
// names for distance, so a new size needs a line in both.
void TornadoEventDelayBetweenIncidentsConfig::Describe(engine::ClassBuilder<TornadoEventDelayBetweenIncidentsConfig>& c) {
    c.field("size_small", &TornadoEventDelayBetweenIncidentsConfig::size_small);
    c.field("size_medium", &TornadoEventDelayBetweenIncidentsConfig::size_medium);
    c.field("size_large", &TornadoEventDelayBetweenIncidentsConfig::size_large);
}

// Holds the distance limits only. Together with the spacing above, a tornado size is covered by
// two values in two classes, which are best tuned side by side.
void TornadoEventIncidentSpawnMaxDistanceConfig::Describe(engine::ClassBuilder<TornadoEventIncidentSpawnMaxDistanceConfig>& c) {
    c.field("size_small", &TornadoEventIncidentSpawnMaxDistanceConfig::size_small);
    c.field("size_medium", &TornadoEventIncidentSpawnMaxDistanceConfig::size_medium);
    c.field("size_large", &TornadoEventIncidentSpawnMaxDistanceConfig::size_large);
}

// Two delays with similar names exist at this level: delayBeforeEventStart is a field of the event
// itself, while delayBeforeMainIncidentSpawnConfig is a nested block with three values.
void TornadoEventConfig::Describe(engine::ClassBuilder<TornadoEventConfig>& c) {
    c.field("callId", &TornadoEventConfig::callId);
    c.field("useCallScheduling", &TornadoEventConfig::useCallScheduling);
    c.field("tornadoSpeed", &TornadoEventConfig::tornadoSpeed);
    c.field("delayBeforeMainIncidentSpawnConfig", &TornadoEventConfig::delayBeforeMainIncidentSpawnConfig);
    c.field("delayBetweenIncidentsConfig", &TornadoEventConfig::delayBetweenIncidentsConfig);
    // This one starts with a capital letter, unlike the two nested blocks before it, and has to be
    // written that way.
    c.field("IncidentSpawnMaxDistanceConfig", &TornadoEventConfig::IncidentSpawnMaxDistanceConfig);
    c.field("delayBeforeEventStart", &TornadoEventConfig::delayBeforeEventStart);
}

// The block shared by the six onSite_ fields of TrafficEventOnSiteConfig below, so one field added
// here becomes six separately tuned values.
void TrafficEventOnSiteParametersConfig::Describe(engine::ClassBuilder<TrafficEventOnSiteParametersConfig>& c) {
    c.field("policeWorkAmount", &TrafficEventOnSiteParametersConfig::policeWorkAmount);
    c.field("randomWhat", &TrafficEventOnSiteParametersConfig::randomWhat);
    c.field("techWorkToActivate", &TrafficEventOnSiteParametersConfig::techWorkToActivate);
    // The bus event has a similar field named onSiteBackgroundElementsIdToDeactivate, with Id in
    // the middle. The two names are not interchangeable.
    c.field("onSiteBackgroundElementsToDeactivate", &TrafficEventOnSiteParametersConfig::onSiteBackgroundElementsToDeactivate);
}

// One full parameter block for each cause of the traffic event. A new cause needs a member and a
// line here, but no change to the parameter description above.
void TrafficEventOnSiteConfig::Describe(engine::ClassBuilder<TrafficEventOnSiteConfig>& c) {
    c.field("onSite_lights", &TrafficEventOnSiteConfig::onSite_lights);
    c.field("onSite_tram", &TrafficEventOnSiteConfig::onSite_tram);
    c.field("onSite_roadworks", &TrafficEventOnSiteConfig::onSite_roadworks);
    c.field("onSite_sewers", &TrafficEventOnSiteConfig::onSite_sewers);
    c.field("onSite_crash", &TrafficEventOnSiteConfig::onSite_crash);
    c.field("onSite_collision", &TrafficEventOnSiteConfig::onSite_collision);
}

// Used for both injured_few and injured_several below. The bounds are plain separate values, so a
// range is widened or narrowed from either end.
void TrafficEventInjuredAmountConfig::Describe(engine::ClassBuilder<TrafficEventInjuredAmountConfig>& c) {
    c.field("minAmount", &TrafficEventInjuredAmountConfig::minAmount);
    c.field("maxAmount", &TrafficEventInjuredAmountConfig::maxAmount);
}

// The two bands don't know of each other. If few runs from 1 to 2, several has to start at 3 for
// the bands to meet without a gap or an overlap, so moving one border usually means editing both.
void TrafficEventInjuredConfig::Describe(engine::ClassBuilder<TrafficEventInjuredConfig>& c) {
    c.field("injured_few", &TrafficEventInjuredConfig::injured_few);
    c.field("injured_several", &TrafficEventInjuredConfig::injured_several);
}

void TrafficEventConfig::Describe(engine::ClassBuilder<TrafficEventConfig>& c) {
    c.field("callId", &TrafficEventConfig::callId);
    c.field("useCallScheduling", &TrafficEventConfig::useCallScheduling);
    c.field("OnSiteConfig", &TrafficEventConfig::OnSiteConfig);
    c.field("InjuredConfig", &TrafficEventConfig::InjuredConfig);
    // The traffic amounts are flat fields of the event, with the road kind in the name, and not a
    // nested block like the on-site and injured settings above.
    c.field("trafficAmount_traffic_cross", &TrafficEventConfig::trafficAmount_traffic_cross);
    c.field("trafficAmount_traffic_roadhuge", &TrafficEventConfig::trafficAmount_traffic_roadhuge);
    c.field("trafficAmount_traffic_roadmedium", &TrafficEventConfig::trafficAmount_traffic_roadmedium);
}

// Five crash variants have an incident id. Derailment and othertrain also have a min, a max and a
// distance from the main incident, because they register further incidents around it; the person
// and car variants have the id alone.
void TrainCrashEventConfig::Describe(engine::ClassBuilder<TrainCrashEventConfig>& c) {
    c.field("callId", &TrainCrashEventConfig::callId);
    c.field("useCallScheduling", &TrainCrashEventConfig::useCallScheduling);
    c.field("personhitIncidentId", &TrainCrashEventConfig::personhitIncidentId);
    // The id names are spelled differently from one variant to the next: this one,
    // derailmentIncidnentId and othertrainIncidnetId. Copy them from here when they are needed,
    // since the string is what identifies the field.
    c.field("personhit2IncidnetId", &TrainCrashEventConfig::personhit2IncidnetId);
    c.field("carhitIncidentId", &TrainCrashEventConfig::carhitIncidentId);
    c.field("derailmentIncidnentId", &TrainCrashEventConfig::derailmentIncidnentId);
    c.field("derailmentMinIncidentAmount", &TrainCrashEventConfig::derailmentMinIncidentAmount);
    c.field("derailmentMaxIncidentAmount", &TrainCrashEventConfig::derailmentMaxIncidentAmount);
    c.field("derailmentIncidentsDistanceFromMainIncident", &TrainCrashEventConfig::derailmentIncidentsDistanceFromMainIncident);
    c.field("othertrainIncidnetId", &TrainCrashEventConfig::othertrainIncidnetId);
    c.field("othertrainMinIncidentAmount", &TrainCrashEventConfig::othertrainMinIncidentAmount);
    c.field("othertrainMaxIncidentAmount", &TrainCrashEventConfig::othertrainMaxIncidentAmount);
    c.field("othertrainIncidentsDistanceFromMainIncident", &TrainCrashEventConfig::othertrainIncidentsDistanceFromMainIncident);
}

// The event has a delay before its start and a separate delay between electricity incidents. The
// water increase is tuned apart from both, by the last two fields.
void ConstructionEventConfig::Describe(engine::ClassBuilder<ConstructionEventConfig>& c) {
    c.field("callId", &ConstructionEventConfig::callId);
    c.field("delayBeforeStart", &ConstructionEventConfig::delayBeforeStart);
    c.field("delayBetweenElectricityIncidents", &ConstructionEventConfig::delayBetweenElectricityIncidents);
    c.field("useCallScheduling", &ConstructionEventConfig::useCallScheduling);
    c.field("trafficSize", &ConstructionEventConfig::trafficSize);
    // Works together with the time below. An increase of 2 every 10 units of time averages 0.2;
    // halving the time or doubling the amount both give 0.4, the first in finer steps.
    c.field("amountOfWaterIncrease", &ConstructionEventConfig::amountOfWaterIncrease);
    c.field("timeBetweenEachWaterIncrease", &ConstructionEventConfig::timeBetweenEachWaterIncrease);
}

// A block with a single switch. It keeps the testing flag of the campaign variant away from the
// fields of the ordinary evacuation event that nests it.
void EvacuationCampaingEventConfig::Describe(engine::ClassBuilder<EvacuationCampaingEventConfig>& c) {
    c.field("isTestingEnable", &EvacuationCampaingEventConfig::isTestingEnable);
}

void EvacuationEventConfig::Describe(engine::ClassBuilder<EvacuationEventConfig>& c) {
    c.field("callId", &EvacuationEventConfig::callId);
    c.field("delayBeforeStart", &EvacuationEventConfig::delayBeforeStart);
    c.field("useCallScheduling", &EvacuationEventConfig::useCallScheduling);
    c.field("evacuationTechWorkAmount", &EvacuationEventConfig::evacuationTechWorkAmount);
    // The work amount for a bomb depends on its kind, so there are two fields, both separate from
    // the work for the evacuation itself. Tuning one kind leaves the other and the evacuation
    // unchanged.
    c.field("bombTechWorkAmountProffesional", &EvacuationEventConfig::bombTechWorkAmountProffesional);
    c.field("bombTechWorkAmountHomemade", &EvacuationEventConfig::bombTechWorkAmountHomemade);
    // The member has the same name as its class. Qualified with EvacuationEventConfig::, the name
    // finds the member, so the pointer is to the nested object.
    c.field("EvacuationCampaingEventConfig", &EvacuationEventConfig::EvacuationCampaingEventConfig);
}

// delayBeforeStart also exists in VipEventConfig, which nests this class. The nesting keeps the
// campaign's delay and the event's delay apart, so the one above has no effect on the value of the
// other.
void CampaignVipConfig::Describe(engine::ClassBuilder<CampaignVipConfig>& c) {
    c.field("timeToStartNextVipCall", &CampaignVipConfig::timeToStartNextVipCall);
    c.field("isTestingEnable", &CampaignVipConfig::isTestingEnable);
    // The city name is registered whether or not isTestingEnable is on, so it can stay filled in
    // while testing is off.
    c.field("cityNameForTest", &CampaignVipConfig::cityNameForTest);
    c.field("delayBeforeStart", &CampaignVipConfig::delayBeforeStart);
}

void VipEventConfig::Describe(engine::ClassBuilder<VipEventConfig>& c) {
    c.field("callId", &VipEventConfig::callId);
    c.field("delayBeforeStart", &VipEventConfig::delayBeforeStart);
    c.field("useCallScheduling", &VipEventConfig::useCallScheduling);
    c.field("distanceFromStartPositionToEndPosition", &VipEventConfig::distanceFromStartPositionToEndPosition);
    c.field("delayBeforeVipIncidentStartMoving", &VipEventConfig::delayBeforeVipIncidentStartMoving);
    c.field("amountOfIncidentToSpawnOnPath", &VipEventConfig::amountOfIncidentToSpawnOnPath);
    // The normal speed and the slowed one are separate absolute values, not a speed and a factor.
    // Doubling vipSpeed therefore leaves vipSlowedSpeed where it was. distanceToSlowDown,
    // registered further down, belongs with these two.
    c.field("vipSpeed", &VipEventConfig::vipSpeed);
    c.field("vipSlowedSpeed", &VipEventConfig::vipSlowedSpeed);
    c.field("timeBetweenPointsDecrease", &VipEventConfig::timeBetweenPointsDecrease);
    c.field("debugOpinionEffect", &VipEventConfig::debugOpinionEffect);
    c.field("demonsProtestIncidentId", &VipEventConfig::demonsProtestIncidentId);
    c.field("demonsRiotIncidentId", &VipEventConfig::demonsRiotIncidentId);
    c.field("distanceToSlowDown", &VipEventConfig::distanceToSlowDown);
    c.field("campaignVipConfig", &VipEventConfig::campaignVipConfig);
    c.field("preVipDang", &VipEventConfig::preVipDang);
    c.field("preVipDemons", &VipEventConfig::preVipDemons);
}

// The testing switch is a direct field here, not part of a nested campaign block as in the
// protest, evacuation and VIP events. There is no scheduling switch beside the callId.
void FinalChaseEventConfig::Describe(engine::ClassBuilder<FinalChaseEventConfig>& c) {
    c.field("isTestingEnable", &FinalChaseEventConfig::isTestingEnable);
    c.field("callId", &FinalChaseEventConfig::callId);
    c.field("presidentId", &FinalChaseEventConfig::presidentId);
    c.field("delayBeforeStart", &FinalChaseEventConfig::delayBeforeStart);
}

void WaterLandingEventConfig::Describe(engine::ClassBuilder<WaterLandingEventConfig>& c) {
    c.field("waterLandingCallId", &WaterLandingEventConfig::waterLandingCallId);
    c.field("useCallScheduling", &WaterLandingEventConfig::useCallScheduling);
    // Three distances share the single planeSpeed below. At a speed of 10, distances of 100, 200
    // and 300 take 10, 20 and 30 units of time, so changing the speed shifts all three arrivals
    // while changing a distance shifts just one.
    c.field("planeDistanceForWhen1", &WaterLandingEventConfig::planeDistanceForWhen1);
    c.field("planeDistanceForWhen2", &WaterLandingEventConfig::planeDistanceForWhen2);
    c.field("planeDistanceForWhen3", &WaterLandingEventConfig::planeDistanceForWhen3);
    c.field("planeSpeed", &WaterLandingEventConfig::planeSpeed);
    c.field("howBig1Incidents", &WaterLandingEventConfig::howBig1Incidents);
    c.field("howBig2Incidents", &WaterLandingEventConfig::howBig2Incidents);
    c.field("howBig3Incidents", &WaterLandingEventConfig::howBig3Incidents);
}

// Has the same three howBig fields as the water landing event above, but no distances or speed.
// The ids differ in form: this one ends in EventId, that one in CallId.
void SinkingShipEventConfig::Describe(engine::ClassBuilder<SinkingShipEventConfig>& c) {
    c.field("sinknigShipEventId", &SinkingShipEventConfig::sinknigShipEventId);
    c.field("useCallScheduling", &SinkingShipEventConfig::useCallScheduling);
    c.field("howBig1Incidents", &SinkingShipEventConfig::howBig1Incidents);
    c.field("howBig2Incidents", &SinkingShipEventConfig::howBig2Incidents);
    c.field("howBig3Incidents", &SinkingShipEventConfig::howBig3Incidents);
}

// Point placement, barriers and the spreading of water are tuned in one class. The spreading
// itself comes from the nested floodConfig, so its fields are found in FloodConfig's description.
void FloodEventConfig::Describe(engine::ClassBuilder<FloodEventConfig>& c) {
    c.field("floodPointsOffset", &FloodEventConfig::floodPointsOffset);
    c.field("riverLeftRightOffset", &FloodEventConfig::riverLeftRightOffset);
    // Spacing and point count together set the length of the flooded stretch. Ten points 5 apart
    // have nine gaps and span 45, so raising maxFloodPoints lengthens the longest stretch unless
    // the spacing is reduced.
    c.field("distanceBetweenFloodPoints", &FloodEventConfig::distanceBetweenFloodPoints);
    c.field("minFloodPoints", &FloodEventConfig::minFloodPoints);
    c.field("maxFloodPoints", &FloodEventConfig::maxFloodPoints);
    c.field("minDistanceBetweenBarricades", &FloodEventConfig::minDistanceBetweenBarricades);
    c.field("floodBarrierIncidentId", &FloodEventConfig::floodBarrierIncidentId);
    c.field("delayBetweenBarriersSpawns", &FloodEventConfig::delayBetweenBarriersSpawns);
    // The wait before checking begins is a different value from the interval between checks on the
    // next line, and the spawning of barriers has a third delay of its own above.
    c.field("delayBeforeCheckingBarriersStarts", &FloodEventConfig::delayBeforeCheckingBarriersStarts);
    c.field("delayBetweenCheckingBarriers", &FloodEventConfig::delayBetweenCheckingBarriers);
    c.field("minCellsDistanceFromBorder", &FloodEventConfig::minCellsDistanceFromBorder);
    c.field("floodConfig", &FloodEventConfig::floodConfig);
}

// Three independent scales run through this event: Deep for the parallel waves, When for the
// distance and High for the flood. Nine fields thus cover 27 combinations, and a change to one
// field touches nine of them.
void TsunamiEventConfig::Describe(engine::ClassBuilder<TsunamiEventConfig>& c) {
    c.field("tsunamiCallId", &TsunamiEventConfig::tsunamiCallId);
    c.field("tsunamiIncidentId", &TsunamiEventConfig::tsunamiIncidentId);
    c.field("tsunamiIncidentParId", &TsunamiEventConfig::tsunamiIncidentParId);
    c.field("useCallScheduling", &TsunamiEventConfig::useCallScheduling);
    // Three land and water widths in this method are registered with Sqr in the name and are
    // entered squared, so a width of 20 is written as 400. parallelWaveDistance has no such suffix
    // and is entered as it is.
    c.field("minLandLengthToBeImpactPointSqr", &TsunamiEventConfig::minLandLengthToBeImpactPointSqr);
    c.field("maxWaterWidthToIgnoreAfterImpactPointSqr", &TsunamiEventConfig::maxWaterWidthToIgnoreAfterImpactPointSqr);
    c.field("minParallelLandLengthToBeImpactPointSqr", &TsunamiEventConfig::minParallelLandLengthToBeImpactPointSqr);
    c.field("parallelWaveDistance", &TsunamiEventConfig::parallelWaveDistance);
    c.field("parallelWaveAngle", &TsunamiEventConfig::parallelWaveAngle);
    c.field("parallelWavesForDeep1", &TsunamiEventConfig::parallelWavesForDeep1);
    c.field("parallelWavesForDeep2", &TsunamiEventConfig::parallelWavesForDeep2);
    c.field("parallelWavesForDeep3", &TsunamiEventConfig::parallelWavesForDeep3);
    c.field("distanceForWhen1", &TsunamiEventConfig::distanceForWhen1);
    c.field("distanceForWhen2", &TsunamiEventConfig::distanceForWhen2);
    c.field("distanceForWhen3", &TsunamiEventConfig::distanceForWhen3);
    // One speed serves the three distances above, so it moves the arrival of the wave for every
    // When value at the same time.
    c.field("waveSpeed", &TsunamiEventConfig::waveSpeed);
    // Each of the three heights has a complete FloodConfig with eight fields, 24 in all. A setting
    // meant for all heights has to be entered three times.
    c.field("floodConfigForHigh1", &TsunamiEventConfig::floodConfigForHigh1);
    c.field("floodConfigForHigh2", &TsunamiEventConfig::floodConfigForHigh2);
    c.field("floodConfigForHigh3", &TsunamiEventConfig::floodConfigForHigh3);
}

// Start delay and duration are on separate scales, When and HowLong, so six values cover nine
// combinations. A single floodConfig serves them all, unlike the tsunami event with its three.
void HeavyRainEventConfig::Describe(engine::ClassBuilder<HeavyRainEventConfig>& c) {
    c.field("heavyRainCallId", &HeavyRainEventConfig::heavyRainCallId);
    c.field("heavyRainIncidentId", &HeavyRainEventConfig::heavyRainIncidentId);
    c.field("useCallScheduling", &HeavyRainEventConfig::useCallScheduling);
    c.field("delayBeforeStartForWhen1", &HeavyRainEventConfig::delayBeforeStartForWhen1);
    c.field("delayBeforeStartForWhen2", &HeavyRainEventConfig::delayBeforeStartForWhen2);
    c.field("delayBeforeStartForWhen3", &HeavyRainEventConfig::delayBeforeStartForWhen3);
    c.field("timeForHowLong1", &HeavyRainEventConfig::timeForHowLong1);
    c.field("timeForHowLong2", &HeavyRainEventConfig::timeForHowLong2);
    c.field("timeForHowLong3", &HeavyRainEventConfig::timeForHowLong3);
    c.field("amountOfFloodPerWaterArea", &HeavyRainEventConfig::amountOfFloodPerWaterArea);
    // Read this against the chosen duration: a duration of 60 leaves room for six delays of 10 but
    // only three of 20. A longer delay therefore means fewer occurrences in the same rain.
    c.field("delayBetweenRainOccurances", &HeavyRainEventConfig::delayBetweenRainOccurances);
    c.field("minIncidentOccurances", &HeavyRainEventConfig::minIncidentOccurances);
    c.field("floodConfig", &HeavyRainEventConfig::floodConfig);
}

void FullHospitalEventConfig::Describe(engine::ClassBuilder<FullHospitalEventConfig>& c) {
    c.field("callId", &FullHospitalEventConfig::callId);
    c.field("chanceFullHospitalEventClose", &FullHospitalEventConfig::chanceFullHospitalEventClose);
    // The name states the direction of the test: closing applies to distances below the value, so
    // raising it takes in more hospitals.
    c.field("xCloseHospitalifDistanceLess", &FullHospitalEventConfig::xCloseHospitalifDistanceLess);
}

// The doubled Event in the class name returns in arrivalEventEventConfig, the name under which
// EventConfig registers this section.
void ArrivalEventEventConfig::Describe(engine::ClassBuilder<ArrivalEventEventConfig>& c) {
    c.field("callId", &ArrivalEventEventConfig::callId);
    c.field("useCallScheduling", &ArrivalEventEventConfig::useCallScheduling);
    c.field("delayBeforeCallStarts", &ArrivalEventEventConfig::delayBeforeCallStarts);
    c.field("timeToSendUnit", &ArrivalEventEventConfig::timeToSendUnit);
    c.field("basePenalty", &ArrivalEventEventConfig::basePenalty);
    c.field("squadPenalty", &ArrivalEventEventConfig::squadPenalty);
}

// Three counts and one defaultHorde, so the horde settings are shared by the three counts and not
// repeated for each of them.
void HordeEventConfig::Describe(engine::ClassBuilder<HordeEventConfig>& c) {
    c.field("howMany1", &HordeEventConfig::howMany1);
    c.field("howMany2", &HordeEventConfig::howMany2);
    c.field("howMany3", &HordeEventConfig::howMany3);
    c.field("defaultHorde", &HordeEventConfig::defaultHorde);
}

// Has the same three howMany names as HordeEventConfig, with a callId in place of the horde block.
// The counts are separate values, so tuning the hordes doesn't change the last attack.
void LastAttackEventConfig::Describe(engine::ClassBuilder<LastAttackEventConfig>& c) {
    c.field("callId", &LastAttackEventConfig::callId);
    c.field("howMany1", &LastAttackEventConfig::howMany1);
    c.field("howMany2", &LastAttackEventConfig::howMany2);
    c.field("howMany3", &LastAttackEventConfig::howMany3);
}

// Describes the incident side of one zone step. The fight scene is nested as a whole, so each step
// that uses this class carries its own nine scene fields.
void IncidentEventZoneDef::Describe(engine::ClassBuilder<IncidentEventZoneDef>& c) {
    c.field("howManyIncidents", &IncidentEventZoneDef::howManyIncidents);
    c.field("howManyInfected", &IncidentEventZoneDef::howManyInfected);
    c.field("hordeFightScene", &IncidentEventZoneDef::hordeFightScene);
}

void CitizenEventZoneDef::Describe(engine::ClassBuilder<CitizenEventZoneDef>& c) {
    // Success and failure have separate reputation values. Failure is not derived as the negative
    // of success, so the sign has to be part of the number entered.
    c.field("anserCitizen", &CitizenEventZoneDef::anserCitizen);
    c.field("reputationSucess", &CitizenEventZoneDef::reputationSucess);
    c.field("reputationFail", &CitizenEventZoneDef::reputationFail);
}

// The largest event section. Two call ids, callId and LastStationCallId, are registered, the
// second with a capital first letter, followed by two secondary ids that differ only by Scene.
void EventZoneConfig::Describe(engine::ClassBuilder<EventZoneConfig>& c) {
    c.field("callId", &EventZoneConfig::callId);
    c.field("LastStationCallId", &EventZoneConfig::LastStationCallId);
    c.field("secondaryIncidentId", &EventZoneConfig::secondaryIncidentId);
    c.field("secondarySceneIncidentId", &EventZoneConfig::secondarySceneIncidentId);
    c.field("citizensFromHorde", &EventZoneConfig::citizensFromHorde);
    c.field("useCallScheduling", &EventZoneConfig::useCallScheduling);
    c.field("delayBeforeCallStart", &EventZoneConfig::delayBeforeCallStart);
    c.field("maxDistance", &EventZoneConfig::maxDistance);
    // Registered as minIncydentDistance, next to maxDistance and randomMaxDistance. These are
    // three separate limits, so widening one does not widen the others.
    c.field("minIncydentDistance", &EventZoneConfig::minIncydentDistance);
    c.field("randomMaxDistance", &EventZoneConfig::randomMaxDistance);
    c.field("howfastFirefighterRepairMultiplayer", &EventZoneConfig::howfastFirefighterRepairMultiplayer);
    // The howmany_ steps are 50, 100, 300, 500, 1000, 5000 and tomany. The citizens_ steps below
    // are not the same set: they add 200, 2000 and 10000 and have no tomany, so the two series
    // can't be walked in step.
    c.field("howmany_50", &EventZoneConfig::howmany_50);
    c.field("howmany_100", &EventZoneConfig::howmany_100);
    c.field("howmany_300", &EventZoneConfig::howmany_300);
    c.field("howmany_500", &EventZoneConfig::howmany_500);
    c.field("howmany_1000", &EventZoneConfig::howmany_1000);
    c.field("howmany_5000", &EventZoneConfig::howmany_5000);
    // The one step without a number in its name. It is a field of its own, so raising howmany_5000
    // doesn't change it.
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

// The root of the tree: one switch, then 28 nested sections. A new event needs its own Describe
// and a line here; without the line its section has no registered name below EventConfig, even if
// the class is fully described.
void EventConfig::Describe(engine::ClassBuilder<EventConfig>& c) {
    c.field("printIncidentsWhichEventWillSpawn", &EventConfig::printIncidentsWhichEventWillSpawn);
    c.field("backupEventConfig", &EventConfig::backupEventConfig);
    // The class behind this name is BigFireEventConfig, so the registered name lacks the Event
    // that the neighbouring names have.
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
    // Here the registered name has an Event more than its class, EventZoneConfig. Look names up in
    // this list and don't derive them from the class names.
    c.field("eventZoneEventConfig", &EventConfig::eventZoneEventConfig);
}
