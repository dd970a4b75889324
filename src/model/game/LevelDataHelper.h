#pragma once
// The one static facade through which the game reads and changes the current
// game state. It never owns a game state: it asks its provider each time.
// Operations change the state first and then raise their change events.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Seam.h"
#include "model/game/LevelDataExtensions.h"
#include "model/game/LevelDataFwd.h"
#include "model/game/ProgressData.h"
#include "model/game/ReputationInfo.h"
#include "model/catalogue/ManagementObject.h"

class Squad;
class Statistics;
class IOnsiteScene;
class TeamMember;
class PersonResource;
class VehicleInstance;
class PredefinedSquad;
struct PredefinedSquadTeamMember;
class GearType;
class GearInstance;
class District;
class Dispatcher;
class GenericObjective;
class CityArea;
class MailInstance;
class WeatherForecast;
class StoryModule;
class DistrictsData;
class MailToSend;
struct WebServiceAnswer;

// A facility object on the map as the sale sees it (owned by the incidents).
class ISellableFacility {
public:
    virtual ~ISellableFacility() = default;
    virtual std::string FacilityId() const = 0;
    virtual int32_t FacilityPrice() const = 0;
    virtual std::string FacilityName() const = 0;
    virtual void OnSold() {}
};

// The reports of listeners still subscribed after a scene change.
class IVerifyEventHandlers {
public:
    virtual ~IVerifyEventHandlers() = default;
    virtual void VerifyUnhooked(std::size_t listenerCount, const std::string& eventName) = 0;
};

class LevelDataHelper {
public:
    template <class... T>
    using UpdateData = ChangeEvent<T...>;
    using SquadList = std::vector<std::shared_ptr<Squad>>;
    using SquadUpdate = ChangeEvent<const SquadList&, bool>;
    using GearUpdate = ChangeEvent<const std::shared_ptr<GearType>&, int32_t>;
    using GearAssignment = ChangeEvent<const std::shared_ptr<GearInstance>&, const std::shared_ptr<TeamMember>&,
                                       const std::shared_ptr<Squad>&, bool>;
    using WarningMessage = ChangeEvent<const std::shared_ptr<Squad>&, const std::string&, bool>;
    using DispatcherAssignment =
        ChangeEvent<const std::shared_ptr<District>&, const std::shared_ptr<Dispatcher>&, bool>;

    static ProgressData& DEFAULT_PROGRESS();
    // The only way to the game state; answers null when no game is loaded.
    static SeamFn<std::shared_ptr<LevelData>()>& levelDataProvider();

    static UpdateData<int32_t> MoneyUpdated;
    static UpdateData<bool, int32_t> CareerPointsUpdated;
    static SquadUpdate SquadListUpdate;
    static UpdateData<const std::shared_ptr<Squad>&> SquadUpdated;
    static ChangeEvent<> PredefinedSquadListUpdate;
    static UpdateData<const std::shared_ptr<PredefinedSquad>&> PredefinedSquadUpdated;
    static UpdateData<const std::vector<std::shared_ptr<PersonResource>>&> UpdateTeamMemberShop;
    static UpdateData<const std::vector<std::shared_ptr<PersonResource>>&> UpdateTeamMemberReserve;
    static UpdateData<const std::vector<std::shared_ptr<TeamMember>>&> UpdateTeamMemberHospitalized;
    static UpdateData<const std::vector<std::shared_ptr<TeamMember>>&> UpdateTeamMemberPandemic;
    static UpdateData<const std::vector<std::shared_ptr<VehicleInstance>>&> UpdateVehicleReserve;
    static UpdateData<const std::vector<std::shared_ptr<VehicleInstance>>&> UpdateVehicleShop;
    static UpdateData<const std::shared_ptr<Squad>&> NewUnitCreated;
    static UpdateData<const std::shared_ptr<Statistics>&> GeneralStatsListUpdate;
    static UpdateData<std::optional<int64_t>> IncidentStatsListUpdate;
    static GearUpdate GearUpdated;
    static GearAssignment GearAssigned;
    static WarningMessage DisplayWarningMessage;
    static DispatcherAssignment DispatcherAssigned;
    static UpdateData<const std::vector<std::shared_ptr<GenericObjective>>&> GameObjectivesChanged;
    static UpdateData<const std::shared_ptr<GenericObjective>&> ObjectiveUpdated;
    static UpdateData<const std::shared_ptr<CityArea>&> CityAreaChanged;
    static UpdateData<const std::vector<std::shared_ptr<MailInstance>>&> MailsUpdated;
    static UpdateData<int32_t> DutyNumberChanged;
    static UpdateData<const std::string&> ItemBought;
    static UpdateData<const std::shared_ptr<WeatherForecast>&> WeatherForecastChanged;
    static UpdateData<int32_t> WeatherTimeChanged;
    static UpdateData<float> ReputationChanged;
    static UpdateData<const ReputationInfo&> ReputationChanged2;

