// The field lists of the backup, big fire, blackout, bus, concert, earthquake,
// gunfight, nuclear waste and plane crash events' settings.
// Each group of events compiles on its own: the registry's templates made one
// file of them the slowest of the build.
#include "app/config/events/EventConfigReflect.h"

// Hands a builder a name and a member pointer for one setting after another, then has the
// registry's type description compiled for the event types at the end of the file. The text is the
// name the registry is given, while the pointer carries the owning class and the C++ type. The two
// are independent: renaming a member stops the build at its pointer but leaves the text as it was.
// BusEventSceneParameters and GunfightWeaponProbabilityConfig get a field list but no
// instantiation line. The functions keep no state; their results go into the builder passed by
// reference.
void BackupEventConfig::Describe(engine::ClassBuilder<BackupEventConfig>& c) {
    c.field("callId", &BackupEventConfig::callId);
    c.field("useCallScheduling", &BackupEventConfig::useCallScheduling);
    // The delay is not named alike across the events: delayBeforeCallStarts here,
    // delayBeforeEventStarts in BlackoutEventConfig, delayBeforeCallStart in BusEventConfig. A
    // line copied between lists needs both its text and its member changed to the target's
    // spelling.
    c.field("delayBeforeCallStarts", &BackupEventConfig::delayBeforeCallStarts);
    c.field("timeToSendUnit", &BackupEventConfig::timeToSendUnit);
    c.field("basePenalty", &BackupEventConfig::basePenalty);
    c.field("squadPenalty", &BackupEventConfig::squadPenalty);
}

void BigFireEventConfig::Describe(engine::ClassBuilder<BigFireEventConfig>& c) {
    c.field("callId", &BigFireEventConfig::callId);
    c.field("useCallScheduling", &BigFireEventConfig::useCallScheduling);
    c.field("delayBeforeCallStarts", &BigFireEventConfig::delayBeforeCallStarts);
    c.field("CELL_OFFSET", &BigFireEventConfig::CELL_OFFSET);
    c.field("baseBigFireSize", &BigFireEventConfig::baseBigFireSize);
}

void BlackoutEventConfig::Describe(engine::ClassBuilder<BlackoutEventConfig>& c) {
    c.field("callId", &BlackoutEventConfig::callId);
    c.field("useCallScheduling", &BlackoutEventConfig::useCallScheduling);
    c.field("delayBeforeEventStarts", &BlackoutEventConfig::delayBeforeEventStarts);
    c.field("searchIncidentId", &BlackoutEventConfig::searchIncidentId);
    c.field("incidentId", &BlackoutEventConfig::incidentId);
    c.field("carIncidentId", &BlackoutEventConfig::carIncidentId);
    // This name and the next differ in one word, First or Second. The compiler does not compare
    // the text with the pointer, so a swapped pair would still build and register each value under
    // the other's name.
    c.field("tagsToIncreaseInFirstHalfOfDuty", &BlackoutEventConfig::tagsToIncreaseInFirstHalfOfDuty);
    c.field("tagsToIncreaseInSecondHalfOfDuty", &BlackoutEventConfig::tagsToIncreaseInSecondHalfOfDuty);
    // Each min and max goes in as two separate fields. Nothing passed to the builder ties them
    // together, so any ordering between them rests with the values and the code that reads them.
    c.field("minDistrictAmountAffected", &BlackoutEventConfig::minDistrictAmountAffected);
    c.field("maxDistrictAmountAffected", &BlackoutEventConfig::maxDistrictAmountAffected);
    c.field("amountOfIncidentToSpawnAtStart", &BlackoutEventConfig::amountOfIncidentToSpawnAtStart);
    c.field("minDelayBeforeFirstIncidentsShowUp", &BlackoutEventConfig::minDelayBeforeFirstIncidentsShowUp);
    c.field("maxDelayBeforeFirstIncidentsShowUp", &BlackoutEventConfig::maxDelayBeforeFirstIncidentsShowUp);
    c.field("popularityModifierValue", &BlackoutEventConfig::popularityModifierValue);
}

// The type is absent from the CR_EVENT_CONFIG_EXTERN list, so its typeOf, unlike that of the
// events, is left to ordinary implicit instantiation wherever it is used.
void BusEventSceneParameters::Describe(engine::ClassBuilder<BusEventSceneParameters>& c) {
    c.field("injuredConversationId", &BusEventSceneParameters::injuredConversationId);
    c.field("minAmountOfInjured", &BusEventSceneParameters::minAmountOfInjured);
    c.field("maxAmountOfInjured", &BusEventSceneParameters::maxAmountOfInjured);
    c.field("onSiteBackgroundElementsIdToDeactivate", &BusEventSceneParameters::onSiteBackgroundElementsIdToDeactivate);
    c.field("techAmount", &BusEventSceneParameters::techAmount);
}

// Defaulted outside the class, the constructor counts as user-provided. The type is therefore not
// an aggregate, and BusEventConfig{} does not zero it first: a plain number or flag gets a value
// only from an initializer in the class.
BusEventConfig::BusEventConfig() = default;

void BusEventConfig::Describe(engine::ClassBuilder<BusEventConfig>& c) {
    c.field("callId", &BusEventConfig::callId);
    c.field("useCallScheduling", &BusEventConfig::useCallScheduling);
    c.field("delayBeforeCallStart", &BusEventConfig::delayBeforeCallStart);
    c.field("useSceneParametersFromConfig", &BusEventConfig::useSceneParametersFromConfig);
    // The names ending in _Bus and _Busa are two distinct members that differ by one letter, so
    // each line's text and pointer must agree on the ending.
    c.field("SceneParametersOption_What_Bus", &BusEventConfig::SceneParametersOption_What_Bus);
    c.field("SceneParametersOption_What_Busa", &BusEventConfig::SceneParametersOption_What_Busa);
    c.field("SceneParametersOption_What_Cars", &BusEventConfig::SceneParametersOption_What_Cars);
    c.field("SceneParametersOption_What_2Bus", &BusEventConfig::SceneParametersOption_What_2Bus);
    c.field("SceneParametersOption_What_Truck", &BusEventConfig::SceneParametersOption_What_Truck);
}

