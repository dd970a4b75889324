#pragma once
// The rules and numbers of play, and the small sections that belong to them.
#include <cstdint>
#include <string>
#include <vector>

#include "app/config/CareerConfig.h"
#include "app/config/ConfigVector2Int.h"
#include "app/config/DispatcherConfig.h"
#include "app/config/world/WaterConfig.h"
#include "engine/reflect/ReflectFwd.h"

class InitialSquadConfig {
public:
    static void Describe(engine::ClassBuilder<InitialSquadConfig>& c);

    float areaPerPolice = 1500.0f;
    float areaPerMedic = 1500.0f;
    float areaPerFirebrigade = 1500.0f;
    int32_t maxPoliceUnits = 8;
    int32_t maxMedicalUnits = 8;
    int32_t maxFireUnits = 8;
};

// How many team members of each kind the shop offers, and the population that
// counts as scale one.
class ShopTeamMembersAvailability {
public:
    static void Describe(engine::ClassBuilder<ShopTeamMembersAvailability>& c);

    int32_t populationForScaleOne = 10000;
    ConfigVector2Int police{3, 5};
    ConfigVector2Int medic{3, 5};
    ConfigVector2Int fire{2, 4};
    ConfigVector2Int polSerg{1, 1};
    ConfigVector2Int fireSerg{1, 1};
    ConfigVector2Int doc{1, 3};
    ConfigVector2Int dog{1, 2};
    ConfigVector2Int robot{1, 1};
    ConfigVector2Int dispatcher{1, 3};
};

class UnitsConfig {
public:
    static void Describe(engine::ClassBuilder<UnitsConfig>& c);

    float unitSpeedMultiplier = 1.1f;
    float maxDistanceFromAssignedPositionWhilePatrolling = 1.0f;
    int32_t navConnectionMaxCost = 1500;
    float roadClassAffinity = 10.0f;
    bool roadsSceneDistance = false;
    float additionalAirUnitLinesOffset = 0.03f;
};

class OvertimePenaltyConfig {
public:
    static void Describe(engine::ClassBuilder<OvertimePenaltyConfig>& c);

    float overtimePenaltyInterval = 200.0f;
    bool showPenaltyLogs = false;
};

// Prices of placed facilities and of new stations.
class FacilityEconomy {
public:
    static void Describe(engine::ClassBuilder<FacilityEconomy>& c);

    int32_t dronePrice = 4000;
    int32_t cctvPrice = 2000;
    int32_t speedCameraPrice = 12000;
    int32_t poiPolPrice = 55000;
    int32_t poiMedPrice = 45000;
    int32_t poiFirePrice = 25000;
    int32_t poiPortPrice = 80000;
};

// Money in whole units of the base currency.
class EconomyConfig {
public:
    static void Describe(engine::ClassBuilder<EconomyConfig>& c);

    int32_t initialMoney = 50000;
    int32_t baseIncome = 7000;
    int32_t DogUpkeep = 100;
    int32_t DogPrice = 5000;
    int32_t RobotUpeek = 50;
    int32_t RobotPrice = 7000;
    int32_t baseTeamMemberUpkeep = 100;
    int32_t teamMemberSkillPrice = 150;
    int32_t teamMemberDrivePrice = 150;
    int32_t teamMemberRankPrice = 40;

private:
    // Not part of the document: these always keep their constructor values.
    int32_t moneyForOneCareerPoint = 3800;
    int32_t maxIncomePerDuty = 200000;

public:
    int32_t baseTeamMemberPrice = 1500;
    int32_t baseDispatcherPrice = 5000;
    int32_t baseJuniorDispatcherUpkeep = 500;
    int32_t baseMidDispatcherUpkeep = 750;
    int32_t baseSeniorDispatcherUpkeep = 1000;
    float dispatcherAPMUpkeepCost = 650.0f;
    int32_t dispatcherMaxRandomUpkeep = 150;
    // The member is named like its class.
    ::OvertimePenaltyConfig OvertimePenaltyConfig;
    FacilityEconomy facilityEconomy;

    int32_t MoneyForOneCareerPoint() const { return moneyForOneCareerPoint; }
    int32_t MaxIncomePerDuty() const { return maxIncomePerDuty; }
};

// Ids the game spawns on special occasions: the escapes' are generic scenes.
class SpecialIncidents {
public:
    static void Describe(engine::ClassBuilder<SpecialIncidents>& c);

    std::string incidentOccuringWhenUnitBurredInSnow = "rep_buried_in_snow";
    std::string incidentOccuringWhenSuspectRunAway = "rep_run_away";
    std::string incidentOccuringWhenSuspectRunAwayFromFinalChase = "final_chase";
};

// Chances (0 to 1) of the people generator.
class PeopleConfig {
public:
    static void Describe(engine::ClassBuilder<PeopleConfig>& c);

