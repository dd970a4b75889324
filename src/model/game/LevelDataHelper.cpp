/*
 * Reads and changes the game in progress on behalf of the rest of the program, and tells listeners
 * about the changes. The game comes from a replaceable provider, asked again on each call, so
 * nothing here caches it. Changing methods write the state first, book the running duty's
 * statistics where money or opinion is concerned, and raise events last, so a listener reads
 * finished values. Settlement figures are worked out on demand from the game, its statistics and
 * the model services. The static selection fields and events are shared by the whole program and
 * outlive a single game.
 */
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
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/game/ModelServices.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/StoryModule.h"
#include "model/story/StoryServices.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/people/PersonDetails.h"


LevelDataHelper::UpdateData<int32_t> LevelDataHelper::MoneyUpdated;
// Carries the campaign flag first and the new total second, not the amount of the change.
LevelDataHelper::UpdateData<bool, int32_t> LevelDataHelper::CareerPointsUpdated;
LevelDataHelper::SquadUpdate LevelDataHelper::SquadListUpdate;
LevelDataHelper::UpdateData<const std::shared_ptr<Squad>&> LevelDataHelper::SquadUpdated;
ChangeEvent<> LevelDataHelper::PredefinedSquadListUpdate;
LevelDataHelper::UpdateData<const std::shared_ptr<PredefinedSquad>&> LevelDataHelper::PredefinedSquadUpdated;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<PersonResource>>&> LevelDataHelper::UpdateTeamMemberShop;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<PersonResource>>&> LevelDataHelper::UpdateTeamMemberReserve;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<TeamMember>>&> LevelDataHelper::UpdateTeamMemberHospitalized;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<TeamMember>>&> LevelDataHelper::UpdateTeamMemberPandemic;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<VehicleInstance>>&> LevelDataHelper::UpdateVehicleReserve;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<VehicleInstance>>&> LevelDataHelper::UpdateVehicleShop;
LevelDataHelper::UpdateData<const std::shared_ptr<Squad>&> LevelDataHelper::NewUnitCreated;
LevelDataHelper::UpdateData<const std::shared_ptr<Statistics>&> LevelDataHelper::GeneralStatsListUpdate;
// An empty optional stands for all districts; a held id limits the statistics to that district.
LevelDataHelper::UpdateData<std::optional<int64_t>> LevelDataHelper::IncidentStatsListUpdate;
LevelDataHelper::GearUpdate LevelDataHelper::GearUpdated;
LevelDataHelper::GearAssignment LevelDataHelper::GearAssigned;
LevelDataHelper::WarningMessage LevelDataHelper::DisplayWarningMessage;
LevelDataHelper::DispatcherAssignment LevelDataHelper::DispatcherAssigned;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<GenericObjective>>&> LevelDataHelper::GameObjectivesChanged;
LevelDataHelper::UpdateData<const std::shared_ptr<GenericObjective>&> LevelDataHelper::ObjectiveUpdated;
LevelDataHelper::UpdateData<const std::shared_ptr<CityArea>&> LevelDataHelper::CityAreaChanged;
LevelDataHelper::UpdateData<const std::vector<std::shared_ptr<MailInstance>>&> LevelDataHelper::MailsUpdated;
LevelDataHelper::UpdateData<int32_t> LevelDataHelper::DutyNumberChanged;
LevelDataHelper::UpdateData<const std::string&> LevelDataHelper::ItemBought;
LevelDataHelper::UpdateData<const std::shared_ptr<WeatherForecast>&> LevelDataHelper::WeatherForecastChanged;
LevelDataHelper::UpdateData<int32_t> LevelDataHelper::WeatherTimeChanged;
LevelDataHelper::UpdateData<float> LevelDataHelper::ReputationChanged;
LevelDataHelper::UpdateData<const ReputationInfo&> LevelDataHelper::ReputationChanged2;

// These shared pointers keep a squad or member alive after the game has dropped it, until another
// selection or ClearShopStaticProperties lets go.
std::shared_ptr<TeamMember> LevelDataHelper::memberToReplace;
std::shared_ptr<Squad> LevelDataHelper::selectedSquad;
std::shared_ptr<TeamMember> LevelDataHelper::selectedMember;
std::shared_ptr<Squad> LevelDataHelper::EmptySquad;
ManagementObject::ObjectType LevelDataHelper::CurrentFilterMode = ManagementObject::ObjectType::NONE;
std::shared_ptr<StoryModule> LevelDataHelper::StoryModuleWhichChangedTimeOfDay;
std::weak_ptr<CityArea> LevelDataHelper::cityArea;
std::vector<std::string> LevelDataHelper::Districts;

