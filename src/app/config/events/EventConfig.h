/*
 * Holds the settings of the special events as classes of public values, nested by value under one
 * EventConfig. Member initialisers supply the defaults, so a default-built EventConfig is already
 * filled in. The shared pieces come first because a class must be complete before another can hold
 * it by value; the sections follow, and EventConfig comes last. Constructors with arguments serve
 * the preset tables, and members they do not take keep their defaults. Each class declares a
 * static Describe for a builder of its own type, which gives its fields their outside names. No
 * class here checks its values, so pairs such as a minimum and a maximum stay in order only if
 * whoever edits them keeps them so.
 */
#pragma once
// One section per kind of special duty event. Members named callId (and those
// ending in CallId or EventId with values beginning "c_") are call ids; members
// ending in IncidentId, IncidnetId and incidentID are incident type ids; delays
// and times are seconds of game time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ConfigVector2Int.h"
#include "engine/reflect/ReflectFwd.h"

// ---- shared pieces ---------------------------------------------------------

enum class ScreenShakeMode : int32_t {
    // Zero, so a value-initialised mode is CONSTANT, the same as ShakeConfig's default. The
    // numbers are written out, so a mode inserted between two others does not renumber them.
    CONSTANT = 0,
    EASE_OUT = 1,
    EASE_IN = 2,
    EASE_IN_OUT = 3,
};
// A free function, since an enum cannot have a static member as the classes do. The builder's type
// selects the overload.
void Describe(engine::EnumBuilder<ScreenShakeMode>& e);

class ShakeConfig {
public:
    static void Describe(engine::ClassBuilder<ShakeConfig>& c);

    // With both numbers at 0 a default-built shake has no strength and no length; the earthquake
    // and plane crash sections pass their own values.
    float strength = 0.0f;
    float duration = 0.0f;
    ScreenShakeMode screenShakeMode = ScreenShakeMode::CONSTANT;

    ShakeConfig() = default;
    // The parameters run mode, strength, duration, while the members are declared strength,
    // duration, mode. {EASE_IN_OUT, 1.0f, 3.0f} therefore means strength 1 and duration 3.
    // Swapping the two floats still compiles.
    ShakeConfig(ScreenShakeMode mode, float strength_, float duration_)
        : strength(strength_), duration(duration_), screenShakeMode(mode) {}
};

// The incidents an event spawns and their pacing; an id may appear more than once.
class EventSpawnIncidentsConfig {
public:
    static void Describe(engine::ClassBuilder<EventSpawnIncidentsConfig>& c);

    std::vector<std::string> incidents;
    // Not a constructor argument, so the six ship and water landing tables below start with 3.0
    // here and differ only in their ids and delay.
    float distanceFromEvent = 3.0f;
    // An integer, unlike the float delays of the other sections, so a fraction of a second cannot
    // be stored.
    int32_t delayBetweenSpawns = 10;

    EventSpawnIncidentsConfig() = default;
    // Takes the list by value and moves it into the member, so a braced list of ids is built once
    // and not copied again by this constructor. Order and duplicates are kept as given.
    EventSpawnIncidentsConfig(std::vector<std::string> incidents_, int32_t delay)
        : incidents(std::move(incidents_)), delayBetweenSpawns(delay) {}
};

// Start values of a flood and the incident types that flooded buildings and
// roads spawn.
class FloodConfig {
public:
    static void Describe(engine::ClassBuilder<FloodConfig>& c);

    float initFloodValue = 15.0f;
    float initEnergy = 5.0f;
    float transmissionPerSec = 0.02f;
    // A factor below 1 shrinks what it multiplies. Applied three times over, 0.9 leaves 0.729 of
    // the start, while the heavy rain section's 0.8 leaves 0.512.
    float nextCellMultiplication = 0.9f;
    float floodCellDecay = 0.02f;
    // The values used in this header run from 1e-11 to 1e-4, seven powers of ten apart, so check
    // the exponent first when changing one. All of them are well inside the normal range of a
    // float.
    float spawningIncidentsPseudoChance = 1e-9f;
    // These two lists are also what the tsunami and heavy rain floods get, because the six-value
    // constructor does not mention them. An id added here reaches those presets too.
    std::vector<std::string> buildingIncidents{"rep_construction", "rep_nopowerarea", "rep_trapped",
                                               "rep_collapse", "rep_flood_roofstuck"};
    std::vector<std::string> roadIncidents{
        "rep_water_pipe", "rep_roaddamage", "rep_electric",  "rep_hydrant",   "rep_roadsign",
        "rep_treeonroad", "rep_treeoncar",  "rep_broken",    "rep_underpass", "rep_basement",
        "rep_billboard",  "rep_flood_boat", "rep_flood_car",
    };

    // Made in the .cpp: its start values are code that each file making one compiled again.
    FloodConfig();
    // Six floats in a row: the compiler cannot notice two that are swapped, so check each against
    // this order. {6.0f, 5.0f, 0.3f, 0.8f, 0.01f, 1e-4f} gives flood value 6, energy 5,
    // transmission 0.3, next cell factor 0.8, decay 0.01 and chance 1e-4.
    FloodConfig(float initFloodValue_, float initEnergy_, float transmissionPerSec_,
                float nextCellMultiplication_, float floodCellDecay_, float spawningIncidentsPseudoChance_)
        : initFloodValue(initFloodValue_),
          initEnergy(initEnergy_),
          transmissionPerSec(transmissionPerSec_),
          nextCellMultiplication(nextCellMultiplication_),
          floodCellDecay(floodCellDecay_),
          spawningIncidentsPseudoChance(spawningIncidentsPseudoChance_) {}
};

// The fight scenes a horde creates; members ending in GTS are game seconds.
class HordeFightScene {
public:
    static void Describe(engine::ClassBuilder<HordeFightScene>& c);