    float femaleChance = 0.33f;
    float childChance = 0.1f;
    float teenChance = 0.3f;
    float oldChance = 0.5f;
    float hatChance = 0.15f;
};

class FacilitiesConfig {
public:
    static void Describe(engine::ClassBuilder<FacilitiesConfig>& c);

    float droneSpeed = 0.1f;
    float droneSearchSolvingEfficiency = 0.8f;
    float cctvSearchSolvingEfficiency = 0.3f;
    float cameraMovementMagnitudeThreshold = 0.1f;
};

// Timing of units buried by zombies.
class BurryInZombiesConfig {
public:
    static void Describe(engine::ClassBuilder<BurryInZombiesConfig>& c);

    int32_t minStart = 700;
    int32_t maxStart = 1000;
    float chance = 50.0f;
    int32_t minDelay = 433;
    int32_t maxDelay = 633;
    int32_t nextCheckDelay = 50;
    int32_t minLastStage = 4;
};

class PandemicConfig {
public:
    static void Describe(engine::ClassBuilder<PandemicConfig>& c);

    float dlcCharityProtection = 0.15f;
    int32_t dutySikness = 5;
    bool createFakeBuilding = true;
    int32_t howMuchRoadChangeToBuilding = 5;
    std::vector<int64_t> listIdDistrictToCreateFakeBuilding{
        855558, 855559, 200354, 200342, 882193, 800839, 800845, 199056, 199057, 198814, 198815,
        198816, 198813, 198805, 800846, 202006, 800837, 202011, 800836, 202013, 197635, 199041,
    };
};

class GameConfig {
public:
    static void Describe(engine::ClassBuilder<GameConfig>& c);
    // Copied and moved whole by the store and its holders: compiled once, in
    // the .cpp, instead of in every file that copies the document.
    GameConfig() = default;
    GameConfig(const GameConfig&);
    GameConfig(GameConfig&&);
    GameConfig& operator=(const GameConfig&);
    GameConfig& operator=(GameConfig&&);
    ~GameConfig();

    // Length of a duty, given to the game clock.
    float dutyTime = 2400.0f;
    float difficulty = 1.5f;
    // Month of the year; the store replaces a value outside 1 to 12 by 6.
    int32_t month = 6;
    bool fightHandicap = false;
    float healAmount = 10.0f;
    float minHpChangeWhenOnSiteItemBecameInjuredFromDamage = -0.05f;
    float maxHpChangeWhenOnSiteItemBecameInjuredFromDamage = -0.15f;
    InitialSquadConfig initalSquads;
    float injuryBaseWorkAmount = 300.0f;
    float ticketWorkAmount = 200.0f;
    int32_t OnSiteUnitLimit = 29;
    float cuffsWorkAmount = 1500.0f;
    float reprimandWorkAmount = 100.0f;
    float experienceThreshold = 1000.0f;
    float bonusEfficiencyForOneRankLevel = 0.15f;
    bool showCallsRating = false;
    int32_t maxRank = 6;
    bool noGameOver = false;
    bool radioChatter = true;
    float maxDistanceFromTargetToFindPath = 3.0f;
    float cameraDistanceToChangeWidthOfPath = 30.0f;
    float smallWidthOfPath = 10.0f;
    float pathWidth = 16.0f;
    ShopTeamMembersAvailability membersAvailability;
    UnitsConfig units;
    EconomyConfig economy;
    VehicleAssigmentPerCareerPoints vehicleAssigmentPerCareerPoints;
    CareerPointsConfig careerPointsConfig;
    DificultysConfig dificultyConfig;
    SpecialIncidents specialIncidents;
    float managementSpeed = 100.0f;
    bool drawLineImpulse = false;
    bool drawTaskQueue = true;
    PeopleConfig peoples;
    bool radioMessages = true;
    float POLICE_NEED_NOTIFY_DELAY = 1000.0f;
    float MED_NEED_NOTIFY_DELAY = 1000.0f;
    bool useTutorialVO = true;
    float TAG_MOVE_DURATION = 0.5f;
    bool GlobeSelection = true;
    float radioHowOffenSayTellOnRadioCantInj = 30.0f;
    // Replaced after every load by the packaged dispatcher tuning.
    DispatcherConfig dispatcherConfig;
    DispatcherStats dispatcherStats;
    bool finishGameAfterDuty = false;
    float baseOnSiteItemExpGain = 350.0f;
    float suspectExpGain = 200.0f;
    float injuredExpGain = 310.0f;
    float deadExpGain = 0.0f;
    FacilitiesConfig facilities;
    WaterConfig waterConfig;
    PandemicConfig pandemicConfig;
    float tooltipDelayUI = 0.2f;
    BurryInZombiesConfig burryInZombiesConfig;
};