namespace {
// The configuration's progression lookups read the game in progress through
// the facade (installed once, unless something installed its own first).
[[maybe_unused]] const bool kCareerGameSourceInstalled = [] {
    auto& source = CareerGameInProgress();
    if (!source.Installed())
        source = []() -> std::optional<CareerGameState> {
            // Asked inside the lambda, at each lookup, so the answer follows whichever game is
            // loaded at that moment.
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            if (!game) return std::nullopt;
            return CareerGameState{game->dificulty, game->dlcPandemic};
        };
    return true;
}();
}  // namespace

namespace LevelDataExtensions {
// A function-local static is made at the first call, so other static initialisers can use the seam
// whatever the order of the source files.
SeamFn<double()>& RealTimeClock() {
    static SeamFn<double()> clock{"RealTimeClock", [] { return engine::Time::realtimeSinceStartupAsDouble(); }};
    return clock;
}
SeamFn<bool(engine::Routine)>& RoutineStarter() {
    static SeamFn<bool(engine::Routine)> start{"RoutineStarter", [](engine::Routine routine) {
        RoutineRunner* runner = RoutineRunner::instance();
        // False tells the caller that nothing was started; the routine was taken by value and ends
        // with this call.
        if (!runner) return false;
        runner->StartRoutine(std::move(routine));
        return true;
    }};
    return start;
}
}  // namespace LevelDataExtensions

namespace {
// Made with the program, not by the first spread-out listener call: the seam
// map, made from what the registry holds, then lists them whatever ran before.
[[maybe_unused]] const auto& realTimeClockMadeAtStart = LevelDataExtensions::RealTimeClock();
[[maybe_unused]] const auto& routineStarterMadeAtStart = LevelDataExtensions::RoutineStarter();
}  // namespace