    std::string fightIncident = "rep_horde_fight";
    // The hordes in HordeEventConfig keep this value. IncidentEventZoneDef replaces it in its own
    // copy of the scene, so a change here does not reach the zone fights.
    float timeout = 50.0f;
    float spawnDelayGTS = 20.0f;
    int32_t maxInfected = 7;
    // Named as a square: 0.03 then stands for a distance of about 0.17. To double the distance,
    // multiply the stored value by four.
    float minFightScenesDistanceSqr = 0.03f;
    // Lower bound first, then upper. With spawns of 1 to 3, reaching maxInfected's 7 takes at
    // least three spawns and at most seven.
    ConfigVector2Int minMaxForSingleSpawn{1, 3};
    bool logKilledInfecteds = false;
    float destroyDelayGTS = 130.0f;
    float damageToInjuredGTS = 0.02f;
};

// A horde drawn as a cloud of dots, its movement and strength.
class HordeConfig {
public:
    static void Describe(engine::ClassBuilder<HordeConfig>& c);

    // Asset template of the dots.
    std::string dotsTemplateName = "HordeAnimation";
    // Also named as a square, like stopDistanceSqr below: 0.034 is a distance of about 0.18, and
    // 0.025 one of about 0.16. The default start distance is thus slightly larger than the stop
    // distance, and an edit to one should keep that order in mind.
    float spawnDistanceSqr = 0.034f;
    float offsetMin = 0.0f;
    float offsetMax = 0.08f;
    bool scaleDots = true;
    // The horde presets set this scale but leave newDotsScale at 0.8. In howMany1 the main dot, at
    // 0.75, is therefore the smaller of the two; in the other presets it is the larger.
    float mainDotScale = 1.2f;
    float newDotsScale = 0.8f;
    int32_t baseHordeHP = 20;
    float scaleSpeed = 0.5f;
    // The two thresholds are fixed defaults that the constructor does not scale, so a preset with
    // a small main dot starts nearer to them: 0.75 is 0.15 above this one, while 1.4 is 0.8 above
    // it.
    float sizeSmallDotsTreshold = 0.6f;
    float sizeDestroyTreshold = 0.3f;
    float stopDistanceSqr = 0.025f;
    HordeFightScene fightScene;

    HordeConfig() = default;
    // Strength comes first and scale second, the reverse of the member order. Braced presets guard
    // against a swap: {0.75f, 17} does not compile, because a float may not be narrowed to an
    // integer inside braces.
    HordeConfig(int32_t baseHordeHP_, float mainDotScale_)
        : mainDotScale(mainDotScale_), baseHordeHP(baseHordeHP_) {}
};

// ---- city events -----------------------------------------------------------

class BackupEventConfig {
public:
    static void Describe(engine::ClassBuilder<BackupEventConfig>& c);

    std::string callId = "c_op_backup";
    bool useCallScheduling = false;
    float delayBeforeCallStarts = 0.0f;
    float timeToSendUnit = 1250.0f;
    // Both penalties are stored as negative amounts, so the loss is in the sign. Entering a
    // positive number would turn the penalty into a gain wherever the value is added.
    float basePenalty = -10.0f;
    float squadPenalty = -11.0f;
};

class BigFireEventConfig {
public:
    static void Describe(engine::ClassBuilder<BigFireEventConfig>& c);

    std::string callId = "c_op_areafire";
    bool useCallScheduling = false;
    float delayBeforeCallStarts = 0.0f;
    int32_t CELL_OFFSET = 4;
    int32_t baseBigFireSize = 1;
};

class BlackoutEventConfig {
public:
    static void Describe(engine::ClassBuilder<BlackoutEventConfig>& c);

    std::string callId = "c_op_blackout";
    bool useCallScheduling = false;
    float delayBeforeEventStarts = 290.0f;
    std::string searchIncidentId = "rep_blackout_search";
    std::string incidentId = "rep_blackout_line";
    std::string carIncidentId = "rep_caraccident";
    // These are lists with one tag each, so further tags can be appended without a new member. The
    // two halves of the duty have separate lists and share nothing.
    std::vector<std::string> tagsToIncreaseInFirstHalfOfDuty{"event_blackout_1"};
    std::vector<std::string> tagsToIncreaseInSecondHalfOfDuty{"event_blackout_2"};
    // The blackout has two ranges, 1 to 3 districts here and 20 to 100 seconds for the first
    // incidents below. Raise the upper value before or together with the lower one, so that the
    // range does not turn over.
    int32_t minDistrictAmountAffected = 1;
    int32_t maxDistrictAmountAffected = 3;
    int32_t amountOfIncidentToSpawnAtStart = 6;
    float minDelayBeforeFirstIncidentsShowUp = 20.0f;
    float maxDelayBeforeFirstIncidentsShowUp = 100.0f;
    // A multiplier by its size: 1.2 means a fifth more, and 1.0 would leave the value as it is.
    float popularityModifierValue = 1.2f;
};

class BusEventSceneParameters {
public:
    static void Describe(engine::ClassBuilder<BusEventSceneParameters>& c);

    // Empty by default, together with zero injured, zero tech and nothing to deactivate. The
    // filled rows are those in BusEventConfig.
    std::string injuredConversationId;
    int32_t minAmountOfInjured = 0;
    int32_t maxAmountOfInjured = 0;
    std::vector<std::string> onSiteBackgroundElementsIdToDeactivate;
    int32_t techAmount = 0;

    BusEventSceneParameters() = default;
    // The arguments follow the member order: conversation, fewest injured, most injured, elements
    // to switch off, tech amount. Three of the five are integers, so a misplaced number compiles.
    BusEventSceneParameters(std::string conversation, int32_t minInjured, int32_t maxInjured,
                            std::vector<std::string> deactivate, int32_t tech)
        : injuredConversationId(std::move(conversation)),
          minAmountOfInjured(minInjured),
          maxAmountOfInjured(maxInjured),
          onSiteBackgroundElementsIdToDeactivate(std::move(deactivate)),
          techAmount(tech) {}
};

// One scene-parameter section per answer option of the bus call.
class BusEventConfig {
public:
    static void Describe(engine::ClassBuilder<BusEventConfig>& c);
    // Made in the .cpp: its start values are code that each file making one compiled again.
    BusEventConfig();

