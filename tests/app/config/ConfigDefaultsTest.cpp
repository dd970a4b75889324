/*
 * These tests pin the default values, key order and file round trip of the developer and player
 * configuration documents that a Config store writes. The first four read a pair of JSON documents
 * produced once from a fresh store and shared through a cached accessor, while the last two build
 * stores of their own in temporary user folders. Default values are checked from tables of JSON
 * pointers, and the round trip walks the engine's type information, so a newly stored field joins
 * that walk without a change here. A changed default, a new member or a reordered one usually
 * means editing the tables or key lists below. Engine log output to stdout is process-wide state
 * that gets switched off while stores are at work and on again afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../ConfigTestSupport.h"
#include "app/config/Config.h"
#include "app/config/DevConfig.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"

namespace {

using nlohmann::ordered_json;

// Both documents as a fresh store writes them: the player document of a first
// start and the developer document of a developer save.
struct WrittenDocuments {
    ordered_json dev, player;
};

// Runs a store against an empty temporary folder, makes it save, and reads both files back from
// disk. The tests therefore see the text that was really written, after serialization, and not the
// in-memory objects.
WrittenDocuments WriteFreshDocuments() {
    engine::Log::SetStdoutEnabled(false);
    TempUserFolder user;
    EnvironmentRecord record;
    ConfigEnvironment env = TestEnvironment(user, &record);
    // The hooks have to be set before env is moved into the store below. The /options/graphics
    // expectation of the player table (1920 by 1080, antiAliasing 8) is compared with a document
    // written while this hook is unset.
    env.setDefaultGraphicOptions = nullptr;
    env.defaultLanguage = [] { return std::string("en-US"); };
    Config store(std::move(env));
    store.Save__DeveloperUseOnly();
    // Both files are parsed into memory here, so the result no longer depends on the temporary
    // folder once the function returns. The order must match the members of WrittenDocuments, dev
    // first: both have the same type, so a swap would still compile.
    WrittenDocuments docs{ReadJson(user / "Config/devConfig.json"), ReadJson(user / "Config/playerConfig.json")};
    engine::Log::SetStdoutEnabled(true);
    return docs;
}

// The function-local static is built on the first call and reused by later ones, so the tests that
// share it pay for one store and one save per process. They get a const reference, which keeps one
// test from changing what another one sees.
const WrittenDocuments& Documents() {
    static const WrittenDocuments docs = WriteFreshDocuments();
    return docs;
}

// Returns the keys in the order they stand in the file. That relies on ordered_json, which keeps
// insertion order; plain nlohmann::json sorts its keys, and the declaration order checks would
// lose their meaning.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// One expectation: a JSON pointer into the document and the value it must lead to. A numeric token
// picks an array element, so /game/waterConfig/initialWaterUnits/2/minArea is the minArea of the
// third row. The JSON type of expected also selects how the two are compared.
struct DefaultCase {
    const char* pointer;
    ordered_json expected;
};

// Numbers compare as the field's own precision: a float default written in its
// shortest form reads back as the same float.
void ExpectDefault(const ordered_json& doc, const DefaultCase& c) {
    const ordered_json::json_pointer ptr(c.pointer);
    // Checked first because at() on a const document throws for a missing path. The ASSERT leaves
    // only this helper, so the calling loop goes on with the next case and one run can list
    // several missing keys.
    ASSERT_TRUE(doc.contains(ptr)) << c.pointer;
    const ordered_json& actual = doc.at(ptr);
    // A whole-number float may be written as 7 or 7.0, so for a float expectation any number type
    // is accepted in the document.
    if (c.expected.is_number_float()) {
        ASSERT_TRUE(actual.is_number()) << c.pointer;
        // Both sides are narrowed to float before the exact comparison. The bigFire expectation
        // 0.800000011920929 and a written 0.8 are different doubles but round to the same float,
        // so they count as equal.
        EXPECT_EQ(actual.get<float>(), c.expected.get<float>()) << c.pointer;
    } else {
        // Covers integers, strings, booleans, arrays and whole objects. Objects in ordered_json
        // compare as sequences, so a whole-object case also fails on an extra member or a
        // different member order. Floats nested inside such a value are compared as doubles,
        // without the narrowing used above; give a fractional member its own pointer case.
        EXPECT_EQ(actual, c.expected) << c.pointer;
    }
}

TEST(ConfigDefaultsTest, DeveloperDocumentHoldsEverySectionsDefaults) {
    // nlohmann reads a braced list as an object when each element is a pair starting with a
    // string, and as an array otherwise: {{"x", 2}, {"y", 4}} is an object, {"tech2", "tech3",
    // "tech4"} an array. Empty values are spelled ordered_json::object() or ordered_json::array(),
    // because bare {} would give null. Write 3.0 and not 3 for a float field, since the literal's
    // type picks the comparison.
    const std::vector<DefaultCase> cases{
        {"/runInBackground", true},
        {"/overrideProdConfigVersion", 1},
        {"/districtDetectionOffsetValue", 0.01},
        {"/notchTestingSafeArea", {{"x", 0}, {"y", 68}, {"width", 828}, {"height", 1792}}},
        {"/notchTestingSafeAreaLandscape", {{"x", 96}, {"y", 42}, {"width", 1600}, {"height", 786}}},
        {"/changeSizeOnOrientationAndChangeAnchorOnOrientation", true},
        {"/cityGeometry/poiIconScale", 0.005},
        {"/cityGeometry/cellsPerTile", 4},
        {"/cityGeometry/generationFrameTime", 0.03},
        {"/cityGeometry/daughterPoiSeed", 23},
        {"/cityGeometry/districtTypes/buisnessThreshold", 7.0},
        {"/cityGeometry/districtTypes/residentialThreshold", 25.0},
        {"/cityGeometry/offroadCostMultiplayer", 3.0},
        {"/webService/timeout", 60},
        {"/webService/maxGraphicConcurrentRequests", 25},
        {"/webService/dataTileFilters", ""},
        {"/webService/skipBuiltin", false},
        {"/incidents/incidentsDB", "Incidents"},
        {"/incidents/calls911DB", "Calls_911"},
        {"/incidents/searchSpaceBetweanSearch", 0.05},
        {"/incidents/callTimeoutPenalty", -10},
        {"/incidents/firstLineMultipier", 0.46},
        {"/incidents/categories",
         {"technical", "crime", "search", "medical", "road", "terrorist", "fire", "vandalism", "drugs", "infected"}},
        {"/incidents/skipSpeed", 4.0},
        {"/game/dutyTime", 2400.0},
        {"/game/difficulty", 1.5},
        {"/game/month", 6},
        {"/game/minHpChangeWhenOnSiteItemBecameInjuredFromDamage", -0.05},
        {"/game/initalSquads/maxFireUnits", 8},
        {"/game/OnSiteUnitLimit", 29},
        {"/game/bonusEfficiencyForOneRankLevel", 0.15},
        {"/game/membersAvailability/populationForScaleOne", 10000},
        {"/game/membersAvailability/fire", {{"x", 2}, {"y", 4}}},
        {"/game/membersAvailability/dispatcher", {{"x", 1}, {"y", 3}}},
        {"/game/units/unitSpeedMultiplier", 1.1},
        {"/game/units/additionalAirUnitLinesOffset", 0.03},
        {"/game/economy/RobotUpeek", 50},
        {"/game/economy/dispatcherAPMUpkeepCost", 650.0},
        {"/game/economy/OvertimePenaltyConfig/overtimePenaltyInterval", 200.0},
        {"/game/economy/facilityEconomy/poiPortPrice", 80000},
        {"/game/vehicleAssigmentPerCareerPoints/vehiclePerCareerPoints/0/careerPointsRequired", 1},
        {"/game/vehicleAssigmentPerCareerPoints/vehiclePerCareerPoints/30/vehicleToAdd",
         {"ve_polhelibig", "ve_medtrans", "ve_firetruck"}},
        {"/game/careerPointsConfig/obligationNewDistrictLimit", 10},
        {"/game/careerPointsConfig/listLimitsEficientToCarrerPointExpert/3",
         {{"start", 90}, {"end", 100}, {"value", 3}}},
        {"/game/dificultyConfig", ordered_json::object()},
        {"/game/specialIncidents/incidentOccuringWhenSuspectRunAwayFromFinalChase", "final_chase"},
        {"/game/peoples/femaleChance", 0.33},
        {"/game/POLICE_NEED_NOTIFY_DELAY", 1000.0},
        {"/game/TAG_MOVE_DURATION", 0.5},
        {"/game/dispatcherConfig/distanceModifier", 0.001},
        {"/game/dispatcherConfig/firemansConfig/waterAmountBaseModifier", 0.51},
        {"/game/dispatcherConfig/policemansConfig/noFreeSeats", 200.0},
        {"/game/dispatcherStats/juniorMaxModifier", 1.4},
        {"/game/injuredExpGain", 310.0},
        {"/game/facilities/cctvSearchSolvingEfficiency", 0.3},
        {"/game/waterConfig/waterGeometry/polygonSimplification", 0.015},
        {"/game/waterConfig/waterIncidents/logarithmBase", 1.5},
        {"/game/waterConfig/maxDistanceFromPatrolingPoint", 16.0},
        {"/game/waterConfig/initialWaterUnits/2/minArea", 1500},
        {"/game/waterConfig/initialWaterUnits/1/units",
         {"ve_med_boat", "ve_pol_boat", "ve_fire_boat", "ve_med_jetski", "ve_pol_jetski", "ve_fire_boat"}},
        {"/game/pandemicConfig/dutySikness", 5},
        {"/game/pandemicConfig/listIdDistrictToCreateFakeBuilding/21", 199041},
        {"/game/tooltipDelayUI", 0.2},
        {"/game/burryInZombiesConfig/minDelay", 433},
        {"/game/burryInZombiesConfig/chance", 50.0},
        {"/mailConfig/beerEfficiency", 0.95},
        {"/mailConfig/boredDays", 5},
        {"/validation/showMissingLocalizationKeys", false},
        {"/bigFire/transmissionPerSec", 0.800000011920929},
        {"/bigFire/opinionOnBurned", -20},
        {"/bigFire/extinctionThreshold", 0.001},
        {"/bigFire/evacuationIncidentId", "rep_evacfire"},
        {"/trafficConfig/updateBatchSize", 1000},
        {"/trafficConfig/DisplayMode", 12},
        {"/trafficConfig/multiplayerDecreasJam", 1.3},
        {"/fireParameters/waterPerFireGridReduction", 0.005},
        {"/fireParameters/debugFireValues", true},
        {"/weatherNotifications/coldTmpC", -10.0},
        {"/weatherConfig/generationConfig/tempNoiseDelta", 0.2},
        {"/weatherConfig/generationConfig/stormChance", 0.75},
        {"/weatherConfig/generationConfig/gameplayGeneration/windDirNoiseMultiplier", 100.0},
        {"/weatherConfig/temperatureNeededToBuryUnitInSnow", -6},
        {"/careerConfig/milestones/1",
         {{"Type", 1},
          {"extraStoryModule", "sm_middle_unlocking"},
          {"initialCareerPoints", 12},
          {"minToSpendCareerPoints", 9},
          {"welcomeMail", "mail_career_startok_freegame"}}},
        {"/careerConfig/entryCareerStage", 1},
        {"/tutorialConfig/tutorialCallIds",
         {"c_tutorial", "c_elevator_stuck", "c_followed_remastered", "c_schoolbomb_false"}},
        {"/tutorialConfig/zoomForSeach", -1.0},
        {"/storyModulesConfig/campaign/StoryModulesPath", "Story_Module/storyModules_campain.xml"},
        {"/storyModulesConfig/sc",
         {{"StoryModulesPath", "storyModules_scenario.xml"},
          {"StartModuleName", "sm_scenario"},
          {"ChanceFor1SM", 1},
          {"ChanceFor2SM", 1},
          {"YearLength", 36}}},
        {"/storyModulesConfig/freegameLastDuty/StartModuleName", ""},
        {"/storyModulesConfig/scenariosDirectory", "/Story_Module/Scenarios/"},
        {"/storyModulesConfig/scenarioMid", "sm_scenario_medium"},
        {"/scriptingConfig/funcCallVerification", 2},
        {"/eventConfig/backupEventConfig/squadPenalty", -11.0},
        {"/eventConfig/bigFireConfig/CELL_OFFSET", 4},
        {"/eventConfig/blackoutEventConfig/tagsToIncreaseInSecondHalfOfDuty", {"event_blackout_2"}},
        {"/eventConfig/busEventConfig/SceneParametersOption_What_Busa",
         {{"injuredConversationId", "injured_small"},
          {"minAmountOfInjured", 10},
          {"maxAmountOfInjured", 15},
          {"onSiteBackgroundElementsIdToDeactivate", {"Car", "Bus2", "Car2", "Truck"}},
          {"techAmount", 2}}},
        {"/eventConfig/concertEventConfig/medicalUnitsInfluence", 0.22},
        {"/eventConfig/earthquakeEventConfig/shakeConfig", {{"strength", 1}, {"duration", 3}, {"screenShakeMode", 3}}},
        {"/eventConfig/gunfightEventConfig/gunfightWeaponProbabilityConfig/firearmsand_e_fist", 0.6},
        {"/eventConfig/nuclearwasteEventConfig/incidentId", "rep_nuclearewaste"},
        {"/eventConfig/planeCrashEventConfig/soundId", "c102_pla"},
        {"/eventConfig/planeCrashEventConfig/shakeConfig/screenShakeMode", 3},
        {"/eventConfig/protestEventConfig/protestEventPoliceInfluenceConfig/many_large", 0.35},
        {"/eventConfig/protestEventConfig/protestCampaignEventConfig/secondCallId", "c_op_riot_protests_2"},
        {"/eventConfig/spillEventConfig/AmountOfInjuredConfig/injured_big_max", 4},
        {"/eventConfig/spillEventConfig/RoadBlockAmountConfig/traffic_diffy", 0.5},
        {"/eventConfig/tornadoEventConfig/delayBeforeMainIncidentSpawnConfig/when_3", 380.0},
        {"/eventConfig/tornadoEventConfig/IncidentSpawnMaxDistanceConfig/size_large", 6.0},
        {"/eventConfig/trafficEventConfig/OnSiteConfig/onSite_lights",
         {{"policeWorkAmount", 400},
          {"randomWhat", "whatPol"},
          {"techWorkToActivate", ordered_json::array()},
          {"onSiteBackgroundElementsToDeactivate", {"Car1", "Car2", "Car3", "RoadCrack"}}}},
        {"/eventConfig/trafficEventConfig/OnSiteConfig/onSite_collision/techWorkToActivate",
         {"tech2", "tech3", "tech4"}},
        {"/eventConfig/trafficEventConfig/InjuredConfig/injured_several", {{"minAmount", 6}, {"maxAmount", 10}}},
        {"/eventConfig/trainCrashEventConfig/derailmentIncidnentId", "rep_train_derailment"},
        {"/eventConfig/constructionEventConfig/timeBetweenEachWaterIncrease", 20.0},
        {"/eventConfig/evacuationEventConfig/EvacuationCampaingEventConfig", {{"isTestingEnable", false}}},
        {"/eventConfig/vipEventConfig/campaignVipConfig/cityNameForTest", "Warsaw"},
        {"/eventConfig/vipEventConfig/preVipDemons", "demons_none"},
        {"/eventConfig/finalChaseEventConfig/presidentId", "injured_president"},
        {"/eventConfig/waterLandingEventConfig/howBig2Incidents/delayBetweenSpawns", 18},
        {"/eventConfig/sinkingShipEventConfig/sinknigShipEventId", "c_op_water_sinkingship"},
        {"/eventConfig/sinkingShipEventConfig/howBig3Incidents/incidents",
         {"rep_water_landing_a_3", "rep_water_landing_b_1", "rep_water_landing_b_2", "rep_water_landing_b_4",
          "rep_sinkingship2", "rep_sinkingship2", "rep_sinkingship_blocked", "rep_sinkingship_blocked"}},
        {"/eventConfig/floodEventConfig/floodConfig/spawningIncidentsPseudoChance", 1e-9},
        {"/eventConfig/floodEventConfig/floodConfig/roadIncidents/12", "rep_flood_car"},
        {"/eventConfig/tsunamiEventConfig/floodConfigForHigh2/transmissionPerSec", 4.8},
        {"/eventConfig/tsunamiEventConfig/floodConfigForHigh3/spawningIncidentsPseudoChance", 1e-11},
        {"/eventConfig/tsunamiEventConfig/floodConfigForHigh3/buildingIncidents/4", "rep_flood_roofstuck"},
        {"/eventConfig/heavyRainEventConfig/floodConfig/nextCellMultiplication", 0.8},
        {"/eventConfig/heavyRainEventConfig/timeForHowLong3", 2400.0},
        {"/eventConfig/fullHospitalEventConfig/xCloseHospitalifDistanceLess", 1.3},
        {"/eventConfig/arrivalEventEventConfig/callId", "c_op_arrival_unit"},
        {"/eventConfig/hordeEventConfig/howMany1/mainDotScale", 0.75},
        {"/eventConfig/hordeEventConfig/howMany3/baseHordeHP", 100},
        {"/eventConfig/hordeEventConfig/defaultHorde/fightScene/minMaxForSingleSpawn", {{"x", 1}, {"y", 3}}},
        {"/eventConfig/hordeEventConfig/howMany2/fightScene/timeout", 50.0},
        {"/eventConfig/lastAttackEventConfig/howMany3", 18},
        {"/eventConfig/eventZoneEventConfig/minIncydentDistance", 1.2},
        {"/eventConfig/eventZoneEventConfig/howfastFirefighterRepairMultiplayer", 0.017},
        {"/eventConfig/eventZoneEventConfig/howmany_tomany/howManyInfected", 3000},
        {"/eventConfig/eventZoneEventConfig/howmany_50/hordeFightScene/timeout", 9999999.0},
        {"/eventConfig/eventZoneEventConfig/citizens_10000",
         {{"anserCitizen", "citizens_10000"}, {"reputationSucess", 100}, {"reputationFail", -100}}},
        {"/timeCampaneConfig/listTimeToDutyPandemic/4",
         {{"startYear", 2020},
          {"startMonth", 12},
          {"startDay", 1},
          {"endYear", 2021},
          {"endMonth", 3},
          {"endDay", 20},
          {"dutyStart", 27},
          {"dutyEnd", 37}}},
        {"/debuggingConfig", {{"ForceHideSceneDevConsole", true}, {"VerifyEventHandlers", true},
                              {"showSpeedReduction", false}}},
        {"/optimizationConfig/hideDebugAnoyingLogs", true},
        {"/optimizationConfig/maxChaseTaskAdvanced", 5000},
        {"/optimizationConfig/whenStopDrawLineCameraDistance", 35.0},
        {"/optimizationConfig/memoryWhenStopAddDistrict", 0.9},
        {"/startOption", 0},
    };
    // The pointer is attached to each failure message, which is what identifies the row, as all
    // cases share the same assertion lines.
    for (const auto& c : cases) ExpectDefault(Documents().dev, c);
}

TEST(ConfigDefaultsTest, PlayerDocumentHoldsEverySectionsDefaults) {
    // The twitch, graphics and controls entries are compared as whole objects, so adding, removing
    // or moving a member there breaks the case even if the old values stay the same. The /display,
    // audio and gameplay entries look at single members and leave their neighbours unchecked.
    const std::vector<DefaultCase> cases{
        {"/quickQuotes", false},
        {"/tutorialsToSkip", ordered_json::array()},
        {"/preferredControlsType", 0},
        {"/idCallsRatingStars", ordered_json::array()},
        {"/twitch", {{"channelId", ""}, {"incidentsInterval", 0}, {"incidentsLimit", 0}}},
        {"/display/stationsEnable", true},
        {"/display/waterBorders", false},
        {"/options/graphics",
         {{"width", 1920},
          {"height", 1080},
          {"screenMode", 1},
          {"qualityLevel", 1},
          {"antiAliasing", 8},
          {"screenOrientation", 0},
          {"vsync", false},
          {"fpsTarget", -1}}},
        {"/options/audio/dialogs", 0.75},
        {"/options/gameplay/limit30FPS", true},
        {"/options/gameplay/orientationWasDetermined", false},
        {"/options/controls",
         {{"up", 119},        {"down", 115},           {"left", 97},           {"right", 100},
          {"speed1", 282},    {"speed2", 283},         {"speed3", 284},        {"speed4", 285},
          {"pause", 32},      {"patrol", 112},         {"goToBase", 98},       {"goToAssignedPlace", 114},
          {"showManagement", 118}, {"bossMode", 110},  {"zoomIn", 270},        {"zoomOut", 269},
          {"scrollSpeed", 20}, {"keyboardSpeed", 1}}},
        {"/options/dlcOptions/usePandemicDLc", true},
        {"/lat", 1000.0},
        {"/lon", 1000.0},
        {"/wasCleanExit", true},
        {"/isDragAndDropEnable", true},
        {"/invokedCallsCount", ordered_json::array()},
    };
    for (const auto& c : cases) ExpectDefault(Documents().player, c);
}

TEST(ConfigDefaultsTest, MembersAppearInDeclarationOrderWithoutUnstoredOrSecretOnes) {
    // Through a const reference, operator[] cannot insert a missing key as it would on a mutable
    // document. The key must exist, so the sections indexed below have to be present in the
    // document.
    const auto& dev = Documents().dev;
    // Comparing whole vectors checks names, order and count together. A new stored field must be
    // added here at the place where it is written, and a field that starts or stops being stored
    // shows up as an extra or missing string.
    EXPECT_EQ(Keys(dev), (std::vector<std::string>{
                             "runInBackground", "fpsCounter", "overrideProdConfig", "overrideProdConfigVersion",
                             "viewStarsOnEndCall", "districtDetectionOffsetValue", "devCommands",
                             "chromeBookTesting", "notchTesting", "notchTestingSafeArea",
                             "notchTestingSafeAreaLandscape", "cityGeometry", "webService", "incidents", "game",
                             "mailConfig", "validation", "bigFire", "trafficConfig", "fireParameters",
                             "weatherNotifications", "weatherConfig", "careerConfig", "tutorialConfig",
                             "storyModulesConfig", "scriptingConfig", "eventConfig", "timeCampaneConfig",
                             "debuggingConfig", "optimizationConfig", "touchEndStealMove",
                             "changeSizeOnOrientationAndChangeAnchorOnOrientation", "startOption"}));
    EXPECT_EQ(Keys(dev["eventConfig"]),
              (std::vector<std::string>{
                  "printIncidentsWhichEventWillSpawn", "backupEventConfig", "bigFireConfig", "blackoutEventConfig",
                  "busEventConfig", "concertEventConfig", "earthquakeEventConfig", "gunfightEventConfig",
                  "nuclearwasteEventConfig", "planeCrashEventConfig", "protestEventConfig", "spillEventConfig",
                  "tornadoEventConfig", "trafficEventConfig", "trainCrashEventConfig", "constructionEventConfig",
                  "evacuationEventConfig", "vipEventConfig", "finalChaseEventConfig", "waterLandingEventConfig",
                  "sinkingShipEventConfig", "floodEventConfig", "tsunamiEventConfig", "heavyRainEventConfig",
                  "fullHospitalEventConfig", "arrivalEventEventConfig", "hordeEventConfig", "lastAttackEventConfig",
                  "eventZoneEventConfig"}));
    EXPECT_EQ(Keys(dev["webService"]),
              (std::vector<std::string>{"timeout", "maxDataConcurrentRequests", "maxGraphicConcurrentRequests",
                                        "dataTileFilters", "cdnAdresses", "storageAddresses", "generateAddresses",
                                        "skipCache", "skipBuiltin", "viewStarsOnEndCallwwwRequestAdres",
                                        "googleTokenAddress", "googleSheetsAddress"}));
    EXPECT_EQ(Keys(Documents().player["twitch"]),
              (std::vector<std::string>{"channelId", "incidentsInterval", "incidentsLimit"}));
    // For these three large sections the number of members stands in for the full list. Adding or
    // removing a stored field means changing the number here.
    EXPECT_EQ(Keys(dev["game"]).size(), 53u);
    EXPECT_EQ(Keys(dev["optimizationConfig"]).size(), 45u);
    EXPECT_EQ(Keys(dev["incidents"]).size(), 42u);
}

TEST(ConfigDefaultsTest, NoMapServiceHostIsBuiltIn) {
    // A built-in host that answers nothing made every request of a game
    // pointed at its own service ask it first (and wait on its name).
    const auto& web = Documents().dev["webService"];
    // The trace puts the list's name on failures inside the loop, since the three lists share the
    // same assertion lines.
    for (const char* list : {"cdnAdresses", "storageAddresses", "generateAddresses"}) {
        SCOPED_TRACE(list);
        // Needed before the emptiness check, because empty() is also true for a JSON null. The
        // list has to be written as an array with no elements.
        ASSERT_TRUE(web[list].is_array());
        EXPECT_TRUE(web[list].empty()) << web[list].dump();
    }
}

// Sets every stored field below the object to a value other than its default,
// so that a field lost on the way through a document shows in the comparison.
void Perturb(const engine::ObjectRef& object, int& seed) {
    // The walk is driven by the type information, so it needs no list of fields. Lists are handled
    // first and return early, as they have elements instead of stored fields.
    const engine::TypeInfo* type = object.type();
    if (type->IsList()) {
        const std::size_t n = type->list->size(object.get());
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Value item = type->list->get(object, i);
            // Object elements are changed in place through the reference that get hands out, with
            // nothing written back to the list. Elements that are not objects keep their value.
            if (item.Is<engine::ObjectRef>()) Perturb(item.Get<engine::ObjectRef>(), seed);
        }
        // A string list grows by one entry, "added8" if seed was 7. Even a list that is empty by
        // default then has something to lose, and a list replaced by its defaults differs in
        // length.
        if (type->list->elementType->kind == engine::TypeKind::String)
            type->list->add(object.get(), engine::Value("added" + std::to_string(++seed)));
        return;
    }
    for (const engine::FieldInfo* field : type->StoredFields()) {
        const engine::Value v = field->Get(object);
        // The counter is shared by reference across the whole recursion and moves on before each
        // use. Offsets are thus at least 1 when the caller starts from 0, and two fields with the
        // same default get different values: two integers defaulting to 0 at seeds 5 and 6 become
        // 5 and 6, so mixing them up is noticed.
        ++seed;
        switch (field->type->kind) {
            case engine::TypeKind::Bool: field->Set(object, engine::Value(!v.Get<bool>())); break;
            case engine::TypeKind::Int32: field->Set(object, engine::Value(v.Get<std::int32_t>() + seed)); break;
            case engine::TypeKind::Int64: field->Set(object, engine::Value(v.Get<std::int64_t>() + seed)); break;
            // Steps of 0.25 here and 0.125 for doubles are powers of two, so the offset itself is
            // exact in binary. A default of 0.5 at seed 3 becomes 1.25.
            case engine::TypeKind::Float: field->Set(object, engine::Value(v.Get<float>() + 0.25f * seed)); break;
            case engine::TypeKind::Double: field->Set(object, engine::Value(v.Get<double>() + 0.125 * seed)); break;
            case engine::TypeKind::String:
                // The suffix makes an empty default non-empty as well: at seed 12, "" becomes
                // "-12" and "c_tutorial" becomes "c_tutorial-12".
                field->Set(object, engine::Value(v.Get<std::string>() + "-" + std::to_string(seed)));
                break;
            case engine::TypeKind::Enum: {
                auto e = v.Get<engine::EnumValue>();
                // The seed is not used for enums. 1 becomes 2 and any other value becomes 1, so 0
                // and 12 both turn into 1, and the result differs from the old value in each case.
                // Editing a copy keeps the rest of the EnumValue as it was.
                e.value = e.value == 1 ? 2 : 1;
                field->Set(object, engine::Value(e));
                break;
            }
            // Nested objects and lists end up here, and so would any kind not named above, which
            // therefore has to hold an ObjectRef. There is no Set afterwards: the recursion must
            // reach the parent's own data through the reference.
            default: Perturb(v.Get<engine::ObjectRef>(), seed); break;
        }
    }
}

// Every stored field of a and b, recursively; the first difference is reported
// with its path.
void ExpectSameFields(const engine::ObjectRef& a, const engine::ObjectRef& b, const std::string& path) {
    // The type of a steers the walk for both sides, so a and b have to be of the same type.
    const engine::TypeInfo* type = a.type();
    if (type->IsList()) {
        const std::size_t n = type->list->size(a.get());
        // An ASSERT, because the loop below indexes both lists up to n. It ends only this call;
        // the caller carries on with its next field.
        ASSERT_EQ(n, type->list->size(b.get())) << path;
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Value x = type->list->get(a, i), y = type->list->get(b, i);
            if (x.Is<engine::ObjectRef>())
                ExpectSameFields(x.Get<engine::ObjectRef>(), y.Get<engine::ObjectRef>(),
                                 path + "/" + std::to_string(i));
            else
                EXPECT_EQ(x, y) << path << "/" << i;
        }
        return;
    }
    for (const engine::FieldInfo* field : type->StoredFields()) {
        // Values are compared exactly, with no tolerance for floats, so a number has to come back
        // from its text form unchanged. A mismatch does not stop the walk, and the path names the
        // field, for example devConfig/game/month.
        const engine::Value x = field->Get(a), y = field->Get(b);
        if (x.Is<engine::ObjectRef>())
            ExpectSameFields(x.Get<engine::ObjectRef>(), y.Get<engine::ObjectRef>(), path + "/" + field->name);
        else
            EXPECT_EQ(x, y) << path << "/" << field->name << ": " << x.ToString() << " vs " << y.ToString();
    }
}

// Moves the stored fields away from their defaults, saves, and loads the result into a second
// store on the same folder. Starting from changed values matters: a field that was never written
// or never read would come back as its default and pass unnoticed otherwise.
TEST(ConfigDefaultsTest, BothDocumentsRoundTripEveryField) {
    engine::Log::SetStdoutEnabled(false);
    TempUserFolder user;
    EnvironmentRecord record;
    int seed = 0;
    Config store(TestEnvironment(user, &record));
    Perturb(engine::ObjectRef::Of(&store.DevDocument()), seed);
    Perturb(engine::ObjectRef::Of(&store.playerConfig), seed);
    // Perturb adds its seed to the default month of 6, which can leave the valid range, and a
    // value corrected on load would then differ from the expected copy. The replacements 3 and 2
    // still differ from the defaults 6 and 4, so losing either field remains visible.
    store.DevDocument().game.month = 3;                // kept inside the corrected ranges
    store.DevDocument().cityGeometry.cellsPerTile = 2;
    store.DevDocument().overrideProdConfigVersion = 1;  // what a developer save writes
    // The expected values are copied after the adjustments above and before the save, so they do
    // not follow anything the store does to its own documents later.
    const DevConfig dev = store.DevDocument();
    const PlayerConfig player = store.playerConfig;
    store.Save__DeveloperUseOnly();

    Config reread(TestEnvironment(user, &record));
    // The dispatcher section is written like every other...
    std::ifstream written(user.path() + store.configDirectory + store.devConfigPath);
    // If the file is missing, parse gets no input and throws, which fails the test at this point.
    const ordered_json document = ordered_json::parse(written);
    // Parses the section straight from the file's text, going around the store, because a loaded
    // store does not show what the file holds for this section.
    std::shared_ptr<DispatcherConfig> section =
        Serializer::ParseJsonFast<DispatcherConfig>(document.at("game").at("dispatcherConfig").dump());
    ASSERT_TRUE(section);
    // ObjectRef::Of is given a non-const pointer, hence the cast. dev is a const object, so such a
    // reference may only be passed to code that reads, as ExpectSameFields does, and not to
    // Perturb.
    ExpectSameFields(engine::ObjectRef::Of(const_cast<DispatcherConfig*>(&dev.game.dispatcherConfig)),
                     engine::ObjectRef::Of(section.get()), "devConfig/game/dispatcherConfig");
    // ...but a store always takes it from the packaged tuning.
    TempUserFolder fresh;
    // A store on an untouched folder gives the reference for the packaged section, as it has no
    // saved developer document to read.
    Config packaged(TestEnvironment(fresh, &record));
    // Shows that the changed section in the file was not taken over: had it been, urgencyModifier
    // would equal the changed value. The comparison below then covers the section's stored fields
    // against the packaged ones.
    EXPECT_NE(reread.DevDocument().game.dispatcherConfig.urgencyModifier, dev.game.dispatcherConfig.urgencyModifier);
    ExpectSameFields(engine::ObjectRef::Of(&packaged.DevDocument().game.dispatcherConfig),
                     engine::ObjectRef::Of(&reread.DevDocument().game.dispatcherConfig), "packaged dispatcherConfig");

    // This section is meant to differ, so it is made equal to let the whole-document comparison
    // pass over it. It must come after the two checks above, which need the section as it was
    // loaded.
    reread.DevDocument().game.dispatcherConfig = dev.game.dispatcherConfig;  // compared above
    ExpectSameFields(engine::ObjectRef::Of(const_cast<DevConfig*>(&dev)), engine::ObjectRef::Of(&reread.DevDocument()),
                     "devConfig");
    ExpectSameFields(engine::ObjectRef::Of(const_cast<PlayerConfig*>(&player)),
                     engine::ObjectRef::Of(&reread.playerConfig), "playerConfig");
    engine::Log::SetStdoutEnabled(true);
}

// Checks that an array in the file takes the place of the default array and is not merged into it
// by index, for an empty array as well as for one shorter than the default.
TEST(ConfigDefaultsTest, PresentArraysReplaceTheDefaultRowsWhole) {
    engine::Log::SetStdoutEnabled(false);
    TempUserFolder user;
    EnvironmentRecord record;
    // Starts from a complete default document, so the arrays edited below are the differences that
    // matter.
    auto doc = ordered_json::parse(Serializer::ObjectToJson(DevConfig(), false));
    doc["overrideProdConfigVersion"] = 1;
    // The default has at least 22 entries, as the defaults table reads index 21, so any entry left
    // over from it would make the list non-empty.
    doc["game"]["pandemicConfig"]["listIdDistrictToCreateFakeBuilding"] = ordered_json::array();
    // The inner braces form one object with a single minArea member, and array() wraps it as a
    // one-row list. The default has at least three rows, and this row leaves out units on purpose.
    doc["game"]["waterConfig"]["initialWaterUnits"] = ordered_json::array({{{"minArea", 5}}});
    doc["careerConfig"]["milestones"] = ordered_json::array();
    // The file has to be in place before the store is constructed, because the checks follow
    // directly on construction with no separate load call.
    WriteText(user / "Config/devConfig.json", doc.dump());
    Config store(TestEnvironment(user, &record));
    EXPECT_TRUE(store.DevDocument().game.pandemicConfig.listIdDistrictToCreateFakeBuilding.empty());
    // An ASSERT, since the next lines index element 0 and must not run on an empty vector.
    ASSERT_EQ(store.DevDocument().game.waterConfig.initialWaterUnits.size(), 1u);
    EXPECT_EQ(store.DevDocument().game.waterConfig.initialWaterUnits[0].minArea, 5);
    // A key missing from a row gives an empty list, not the units of the default row at the same
    // index. This is what tells a newly built row from a default row that was only overwritten in
    // part.
    EXPECT_TRUE(store.DevDocument().game.waterConfig.initialWaterUnits[0].units.empty());
    EXPECT_TRUE(store.DevDocument().careerConfig.milestones.empty());
    engine::Log::SetStdoutEnabled(true);
}

}  // namespace