namespace {
// Whole-money sums are added wide and answered within the int range.
int32_t Saturate(int64_t v) {
    // Clamping comes before the narrowing cast, so a sum of 3,000,000,000 answers 2,147,483,647
    // instead of turning negative.
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;

// The running duty's statistics; a game loaded without them gets a new record
// rather than a failure.
std::shared_ptr<Statistics> Active() {
    std::shared_ptr<LevelData> game = Game();
    // The new record is stored in the game, so later calls in the same duty add to it rather than
    // to a fresh one.
    if (!game->activeStatistics) game->activeStatistics = std::make_shared<Statistics>();
    return game->activeStatistics;
}
}  // namespace

// ---- access ----------------------------------------------------------------

ProgressData& LevelDataHelper::DEFAULT_PROGRESS() {
    // One mutable object for the whole run: whatever is unlocked in it while no game is loaded
    // stays there.
    static ProgressData progress;
    return progress;
}

SeamFn<std::shared_ptr<LevelData>()>& LevelDataHelper::levelDataProvider() {
    // The duty controller installs its own provider when it exists.
    static SeamFn<std::shared_ptr<LevelData>()> provider{"LevelDataHelper::levelDataProvider", [] { return std::shared_ptr<LevelData>(); }};
    return provider;
}

std::shared_ptr<LevelData> LevelDataHelper::GetLevelData() {
    // An empty provider and a provider that has no game both come out as null, so callers need a
    // single test.
    const auto& provider = levelDataProvider();
    return provider ? provider() : nullptr;
}

// The reference points into the record the game holds, or into the shared default when there is
// none. Ask again after a game is loaded or replaced instead of keeping it.
ProgressData& LevelDataHelper::GetProgressData() {
    std::shared_ptr<LevelData> game = GetLevelData();
    if (!game || !game->progressData) return DEFAULT_PROGRESS();
    return *game->progressData;
}

// -1 marks that no game is loaded, so callers in menus can ask without a check of their own.
int32_t LevelDataHelper::DutyNumber() {
    auto game = GetLevelData();
    return game ? game->dutyNumber : -1;
}

// A game without campaign data counts as a free game; "unknown" is kept for no game at all.
std::string LevelDataHelper::GameModeString() {
    auto game = GetLevelData();
    if (!game) return "unknown";
    return game->campaignData && game->campaignData->isCampaignPlay ? "campaign" : "freegame";
}

// Unlike DutyNumber and GetStage, these two have no fallback value: they are for code that runs
// with a game loaded.
int32_t LevelDataHelper::CallLevel() { return Game()->currentCallLevel; }
LevelData::Dificulty LevelDataHelper::Difficulty() { return Game()->dificulty; }

int32_t LevelDataHelper::GetStage() {
    auto game = GetLevelData();
    return game ? game->stage : 1;
}

// Reads the stage kept from the last duty, not the current one that GetStage answers, and falls
// back to 0 where GetStage falls back to 1.
int32_t LevelDataHelper::GetZombieStage() {
    auto game = GetLevelData();
    return game ? game->lastDutyStage : 0;
}

bool LevelDataHelper::PoliceHasGuns() {
    for (const auto& squad : Game()->squads) {
        if (!squad || squad->Type() != ManagementObject::ObjectType::POLICE) continue;
        for (const auto& member : squad->members) {
            if (!member || !member->equippedGear) continue;
            // The worn gear may have no catalogue type, so the pointer is tested before it is
            // asked about guns.
            const GearType* gear = member->equippedGear->GearType();
            if (gear && gear->ContainsGun()) return true;
        }
    }
    return false;
}

// ---- selection ---------------------------------------------------------------

void LevelDataHelper::SelectSquad(std::shared_ptr<Squad> squad) { selectedSquad = std::move(squad); }
// Sets both halves of a replacement together. The overload with the squad alone leaves an earlier
// memberToReplace in place; ResetMemberToReplace clears it.
void LevelDataHelper::SelectSquad(std::shared_ptr<Squad> squad, std::shared_ptr<TeamMember> member) {
    selectedSquad = std::move(squad);
    memberToReplace = std::move(member);
}
void LevelDataHelper::SelectMember(std::shared_ptr<TeamMember> member) { selectedMember = std::move(member); }
void LevelDataHelper::ResetMemberToReplace() { memberToReplace.reset(); }

// Clears the shop selection only. The city, its district names and the story module pointer belong
// to the running scene and stay as they are.
void LevelDataHelper::ClearShopStaticProperties() {
    CurrentFilterMode = ManagementObject::ObjectType::NONE;
    EmptySquad.reset();
    selectedSquad.reset();
    selectedMember.reset();
    memberToReplace.reset();
    engine::Log::Info("Static shop properties from LevelDataHelper set to default values");
}

// ---- announcements -----------------------------------------------------------

void LevelDataHelper::Load() {
    // The local pointer keeps the game alive to the end of the method, even if a listener makes
    // the provider answer another one. Other methods here hold gameRef for the same reason.
    auto gameRef = Game();
    LevelData& game = *gameRef;
    if (SquadListUpdate.HasListeners())
        SquadListUpdate.Invoke(game.squads, false);
    else
        engine::Log::Info("SquadListUpdate is null in UpdateGameData");
    // ReserveMembers is called only when someone listens; passed to Raise, it would be evaluated
    // every time. The vehicle reserve below is treated alike.
    if (UpdateTeamMemberReserve.HasListeners()) UpdateTeamMemberReserve.Invoke(game.ReserveMembers());
    Raise(UpdateTeamMemberHospitalized, game.injuredMembers);
    Raise(UpdateTeamMemberShop, game.buyableMembers);
    if (UpdateVehicleReserve.HasListeners()) UpdateVehicleReserve.Invoke(game.ReserveVehicles());
    Raise(UpdateTeamMemberPandemic, game.pandemicIllMembers);
    Raise(GameObjectivesChanged, game.allObjectives);
    Raise(MoneyUpdated, game.money);
    Raise(MailsUpdated, game.mails);
    Raise(DutyNumberChanged, game.dutyNumber);
    // A game stored without progress gets its record here, after the events above. Until then
    // GetProgressData answers the shared default for it.
    if (!game.progressData) game.progressData = std::make_shared<ProgressData>();
    game.progressData->Unlock(ProgressUnlocks::Nothing);
}

void LevelDataHelper::FinishLoadingCityData(const std::shared_ptr<CityArea>& area) {
    ModelServices().ResetMailBox();
    // The city and the names are set before the dispatchers are checked and the event is raised,
    // so a listener can already read both.
    cityArea = area;
    Districts.clear();
    // Entry 0 is the no-district text, so the area's own names start at 1. With a null area the
    // list holds this one entry.
    Districts.push_back(ModelText::Get("text.descriptions." + NO_DISTRICT_SELECTED_TEXT));
    if (area) {
        std::vector<std::string> names = ModelCity().AreasNames(*area);
        Districts.insert(Districts.end(), names.begin(), names.end());
        // The game is needed only to rebind dispatchers, so it is not asked for when the area is
        // null.
        auto gameRef = Game();
        for (const auto& dispatcher : gameRef->dispatchers)
            if (dispatcher) dispatcher->CheckIfShouldBeAssigned(*area);
    }
    // Raised for a null area too, so listeners must be ready for one.
    Raise(CityAreaChanged, area);
}

void LevelDataHelper::NextDuty() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.dutyNumber += 1;
    // The number has already moved when the events go out. The injured list itself is unchanged,
    // but figures taken from it, such as HospitalSalaries, depend on the duty number.
    Raise(DutyNumberChanged, game.dutyNumber);
    Raise(UpdateTeamMemberHospitalized, game.injuredMembers);
}