    std::string callId = "c_op_bus";
    bool useCallScheduling = false;
    float delayBeforeCallStart = 0.0f;
    // Off by default, although the five rows below are filled in.
    bool useSceneParametersFromConfig = false;
    // Reads as conversation "injured_some", 2 to 5 injured, three background elements off and a
    // tech amount of 1.
    BusEventSceneParameters SceneParametersOption_What_Bus{"injured_some", 2, 5, {"Bus2", "Car", "Truck"}, 1};
    // The conversation id does not fix the numbers: "injured_small" goes with 10 to 15 injured
    // here, but with 6 to 10 in the row for cars. Change the range in the row itself.
    BusEventSceneParameters SceneParametersOption_What_Busa{
        "injured_small", 10, 15, {"Car", "Bus2", "Car2", "Truck"}, 2};
    BusEventSceneParameters SceneParametersOption_What_Cars{"injured_small", 6, 10, {"Bus", "Bus2", "Truck"}, 3};
    BusEventSceneParameters SceneParametersOption_What_2Bus{
        "injured_medium", 10, 15, {"Car", "Truck", "Car2"}, 4};
    // The tech amounts run from 1 to 5 over the five rows without a repeat, this row having the
    // last. Keep them distinct when adding a row if they are to go on telling the rows apart.
    BusEventSceneParameters SceneParametersOption_What_Truck{
        "injured_medium", 10, 15, {"Car", "Car2", "Bus", "Bus2"}, 5};
};

class ConcertEventConfig {
public:
    static void Describe(engine::ClassBuilder<ConcertEventConfig>& c);

    float delayBetweenIncidents = 125.0f;
    std::string concertIncidentId = "rep_concert";
    std::string concertSoundId = "concert";
    float checkSquadInterval = 45.0f;
    // The three influences are separate weights that add up to 0.77, not shares of a whole, so one
    // can change without adjusting the others.
    float policeUnitInfluence = 0.35f;
    float medicalUnitsInfluence = 0.22f;
    float fireUnitsInfluence = 0.2f;
    int32_t opinionForStoppedIncident = 2;
    float maxDistanceToSpawnIncident = 6.0f;
};

class EarthquakeEventConfig {
public:
    static void Describe(engine::ClassBuilder<EarthquakeEventConfig>& c);

    std::vector<std::string> tagsToIncrease{"event_earthquake"};
    std::string callId = "c_pin";
    std::string earthquakeSoundId = "earthquake";
    float minTimeToStartEvent = 20.0f;
    float maxTimeToStartEvent = 50.0f;
    // A ratio, not a count: at 0.3, ten of the unit it is measured against give three incidents.
    float incidentsPerCP = 0.3f;
    // Strength 1 for a duration of 3, easing in and out. The plane crash section has the same
    // three values in its own object, so tuning one shake leaves the other alone.
    ShakeConfig shakeConfig{ScreenShakeMode::EASE_IN_OUT, 1.0f, 3.0f};
};

// Probabilities of weapon kinds in three groups; each group's defaults sum to 1.
class GunfightWeaponProbabilityConfig {
public:
    static void Describe(engine::ClassBuilder<GunfightWeaponProbabilityConfig>& c);

    // The groups are told apart by the prefix of the member name. In this one 0.1 + 0.2 + 0.1 +
    // 0.6 makes 1. The class does not normalise, so raising one value means lowering another with
    // the same prefix.
    float firearmsand_e_tonfa = 0.1f;
    float firearmsand_e_knife = 0.2f;
    float firearmsand_e_baseball = 0.1f;
    float firearmsand_e_fist = 0.6f;
    // The second group: 0.8 + 0.1 + 0.1 makes 1.
    float firearmsguns_e_pistol = 0.8f;
    float firearmsguns_e_taser = 0.1f;
    float firearmsguns_e_knife = 0.1f;
    // The third group: 0.4 + 0.4 + 0.2 makes 1. Pistol and knife also occur under other prefixes,
    // as independent values.
    float machineguns_e_shotgun = 0.4f;
    float machineguns_e_rifle = 0.4f;
    float machineguns_e_pistol = 0.2f;
};

class GunfightEventConfig {
public:
    static void Describe(engine::ClassBuilder<GunfightEventConfig>& c);

    std::string callId = "c_op_gunfight";
    bool useCallScheduling = false;
    GunfightWeaponProbabilityConfig gunfightWeaponProbabilityConfig;
};

class NuclearwasteEventConfig {
public:
    static void Describe(engine::ClassBuilder<NuclearwasteEventConfig>& c);

    std::string incidentId = "rep_nuclearewaste";
    float delayBetweenIncidents = 100.0f;
};

class PlaneCrashEventConfig {
public:
    static void Describe(engine::ClassBuilder<PlaneCrashEventConfig>& c);

    std::string soundId = "c102_pla";
    std::string planeCrashIncidentId = "rep_planecrash";
    std::string planeIncidentId = "rep_plane";
    std::string planeCrashCallId = "c_pre_planecrash";
    bool useCallScheduling = false;
    // Covering 2.2 in the 650 of timeFly is a rate of about 0.0034 per second, so the distance and
    // the flight time should be changed together if the pace is to stay the same.
    float planeDistanceFromCrashAtStart = 2.2f;
    float timeFly = 650.0f;
    // 30 less than timeFly. If the flight time is shortened below 620, this has to come down as
    // well to stay inside the flight.
    float delayBeforeStartingCutScene = 620.0f;
    float maxDistanceFromPlaneCrashToSpawnIncidents = 0.2f;
    ShakeConfig shakeConfig{ScreenShakeMode::EASE_IN_OUT, 1.0f, 3.0f};
    bool showFlyingTimeOfPlane = false;
};

// One value per protest size.
class ProtestEventDelayBetweenIncidentsConfig {
public:
    static void Describe(engine::ClassBuilder<ProtestEventDelayBetweenIncidentsConfig>& c);

    // The delay falls as the size grows, from 130 to 90 to 65, so a large protest has half the gap
    // of a small one. The three size names recur in the next two classes; a new size needs a
    // member in each of the three.
    float many_small = 130.0f;
    float many_medium = 90.0f;
    float many_large = 65.0f;
};

