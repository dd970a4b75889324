#pragma once
// Incident and call generation and the names of the incident and call catalogues.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class IncidentsConfig {
public:
    static void Describe(engine::ClassBuilder<IncidentsConfig>& c);
    // The seed of a draw kept apart from the game's shared random (a patrol's
    // legs, a screen shake's jitter, the loading screen's tip): the configured
    // seed, so a seeded run draws the same on every run, else a fresh one.
    static std::uint32_t OwnDrawSeed();

    std::string callsImportSpreadSheetId;
    bool instantIncidents = false;
    bool generateIncidents = true;
    bool generateCalls = true;
    float timeBetweenReminders = 6.0f;
    float delayForCallerCaptionSec = 0.0f;
    std::string incidentsDB = "Incidents";
    std::string genericScenesIncidentId = "generic_scenes";
    std::string callsDB = "Calls";
    std::string calls911DB = "Calls_911";
    std::string testConversation;
    bool generateAAROverview = false;
    bool showIncidentTooltip = true;
    bool showAARInIncidentTooltip = false;
    float defaultSearchWorkAmount = 120.0f;
    // Base address of the viewer-voting service (its path ends in
    // "/default/Quorvane"); the default names no real host.
    std::string viewerVotingAddress = "http://viewer-voting.invalid/default/Quorvane";
    int32_t bigSearchArea = 7;
    float searchSpaceBetweanSearch = 0.05f;
    float maxDistanceFromCityCenterForBigSearch = 0.2f;
    int32_t incidentTimesMin = 12;
    int32_t incidentTimesMax = 21;
    float reducingIncidents = 1.0f;
    float deltaIncidents = 0.1f;
    float incidentMovementSpeedModifier = 0.8f;
    int32_t callTimeoutPenalty = -10;
    float dutyTimeStopGeneratingIncidentsOffset = 120.0f;
    float breakPoint = 28.0f;
    float basicAmountOfIncidents = 11.0f;
    float firstLineMultipier = 0.46f;
    float secondLineMultipier = 0.67f;
    float timeToIncidentDeviation = 0.4f;
    float timeStartWarningTimeOut = 200.0f;
    int32_t seed = 0;
    float minIncidentDistanceFromUnits = 2.5f;
    float minCallDistanceFromUnits = 3.5f;
    float distanceToDetectPolice = 4.0f;
    float nearByRoadVersion2Min = 0.5f;
    float nearByRoadVersion2Max = 1.5f;
    float nearByRoadVersion2SquareToSearchRoad = 10.0f;
    std::vector<std::string> categories{"technical", "crime",     "search", "medical", "road",
                                        "terrorist", "fire",      "vandalism", "drugs", "infected"};
    bool calculateAmountOfIncidentByEarnedCP = false;
    float skipSpeed = 4.0f;
};