void LevelDataHelper::UpdateWeatherTime(int32_t weatherTime) {
    // Goes through the spread-out listener call instead of Raise, so do not count on every
    // listener having run when this returns.
    LevelDataExtensions::RoutinedInvoke(WeatherTimeChanged, weatherTime, 0.003f);
}

void LevelDataHelper::VerifyHandlers(IVerifyEventHandlers& verifier) {
    // Passes on each listener count, zero included, and leaves the judgement to the verifier. The
    // list below is kept by hand: a new event is checked only once it has its own line.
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

void LevelDataHelper::AddMoney(int32_t amount) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.money += amount;
    // Listeners get the new balance, not the amount added.
    Raise(MoneyUpdated, game.money);
    engine::Log::Info("Money earned +" + std::to_string(amount));
}

// Makes no check of its own: 500 in hand minus 700 leaves -200. Callers that must not overdraw go
// through Buy or ask CanBuy first.
void LevelDataHelper::SubtractMoney(int32_t amount) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.money -= amount;
    // Booked before the event, so a listener that asks GetCurrentSpending already sees this
    // payment.
    Active()->SumSpentMoney(amount);
    Raise(MoneyUpdated, game.money);
    engine::Log::Info("Money spent -" + std::to_string(amount));
}

void LevelDataHelper::AddMoneyReward(int32_t amount) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    game.money += amount;
    // GetIncomes reads the rewards from the statistics, so a reward paid through plain AddMoney
    // would raise the balance but be missing from the settlement.
    Active()->SumMissionRewards(amount);
    Raise(MoneyUpdated, game.money);
    engine::Log::Info("Money earned from mission +" + std::to_string(amount));
}

// The ticket value is booked apart from the duty's incomes; GetTotalProfit adds it separately.
// AddMoney then raises the single money event.
void LevelDataHelper::GiveTicket(int32_t amount) {
    Active()->SumTicketsGivenValue(amount);
    AddMoney(amount);
}

bool LevelDataHelper::CanBuy(const IBuyable& item) { return CanBuy(item.GetPrice()); }
// Having exactly the price is enough: 300 in hand buys an item for 300.
bool LevelDataHelper::CanBuy(int32_t price) { return Game()->money >= price; }

// Handles the payment only; on true the caller still has to hand over the item. A refusal changes
// neither money nor statistics and raises no event.
bool LevelDataHelper::Buy(const IBuyable& item) {
    if (!CanBuy(item)) return false;
    SubtractMoney(item.GetPrice());
    return true;
}

// These queries go through Active, so the first one on a game without statistics also stores an
// empty record in it.
int32_t LevelDataHelper::GetCurrentSpending() { return Active()->spentMoney; }
int32_t LevelDataHelper::GetBoughtUnitCount(ManagementObject::ObjectType type) { return Active()->GetBoughtUnitsOfTypeCount(type); }
int32_t LevelDataHelper::GetBoughtDispatcherCount() { return Active()->boughtDispatchers; }