    // --- access
    static std::shared_ptr<LevelData> GetLevelData();
    static std::shared_ptr<LevelData> levelData() { return GetLevelData(); }
    static ProgressData& GetProgressData();
    static int32_t DutyNumber();
    static std::string GameModeString();
    static int32_t CallLevel();
    static LevelDataDificulty Difficulty();
    static int32_t GetStage();
    static int32_t GetZombieStage();
    // A police squad has a member whose worn gear holds a gun (squads in list
    // order, members in order; the first gun answers).
    static bool PoliceHasGuns();

    // --- selection (interface state of the management screens; no events)
    static std::shared_ptr<TeamMember> memberToReplace;
    static std::shared_ptr<Squad> selectedSquad;
    static std::shared_ptr<TeamMember> selectedMember;
    static std::shared_ptr<Squad> EmptySquad;
    static ManagementObject::ObjectType CurrentFilterMode;
    static std::shared_ptr<StoryModule> StoryModuleWhichChangedTimeOfDay;
    // The playable city of the running game and the names its district
    // selectors show (the no-district text first); set at each city load.
    // Weak: the city goes with its scene, this outlives it.
    static std::weak_ptr<CityArea> cityArea;
    static std::vector<std::string> Districts;
    static inline const std::string NO_DISTRICT_SELECTED_TEXT = "None";
    static inline const std::string ALL_DISTRICT_SELECTED_TEXT = "All";
    static void SelectSquad(std::shared_ptr<Squad> squad);
    static void SelectSquad(std::shared_ptr<Squad> squad, std::shared_ptr<TeamMember> member);
    static void SelectMember(std::shared_ptr<TeamMember> member);
    static void ResetMemberToReplace();
    static void ClearShopStaticProperties();

    // --- announcements
    static void Load();
    // The playable city is built: a new mailbox, the city and its district
    // names, the dispatchers bound again, then CityAreaChanged.
    static void FinishLoadingCityData(const std::shared_ptr<CityArea>& area);
    static void NextDuty();
    static void VerifyHandlers(IVerifyEventHandlers& verifier);
    static void UpdateWeatherTime(int32_t weatherTime);

    // --- money
    static void AddMoney(int32_t amount);
    static void SubtractMoney(int32_t amount);
    static void AddMoneyReward(int32_t amount);
    static void GiveTicket(int32_t amount);
    static bool CanBuy(const IBuyable& item);
    static bool CanBuy(int32_t price);
    static bool Buy(const IBuyable& item);
    static int32_t GetCurrentSpending();
    static int32_t GetBoughtUnitCount(ManagementObject::ObjectType type);
    static int32_t GetBoughtDispatcherCount();

    // --- duty settlement figures (none changes money)
    static int32_t GetIncomes();
    static int32_t GetCosts();
    static int32_t GetCostsOfSquadsInField();
    static int32_t GetMembersSalaries(bool onlySquadOutSiteBase);
    static int32_t GetVehiclesMaintenance(bool onlySquadsOutSideBase);
    static int32_t GetTotalProfit();
    // Salaries of hospital members injured in the previous duty only.
    static int64_t HospitalSalaries(const std::vector<std::shared_ptr<TeamMember>>& injured, int64_t dutyNumber);

