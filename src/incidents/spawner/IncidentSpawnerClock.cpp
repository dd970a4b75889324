/*
 * Paces a duty: career points and water area become incident counts, the counts become waiting
 * times, and a wait that runs out starts an incident. GenerateIncidentsOverTime sets both timers
 * and tests them each frame, while RemoveTimeCorutine, a second routine that must run beside it,
 * counts them down. The two meet in the member timers and in the flags startWhile and endWhile.
 * The arithmetic sits in functions that take their inputs as arguments, the random roll included,
 * and thin wrappers supply config, level data and the roll.
 */
#include "incidents/spawner/IncidentSpawner.h"

// The spawner's clock: how many incidents a duty has, when the next one
// comes, and the routines that make them over the duty.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/IncidentsServices.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/story/ScenarioConversations.h"
#include "mapdata/water/WaterArea.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

bool InDuty() {
    return Utils::GetGameplayClock().IsDutyMode();
}

float GameStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

// Routines the clock starts without waiting run on the holder's host.
class SpawnerRoutines : public engine::Component {};

// The game manager is the first choice. Without one, the routine runs on a component of the
// holder, added on first use and found again later; with neither, the routine is dropped and no
// incident comes.
void StartDetached(engine::GameObject* holder, engine::Routine routine) {
    if (GameManager* manager = GameManager::instance()) {
        manager->StartRoutine(std::move(routine));
        return;
    }
    if (!holder) return;
    auto* host = holder->GetComponent<SpawnerRoutines>();
    if (!host) host = holder->AddComponent<SpawnerRoutines>();
    host->StartRoutine(std::move(routine));
}

}  // namespace

// A generator set on this spawner wins over the shared one. Both may be null, which
// GenerateIncident checks for.
IIncidentGenerator* IncidentSpawner::Land() const {
    return landGenerator ? landGenerator : IncidentsServices::landGenerator.get();
}
IIncidentGenerator* IncidentSpawner::Water() const {
    return waterGenerator ? waterGenerator : IncidentsServices::waterGenerator.get();
}
const DificultyConfig& IncidentSpawner::Difficulty() const {
    return DevSection<GameConfig>().dificultyConfig.GetDificulty(levelData ? levelData->dificulty
                                                                                    : LevelDataDificulty::NORMAL);
}

// ---- the clock's arithmetic ----

double IncidentSpawner::AmountOfIncidents(double cp, const IncidentsConfig& c, double multiplier, double multiplierSM) {
    auto first = [&c](double x) { return c.firstLineMultipier * x + c.basicAmountOfIncidents; };
    auto second = [&c](double x) { return c.secondLineMultipier * x; };
    const double b = c.breakPoint;
    // The second line is shifted by first(b) - second(b) so that both meet at the break point and
    // the amount does not jump. With slopes 0.01 and 0.002, a basic amount of 10 and a break at
    // 1000, 500 points give 15 and 2000 points give 4 + 20 - 2 = 22, before the multipliers.
    const double amount = b > cp ? first(cp) : second(cp) + first(b) - second(b);
    return amount * multiplier * multiplierSM;
}

double IncidentSpawner::AmountOfWaterIncidents(double land, double waterArea, double deepWaterArea, double base,
                                               double minNumerator, double infectedsRatio) {
    // No shallow water gives the minimum, not the logarithm of 0 or less.
    const double shallow = waterArea - deepWaterArea;
    const double logarithm = shallow > 0 ? std::log(shallow) / std::log(base) : 0.0;
    // minNumerator caps the logarithm from above. With 100 land incidents, 10000 of shallow water,
    // base 10 and a cap of 6, the result is 2 * 100 * 4 / 100 = 8; smaller results, also those
    // from a negative logarithm, rise to 4.
    double amount = std::max(2.0 * land * std::min(logarithm, minNumerator) / 100.0, 4.0);
    // The ratio comes off after the floor of 4, so the result may fall below it: 4 with a ratio of
    // 0.25 gives 3, and a ratio of 1 gives 0, which turns water incidents off.
    if (infectedsRatio > 0) amount *= 1.0 - infectedsRatio;
    return amount;
}