// ---- settlement figures --------------------------------------------------------

int32_t LevelDataHelper::GetIncomes() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    auto dutyRef = Active();
    Statistics& duty = *dutyRef;
    // Refreshes financialAwards, which the next line reads. This makes GetIncomes write to the
    // duty's statistics although it changes no money.
    duty.CalculateFinancialAwards();
    // Casting the first operand makes the whole addition 64-bit, so it cannot overflow before
    // Saturate sees it.
    return Saturate(static_cast<int64_t>(game.baseIncome) + duty.financialAwards + duty.missionRewards);
}

int64_t LevelDataHelper::HospitalSalaries(const std::vector<std::shared_ptr<TeamMember>>& injured, int64_t dutyNumber) {
    const IModelServices& services = ModelServices();
    int64_t sum = 0;
    for (const auto& member : injured) {
        if (!member) continue;
        const int64_t injuredOn = services.InjuredOnDutyNumber(*member);
        // In duty 5 a member injured in duty 4 is paid, one injured in duty 3 or 5 is not. The
        // test for negatives matters in duty 0, where an answer of -1 would otherwise match, as -1
        // + 1 is 0.
        if (injuredOn >= 0 && injuredOn + 1 == dutyNumber) sum += services.MemberSalary(*member);
    }
    return sum;
}

int32_t LevelDataHelper::GetMembersSalaries(bool onlySquadOutSiteBase) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    const IModelServices& services = ModelServices();
    // The flag narrows the squad salaries only. Hospital members and dispatchers are added in full
    // either way.
    int64_t sum = services.SquadSalaries(game, onlySquadOutSiteBase);
    sum += HospitalSalaries(game.injuredMembers, game.dutyNumber);
    sum += ModelDispatchers().DispatchersSalaries();
    return Saturate(sum);
}

int32_t LevelDataHelper::GetVehiclesMaintenance(bool onlySquadsOutSideBase) {
    return Saturate(ModelServices().SquadsMaintenance(*Game(), onlySquadsOutSideBase));
}

// Both parts are already held within the int range, but two large ones can still pass it together,
// hence the wide sum and second clamp.
int32_t LevelDataHelper::GetCosts() {
    return Saturate(static_cast<int64_t>(GetMembersSalaries(false)) + GetVehiclesMaintenance(false));
}

// Despite the narrower squads, this figure still contains the hospital and dispatcher salaries
// that GetMembersSalaries adds.
int32_t LevelDataHelper::GetCostsOfSquadsInField() {
    return Saturate(static_cast<int64_t>(GetMembersSalaries(true)) + GetVehiclesMaintenance(true));
}

int32_t LevelDataHelper::GetTotalProfit() {
    // Kept in 64 bits so the arithmetic in the return line stays wide.
    const int64_t incomes = GetIncomes();
    auto dutyRef = Active();
    const Statistics& duty = *dutyRef;
    // Incomes of 1000, tickets of 50, costs of 700 and a penalty of 100 give 250. Money spent on
    // purchases is not part of this figure.
    return Saturate(incomes + duty.ticketsGivenValue - GetCosts() - duty.overtimePenalty);
}

// ---- career ----------------------------------------------------------------------

namespace {
// Career points change with no floor; the event carries the campaign flag.
void ChangeCareerPoints(int64_t newValue, const std::string& logLine) {
    std::shared_ptr<LevelData> game = Game();
    game->careerPoints = static_cast<int32_t>(newValue);
    // The flag is false for a game without campaign data as well as for a free game.
    if (LevelDataHelper::CareerPointsUpdated.HasListeners())
        LevelDataHelper::CareerPointsUpdated.Invoke(game->campaignData && game->campaignData->isCampaignPlay, game->careerPoints);
    engine::Log::Info(logLine);
}
}  // namespace

void LevelDataHelper::AddCareerPoints(int32_t amount) {
    ChangeCareerPoints(static_cast<int64_t>(Game()->careerPoints) + amount,
                       "Earned career points +" + std::to_string(amount));
}