class ProtestEventMaxDistanceFromMainIncidentConfig {
public:
    static void Describe(engine::ClassBuilder<ProtestEventMaxDistanceFromMainIncidentConfig>& c);

    // Here the value rises with the size, 2, 4 and 6, the opposite direction to the delays above.
    float many_small = 2.0f;
    float many_medium = 4.0f;
    float many_large = 6.0f;
};

class ProtestEventPoliceInfluenceConfig {
public:
    static void Describe(engine::ClassBuilder<ProtestEventPoliceInfluenceConfig>& c);

    // Falls with the size, so the same police presence weighs less against a larger protest: 0.6
    // for small, 0.35 for large.
    float many_small = 0.6f;
    float many_medium = 0.4f;
    float many_large = 0.35f;
};

class ProtestCampaignEventConfig {
public:
    static void Describe(engine::ClassBuilder<ProtestCampaignEventConfig>& c);

    bool isTestingEnable = false;
    std::string secondCallId = "c_op_riot_protests_2";
};

class ProtestEventConfig {
public:
    static void Describe(engine::ClassBuilder<ProtestEventConfig>& c);

    std::string callId = "c_op_riot_protests";
    bool useScheduling = false;
    // World units: a march the packaged cities hold (Monaco spans about 7), as
    // the VIP's route.
    float distanceFromStartPositionToEndPosition = 4.0f;
    // At 0.03 per second the default route of 4.0 takes about 133 seconds, so lengthening the
    // route or lowering the speed lengthens the march in proportion.
    float protestSpeed = 0.03f;
    ProtestEventDelayBetweenIncidentsConfig protestEventDelayBetweenIncidentsConfig;
    ProtestEventMaxDistanceFromMainIncidentConfig protestEventMaxDistanceFromMainIncidentConfig;
    ProtestEventPoliceInfluenceConfig protestEventPoliceInfluenceConfig;
    float checkSquadInterval = 35.0f;
    float baseChanceToSpawnIncident = 0.2f;
    float delayBeforeExecution = 0.0f;
    ProtestCampaignEventConfig protestCampaignEventConfig;
};

class SpillEventAmountOfInjuredConfig {
public:
    static void Describe(engine::ClassBuilder<SpillEventAmountOfInjuredConfig>& c);

    // Small is a single fixed number, while medium and big are ranges. Medium runs from 1 to 1,
    // which is exactly one, and big from 2 to 4, so the three cases neither overlap nor leave a
    // gap.
    int32_t injured_small = 0;
    int32_t injured_medium_min = 1;
    int32_t injured_medium_max = 1;
    int32_t injured_big_min = 2;
    int32_t injured_big_max = 4;
};

class SpillEventRoadBlockAmountConfig {
public:
    static void Describe(engine::ClassBuilder<SpillEventRoadBlockAmountConfig>& c);

    // Three steps from 0 to 1, with the difficult case halfway.
    float traffic_none = 0.0f;
    float traffic_diffy = 0.5f;
    float traffic_blocked = 1.0f;
};

class SpillEventConfig {
public:
    static void Describe(engine::ClassBuilder<SpillEventConfig>& c);

    std::string incidentID = "rep_spill";
    std::string callId = "c_op_spill";
    bool useCallScheduling = false;
    // The two nested members start with a capital and drop the class prefix, unlike most members
    // here. Their spelling is part of the section, so keep it when referring to them.
    SpillEventAmountOfInjuredConfig AmountOfInjuredConfig;
    SpillEventRoadBlockAmountConfig RoadBlockAmountConfig;
};

class TornadoEventDelayBeforeMainIncidentSpawnConfig {
public:
    static void Describe(engine::ClassBuilder<TornadoEventDelayBeforeMainIncidentSpawnConfig>& c);

    // Zero means no extra wait for the first option. The values belong to the main incident;
    // delayBeforeEventStart in TornadoEventConfig is a separate wait of 333.
    float when_1 = 0.0f;
    float when_2 = 220.0f;
    float when_3 = 380.0f;
};

class TornadoEventDelayBetweenIncidentsConfig {
public:
    static void Describe(engine::ClassBuilder<TornadoEventDelayBetweenIncidentsConfig>& c);

    // Gaps shrink with the size, 50, 40 and 30, while the spawn distance in the next class grows,
    // 2, 3 and 6. A large tornado so brings incidents both more often and over a wider area.
    float size_small = 50.0f;
    float size_medium = 40.0f;
    float size_large = 30.0f;
};

class TornadoEventIncidentSpawnMaxDistanceConfig {
public:
    static void Describe(engine::ClassBuilder<TornadoEventIncidentSpawnMaxDistanceConfig>& c);

    float size_small = 2.0f;
    float size_medium = 3.0f;
    float size_large = 6.0f;
};

class TornadoEventConfig {
public:
    static void Describe(engine::ClassBuilder<TornadoEventConfig>& c);

    std::string callId = "c_op_tornado";
    bool useCallScheduling = false;
    float tornadoSpeed = 0.1f;
    TornadoEventDelayBeforeMainIncidentSpawnConfig delayBeforeMainIncidentSpawnConfig;
    TornadoEventDelayBetweenIncidentsConfig delayBetweenIncidentsConfig;
    TornadoEventIncidentSpawnMaxDistanceConfig IncidentSpawnMaxDistanceConfig;
    float delayBeforeEventStart = 333.0f;
};

class TrafficEventOnSiteParametersConfig {
public:
    static void Describe(engine::ClassBuilder<TrafficEventOnSiteParametersConfig>& c);

    int32_t policeWorkAmount = 0;
    std::string randomWhat;
    std::vector<std::string> techWorkToActivate;
    std::vector<std::string> onSiteBackgroundElementsToDeactivate;

    TrafficEventOnSiteParametersConfig() = default;
    // Arguments are work amount, what, tech to activate, elements to deactivate. The last two have
    // the same type, so swapping them compiles and would switch on what should be switched off.
    TrafficEventOnSiteParametersConfig(int32_t work, std::string what, std::vector<std::string> tech,
                                       std::vector<std::string> deactivate)
        : policeWorkAmount(work),
          randomWhat(std::move(what)),
          techWorkToActivate(std::move(tech)),
          onSiteBackgroundElementsToDeactivate(std::move(deactivate)) {}
};

