/*
 * Gives the incident settings their field names and supplies seeds for random draws that stay
 * apart from the game's shared random. Describe pairs a string with a pointer to each data member,
 * so it works on the class and needs no object. OwnDrawSeed reads one of those members, seed, from
 * the section that DevSection returns. The default values are the initializers in the header, so a
 * changed default is made there and a new member needs a line in Describe too.
 */
#include "app/config/IncidentsConfig.h"

#include <random>

#include "app/config/DevSection.h"
#include "engine/reflect/Reflect.h"

// With a non-zero seed, repeated calls return the same number, so two users with the same kind of
// generator draw the same sequence. With 0, each call asks the random device again, so a caller
// that must repeat its draws has to keep the returned value.
std::uint32_t IncidentsConfig::OwnDrawSeed() {
    const std::int32_t seed = DevSection<IncidentsConfig>().seed;
    // Zero is reserved for "not configured" and cannot be chosen as a fixed seed. Negative seeds
    // count as configured: the cast wraps modulo 2^32, so -1 becomes 4294967295 and different
    // seeds stay different.
    return seed != 0 ? static_cast<std::uint32_t>(seed) : std::random_device{}();
}

void IncidentsConfig::Describe(engine::ClassBuilder<IncidentsConfig>& c) {
    c.field("callsImportSpreadSheetId", &IncidentsConfig::callsImportSpreadSheetId);
    c.field("instantIncidents", &IncidentsConfig::instantIncidents);
    c.field("generateIncidents", &IncidentsConfig::generateIncidents);
    c.field("generateCalls", &IncidentsConfig::generateCalls);
    c.field("timeBetweenReminders", &IncidentsConfig::timeBetweenReminders);
    c.field("delayForCallerCaptionSec", &IncidentsConfig::delayForCallerCaptionSec);
    c.field("incidentsDB", &IncidentsConfig::incidentsDB);
    c.field("genericScenesIncidentId", &IncidentsConfig::genericScenesIncidentId);
    c.field("callsDB", &IncidentsConfig::callsDB);
    c.field("calls911DB", &IncidentsConfig::calls911DB);
    c.field("testConversation", &IncidentsConfig::testConversation);
    c.field("generateAAROverview", &IncidentsConfig::generateAAROverview);
    c.field("showIncidentTooltip", &IncidentsConfig::showIncidentTooltip);
    c.field("showAARInIncidentTooltip", &IncidentsConfig::showAARInIncidentTooltip);
    c.field("defaultSearchWorkAmount", &IncidentsConfig::defaultSearchWorkAmount);
    c.field("viewerVotingAddress", &IncidentsConfig::viewerVotingAddress);
    c.field("bigSearchArea", &IncidentsConfig::bigSearchArea);
    c.field("searchSpaceBetweanSearch", &IncidentsConfig::searchSpaceBetweanSearch);
    c.field("maxDistanceFromCityCenterForBigSearch", &IncidentsConfig::maxDistanceFromCityCenterForBigSearch);
    // The two ends are separate fields with no ordering applied here. The defaults are 12 and 21,
    // so raising the lower end to 25 means raising the upper one as well.
    c.field("incidentTimesMin", &IncidentsConfig::incidentTimesMin);
    c.field("incidentTimesMax", &IncidentsConfig::incidentTimesMax);
    c.field("reducingIncidents", &IncidentsConfig::reducingIncidents);
    c.field("deltaIncidents", &IncidentsConfig::deltaIncidents);
    c.field("incidentMovementSpeedModifier", &IncidentsConfig::incidentMovementSpeedModifier);
    c.field("callTimeoutPenalty", &IncidentsConfig::callTimeoutPenalty);
    c.field("dutyTimeStopGeneratingIncidentsOffset", &IncidentsConfig::dutyTimeStopGeneratingIncidentsOffset);
    c.field("breakPoint", &IncidentsConfig::breakPoint);
    c.field("basicAmountOfIncidents", &IncidentsConfig::basicAmountOfIncidents);
    // The string repeats the member's spelling letter for letter; correcting one does not change
    // the other.
    c.field("firstLineMultipier", &IncidentsConfig::firstLineMultipier);
    c.field("secondLineMultipier", &IncidentsConfig::secondLineMultipier);
    c.field("timeToIncidentDeviation", &IncidentsConfig::timeToIncidentDeviation);
    c.field("timeStartWarningTimeOut", &IncidentsConfig::timeStartWarningTimeOut);
    c.field("seed", &IncidentsConfig::seed);
    c.field("minIncidentDistanceFromUnits", &IncidentsConfig::minIncidentDistanceFromUnits);
    c.field("minCallDistanceFromUnits", &IncidentsConfig::minCallDistanceFromUnits);
    c.field("distanceToDetectPolice", &IncidentsConfig::distanceToDetectPolice);
    c.field("nearByRoadVersion2Min", &IncidentsConfig::nearByRoadVersion2Min);
    c.field("nearByRoadVersion2Max", &IncidentsConfig::nearByRoadVersion2Max);
    c.field("nearByRoadVersion2SquareToSearchRoad", &IncidentsConfig::nearByRoadVersion2SquareToSearchRoad);
    c.field("categories", &IncidentsConfig::categories);
    c.field("calculateAmountOfIncidentByEarnedCP", &IncidentsConfig::calculateAmountOfIncidentByEarnedCP);
    c.field("skipSpeed", &IncidentsConfig::skipSpeed);
}