double IncidentSpawner::NewSystemTimeToNextIncident(float dutyTime, float incidentFactor, double amount,
                                                    float deviation, float divisor, double u) {
    // The floor of 1 avoids dividing by zero for an empty amount. A duty of 600 with factor 1 and
    // 10 incidents has t = 60; a deviation of 0.5 and a divisor of 1 spread it over 30 to 90, and
    // u = 0.5 gives 60.
    const float t = dutyTime / std::max(1.0f, incidentFactor * static_cast<float>(amount));
    const float min = t * (1 - deviation) / divisor;
    const float max = t * (1 + deviation) / divisor;
    return u * (static_cast<double>(max) - min) + min;
}

bool IncidentSpawner::TooManyIncidents(bool limits, float difficulty, std::size_t units, std::size_t scenes) {
    if (limits) return false;
    // The comparison is strict: with difficulty 1.5 and 4 units the bound is 6, so 6 scenes still
    // allow a new incident and 7 do not.
    return difficulty * static_cast<float>(units) < static_cast<float>(scenes);
}

// ---- the clock ----

void IncidentSpawner::SetIncidentsGeneratorState(bool lock) {
    // The lock holds back new incidents but not the countdown, so a timer can run below zero
    // meanwhile and an incident may come as soon as the lock opens. No backlog builds up, since a
    // timer stands for one incident at a time.
    locked = lock;
    ScenarioConversations::ToggleCallLock(lock);
}

bool IncidentSpawner::CheckToManyIncidents() const {
    return TooManyIncidents(Difficulty().limitsIncidentsLikeUnitsCount, DevSection<GameConfig>().difficulty,
                            DutyServices::Units().UnitList().size(), IncidentsOnMap::LiveScenes().size());
}

// A test with side effects: in the timed path a true result has already rolled the next wait, so
// the caller has to start an incident whenever it gets true.
bool IncidentSpawner::CheckForNewIncident(double amount) {
    // Instant mode ignores the timer and keeps asking for incidents until two are queued.
    if (DevSection<IncidentsConfig>().instantIncidents) {
        if (queuedIncidentList.size() < 2) return true;
        // The flag keeps this line from being logged each frame; it is raised again when a timer
        // is rolled.
        if (helpTmp_) {
            engine::Log::Info(
                "102SpawnIncidentBlock becaus Config.instance.devConfig.incidents.instantIncidents          "
                "queuedIncidentList.Count > 1");
            helpTmp_ = false;
        }
        return false;
    }
    if (timeToNextIncident < 0) {
        timeToNextIncident = CalculateTimeToNextIncident(amount);
        helpTmp_ = true;
        return true;
    }
    return false;
}

bool IncidentSpawner::CheckForNewWaterIncident(double amount) {
    // The amount is tested as well as the timer, because CalculateTimeToNextWaterIncident gives 0
    // for an amount of 0 and the countdown soon takes that below zero.
    if (amount <= 0 || timeToNextWaterIncident >= 0) return false;
    timeToNextWaterIncident = CalculateTimeToNextWaterIncident(amount, 650, 850);
    helpTmp_ = true;
    if (DevSection<GameConfig>().waterConfig.waterIncidents.logInfo)
        engine::Log::Info(fmt::format("≋≋≋ Time to next water incident = {}", timeToNextWaterIncident));
    return true;
}

double IncidentSpawner::GetAmountOfIncidentsForDuty() const {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    std::shared_ptr<CityArea> city = City();
    double cp = city ? city->CareerPoints() : 0;
    if (config.calculateAmountOfIncidentByEarnedCP && levelData) cp += levelData->careerPoints;
    return AmountOfIncidents(cp, config, levelData ? levelData->incidentsMultiplier : 1.0f,
                             levelData ? levelData->incidentsMultiplierSM : 1.0f);
}

double IncidentSpawner::GetAmountOfWaterIncidentsForDuty(double land) const {
    std::shared_ptr<CityArea> city = City();
    if (!city || !city->HasWater()) return 0;
    const auto& water = DevSection<GameConfig>().waterConfig.waterIncidents;
    // A fixed number from the config goes out as it is: neither the floor of 4 nor the infecteds
    // ratio touches it.
    if (water.constIncidentsNumber > 0) return water.constIncidentsNumber;
    const double area = city->WaterArea ? city->WaterArea->TotalAreaOfWater() : 0;
    const double deep = city->WaterArea ? city->WaterArea->TotalAreaOfDeepWater() : 0;
    const double amount = AmountOfWaterIncidents(land, area, deep, water.logarithmBase, water.minNumerator,
                                                 levelData ? levelData->infectedsRatio : 0.0f);
    if (water.logInfo) {
        engine::Log::Info(fmt::format("≋≋≋ Amount of land incidents = {}", land));
        engine::Log::Info(fmt::format("≋≋≋ Amount of water incidents = {}", amount));
    }
    return amount;
}