// With 20 points, removing 30 leaves -10, and that is what listeners hear. A caller that wants a
// limit must test before calling.
void LevelDataHelper::RemoveCareerPoints(int32_t amount) {
    ChangeCareerPoints(static_cast<int64_t>(Game()->careerPoints) - amount,
                       "Spent career points -" + std::to_string(amount));
}

// Takes the same path as the other two, so the event goes out even when the value stays the same.
void LevelDataHelper::SetCareerPoints(int32_t amount) { ChangeCareerPoints(amount, "Career points set to " + std::to_string(amount)); }

void LevelDataHelper::AddReputation(float value, ReputationInfo::Reason reason, const std::string& sceneTitle) {
    auto game = GetLevelData();
    // Does not use Active, so no record is created here. Without a game or statistics the opinion
    // is not booked, yet both events below are still raised.
    if (game && game->activeStatistics)
        game->activeStatistics->SumOpinion(value);
    else
        engine::Log::Warning("Active statistics are null");
    ReputationInfo info;
    info.changeReputation = value;
    info.sceneTitle = sceneTitle;
    info.reason = reason;
    // The detailed event goes out before the plain one, and both carry the change, not the total.
    // The info is a local, so a listener that keeps it must copy it.
    Raise(ReputationChanged2, info);
    Raise(ReputationChanged, value);
    engine::Log::Info("Earned reputation " + std::to_string(value) + " [" + ReasonName(reason) + "]");
}

// Builds a full sum over the duties at each call, so its cost grows with the game; avoid asking
// for it every frame.
float LevelDataHelper::GetTotalReputation() { return GetStatsFromLastDuties(Game()->dutyNumber, true)->opinion; }

void LevelDataHelper::Promote() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    // The flag makes repeated calls harmless: stage 2 becomes 3 once and stays 3 until other code
    // clears the flag.
    if (game.readyToPromotion) return;
    game.readyToPromotion = true;
    game.stage += 1;
    engine::Log::Info("Player was promoted");
}

void LevelDataHelper::SetStage(int32_t stage) {
    // Writes the value as given, with no range check, no event and no change to readyToPromotion.
    Game()->stage = stage;
    engine::Log::Info("Stage set to " + std::to_string(stage));
}

void LevelDataHelper::UnlockFeature(ProgressUnlocks feature) {
    GetProgressData().Unlock(feature);
    engine::Log::Info(std::string("Unlocked feature ") + engine::typeOf<ProgressUnlocks>()->EnumNameOf(
                                                             static_cast<int64_t>(feature)));
}

int32_t LevelDataHelper::GetCareerPointsFromEfficincy(int32_t efficientPrecent) {
    return DevSection<GameConfig>().careerPointsConfig.GetCareerPointsFromEfficincy(efficientPrecent);
}

// ---- statistics over duties ---------------------------------------------------------

void LevelDataHelper::AddDutyTo(Statistics& s, const Statistics& d) {
    // Every figure is carried over by hand. One added to Statistics needs a line here too, or the
    // sums over duties will leave it out.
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
    // Counts per vehicle are copied for the ids the services list; a count stored under another id
    // does not reach the sum.
    for (const std::string& id : ModelServices().VehicleTypeIds()) s.SumBoughtUnits(id, d.GetBoughtUnitsCount(id));
    s.SumBoughtDispatcher(d.boughtDispatchers);
    s.SumOverallReputationToGet(d.maxReputationToGet);
    s.SumPositiveReputation(d.collectedPositivelyReputation);
    s.SumInjuredMember(d.injuredMembersCount);
    s.SumDeathMembers(d.deathMembersCount);
    s.SumDeathCivilians(d.civiliansDeathCount);
    s.SumExtingushedCells(d.extingushedCells);
    s.SumBigfiresOpinion(d.bigFireOpinion, d.bigFireMaxOpinion);
    // The sum and the duty must be different records, since a vector may not insert a range of its
    // own elements.
    s.incidentsStats.insert(s.incidentsStats.end(), d.incidentsStats.begin(), d.incidentsStats.end());
}

