#include "model/game/LevelDataHelper.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "app/config/CareerConfig.h"
#include "app/config/Config.h"
#include "foundation/RoutineRunner.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/game/ModelServices.h"
#include "model/story/MailInstance.h"
#include "model/story/StoryModule.h"
#include "model/story/StoryServices.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"

using H = LevelDataHelper;

H::UpdateData<int32_t> H::MoneyUpdated;
H::UpdateData<bool, int32_t> H::CareerPointsUpdated;
H::SquadUpdate H::SquadListUpdate;
H::UpdateData<const std::shared_ptr<Squad>&> H::SquadUpdated;
ChangeEvent<> H::PredefinedSquadListUpdate;
H::UpdateData<const std::shared_ptr<PredefinedSquad>&> H::PredefinedSquadUpdated;
H::UpdateData<const std::vector<std::shared_ptr<PersonResource>>&> H::UpdateTeamMemberShop;
H::UpdateData<const std::vector<std::shared_ptr<PersonResource>>&> H::UpdateTeamMemberReserve;
H::UpdateData<const std::vector<std::shared_ptr<TeamMember>>&> H::UpdateTeamMemberHospitalized;
H::UpdateData<const std::vector<std::shared_ptr<TeamMember>>&> H::UpdateTeamMemberPandemic;
H::UpdateData<const std::vector<std::shared_ptr<VehicleInstance>>&> H::UpdateVehicleReserve;
H::UpdateData<const std::vector<std::shared_ptr<VehicleInstance>>&> H::UpdateVehicleShop;
H::UpdateData<const std::shared_ptr<Squad>&> H::NewUnitCreated;
H::UpdateData<const std::shared_ptr<Statistics>&> H::GeneralStatsListUpdate;
H::UpdateData<std::optional<int64_t>> H::IncidentStatsListUpdate;
H::GearUpdate H::GearUpdated;
H::GearAssignment H::GearAssigned;
H::WarningMessage H::DisplayWarningMessage;
H::DispatcherAssignment H::DispatcherAssigned;
H::UpdateData<const std::vector<std::shared_ptr<GenericObjective>>&> H::GameObjectivesChanged;
H::UpdateData<const std::shared_ptr<GenericObjective>&> H::ObjectiveUpdated;
H::UpdateData<const std::shared_ptr<CityArea>&> H::CityAreaChanged;
H::UpdateData<const std::vector<std::shared_ptr<MailInstance>>&> H::MailsUpdated;
H::UpdateData<int32_t> H::DutyNumberChanged;
H::UpdateData<const std::string&> H::ItemBought;
H::UpdateData<const std::shared_ptr<WeatherForecast>&> H::WeatherForecastChanged;
H::UpdateData<int32_t> H::WeatherTimeChanged;
H::UpdateData<float> H::ReputationChanged;
H::UpdateData<const ReputationInfo&> H::ReputationChanged2;

std::shared_ptr<TeamMember> H::memberToReplace;
std::shared_ptr<Squad> H::selectedSquad;
std::shared_ptr<TeamMember> H::selectedMember;
std::shared_ptr<Squad> H::EmptySquad;
ManagementObject::ObjectType H::CurrentFilterMode = ManagementObject::ObjectType::NONE;
std::shared_ptr<StoryModule> H::StoryModuleWhichChangedTimeOfDay;
std::weak_ptr<CityArea> H::cityArea;
std::vector<std::string> H::Districts;

namespace {
// The configuration's progression lookups read the game in progress through
// the facade (installed once, unless something installed its own first).
[[maybe_unused]] const bool kCareerGameSourceInstalled = [] {
    auto& source = CareerGameInProgress();
    if (!source.Installed())
        source = []() -> std::optional<CareerGameState> {
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            if (!game) return std::nullopt;
            return CareerGameState{game->dificulty, game->dlcPandemic};
        };
    return true;
}();
}  // namespace

namespace LevelDataExtensions {
SeamFn<double()>& RealTimeClock() {
    static SeamFn<double()> clock{"RealTimeClock", [] { return engine::Time::realtimeSinceStartupAsDouble(); }};
    return clock;
}
SeamFn<bool(engine::Routine)>& RoutineStarter() {
    static SeamFn<bool(engine::Routine)> start{"RoutineStarter", [](engine::Routine routine) {
        RoutineRunner* runner = RoutineRunner::instance();
        if (!runner) return false;
        runner->StartRoutine(std::move(routine));
        return true;
    }};
    return start;
}
}  // namespace LevelDataExtensions