double IncidentSpawner::CalculateTimeToNextIncident(double amount) {
    // The switch has three states: unset takes the new formula without logging, true takes the new
    // one with logging, and false takes the old one with logging.
    if (!forceToNewSystemCalculateTimeToNextIncident) return NewSystemCalculateTimeToNextIncident(amount, false);
    return *forceToNewSystemCalculateTimeToNextIncident ? NewSystemCalculateTimeToNextIncident(amount, true)
                                                        : OldSystemCalculateTimeToNextIncident(true);
}

double IncidentSpawner::NewSystemCalculateTimeToNextIncident(double amount, bool log) {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    const float factor = levelData ? levelData->incidentFactor : 1.0f;
    const float divisor = Difficulty().divineTimeToNextIncident;
    // Only one roll is drawn, and the logging below recomputes just the bounds, so turning the log
    // on does not change the result.
    const double u = Uniform();
    const double time = NewSystemTimeToNextIncident(TimeController::DutyTime(), factor, amount,
                                                    config.timeToIncidentDeviation, divisor, u);
    if (log) {
        const float t = TimeController::DutyTime() / std::max(1.0f, factor * static_cast<float>(amount));
        engine::Log::Info("464 newsystem CalculateTimeToNextIncident");
        engine::Log::Info(fmt::format("amountOfIncidentsPerDuty = {}", amount));
        engine::Log::Info(fmt::format("minTimeToIncident = {}", t * (1 - config.timeToIncidentDeviation) / divisor));
        engine::Log::Info(fmt::format("maxTimeToIncident = {}", t * (1 + config.timeToIncidentDeviation) / divisor));
        engine::Log::Info(fmt::format("random = {}", time));
    }
    return time;
}

double IncidentSpawner::OldSystemTimeToNextIncident(int32_t dutyNumber, float deltaIncidents, float reducingIncidents,
                                                    int32_t timesMin, int32_t timesMax, float divisor, double u) {
    // Duty 1 gives a multiplier of 1, and a positive deltaIncidents shortens the wait in later
    // duties. With a delta of 0.5, duty 3 has 2; reducingIncidents of 10, times of 2 and 4 and a
    // divisor of 1 then give 10 to 20, and u = 0.5 gives 15 * 5 = 75. Neither the duty's length
    // nor the amount of incidents enters here.
    const float multiplier = deltaIncidents * static_cast<float>(dutyNumber - 1) + 1;
    const float min = reducingIncidents / multiplier * static_cast<float>(timesMin) / divisor;
    const float max = reducingIncidents / multiplier * static_cast<float>(timesMax) / divisor;
    return (u * (static_cast<double>(max) - min) + min) * 5;
}

double IncidentSpawner::OldSystemCalculateTimeToNextIncident(bool log) {
    const IncidentsConfig& config = DevSection<IncidentsConfig>();
    const int32_t timesMin = levelData ? levelData->incidentTimesMin : config.incidentTimesMin;
    const int32_t timesMax = levelData ? levelData->incidentTimesMax : config.incidentTimesMax;
    const float divisor = Difficulty().divineTimeToNextIncident;
    const double time = OldSystemTimeToNextIncident(LevelDataHelper::DutyNumber(), config.deltaIncidents,
                                                    config.reducingIncidents, timesMin, timesMax, divisor, Uniform());
    if (log) {
        const float multiplier = config.deltaIncidents * static_cast<float>(LevelDataHelper::DutyNumber() - 1) + 1;
        const float scale = config.reducingIncidents / multiplier / divisor;
        engine::Log::Info(fmt::format("459 oldsystem CalculateTimeToNextIncident {0} min = {1} {0} max = {2} {0} random {3}",
                                      "\n", scale * static_cast<float>(timesMin), scale * static_cast<float>(timesMax),
                                      time));
    }
    return time;
}

