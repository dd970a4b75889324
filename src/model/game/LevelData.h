#pragma once
// The complete persistent state of one game and the root object of a save.
// Plain data plus a few small operations; every change that the interface
// must learn of goes through LevelDataHelper instead.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "mapdata/tiles/OsmPolygon.h"
#include "model/game/LevelDataEnums.h"
#include "model/game/NullableValue.h"
#include "model/game/ProgressData.h"
#include "model/game/ReputationInfo.h"
#include "model/game/DeployedStation.h"
#include "model/statistics/Statistics.h"

class IncidentType;
class PersonDetails;
class PersonResource;
class ShopTeamMembersAvailability;
class SpawnedPois;
class Squad;
class TeamMember;
class VehicleInstance;
class FacilityInstance;
class GearInstance;
class MailInstance;
class Dispatcher;
class DistrictsData;
class DistrictBounds;
class GenericObjective;
class ScriptedEvent;
class StoryModule;
class ScenarioConversationsGenerationStrategy_AllCallsOnce;
class WeatherForecast;

class LevelData {
public:
    using Dificulty = LevelDataDificulty;
    using CareerStage = LevelDataCareerStage;

    class DevSettings {
    public:
        static void Describe(engine::ClassBuilder<DevSettings>& c);
        bool incidentNullPopularities = false;
    };

    class CampaignData {
    public:
        static void Describe(engine::ClassBuilder<CampaignData>& c);
        bool isCampaignPlay = false;
        std::string campaignCityName;
        std::shared_ptr<NullableInt> daughterSchoolDistrict;
        std::shared_ptr<NullableInt> daughterSchoolPoi;
        std::shared_ptr<PersonDetails> wife;
        std::shared_ptr<PersonDetails> daughter;
        std::string startDate = "01/02";
    };

    // Number of control-group entries (digits 1-9 of the main row and the keypad).
    static constexpr std::size_t kUnitGroupCount = 18;

    static void Describe(engine::ClassBuilder<LevelData>& c);

    // Takes the configured values at this moment.
    LevelData();
    // Made once in LevelData.cpp: the implicit ones copy and destroy every
    // list below in each file that copies or releases the game state.
    LevelData(const LevelData&);
    LevelData(LevelData&&);
    LevelData& operator=(const LevelData&);
    LevelData& operator=(LevelData&&);
    ~LevelData();

    int32_t CareerPoints() const { return careerPoints; }
    void SetCareerPoints(int32_t v) { careerPoints = v; }
    int32_t Money() const { return money; }
    void SetMoney(int32_t v) { money = v; }
    int32_t DistictNeighberCostMin() const { return distictNeighberCostMin; }
    void SetDistictNeighberCostMin(int32_t v) { distictNeighberCostMin = v; }
    int32_t DistictNeighberCostMax() const { return distictNeighberCostMax; }
    void SetDistictNeighberCostMax(int32_t v) { distictNeighberCostMax = v; }

    // Members without a squad, then every dispatcher; a new list.
    std::vector<std::shared_ptr<PersonResource>> ReserveMembers() const;
    // Vehicles without a squad; a new list.
    std::vector<std::shared_ptr<VehicleInstance>> ReserveVehicles() const;

    // Sets the (min, max) range of one member kind ("police", "medic", "fire",
    // "polSerg", "fireSerg", "doc", "dog", "robot", "dispatcher"); another name
    // is logged and changes nothing.
    void ModifyMemberAvailability(const std::string& memberType, int32_t min, int32_t max);
    // After reading a save: brings values back into their ranges (a warning for
    // each one changed) and relinks members and vehicles to their squads.
    void ValidateLoaded();
    // The records of the incidents, dispatchers, weather and facilities.
    void ValidateLoadedRecords();

    // The game's call queue; made over every call id on first use and kept.
    std::shared_ptr<ScenarioConversationsGenerationStrategy_AllCallsOnce> GetCallGenerator();

    // Removes the "ge_empty" gear items that nobody wears.
    void DeleteEmptyGears();
    // Reports inconsistencies in the log; changes nothing.
    void CheckItIsOk() const;
    // Whether a campaign's stage agrees with its duty number.
    static bool StageAgreesWithDuty(int32_t stage, int32_t dutyNumber);
    // Before and after an automatic save: the outlines of unplayed neighbour
    // districts are held aside while a short save is written.
    void PrepareToSave();
    void AfterToSave();
    std::size_t HeldOutlineCount() const { return dictionaryBounds.size(); }

    // The ids of every story module of the game, in order.
    std::vector<std::string> GetStoryModulesIds() const;
    // Calls the story modules in progress add to the duty.
    int32_t GetCallCount() const;