class TrafficEventOnSiteConfig {
public:
    static void Describe(engine::ClassBuilder<TrafficEventOnSiteConfig>& c);
    // Made in the .cpp: its start values are code that each file making one compiled again.
    TrafficEventOnSiteConfig();

    // The empty braces in third place are an empty tech list, so this row activates none and
    // removes four background elements. The place must stay filled, since the deactivation list is
    // found by position.
    TrafficEventOnSiteParametersConfig onSite_lights{400, "whatPol", {}, {"Car1", "Car2", "Car3", "RoadCrack"}};
    // Differs from the lights row in half the work, 200 against 400, and in activating "tech2";
    // the four elements to deactivate are the same.
    TrafficEventOnSiteParametersConfig onSite_tram{
        200, "whatPol", {"tech2"}, {"Car1", "Car2", "Car3", "RoadCrack"}};
    TrafficEventOnSiteParametersConfig onSite_roadworks{700, "whatPol", {}, {"Car1", "Car2", "Car3"}};
    TrafficEventOnSiteParametersConfig onSite_sewers{400, "whatfirepol", {"tech1"}, {"Car1", "Car2", "Car3"}};
    TrafficEventOnSiteParametersConfig onSite_crash{300, "whatmedpol", {"tech2", "tech3"}, {"Car3", "RoadCrack"}};
    // The longest tech list, three entries, with a single element deactivated, so the three cars
    // stay in the scene.
    TrafficEventOnSiteParametersConfig onSite_collision{
        400, "whatmedpol", {"tech2", "tech3", "tech4"}, {"RoadCrack"}};
};

class TrafficEventInjuredAmountConfig {
public:
    static void Describe(engine::ClassBuilder<TrafficEventInjuredAmountConfig>& c);

    int32_t minAmount = 0;
    int32_t maxAmount = 0;

    TrafficEventInjuredAmountConfig() = default;
    // Does not sort its arguments; the smaller number has to come first.
    TrafficEventInjuredAmountConfig(int32_t min, int32_t max) : minAmount(min), maxAmount(max) {}
};

class TrafficEventInjuredConfig {
public:
    static void Describe(engine::ClassBuilder<TrafficEventInjuredConfig>& c);

    // 0 to 4 here and 6 to 10 below: the ranges do not touch, and 5 lies in neither. Few can also
    // mean no injured at all.
    TrafficEventInjuredAmountConfig injured_few{0, 4};
    TrafficEventInjuredAmountConfig injured_several{6, 10};
};

class TrafficEventConfig {
public:
    static void Describe(engine::ClassBuilder<TrafficEventConfig>& c);

    std::string callId = "c_op_traffic";
    bool useCallScheduling = false;
    TrafficEventOnSiteConfig OnSiteConfig;
    TrafficEventInjuredConfig InjuredConfig;
    float trafficAmount_traffic_cross = 1.0f;
    float trafficAmount_traffic_roadhuge = 2.0f;
    float trafficAmount_traffic_roadmedium = 3.0f;
};

class TrainCrashEventConfig {
public:
    static void Describe(engine::ClassBuilder<TrainCrashEventConfig>& c);

    std::string callId = "c_op_railroad";
    bool useCallScheduling = false;
    std::string personhitIncidentId = "rep_train_personhit";
    std::string personhit2IncidnetId = "rep_train_personhit2";
    std::string carhitIncidentId = "rep_train_carhit";
    std::string derailmentIncidnentId = "rep_train_derailment";
    // Minimum and maximum are equal, so a derailment has exactly two such incidents. The collision
    // with another train below varies between 2 and 3.
    int32_t derailmentMinIncidentAmount = 2;
    int32_t derailmentMaxIncidentAmount = 2;
    float derailmentIncidentsDistanceFromMainIncident = 0.1f;
    std::string othertrainIncidnetId = "rep_train_othertrain";
    int32_t othertrainMinIncidentAmount = 2;
    int32_t othertrainMaxIncidentAmount = 3;
    float othertrainIncidentsDistanceFromMainIncident = 0.1f;
};

class ConstructionEventConfig {
public:
    static void Describe(engine::ClassBuilder<ConstructionEventConfig>& c);

    std::string callId = "c_op_constr";
    float delayBeforeStart = 0.0f;
    float delayBetweenElectricityIncidents = 30.0f;
    bool useCallScheduling = false;
    float trafficSize = 1.0f;
    // Together with the 20 seconds below this is a step of 10 each time, or 0.5 per second on
    // average. Halving both keeps the average and makes the steps finer.
    float amountOfWaterIncrease = 10.0f;
    float timeBetweenEachWaterIncrease = 20.0f;
};

class EvacuationCampaingEventConfig {
public:
    static void Describe(engine::ClassBuilder<EvacuationCampaingEventConfig>& c);

    bool isTestingEnable = false;
};

// Its last member has the same name as its type. The leading :: is needed there: inside the class
// the bare name means the member, so the type has to be named from the global scope.
class EvacuationEventConfig {
public:
    static void Describe(engine::ClassBuilder<EvacuationEventConfig>& c);

    std::string callId = "c_op_evac";
    float delayBeforeStart = 0.0f;
    bool useCallScheduling = false;
    int32_t evacuationTechWorkAmount = 20;
    // Professional bombs have twice the work of homemade ones, 400 against 200, and both are far
    // above the 20 for the evacuation itself.
    int32_t bombTechWorkAmountProffesional = 400;
    int32_t bombTechWorkAmountHomemade = 200;
    // The member is named like its class.
    ::EvacuationCampaingEventConfig EvacuationCampaingEventConfig;
};

class CampaignVipConfig {
public:
    static void Describe(engine::ClassBuilder<CampaignVipConfig>& c);

    int32_t timeToStartNextVipCall = 400;
    bool isTestingEnable = false;
    std::string cityNameForTest = "Warsaw";
    float delayBeforeStart = 200.0f;
};