double IncidentSpawner::CalculateTimeToNextWaterIncident(double amount, float lowerLimit, float upperLimit) {
    if (amount <= 0) return 0;
    // The cap bounds the wait when the amount is small: a wait of 900 against a cap of 700 becomes
    // 700.
    const float cap = GameRandom::Shared().Range(lowerLimit, upperLimit);
    // Water always takes the newer formula, whatever the developer switch says.
    return std::min(NewSystemCalculateTimeToNextIncident(amount, false), static_cast<double>(cap));
}

engine::Routine IncidentSpawner::GenerateIncidentsOverTime() {
    // Lowered first so that RemoveTimeCorutine waits until the timers below are set, also when the
    // same spawner runs a second time.
    startWhile = false;
    co_yield Utils::WaitByGameplayTime(static_cast<float>(5 + 10 * Uniform()));
    while (locked) co_yield nullptr;
    co_yield GenerateIncident(std::make_shared<IncidentResponse>());
    co_yield nullptr;
    // Both amounts are worked out once, so career points earned later in the duty do not change
    // them.
    const double land = GetAmountOfIncidentsForDuty();
    const double water = GetAmountOfWaterIncidentsForDuty(land);
    timeToNextIncident = CalculateTimeToNextIncident(land);
    timeToNextWaterIncident = CalculateTimeToNextWaterIncident(water, 50, 150);
    if (DevSection<GameConfig>().waterConfig.waterIncidents.logInfo)
        engine::Log::Info(fmt::format("≋≋≋ Time to first water incident = {}", timeToNextWaterIncident));
    // The timers are set before this flag goes up, and no yield lies between the two flags, so the
    // countdown meets neither old timers nor an endWhile left from an earlier run.
    startWhile = true;
    endWhile = false;
    const float offset = DevSection<IncidentsConfig>().dutyTimeStopGeneratingIncidentsOffset;
    while (InDuty() && TimeController::TimeSinceDutyStart() < TimeController::DutyTime() - offset) {
        if (!locked && !CheckToManyIncidents()) {
            // One pass starts at most one incident and does not wait for it. If water is taken, a
            // land timer that is also due stays below zero until a later pass.
            std::shared_ptr<CityArea> city = City();
            // The coin comes before the water test: an unlucky frame does not
            // look at the water timer at all.
            if (city && city->HasWater() && GameRandom::Shared().Value() < 0.5f && CheckForNewWaterIncident(water))
                StartDetached(incidentsHolder.Get(), GenerateWaterIncident(std::make_shared<IncidentResponse>()));
            else if (CheckForNewIncident(land))
                StartDetached(incidentsHolder.Get(), GenerateIncident(std::make_shared<IncidentResponse>()));
        }
        co_yield nullptr;
    }
    // A timer still below zero can mean that an incident fell due but the lock or the scene limit
    // held it back to the end.
    if (timeToNextIncident < 0)
        engine::Log::Warning(fmt::format("shoud be more incidents in this duty timeToNextIncident={}", timeToNextIncident));
    endWhile = true;
    if (GameManager* manager = GameManager::instance()) manager->GenerateIncidentsOverTimeSetNull();
}

// This loop only subtracts; rolling new waits is left to the two checks in the other routine, so a
// timer nobody resets keeps falling.
engine::Routine IncidentSpawner::RemoveTimeCorutine() {
    while (!startWhile) co_yield nullptr;
    while (InDuty() && TimeController::TimeSinceDutyStart() < TimeController::DutyTime() && !endWhile) {
        const float step = GameStep();
        timeToNextIncident -= step;
        timeToNextWaterIncident -= step;
        co_yield nullptr;
    }
    if (GameManager* manager = GameManager::instance()) manager->RemoveTimeCorutineSetNull();
}

// The generator fills the response first, then SpawnIncident takes what it holds, so the response
// is shared between the two steps. Without a generator the result stays unset.
engine::Routine IncidentSpawner::GenerateIncident(std::shared_ptr<IncidentResponse> result) {
    IIncidentGenerator* generator = Land();
    if (!generator) co_return;
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    co_yield generator->NewRandomIncident(instance);
    co_yield SpawnIncident(instance->responseObject, result);
}

engine::Routine IncidentSpawner::GenerateWaterIncident(std::shared_ptr<IncidentResponse> result) {
    IIncidentGenerator* generator = Water();
    if (!generator) co_return;
    auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
    co_yield generator->NewRandomIncident(instance);
    co_yield SpawnIncident(instance->responseObject, result);
}