namespace {
// Whole-money sums are added wide and answered within the int range.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;

// The running duty's statistics; a game loaded without them gets a new record
// rather than a failure.
std::shared_ptr<Statistics> Active() {
    std::shared_ptr<LevelData> game = Game();
    if (!game->activeStatistics) game->activeStatistics = std::make_shared<Statistics>();
    return game->activeStatistics;
}
}  // namespace

// ---- access ----------------------------------------------------------------

ProgressData& H::DEFAULT_PROGRESS() {
    static ProgressData progress;
    return progress;
}

SeamFn<std::shared_ptr<LevelData>()>& H::levelDataProvider() {
    // The duty controller installs its own provider when it exists.
    static SeamFn<std::shared_ptr<LevelData>()> provider{"LevelDataHelper::levelDataProvider", [] { return std::shared_ptr<LevelData>(); }};
    return provider;
}

std::shared_ptr<LevelData> H::GetLevelData() {
    const auto& provider = levelDataProvider();
    return provider ? provider() : nullptr;
}

ProgressData& H::GetProgressData() {
    std::shared_ptr<LevelData> game = GetLevelData();
    if (!game || !game->progressData) return DEFAULT_PROGRESS();
    return *game->progressData;
}

int32_t H::DutyNumber() {
    auto game = GetLevelData();
    return game ? game->dutyNumber : -1;
}

std::string H::GameModeString() {
    auto game = GetLevelData();
    if (!game) return "unknown";
    return game->campaignData && game->campaignData->isCampaignPlay ? "campaign" : "freegame";
}

int32_t H::CallLevel() { return Game()->currentCallLevel; }
LevelData::Dificulty H::Difficulty() { return Game()->dificulty; }

int32_t H::GetStage() {
    auto game = GetLevelData();
    return game ? game->stage : 1;
}

int32_t H::GetZombieStage() {
    auto game = GetLevelData();
    return game ? game->lastDutyStage : 0;
}

bool H::PoliceHasGuns() {
    for (const auto& squad : Game()->squads) {
        if (!squad || squad->Type() != ManagementObject::ObjectType::POLICE) continue;
        for (const auto& member : squad->members) {
            if (!member || !member->equippedGear) continue;
            const GearType* gear = member->equippedGear->GearType();
            if (gear && gear->ContainsGun()) return true;
        }
    }
    return false;
}

// ---- selection ---------------------------------------------------------------

void H::SelectSquad(std::shared_ptr<Squad> squad) { selectedSquad = std::move(squad); }
void H::SelectSquad(std::shared_ptr<Squad> squad, std::shared_ptr<TeamMember> member) {
    selectedSquad = std::move(squad);
    memberToReplace = std::move(member);
}
void H::SelectMember(std::shared_ptr<TeamMember> member) { selectedMember = std::move(member); }
void H::ResetMemberToReplace() { memberToReplace.reset(); }

void H::ClearShopStaticProperties() {
    CurrentFilterMode = ManagementObject::ObjectType::NONE;
    EmptySquad.reset();
    selectedSquad.reset();
    selectedMember.reset();
    memberToReplace.reset();
    engine::Log::Info("Static shop properties from LevelDataHelper set to default values");
}

// ---- announcements -----------------------------------------------------------

void H::Load() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    if (SquadListUpdate.HasListeners())
        SquadListUpdate.Invoke(game.squads, false);
    else
        engine::Log::Info("SquadListUpdate is null in UpdateGameData");
    if (UpdateTeamMemberReserve.HasListeners()) UpdateTeamMemberReserve.Invoke(game.ReserveMembers());
    Raise(UpdateTeamMemberHospitalized, game.injuredMembers);
    Raise(UpdateTeamMemberShop, game.buyableMembers);
    if (UpdateVehicleReserve.HasListeners()) UpdateVehicleReserve.Invoke(game.ReserveVehicles());
    Raise(UpdateTeamMemberPandemic, game.pandemicIllMembers);
    Raise(GameObjectivesChanged, game.allObjectives);
    Raise(MoneyUpdated, game.money);
    Raise(MailsUpdated, game.mails);
    Raise(DutyNumberChanged, game.dutyNumber);
    if (!game.progressData) game.progressData = std::make_shared<ProgressData>();
    game.progressData->Unlock(ProgressUnlocks::Nothing);
}

void H::FinishLoadingCityData(const std::shared_ptr<CityArea>& area) {
    IModelServices& services = ModelServices();
    services.ResetMailBox();
    cityArea = area;
    Districts.clear();
    Districts.push_back(ModelText::Get("text.descriptions." + NO_DISTRICT_SELECTED_TEXT));
    if (area) {
        std::vector<std::string> names = services.AreasNames(*area);
        Districts.insert(Districts.end(), names.begin(), names.end());
        auto gameRef = Game();
        for (const auto& dispatcher : gameRef->dispatchers)
            if (dispatcher) dispatcher->CheckIfShouldBeAssigned(*area);
    }
    Raise(CityAreaChanged, area);
}