class VipEventConfig {
public:
    static void Describe(engine::ClassBuilder<VipEventConfig>& c);

    std::string callId = "c_op_vip";
    float delayBeforeStart = 430.0f;
    bool useCallScheduling = false;
    // World units (4 to a map tile): a route the packaged cities hold, the
    // smallest of them (Monaco) spanning about 7.
    float distanceFromStartPositionToEndPosition = 4.0f;
    // A second wait, apart from the 430 of delayBeforeStart. The campaign settings further down
    // have their own start delay of 200.
    float delayBeforeVipIncidentStartMoving = 600.0f;
    int32_t amountOfIncidentToSpawnOnPath = 5;
    // 130 against 10 when slowed, a factor of 13. The protest covers the same default distance of
    // 4.0 with a speed of 0.03, so a number from one section must not be carried over to the
    // other.
    float vipSpeed = 130.0f;
    float vipSlowedSpeed = 10.0f;
    float timeBetweenPointsDecrease = 25.0f;
    bool debugOpinionEffect = false;
    std::string demonsProtestIncidentId = "rep_vip_protest";
    std::string demonsRiotIncidentId = "rep_vip_riot";
    float distanceToSlowDown = 0.6f;
    CampaignVipConfig campaignVipConfig;
    std::string preVipDang = "dang_none";
    std::string preVipDemons = "demons_none";
};

class FinalChaseEventConfig {
public:
    static void Describe(engine::ClassBuilder<FinalChaseEventConfig>& c);

    bool isTestingEnable = false;
    std::string callId = "c_op_final_chase";
    // Neither a call nor an incident type by its form: the value begins with "injured_", so the
    // rules for ids given at the top do not cover it.
    std::string presidentId = "injured_president";
    float delayBeforeStart = 350.0f;
};

// ---- water, flood, hospital, arrival, horde and zone-defence events --------

class WaterLandingEventConfig {
public:
    static void Describe(engine::ClassBuilder<WaterLandingEventConfig>& c);

    std::string waterLandingCallId = "c_op_water_landing";
    bool useCallScheduling = false;
    // At the planeSpeed of 0.1 per second the three distances 16, 28 and 85 mean 160, 280 and 850
    // seconds of flight. Changing the speed shifts all three times at once.
    float planeDistanceForWhen1 = 16.0f;
    float planeDistanceForWhen2 = 28.0f;
    float planeDistanceForWhen3 = 85.0f;
    float planeSpeed = 0.1f;
    // Three ids with a delay of 21 leave two gaps, 42 in all from first to last.
    EventSpawnIncidentsConfig howBig1Incidents{
        {"rep_water_landing_a_1", "rep_water_landing_a_2", "rep_water_landing_a_3"}, 21};
    // Five ids at 18 leave four gaps, 72 in all. The list mixes the "a" and "b" series on purpose
    // of size: "a_3" stays while the other "a" entries go.
    EventSpawnIncidentsConfig howBig2Incidents{{"rep_water_landing_b_1", "rep_water_landing_b_2",
                                                "rep_water_landing_a_3", "rep_water_landing_b_3",
                                                "rep_water_landing_b_4"},
                                               18};
    // Seven entries at 15, six gaps, 90 in all. "rep_water_landing_b_4" and
    // "rep_water_landing_b_2" occur twice, which asks for two of each, so the list must not be
    // reduced to unique ids.
    EventSpawnIncidentsConfig howBig3Incidents{
        {"rep_water_landing_b_1", "rep_water_landing_b_2", "rep_water_landing_a_3", "rep_water_landing_b_3",
         "rep_water_landing_b_4", "rep_water_landing_b_4", "rep_water_landing_b_2"},
        15};
};

class SinkingShipEventConfig {
public:
    static void Describe(engine::ClassBuilder<SinkingShipEventConfig>& c);

    std::string sinknigShipEventId = "c_op_water_sinkingship";
    bool useCallScheduling = false;
    // Five ids at 21. Compared with the next size it has "rep_sinkingship1" where the larger ones
    // have "rep_sinkingship2", and no blocked ship.
    EventSpawnIncidentsConfig howBig1Incidents{{"rep_water_landing_a_3", "rep_water_landing_b_1",
                                                "rep_water_landing_b_2", "rep_water_landing_b_4",
                                                "rep_sinkingship1"},
                                               21};
    EventSpawnIncidentsConfig howBig2Incidents{{"rep_water_landing_a_3", "rep_water_landing_b_1",
                                                "rep_water_landing_b_2", "rep_water_landing_b_4",
                                                "rep_sinkingship2", "rep_sinkingship_blocked"},
                                               18};
    // The ship and the blocked ship are both listed twice, making eight entries where the middle
    // size has six. Removing the duplicates would give the middle size's list with a shorter
    // delay.
    EventSpawnIncidentsConfig howBig3Incidents{
        {"rep_water_landing_a_3", "rep_water_landing_b_1", "rep_water_landing_b_2", "rep_water_landing_b_4",
         "rep_sinkingship2", "rep_sinkingship2", "rep_sinkingship_blocked", "rep_sinkingship_blocked"},
        15};
};

class FloodEventConfig {
public:
    static void Describe(engine::ClassBuilder<FloodEventConfig>& c);

    float floodPointsOffset = 0.25f;
    float riverLeftRightOffset = 0.5f;
    // With points 2.0 apart, the minimum of 5 points spans 8 along the line and the maximum of 20
    // spans 38, as a row of points has one gap fewer than points.
    float distanceBetweenFloodPoints = 2.0f;
    int32_t minFloodPoints = 5;
    int32_t maxFloodPoints = 20;
    float minDistanceBetweenBarricades = 0.1f;
    std::string floodBarrierIncidentId = "rep_flood_barrier";
    float delayBetweenBarriersSpawns = 3.0f;
    // The first check comes at 300 and the next ones 100 apart, so at 400, 500 and so on. The
    // barriers should have had time to spawn by the first check.
    float delayBeforeCheckingBarriersStarts = 300.0f;
    float delayBetweenCheckingBarriers = 100.0f;
    int32_t minCellsDistanceFromBorder = 5;
    // Default-built, so this flood starts at 15 with the slow transmission of 0.02; the tsunami
    // and heavy rain sections pass faster values.
    FloodConfig floodConfig;
};