std::shared_ptr<Statistics> LevelDataHelper::GetStatsFromLastDuties(int32_t dutiesCount, bool includeActiveDutyStatistic) {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    auto sum = std::make_shared<Statistics>();
    const int64_t n = static_cast<int64_t>(game.dutiesStatistics.size());
    // Ten stored duties and a count of 3 give 7, so entries 9, 8 and 7 are added. A count above
    // the list's size is cut to the whole list, and a count of 0 adds no stored duty.
    const int64_t last = std::max<int64_t>(n - dutiesCount, 0);
    bool activeAdded = false;
    for (int64_t i = n - 1; i >= last; --i) {
        const auto& duty = game.dutiesStatistics[static_cast<std::size_t>(i)];
        // An empty entry adds nothing but still uses up one place of the requested count.
        if (!duty) continue;
        // The running duty may already be in the stored list; comparing pointers keeps it from
        // being counted twice. If it lies in the range it is added even when the caller did not
        // ask for the active duty.
        if (duty == game.activeStatistics) activeAdded = true;
        AddDutyTo(*sum, *duty);
    }
    if (includeActiveDutyStatistic && !activeAdded && game.activeStatistics) AddDutyTo(*sum, *game.activeStatistics);
    return sum;
}

std::shared_ptr<Statistics> LevelDataHelper::GetGlobalStats() {
    // The list's full size as count takes in every stored duty, and the running one is added if it
    // is not among them.
    return GetStatsFromLastDuties(static_cast<int32_t>(Game()->dutiesStatistics.size()), true);
}

void LevelDataHelper::UpdateStatistics() {
    // The sum is built whether or not anyone listens.
    std::shared_ptr<Statistics> global = GetGlobalStats();
    Raise(GeneralStatsListUpdate, global);
}

// ---- mails and story modules ------------------------------------------------

void LevelDataHelper::SendMails(const std::vector<std::shared_ptr<MailInstance>>& mails) {
    // An empty entry (a mail the generator refused) never reaches the mailbox.
    if (std::none_of(mails.begin(), mails.end(), [](const auto& m) { return m != nullptr; })) return;
    auto gameRef = Game();
    LevelData& game = *gameRef;
    std::vector<std::string> delivered;
    for (const auto& mail : mails)
        if (mail) {
            // Each mail goes in at the front, so A then B delivered onto a mailbox holding X gives
            // B, A, X.
            game.mails.insert(game.mails.begin(), mail);
            delivered.push_back(mail->id);
        }
    // Sorted: the delivery's order is a shuffle, the line tells what came.
    std::sort(delivered.begin(), delivered.end());
    engine::Log::Info(fmt::format("Mails delivered: {}", fmt::join(delivered, ", ")));
    // One event for the whole batch, after the last mail is in, with the complete mailbox.
    Raise(MailsUpdated, game.mails);
}

void LevelDataHelper::CheckNewMails() {
    auto gameRef = Game();
    IStoryServices& story = StoryServices();
    // The rules must queue their mails before SendQueuedMails below, or these would wait for a
    // later send.
    story.CheckAfterDutyMails(*gameRef);
    // A copy: the send delivers through SendMails, which changes the mailbox.
    const std::vector<std::shared_ptr<MailInstance>> delivered = gameRef->mails;
    // After duty 7 the send is given number 8, while the month is worked out from duty 7.
    story.SendQueuedMails(delivered, gameRef->dutyNumber + 1, story.DutyStartMonth(*gameRef, gameRef->dutyNumber));
}

bool LevelDataHelper::ActivateStoryModule(const std::string& id) {
    auto gameRef = Game();
    for (const auto& module : gameRef->storyModulesList) {
        if (!module || module->id != id) continue;
        engine::Log::Info("Activated story module " + id);
        module->Activate();
        // Leaving right after Activate means the loop never steps on through a list that the
        // module may have changed.
        return true;
    }
    engine::Log::Error("No story module with id = " + id);
    return false;
}

void LevelDataHelper::ShowAllIncidents() {
    // The screen is opened before the event, so a listener that subscribes as it opens still hears
    // it.
    ModelScreens().ShowIncidentStats(std::nullopt, true);
    Raise(IncidentStatsListUpdate, std::optional<int64_t>());
}

void LevelDataHelper::ShowIncidentsPerDistrict(int64_t id, bool withoutSelectingDistrict) {
    ModelScreens().ShowIncidentStats(id, withoutSelectingDistrict);
    // An id of 0 still names a district here, because the optional holds a value.
    Raise(IncidentStatsListUpdate, std::optional<int64_t>(id));
}