void H::NextDuty() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.dutyNumber += 1;
    Raise(DutyNumberChanged, game.dutyNumber);
    Raise(UpdateTeamMemberHospitalized, game.injuredMembers);
}

void H::UpdateWeatherTime(int32_t weatherTime) {
    LevelDataExtensions::RoutinedInvoke(WeatherTimeChanged, weatherTime, 0.003f);
}

void H::VerifyHandlers(IVerifyEventHandlers& verifier) {
    auto check = [&verifier](const auto& e, const char* name) { verifier.VerifyUnhooked(e.SubscriberCount(), name); };
    check(MoneyUpdated, "MoneyUpdated");
    check(CareerPointsUpdated, "CareerPointsUpdated");
    check(SquadListUpdate, "SquadListUpdate");
    check(SquadUpdated, "SquadUpdated");
    check(PredefinedSquadListUpdate, "PredefinedSquadListUpdate");
    check(PredefinedSquadUpdated, "PredefinedSquadUpdated");
    check(UpdateTeamMemberShop, "UpdateTeamMemberShop");
    check(UpdateTeamMemberReserve, "UpdateTeamMemberReserve");
    check(UpdateTeamMemberHospitalized, "UpdateTeamMemberHospitalized");
    check(UpdateTeamMemberPandemic, "UpdateTeamMemberPandemic");
    check(UpdateVehicleReserve, "UpdateVehicleReserve");
    check(UpdateVehicleShop, "UpdateVehicleShop");
    check(GeneralStatsListUpdate, "GeneralStatsListUpdate");
    check(IncidentStatsListUpdate, "IncidentStatsListUpdate");
    check(GearUpdated, "GearUpdated");
    check(GearAssigned, "GearAssigned");
    check(DisplayWarningMessage, "DisplayWarningMessage");
    check(DispatcherAssigned, "DispatcherAssigned");
    check(GameObjectivesChanged, "GameObjectivesChanged");
    check(ObjectiveUpdated, "ObjectiveUpdated");
    check(CityAreaChanged, "CityAreaChanged");
    check(MailsUpdated, "MailsUpdated");
    check(DutyNumberChanged, "DutyNumberChanged");
    check(WeatherForecastChanged, "WeatherForecastChanged");
    check(WeatherTimeChanged, "WeatherTimeChanged");
    check(ReputationChanged, "ReputationChanged");
    check(ReputationChanged2, "ReputationChanged2");
}

// ---- money -----------------------------------------------------------------

void H::AddMoney(int32_t amount) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.money += amount;
    Raise(MoneyUpdated, game.money);
    engine::Log::Info("Money earned +" + std::to_string(amount));
}

void H::SubtractMoney(int32_t amount) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.money -= amount;
    Active()->SumSpentMoney(amount);
    Raise(MoneyUpdated, game.money);
    engine::Log::Info("Money spent -" + std::to_string(amount));
}

void H::AddMoneyReward(int32_t amount) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.money += amount;
    Active()->SumMissionRewards(amount);
    Raise(MoneyUpdated, game.money);
    engine::Log::Info("Money earned from mission +" + std::to_string(amount));
}

void H::GiveTicket(int32_t amount) {
    Active()->SumTicketsGivenValue(amount);
    AddMoney(amount);
}

bool H::CanBuy(const IBuyable& item) { return CanBuy(item.GetPrice()); }
bool H::CanBuy(int32_t price) { return Game()->money >= price; }

bool H::Buy(const IBuyable& item) {
    if (!CanBuy(item)) return false;
    SubtractMoney(item.GetPrice());
    return true;
}

int32_t H::GetCurrentSpending() { return Active()->spentMoney; }
int32_t H::GetBoughtUnitCount(ManagementObject::ObjectType type) { return Active()->GetBoughtUnitsOfTypeCount(type); }
int32_t H::GetBoughtDispatcherCount() { return Active()->boughtDispatchers; }

// ---- settlement figures --------------------------------------------------------

int32_t H::GetIncomes() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    auto dutyRef = Active();
    Statistics& duty = *dutyRef;
    duty.CalculateFinancialAwards();
    return Saturate(static_cast<int64_t>(game.baseIncome) + duty.financialAwards + duty.missionRewards);
}