// One flood per wave height.
class TsunamiEventConfig {
public:
    static void Describe(engine::ClassBuilder<TsunamiEventConfig>& c);

    std::string tsunamiCallId = "c_op_water_tsunami";
    std::string tsunamiIncidentId = "rep_tsunami_wave";
    std::string tsunamiIncidentParId = "rep_tsunami_wave_par";
    bool useCallScheduling = false;
    // Named as a square, like the next two limits: 25 is a length of 5, and 3 is a width of about
    // 1.73. Compare them with squared lengths, not plain ones.
    float minLandLengthToBeImpactPointSqr = 25.0f;
    float maxWaterWidthToIgnoreAfterImpactPointSqr = 3.0f;
    float minParallelLandLengthToBeImpactPointSqr = 0.0f;
    float parallelWaveDistance = 1.5f;
    float parallelWaveAngle = 100.0f;
    // Four more waves per depth step: 6, 10, 14. All three are even.
    int32_t parallelWavesForDeep1 = 6;
    int32_t parallelWavesForDeep2 = 10;
    int32_t parallelWavesForDeep3 = 14;
    // At the waveSpeed of 0.2 per second the distances 28, 75 and 90 give 140, 375 and 450 seconds
    // until the wave has covered them.
    float distanceForWhen1 = 28.0f;
    float distanceForWhen2 = 75.0f;
    float distanceForWhen3 = 90.0f;
    float waveSpeed = 0.2f;
    // Flood value 6, energy 5, transmission 2, next cell factor 0.9, decay 0.04, chance 1e-6, in
    // the order of the FloodConfig constructor.
    FloodConfig floodConfigForHigh1{6.0f, 5.0f, 2.0f, 0.9f, 0.04f, 1e-6f};
    FloodConfig floodConfigForHigh2{10.0f, 5.0f, 4.8f, 0.9f, 0.08f, 1e-5f};
    // The start value rises with the wave height, 6, 10, 15, but the other numbers do not follow
    // it: energy drops to 2, transmission returns from 4.8 to 2, and the chance is the lowest of
    // the three. Tune each height on its own instead of scaling one from another.
    FloodConfig floodConfigForHigh3{15.0f, 2.0f, 2.0f, 0.9f, 0.08f, 1e-11f};
};

class HeavyRainEventConfig {
public:
    static void Describe(engine::ClassBuilder<HeavyRainEventConfig>& c);

    std::string heavyRainCallId = "c_op_heavy_rainfall";
    std::string heavyRainIncidentId = "rep_road_flood";
    bool useCallScheduling = false;
    float delayBeforeStartForWhen1 = 200.0f;
    float delayBeforeStartForWhen2 = 600.0f;
    float delayBeforeStartForWhen3 = 900.0f;
    // With 140 between rain occurrences, a duration of 300 has room for two full intervals, 700
    // for five and 2400 for seventeen. The shortest duration so just matches the minimum of 2
    // below.
    float timeForHowLong1 = 300.0f;
    float timeForHowLong2 = 700.0f;
    float timeForHowLong3 = 2400.0f;
    float amountOfFloodPerWaterArea = 0.1f;
    float delayBetweenRainOccurances = 140.0f;
    int32_t minIncidentOccurances = 2;
    FloodConfig floodConfig{6.0f, 5.0f, 0.3f, 0.8f, 0.01f, 1e-4f};
};

class FullHospitalEventConfig {
public:
    static void Describe(engine::ClassBuilder<FullHospitalEventConfig>& c);

    std::string callId = "c_op_hospital_closed";
    // A fraction between 0 and 1: 0.45 is 45 in a hundred.
    float chanceFullHospitalEventClose = 0.45f;
    float xCloseHospitalifDistanceLess = 1.3f;
};

// The backup request's members and defaults, with its own call.
class ArrivalEventEventConfig {
public:
    static void Describe(engine::ClassBuilder<ArrivalEventEventConfig>& c);

    // Apart from this id the values equal those of BackupEventConfig, but the classes are not
    // linked, so a change meant for both has to be made in both.
    std::string callId = "c_op_arrival_unit";
    bool useCallScheduling = false;
    float delayBeforeCallStarts = 0.0f;
    float timeToSendUnit = 1250.0f;
    float basePenalty = -10.0f;
    float squadPenalty = -11.0f;
};

class HordeEventConfig {
public:
    static void Describe(engine::ClassBuilder<HordeEventConfig>& c);

    // Strength 17 with a main dot of 0.75. The fight scene and the other settings are the same in
    // all four hordes; strength rises 17, 50, 100 and the scale 0.75, 1.1, 1.4.
    HordeConfig howMany1{17, 0.75f};
    HordeConfig howMany2{50, 1.1f};
    HordeConfig howMany3{100, 1.4f};
    // The arguments repeat HordeConfig's own defaults, 20 and 1.2. Being written out, they do not
    // follow if those defaults change.
    HordeConfig defaultHorde{20, 1.2f};
};

class LastAttackEventConfig {
public:
    static void Describe(engine::ClassBuilder<LastAttackEventConfig>& c);

    std::string callId = "c_op_last_attack";
    // Plain counts in steps of 6, unlike the members of the same names in HordeEventConfig, which
    // are whole HordeConfig objects.
    int32_t howMany1 = 6;
    int32_t howMany2 = 12;
    int32_t howMany3 = 18;
};

class IncidentEventZoneDef {
public:
    static void Describe(engine::ClassBuilder<IncidentEventZoneDef>& c);

    int32_t howManyIncidents = 0;
    int32_t howManyInfected = 0;
    // Calls the static helper below, so both constructors get the zone's scene, including the one
    // with arguments, which does not list this member. The helper is static and needs no finished
    // object.
    HordeFightScene hordeFightScene = ZoneFightScene();