void ConcertEventConfig::Describe(engine::ClassBuilder<ConcertEventConfig>& c) {
    c.field("delayBetweenIncidents", &ConcertEventConfig::delayBetweenIncidents);
    c.field("concertIncidentId", &ConcertEventConfig::concertIncidentId);
    c.field("concertSoundId", &ConcertEventConfig::concertSoundId);
    c.field("checkSquadInterval", &ConcertEventConfig::checkSquadInterval);
    c.field("policeUnitInfluence", &ConcertEventConfig::policeUnitInfluence);
    c.field("medicalUnitsInfluence", &ConcertEventConfig::medicalUnitsInfluence);
    c.field("fireUnitsInfluence", &ConcertEventConfig::fireUnitsInfluence);
    c.field("opinionForStoppedIncident", &ConcertEventConfig::opinionForStoppedIncident);
    c.field("maxDistanceToSpawnIncident", &ConcertEventConfig::maxDistanceToSpawnIncident);
}

void EarthquakeEventConfig::Describe(engine::ClassBuilder<EarthquakeEventConfig>& c) {
    c.field("tagsToIncrease", &EarthquakeEventConfig::tagsToIncrease);
    c.field("callId", &EarthquakeEventConfig::callId);
    c.field("earthquakeSoundId", &EarthquakeEventConfig::earthquakeSoundId);
    c.field("minTimeToStartEvent", &EarthquakeEventConfig::minTimeToStartEvent);
    c.field("maxTimeToStartEvent", &EarthquakeEventConfig::maxTimeToStartEvent);
    c.field("incidentsPerCP", &EarthquakeEventConfig::incidentsPerCP);
    // The field's type comes from the member pointer and is not spelled out here. Changing the
    // member's type in the class needs no edit to this line, provided the registry can describe
    // the new type.
    c.field("shakeConfig", &EarthquakeEventConfig::shakeConfig);
}

// Only the whole name tells these fields apart: _knife ends both a firearmsand and a firearmsguns
// name, and _pistol ends both a firearmsguns and a machineguns name.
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

void GunfightEventConfig::Describe(engine::ClassBuilder<GunfightEventConfig>& c) {
    c.field("callId", &GunfightEventConfig::callId);
    c.field("useCallScheduling", &GunfightEventConfig::useCallScheduling);
    c.field("gunfightWeaponProbabilityConfig", &GunfightEventConfig::gunfightWeaponProbabilityConfig);
}

// There is no callId or useCallScheduling in this list, nor in that of ConcertEventConfig, so code
// that handles events generically cannot count on finding those names.
void NuclearwasteEventConfig::Describe(engine::ClassBuilder<NuclearwasteEventConfig>& c) {
    c.field("incidentId", &NuclearwasteEventConfig::incidentId);
    c.field("delayBetweenIncidents", &NuclearwasteEventConfig::delayBetweenIncidents);
}

void PlaneCrashEventConfig::Describe(engine::ClassBuilder<PlaneCrashEventConfig>& c) {
    c.field("soundId", &PlaneCrashEventConfig::soundId);
    c.field("planeCrashIncidentId", &PlaneCrashEventConfig::planeCrashIncidentId);
    c.field("planeIncidentId", &PlaneCrashEventConfig::planeIncidentId);
    c.field("planeCrashCallId", &PlaneCrashEventConfig::planeCrashCallId);
    c.field("useCallScheduling", &PlaneCrashEventConfig::useCallScheduling);
    c.field("planeDistanceFromCrashAtStart", &PlaneCrashEventConfig::planeDistanceFromCrashAtStart);
    c.field("timeFly", &PlaneCrashEventConfig::timeFly);
    c.field("delayBeforeStartingCutScene", &PlaneCrashEventConfig::delayBeforeStartingCutScene);
    c.field("maxDistanceFromPlaneCrashToSpawnIncidents", &PlaneCrashEventConfig::maxDistanceFromPlaneCrashToSpawnIncidents);
    c.field("shakeConfig", &PlaneCrashEventConfig::shakeConfig);
    c.field("showFlyingTimeOfPlane", &PlaneCrashEventConfig::showFlyingTimeOfPlane);
}

// These explicit instantiations pair with the extern template lines in the included header, which
// stop other users of it from generating the same code. Each event type needs exactly one such
// line in the program: without it, a reference to typeOf can fail at link time, and a second one
// breaks the language's one-definition rule. They must also come after the extern declarations,
// which the include at the top ensures.
template const engine::TypeInfo* engine::typeOf<BackupEventConfig>();
template const engine::TypeInfo* engine::typeOf<BigFireEventConfig>();
template const engine::TypeInfo* engine::typeOf<BlackoutEventConfig>();
template const engine::TypeInfo* engine::typeOf<BusEventConfig>();
template const engine::TypeInfo* engine::typeOf<ConcertEventConfig>();
template const engine::TypeInfo* engine::typeOf<EarthquakeEventConfig>();
template const engine::TypeInfo* engine::typeOf<GunfightEventConfig>();
template const engine::TypeInfo* engine::typeOf<NuclearwasteEventConfig>();
template const engine::TypeInfo* engine::typeOf<PlaneCrashEventConfig>();