int64_t H::HospitalSalaries(const std::vector<std::shared_ptr<TeamMember>>& injured, int64_t dutyNumber) {
    const IModelServices& services = ModelServices();
    int64_t sum = 0;
    for (const auto& member : injured) {
        if (!member) continue;
        const int64_t injuredOn = services.InjuredOnDutyNumber(*member);
        if (injuredOn >= 0 && injuredOn + 1 == dutyNumber) sum += services.MemberSalary(*member);
    }
    return sum;
}

int32_t H::GetMembersSalaries(bool onlySquadOutSiteBase) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    const IModelServices& services = ModelServices();
    int64_t sum = services.SquadSalaries(game, onlySquadOutSiteBase);
    sum += HospitalSalaries(game.injuredMembers, game.dutyNumber);
    sum += services.DispatchersSalaries();
    return Saturate(sum);
}

int32_t H::GetVehiclesMaintenance(bool onlySquadsOutSideBase) {
    return Saturate(ModelServices().SquadsMaintenance(*Game(), onlySquadsOutSideBase));
}

int32_t H::GetCosts() {
    return Saturate(static_cast<int64_t>(GetMembersSalaries(false)) + GetVehiclesMaintenance(false));
}

int32_t H::GetCostsOfSquadsInField() {
    return Saturate(static_cast<int64_t>(GetMembersSalaries(true)) + GetVehiclesMaintenance(true));
}

int32_t H::GetTotalProfit() {
    const int64_t incomes = GetIncomes();
    auto dutyRef = Active();
    const Statistics& duty = *dutyRef;
    return Saturate(incomes + duty.ticketsGivenValue - GetCosts() - duty.overtimePenalty);
}

// ---- career ----------------------------------------------------------------------

namespace {
// Career points change with no floor; the event carries the campaign flag.
void ChangeCareerPoints(int64_t newValue, const std::string& logLine) {
    std::shared_ptr<LevelData> game = Game();
    game->careerPoints = static_cast<int32_t>(newValue);
    if (H::CareerPointsUpdated.HasListeners())
        H::CareerPointsUpdated.Invoke(game->campaignData && game->campaignData->isCampaignPlay, game->careerPoints);
    engine::Log::Info(logLine);
}
}  // namespace

void H::AddCareerPoints(int32_t amount) {
    ChangeCareerPoints(static_cast<int64_t>(Game()->careerPoints) + amount,
                       "Earned career points +" + std::to_string(amount));
}

void H::RemoveCareerPoints(int32_t amount) {
    ChangeCareerPoints(static_cast<int64_t>(Game()->careerPoints) - amount,
                       "Spent career points -" + std::to_string(amount));
}

void H::SetCareerPoints(int32_t amount) { ChangeCareerPoints(amount, "Career points set to " + std::to_string(amount)); }

void H::AddReputation(float value, ReputationInfo::Reason reason, const std::string& sceneTitle) {
    auto game = GetLevelData();
    if (game && game->activeStatistics)
        game->activeStatistics->SumOpinion(value);
    else
        engine::Log::Warning("Active statistics are null");
    ReputationInfo info;
    info.changeReputation = value;
    info.sceneTitle = sceneTitle;
    info.reason = reason;
    Raise(ReputationChanged2, info);
    Raise(ReputationChanged, value);
    engine::Log::Info("Earned reputation " + std::to_string(value) + " [" + ReasonName(reason) + "]");
}

float H::GetTotalReputation() { return GetStatsFromLastDuties(Game()->dutyNumber, true)->opinion; }

void H::Promote() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    if (game.readyToPromotion) return;
    game.readyToPromotion = true;
    game.stage += 1;
    engine::Log::Info("Player was promoted");
}

void H::SetStage(int32_t stage) {
    Game()->stage = stage;
    engine::Log::Info("Stage set to " + std::to_string(stage));
}

void H::UnlockFeature(ProgressUnlocks feature) {
    GetProgressData().Unlock(feature);
    engine::Log::Info(std::string("Unlocked feature ") + engine::typeOf<ProgressUnlocks>()->EnumNameOf(
                                                             static_cast<int64_t>(feature)));
}

int32_t H::GetCareerPointsFromEfficincy(int32_t efficientPrecent) {
    return Config::instance().devConfig.game.careerPointsConfig.GetCareerPointsFromEfficincy(efficientPrecent);
}

// ---- statistics over duties ---------------------------------------------------------