    IncidentEventZoneDef() = default;
    IncidentEventZoneDef(int32_t incidents, int32_t infected)
        : howManyIncidents(incidents), howManyInfected(infected) {}

private:
    // A zone's fights do not time out.
    static HordeFightScene ZoneFightScene() {
        HordeFightScene scene;
        // Changes the timeout alone; the rest stays as in HordeFightScene. The time is finite,
        // about 115 days in seconds, and a float holds this whole number exactly.
        scene.timeout = 9999999.0f;
        return scene;
    }
};

class CitizenEventZoneDef {
public:
    static void Describe(engine::ClassBuilder<CitizenEventZoneDef>& c);

    std::string anserCitizen;
    int32_t reputationSucess = 0;
    // Kept as its own signed value, so it can be set apart from the gain. The constructor below
    // fills it with the negated gain: 20 for success gives -20 for failure.
    int32_t reputationFail = 0;

    CitizenEventZoneDef() = default;
    // A table row: its answer is its own member name, and failing costs what
    // succeeding earns.
    CitizenEventZoneDef(std::string answer, int32_t reputation)
        : anserCitizen(std::move(answer)), reputationSucess(reputation), reputationFail(-reputation) {}
};

// The defence of a zone against infected: one incident table per horde size and
// one citizen table per number of citizens.
class EventZoneConfig {
public:
    static void Describe(engine::ClassBuilder<EventZoneConfig>& c);

    std::string callId = "c_op_last_defend";
    std::string LastStationCallId = "c_op_last_station";
    std::string secondaryIncidentId = "rep_def_zone_fight_event";
    std::string secondarySceneIncidentId = "scene_def_zone_fight_event";
    // Has to match the spelling of one of the citizen rows below; the default is the anserCitizen
    // text of citizens_100.
    std::string citizensFromHorde = "citizens_100";
    bool useCallScheduling = false;
    float delayBeforeCallStart = 0.0f;
    float maxDistance = 0.9f;
    float minIncydentDistance = 1.2f;
    float randomMaxDistance = 0.5f;
    float howfastFirefighterRepairMultiplayer = 0.017f;
    // The first number is incidents, the second infected. The number in the member name is not the
    // infected count: howmany_50 has 20 and howmany_500 has 125.
    IncidentEventZoneDef howmany_50{3, 20};
    IncidentEventZoneDef howmany_100{3, 30};
    IncidentEventZoneDef howmany_300{4, 75};
    IncidentEventZoneDef howmany_500{4, 125};
    IncidentEventZoneDef howmany_1000{5, 200};
    IncidentEventZoneDef howmany_5000{5, 1000};
    IncidentEventZoneDef howmany_tomany{6, 3000};
    // The text repeats the member name, and nothing ties them together for the compiler, so rename
    // both. This row earns 20 on success and costs 20 on failure.
    CitizenEventZoneDef citizens_50{"citizens_50", 20};
    CitizenEventZoneDef citizens_100{"citizens_100", 30};
    CitizenEventZoneDef citizens_200{"citizens_200", 40};
    CitizenEventZoneDef citizens_300{"citizens_300", 50};
    CitizenEventZoneDef citizens_500{"citizens_500", 60};
    CitizenEventZoneDef citizens_1000{"citizens_1000", 70};
    CitizenEventZoneDef citizens_2000{"citizens_2000", 80};
    CitizenEventZoneDef citizens_5000{"citizens_5000", 90};
    // The reputation rises by 10 per row, from 20 to 100 over nine rows, not in proportion to the
    // citizens: 200 times as many give five times the reputation.
    CitizenEventZoneDef citizens_10000{"citizens_10000", 100};
};

// ---- the section -----------------------------------------------------------

class EventConfig {
public:
    static void Describe(engine::ClassBuilder<EventConfig>& c);
    // Copied and moved whole by the store and its holders: compiled once, in
    // the .cpp, instead of in every file that copies the document.
    EventConfig();
    // The copy operations and the destructor are declared by hand, which stops the compiler from
    // adding moves of its own. The moves therefore have to be declared too, or moving an
    // EventConfig would quietly copy it.
    EventConfig(const EventConfig&);
    EventConfig(EventConfig&&);
    EventConfig& operator=(const EventConfig&);
    EventConfig& operator=(EventConfig&&);
    ~EventConfig();

    // Developer log of the incidents an event will spawn.
    bool printIncidentsWhichEventWillSpawn = false;
    // The sections are held by value, so a copy of EventConfig is independent of its source, with
    // its own strings and lists. A new section needs a member here and a line in
    // EventConfig::Describe.
    BackupEventConfig backupEventConfig;
    BigFireEventConfig bigFireConfig;
    BlackoutEventConfig blackoutEventConfig;
    BusEventConfig busEventConfig;
    ConcertEventConfig concertEventConfig;
    EarthquakeEventConfig earthquakeEventConfig;
    GunfightEventConfig gunfightEventConfig;
    NuclearwasteEventConfig nuclearwasteEventConfig;
    PlaneCrashEventConfig planeCrashEventConfig;
    ProtestEventConfig protestEventConfig;
    SpillEventConfig spillEventConfig;
    TornadoEventConfig tornadoEventConfig;
    TrafficEventConfig trafficEventConfig;
    TrainCrashEventConfig trainCrashEventConfig;
    ConstructionEventConfig constructionEventConfig;
    EvacuationEventConfig evacuationEventConfig;
    VipEventConfig vipEventConfig;
    FinalChaseEventConfig finalChaseEventConfig;
    WaterLandingEventConfig waterLandingEventConfig;
    SinkingShipEventConfig sinkingShipEventConfig;
    FloodEventConfig floodEventConfig;
    TsunamiEventConfig tsunamiEventConfig;
    HeavyRainEventConfig heavyRainEventConfig;
    FullHospitalEventConfig fullHospitalEventConfig;
    ArrivalEventEventConfig arrivalEventEventConfig;
    HordeEventConfig hordeEventConfig;
    LastAttackEventConfig lastAttackEventConfig;
    EventZoneConfig eventZoneEventConfig;
};
