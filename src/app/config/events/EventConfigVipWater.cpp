// The field lists of the VIP, final chase, water landing, sinking ship, flood
// and tsunami events' settings.
// Each group of events compiles on its own: the registry's templates made one
// file of them the slowest of the build.
#include "app/config/events/EventConfigReflect.h"

// Registers each listed member with the reflection builder as a pair: a name and a pointer to the
// member. The compiler checks the pointer but not the text, so a line copied with its old text and
// a new member still compiles; change both halves together. This type has no typeOf line at the
// end of the file, unlike the other six described here.
void CampaignVipConfig::Describe(engine::ClassBuilder<CampaignVipConfig>& c) {
    c.field("timeToStartNextVipCall", &CampaignVipConfig::timeToStartNextVipCall);
    c.field("isTestingEnable", &CampaignVipConfig::isTestingEnable);
    c.field("cityNameForTest", &CampaignVipConfig::cityNameForTest);
    c.field("delayBeforeStart", &CampaignVipConfig::delayBeforeStart);
}

// The description holds exactly what is listed in this body. A member added to the class without a
// line here compiles, but code that works from the description does not learn of it. Removing a
// member does break the build, because its pointer no longer resolves.
void VipEventConfig::Describe(engine::ClassBuilder<VipEventConfig>& c) {
    c.field("callId", &VipEventConfig::callId);
    c.field("delayBeforeStart", &VipEventConfig::delayBeforeStart);
    // Four of the types here register a switch under this name: the VIP, water landing, sinking
    // ship and tsunami settings. Each line points into its own class, so the same text does not
    // tie the values together.
    c.field("useCallScheduling", &VipEventConfig::useCallScheduling);
    c.field("distanceFromStartPositionToEndPosition", &VipEventConfig::distanceFromStartPositionToEndPosition);
    c.field("delayBeforeVipIncidentStartMoving", &VipEventConfig::delayBeforeVipIncidentStartMoving);
    c.field("amountOfIncidentToSpawnOnPath", &VipEventConfig::amountOfIncidentToSpawnOnPath);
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

// Names need to differ only within one class: isTestingEnable and delayBeforeStart are registered
// here and again for CampaignVipConfig, each through a builder of its own type.
void FinalChaseEventConfig::Describe(engine::ClassBuilder<FinalChaseEventConfig>& c) {
    c.field("isTestingEnable", &FinalChaseEventConfig::isTestingEnable);
    c.field("callId", &FinalChaseEventConfig::callId);
    c.field("presidentId", &FinalChaseEventConfig::presidentId);
    c.field("delayBeforeStart", &FinalChaseEventConfig::delayBeforeStart);
}

void WaterLandingEventConfig::Describe(engine::ClassBuilder<WaterLandingEventConfig>& c) {
    c.field("waterLandingCallId", &WaterLandingEventConfig::waterLandingCallId);
    c.field("useCallScheduling", &WaterLandingEventConfig::useCallScheduling);
    // The numbered names are separate members, not elements of an array. A fourth step would need
    // a new member and a new line here, and the howBig fields below follow the same pattern.
    c.field("planeDistanceForWhen1", &WaterLandingEventConfig::planeDistanceForWhen1);
    c.field("planeDistanceForWhen2", &WaterLandingEventConfig::planeDistanceForWhen2);
    c.field("planeDistanceForWhen3", &WaterLandingEventConfig::planeDistanceForWhen3);
    c.field("planeSpeed", &WaterLandingEventConfig::planeSpeed);
    c.field("howBig1Incidents", &WaterLandingEventConfig::howBig1Incidents);
    c.field("howBig2Incidents", &WaterLandingEventConfig::howBig2Incidents);
    c.field("howBig3Incidents", &WaterLandingEventConfig::howBig3Incidents);
}

void SinkingShipEventConfig::Describe(engine::ClassBuilder<SinkingShipEventConfig>& c) {
    // The text is what gets registered, so a lookup by name has to use this exact spelling.
    // Renaming the member alone leaves the reflected name as it was.
    c.field("sinknigShipEventId", &SinkingShipEventConfig::sinknigShipEventId);
    c.field("useCallScheduling", &SinkingShipEventConfig::useCallScheduling);
    c.field("howBig1Incidents", &SinkingShipEventConfig::howBig1Incidents);
    c.field("howBig2Incidents", &SinkingShipEventConfig::howBig2Incidents);
    c.field("howBig3Incidents", &SinkingShipEventConfig::howBig3Incidents);
}

void FloodEventConfig::Describe(engine::ClassBuilder<FloodEventConfig>& c) {
    c.field("floodPointsOffset", &FloodEventConfig::floodPointsOffset);
    c.field("riverLeftRightOffset", &FloodEventConfig::riverLeftRightOffset);
    c.field("distanceBetweenFloodPoints", &FloodEventConfig::distanceBetweenFloodPoints);
    // The lower and upper limits are registered as two independent fields, and no range is
    // attached to either line. Whoever sets one has to keep it in order with the other.
    c.field("minFloodPoints", &FloodEventConfig::minFloodPoints);
    c.field("maxFloodPoints", &FloodEventConfig::maxFloodPoints);
    c.field("minDistanceBetweenBarricades", &FloodEventConfig::minDistanceBetweenBarricades);
    c.field("floodBarrierIncidentId", &FloodEventConfig::floodBarrierIncidentId);
    c.field("delayBetweenBarriersSpawns", &FloodEventConfig::delayBetweenBarriersSpawns);
    c.field("delayBeforeCheckingBarriersStarts", &FloodEventConfig::delayBeforeCheckingBarriersStarts);
    c.field("delayBetweenCheckingBarriers", &FloodEventConfig::delayBetweenCheckingBarriers);
    c.field("minCellsDistanceFromBorder", &FloodEventConfig::minCellsDistanceFromBorder);
    c.field("floodConfig", &FloodEventConfig::floodConfig);
}

void TsunamiEventConfig::Describe(engine::ClassBuilder<TsunamiEventConfig>& c) {
    c.field("tsunamiCallId", &TsunamiEventConfig::tsunamiCallId);
    c.field("tsunamiIncidentId", &TsunamiEventConfig::tsunamiIncidentId);
    c.field("tsunamiIncidentParId", &TsunamiEventConfig::tsunamiIncidentParId);
    c.field("useCallScheduling", &TsunamiEventConfig::useCallScheduling);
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
    c.field("waveSpeed", &TsunamiEventConfig::waveSpeed);
    // Three separate settings objects, one per numbered step, registered in the same way as the
    // plain numbers above. Each needs its own line, since naming one does not bring in its
    // neighbours.
    c.field("floodConfigForHigh1", &TsunamiEventConfig::floodConfigForHigh1);
    c.field("floodConfigForHigh2", &TsunamiEventConfig::floodConfigForHigh2);
    c.field("floodConfigForHigh3", &TsunamiEventConfig::floodConfigForHigh3);
}

// Explicit instantiations: the compiler generates typeOf for these six types in this file, whether
// or not anything here calls it. They stand after the Describe bodies they depend on. A new event
// type described here needs its own line as well, or a file that only declares its typeOf as an
// extern template finds nothing to link against.
template const engine::TypeInfo* engine::typeOf<VipEventConfig>();
template const engine::TypeInfo* engine::typeOf<FinalChaseEventConfig>();
template const engine::TypeInfo* engine::typeOf<WaterLandingEventConfig>();
template const engine::TypeInfo* engine::typeOf<SinkingShipEventConfig>();
template const engine::TypeInfo* engine::typeOf<FloodEventConfig>();
template const engine::TypeInfo* engine::typeOf<TsunamiEventConfig>();