void H::AddDutyTo(Statistics& s, const Statistics& d) {
    s.SumOpinion(d.opinion);
    s.SumTicketsGivenValue(d.ticketsGivenValue);
    s.SumTechworksSolved(d.techworksSolvedCount);
    s.SumFiresSolved(d.firesSolvedCount);
    s.SumFinancialAwards(d.financialAwards);
    s.SumOvertimePenalty(d.overtimePenalty);
    s.SumMissionRewards(d.missionRewards);
    s.SumSpentMoney(d.spentMoney);
    using ObjectType = ManagementObject::ObjectType;
    for (ObjectType service : {ObjectType::POLICE, ObjectType::FIRE, ObjectType::MEDICAL})
        s.SumBoughtUnits(service, d.GetBoughtUnitsOfTypeCount(service));
    for (const std::string& id : ModelServices().VehicleTypeIds()) s.SumBoughtUnits(id, d.GetBoughtUnitsCount(id));
    s.SumBoughtDispatcher(d.boughtDispatchers);
    s.SumOverallReputationToGet(d.maxReputationToGet);
    s.SumPositiveReputation(d.collectedPositivelyReputation);
    s.SumInjuredMember(d.injuredMembersCount);
    s.SumDeathMembers(d.deathMembersCount);
    s.SumDeathCivilians(d.civiliansDeathCount);
    s.SumExtingushedCells(d.extingushedCells);
    s.SumBigfiresOpinion(d.bigFireOpinion, d.bigFireMaxOpinion);
    s.incidentsStats.insert(s.incidentsStats.end(), d.incidentsStats.begin(), d.incidentsStats.end());
}

std::shared_ptr<Statistics> H::GetStatsFromLastDuties(int32_t dutiesCount, bool includeActiveDutyStatistic) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    auto sum = std::make_shared<Statistics>();
    const int64_t n = static_cast<int64_t>(game.dutiesStatistics.size());
    const int64_t last = std::max<int64_t>(n - dutiesCount, 0);
    bool activeAdded = false;
    for (int64_t i = n - 1; i >= last; --i) {
        const auto& duty = game.dutiesStatistics[static_cast<std::size_t>(i)];
        if (!duty) continue;
        if (duty == game.activeStatistics) activeAdded = true;
        AddDutyTo(*sum, *duty);
    }
    if (includeActiveDutyStatistic && !activeAdded && game.activeStatistics) AddDutyTo(*sum, *game.activeStatistics);
    return sum;
}

std::shared_ptr<Statistics> H::GetGlobalStats() {
    return GetStatsFromLastDuties(static_cast<int32_t>(Game()->dutiesStatistics.size()), true);
}

void H::UpdateStatistics() {
    std::shared_ptr<Statistics> global = GetGlobalStats();
    Raise(GeneralStatsListUpdate, global);
}

// ---- mails and story modules ------------------------------------------------

void H::SendMails(const std::vector<std::shared_ptr<MailInstance>>& mails) {
    // An empty entry (a mail the generator refused) never reaches the mailbox.
    if (std::none_of(mails.begin(), mails.end(), [](const auto& m) { return m != nullptr; })) return;
    auto gameRef = Game();
    LevelData& game = *gameRef;
    std::vector<std::string> delivered;
    for (const auto& mail : mails)
        if (mail) {
            game.mails.insert(game.mails.begin(), mail);
            delivered.push_back(mail->id);
        }
    // Sorted: the delivery's order is a shuffle, the line tells what came.
    std::sort(delivered.begin(), delivered.end());
    engine::Log::Info(fmt::format("Mails delivered: {}", fmt::join(delivered, ", ")));
    Raise(MailsUpdated, game.mails);
}

void H::CheckNewMails() {
    auto gameRef = Game();
    IStoryServices& story = StoryServices();
    story.CheckAfterDutyMails(*gameRef);
    // A copy: the send delivers through SendMails, which changes the mailbox.
    const std::vector<std::shared_ptr<MailInstance>> delivered = gameRef->mails;
    story.SendQueuedMails(delivered, gameRef->dutyNumber + 1, story.DutyStartMonth(*gameRef, gameRef->dutyNumber));
}

bool H::ActivateStoryModule(const std::string& id) {
    auto gameRef = Game();
    for (const auto& module : gameRef->storyModulesList) {
        if (!module || module->id != id) continue;
        engine::Log::Info("Activated story module " + id);
        module->Activate();
        return true;
    }
    engine::Log::Error("No story module with id = " + id);
    return false;
}

void H::ShowAllIncidents() {
    ModelServices().ShowIncidentStats(std::nullopt, true);
    Raise(IncidentStatsListUpdate, std::optional<int64_t>());
}

void H::ShowIncidentsPerDistrict(int64_t id, bool withoutSelectingDistrict) {
    ModelServices().ShowIncidentStats(id, withoutSelectingDistrict);
    Raise(IncidentStatsListUpdate, std::optional<int64_t>(id));
}