    // --- career
    static void AddCareerPoints(int32_t amount);
    static void RemoveCareerPoints(int32_t amount);
    static void SetCareerPoints(int32_t amount);
    static void AddReputation(float value, ReputationInfo::Reason reason, const std::string& sceneTitle);
    static float GetTotalReputation();
    static void Promote();
    static void SetStage(int32_t stage);
    static void UnlockFeature(ProgressUnlocks feature);
    // Career points the configuration's table gives for a duty efficiency in
    // percent, on the current game's difficulty.
    static int32_t GetCareerPointsFromEfficincy(int32_t efficientPrecent);

    // --- game set-up and shops
    // A new campaign or free game over the given districts, with the new-game
    // windows' choices (each read once and cleared).
    static std::shared_ptr<LevelData> Init(std::shared_ptr<DistrictsData> districtsData,
                                           std::shared_ptr<DistrictsData> neighboursData);
    // Prepares a game read from a save; `result` is none when it cannot be played.
    static void Init(const std::shared_ptr<LevelData>& saveGameData, std::shared_ptr<LevelData>& result);
    // The default game of the save folder, or a new one when it cannot be read.
    static std::shared_ptr<LevelData> Init();
    // Prepares a scenario's stored game; answers the same object.
    static std::shared_ptr<LevelData> ScenarioLevelData(std::shared_ptr<DistrictsData> districtsData,
                                                        std::shared_ptr<LevelData> game);
    static void GetDataFromCustomizeGameWindow(LevelData& game);
    // Applies the player's per-story-module switch-off choices.
    static void StoryModuleCustomize(const std::shared_ptr<LevelData>& game);
    // Removes what a stored game holds that the catalogue or the city cannot carry.
    static void ValidateSavedSquads();
    static void RemoveSquad(const std::shared_ptr<Squad>& squad, bool updateSquads);
    static void PopulateShops();
    static void PopulateTeamMemberShop();
    static void PopulateVehicleShop();
    // The game's unlocked vehicles the shop offers: in a city without water a
    // copy without the water vehicles (the unlocked list itself keeps them).
    static std::vector<std::shared_ptr<VehicleInstance>> GetAvailableVehicles();
    // Fetches a stored free game's neighbour districts into it once `webRoutine` ends.
    static engine::Routine GetDistrictsData(engine::Routine webRoutine, std::shared_ptr<WebServiceAnswer> answer,
                                            std::string label, std::shared_ptr<LevelData> game);
    // Runs a routine on the game-state manager, stopping the one run before.
    static void RunQuery(engine::Routine routine);
    static bool GetDistrictsDataRoutineIsActive();

    // --- statistics over duties
    static std::shared_ptr<Statistics> GetStatsFromLastDuties(int32_t dutiesCount, bool includeActiveDutyStatistic);
    static std::shared_ptr<Statistics> GetGlobalStats();
    static void UpdateStatistics();
    // Open the management screen's incident statistics, then raise
    // IncidentStatsListUpdate (no district for all of them).
    static void ShowAllIncidents();
    static void ShowIncidentsPerDistrict(int64_t id, bool withoutSelectingDistrict);
    // Adds one duty's figures into a sum.
    static void AddDutyTo(Statistics& sum, const Statistics& duty);

    // --- mails and story modules
    // Puts each delivered mail on top of the mailbox, in list order; nothing
    // for none or an empty list.
    static void SendMails(const std::vector<std::shared_ptr<MailInstance>>& mails);
    // The after-duty mail rules queue their mails, then the mail box sends.
    static void CheckNewMails();
    // Starts the first module with the id; false (error logged) when none has it.
    static bool ActivateStoryModule(const std::string& id);
    // Queues a mail in the mail box for the next send; none is refused.
    static void AddMail(const std::shared_ptr<MailToSend>& mail);
    static void CheckBeforeDutyMails();
    static void SendNewTip();
    // As many "mail_tipMobile" mails delivered as the tip type has contents.
    static bool AllTipsSend();
    static void SendGearMails(const std::vector<std::shared_ptr<GearType>>& gears);
    static void SendVehicleMails(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    // Only the given mail stays open, and it is seen.
    static void SetMailSeen(const std::shared_ptr<MailInstance>& mail);
    static void MailDeleted();

    // --- objectives
    static void AddObjectives(const std::vector<std::shared_ptr<GenericObjective>>& objectives);
    static void UpdateObjectives();
    static void UpdateObjective(const std::shared_ptr<GenericObjective>& objective);
    // The first objective with the id will finish with success at duty end; no event.
    static void FinishMission(const std::string& id);

    // --- weather
    static void UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast);
    // The forecast of the coming duty from the city's generator.
    static void NewWeather();
    static std::map<std::string, float> GetCurrentWeatherConditions(int32_t time);