    bool cheatsUsed = false;
    std::vector<std::shared_ptr<IncidentType>> incidentPopularities;  // not stored; empty stands for none
    std::shared_ptr<DevSettings> devSettings = std::make_shared<DevSettings>();
    std::shared_ptr<CampaignData> campaignData = std::make_shared<CampaignData>();
    std::shared_ptr<ProgressData> progressData = std::make_shared<ProgressData>();
    std::shared_ptr<PersonDetails> boss;
    std::shared_ptr<PersonDetails> articleSender;
    std::shared_ptr<PersonDetails> player;
    bool spawnNewSquads = true;
    int32_t incidentTimesMin = 12;
    int32_t incidentTimesMax = 21;
    int64_t startDateTs = 0;
    int32_t dutyNumber = 0;
    int32_t stage = 1;
    int32_t dutiesFromStartingStage = 0;
    int32_t currentCallLevel = 0;
    bool readyToPromotion = false;
    int32_t anyCallLimit = 4;
    bool isScenario = false;
    std::string scenarioId;
    Dificulty scenarioDifficulty = Dificulty::EASY;
    std::vector<std::shared_ptr<Squad>> squads;
    std::vector<std::shared_ptr<TeamMember>> members;
    std::vector<std::shared_ptr<TeamMember>> injuredMembers;
    std::vector<std::shared_ptr<TeamMember>> pandemicIllMembers;
    std::vector<std::shared_ptr<VehicleInstance>> vehicles;
    std::vector<std::shared_ptr<FacilityInstance>> FacilityInstances;
    std::vector<std::shared_ptr<GearInstance>> gears;
    std::vector<std::shared_ptr<PersonResource>> buyableMembers;
    std::vector<std::shared_ptr<MailInstance>> mails;
    std::vector<std::shared_ptr<Dispatcher>> dispatchers;
    std::shared_ptr<DistrictsData> districtsData;
    std::shared_ptr<DistrictsData> neighboursData;
    std::vector<std::string> districtsNamesWithInitializedSquads;
    std::shared_ptr<Statistics> activeStatistics;
    std::vector<std::shared_ptr<Statistics>> dutiesStatistics;
    std::vector<std::shared_ptr<std::vector<std::shared_ptr<Squad>>>> unitGroups =
        std::vector<std::shared_ptr<std::vector<std::shared_ptr<Squad>>>>(kUnitGroupCount);
    std::vector<std::shared_ptr<GenericObjective>> allObjectives;
    std::vector<std::shared_ptr<ScriptedEvent>> eventQueue;
    std::vector<std::shared_ptr<StoryModule>> storyModulesList;
    std::shared_ptr<ScenarioConversationsGenerationStrategy_AllCallsOnce> callGenerator;
    // Unsigned thresholds, held wide so that every stored value fits.
    std::vector<int64_t> careerPointsVehiclesUsed;
    int32_t currentSMLevel = 1;
    std::vector<std::shared_ptr<StoryModule>> currentStoryModulesList;
    std::vector<std::shared_ptr<StoryModule>> notReloadableStoryModules;
    bool lonelyStoryModuleActive = false;
    bool lonelyStoryModuleActive2 = false;
    std::shared_ptr<WeatherForecast> weatherData;
    bool isNight = false;
    bool are991CallsEnable = false;
    bool answerCalls = true;
    int32_t careerPoints = 0;
    int32_t distictNeighberCostMin = 10;
    int32_t distictNeighberCostMax = 70;
    int32_t monthFreeGameCustomize = -1;
    int32_t dayFreeGameCustomize = -1;
    std::string NamePersonFreeGame;
    std::string LastNamePersonFreeGame;
    float incidentFactor = 1;
    int32_t money = 50000;
    int32_t baseIncome = 7000;
    bool forceAreaExpand = true;
    Dificulty dificulty = Dificulty::EASY;
    bool showTutorial = true;
    std::shared_ptr<SpawnedPois> spawnedPois;  // never null: made in the constructor
    // The field stations standing when the game was saved; the duty
    // controller keeps it in step with its list of deployed units.
    std::vector<std::shared_ptr<DeployedStation>> deployedStations;
    std::string saveVersion;
    std::string saveCreateBy;
    std::string saveCreateByPreLast;
    std::string customConfig;
    bool waterSMadded = false;
    bool pandemicSMadded = false;
    bool lastSMadded = false;
    bool dontSpawnWater = false;
    float incidentsMultiplier = 1;
    float incidentsMultiplierSM = 1;
    std::string modScenarioId;
    float sicknessChanceGlobal = 0;
    // A copy of the configuration's record taken when the game is made.
    std::shared_ptr<ShopTeamMembersAvailability> membersAvailability;
    bool lockEquipment = false;
    float infectedsRatio = 0;
    int32_t lastDutyStage = 0;
    bool bossDied = false;
    int32_t awardedMedal = 0;
    bool publicOrder = false;
    bool showPublicOrderTooltip = false;
    int32_t minHorde = 15;
    int32_t maxHorde = 15;
    bool addingDistrictsBlocked = false;
    bool blockRandomMails = false;
    bool disableNormalIncidents = false;
    bool createShortsSaveWitchOutBounds = false;
    std::shared_ptr<NullableLong> freeGameCitySugestionOsmId;
    bool wasLogin = false;

private:
    // Not stored: outlines held aside while a short save is written.
    std::map<std::shared_ptr<DistrictBounds>, std::vector<OsmPolygon>> dictionaryBounds;

public:
    bool dlcPandemic = false;
};
void Describe(engine::EnumBuilder<ReputationInfo::Reason>& e);
// Instantiated once, in LevelData.cpp.
extern template const engine::TypeInfo* engine::typeOf<LevelData>();