    // --- roster
    // The smallest whole number from 1 that no squad of the game has as its id.
    static std::string GenerateSquadId(const LevelData& game);
    static void CreateSquad();
    static void ResetEmptySquad(std::shared_ptr<Squad> squad, bool changeFilter);
    static void DeleteCreatedSquad();
    static void RenameSquad(const std::shared_ptr<Squad>& squad, const std::string& newName);
    // A finished squad joins the game first in the list and goes on the map.
    static void AddSquad(const std::shared_ptr<Squad>& squad, const std::shared_ptr<District>& district);
    static std::shared_ptr<Squad> AddRandomSquad(ManagementObject::ObjectType type);
    static void UpdateSquadList();
    // The pre-duty check; true when every squad passes.
    static bool ValidateSquads();
    static bool HasFreeSeats(int32_t seats);
    static bool UnitIsFull();
    // The assignments to the selected squad (gear to the selected member).
    // Every refusal leaves the roster as it was.
    static bool Assign(const std::shared_ptr<VehicleInstance>& vehicle, bool buy);
    static bool Assign(const std::shared_ptr<TeamMember>& member, bool buy, bool changeFilterToTeamMemberType);
    static void Assign(const std::shared_ptr<Dispatcher>& dispatcher, bool buy);
    static void Assign(const std::shared_ptr<GearType>& gearType, bool buy);
    static void Unassign(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& member);
    static void RemoveReservedMember(const std::shared_ptr<PersonResource>& person);
    static void UpdateTeamMemberReserveContents();

    // --- purchases, sales and gear stock
    static std::shared_ptr<VehicleInstance> Buy(const VehicleInstance& offer);
    static void Buy(const std::shared_ptr<PersonResource>& person);
    static std::shared_ptr<GearInstance> Buy(const GearType& gearType);
    // With members (the bundle shop) the parts are bought one by one; without
    // (reinforcements) the bundle's price is paid, in reputation for the army.
    static void Buy(const std::shared_ptr<PredefinedSquad>& bundle,
                    const std::vector<PredefinedSquadTeamMember>* members);
    static void Sell(const std::shared_ptr<VehicleInstance>& vehicle);
    static void Sell(ISellableFacility& facility);
    static void Sell(const GearType& gearType);
    static std::vector<std::shared_ptr<GearType>> GetAllGearTypes();
    static std::vector<std::shared_ptr<GearType>> GetReserveGearTypes();
    static int32_t UnassignedGearCount(const GearType& gearType);
    static int32_t EquippedGearCount(const GearType& gearType);
    static int32_t GetGearReserveCount(const GearType& gearType);
    static std::shared_ptr<GearInstance> GetGearNotAssign(const std::string& id);
    static void UpdateGearTypes();
    static void ReplaceAllEquippedGears(const GearType& oldGear, const GearType& newGear);
    static void ReAssigneeGear(const GearType& gearType);

    // --- injuries, deaths, sickness and healing
    static void TeamMemberInjured(const std::shared_ptr<TeamMember>& member, IOnsiteScene* scene);
    static void TeamMemberDied(const std::shared_ptr<TeamMember>& member, const std::shared_ptr<Squad>& squad,
                               IOnsiteScene* scene);
    static void TeamMemberSikness(const std::shared_ptr<TeamMember>& member);
    static void InvokeUpdateTeamMemberpandemic();
    static void HealMembers();
    static void HealPandemic();
    static void UpdateInjuredMembersList();
    // The reason key of a duty lost by losing every land unit of a service.
    static std::string LostAllUnitsKey(ManagementObject::ObjectType type);
};
