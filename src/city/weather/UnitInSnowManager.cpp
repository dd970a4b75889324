/*
 * Tracks whether snow conditions hold during a duty and offers two checks that can start an
 * incident for a unit. Weather time events refresh the flag through UnitInSnowActive; the checks
 * do not read it. Both checks reach the incident spawner through the duty seam, take their odds
 * from configuration and use the shared random source.
 */
#include "city/weather/UnitInSnowManager.h"

#include <cstddef>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/world/WeatherConfig.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

Seam<ISnowDuty> UnitInSnowManager::duty{"UnitInSnowManager::duty"};

bool UnitInSnowManager::UnitInSnowActive(const WeatherForecast& forecast, int32_t t, bool dutyRunning) {
    // The two series are measured separately because they may differ in length; with 24 samples in
    // each, time 24 already gives false.
    if (!dutyRunning || t < 0) return false;
    const auto i = static_cast<std::size_t>(t);
    if (i >= forecast.temperature.size() || i >= forecast.precipitation.size()) return false;
    const WeatherConfig& config = DevSection<WeatherConfig>();
    return forecast.temperature[i] < static_cast<float>(config.temperatureNeededToBuryUnitInSnow) &&
           forecast.precipitation[i] >= static_cast<float>(config.precipitationNeededToBuryUnitInSnow);
}

namespace {
bool DutyRunning() {
    const GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::DUTY;
}
}  // namespace

// The subscription lasts from Start to OnDestroy, so the flag follows the weather even while the
// component is disabled. The handler captures this and must not outlive the object.
void UnitInSnowManager::Start() {
    weatherTime_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t t) { OnWeatherTimeChanged(t); });
}

void UnitInSnowManager::OnDestroy() { weatherTime_ = engine::Subscription(); }

void UnitInSnowManager::OnEnable() {
    UpdateSystem::AddUpdateable(this);
    registered_ = true;
}

void UnitInSnowManager::OnDisable() {
    // The flag keeps a disable without an earlier enable from removing something that was never
    // added.
    if (registered_) UpdateSystem::RemoveUpdateable(this);
    registered_ = false;
}

void UnitInSnowManager::OnWeatherTimeChanged(int32_t t) {
    const GameManager* manager = GameManager::instance();
    const WeatherForecast* forecast = manager ? manager->Weather().get() : nullptr;
    // A missing manager or forecast counts as no snow. Between events the flag keeps its last
    // value.
    _unitInSnowActive = forecast && UnitInSnowActive(*forecast, t, DutyRunning());
}

// Does not test the weather, so the caller must. Test mode replaces the need to be moving and wins
// every roll, but water units, units not in their normal state and units on site are still left
// out.
void UnitInSnowManager::TryToBuryUnitInSnow(ISnowUnit* unit) {
    if (!unit) return;
    const WeatherConfig& weather = DevSection<WeatherConfig>();
    const bool moving = unit->IsMovingForSnow(false);
    const bool eligible = !unit->IsWaterUnit() && unit->IsInNormalState();
    if (!((moving || weather.buryUnitInSnowTest) && eligible) || unit->IsOnSite()) return;
    int32_t roadClass = 0;
    // A negative road class skips the roll below. A unit on no road at all still takes it.
    const bool offRoad = unit->OnRoadWithClass(roadClass) && roadClass < 0;
    const int chance = weather.buryUnitInSnowTest ? 1000 : weather.chanceToBuryUnitInSnow;
    if (!offRoad && chance < GameRandom::Shared().Range(0, 100)) return;
    duty.Get().SpawnSquadIncident(*unit, DevSection<GameConfig>().specialIncidents.incidentOccuringWhenUnitBurredInSnow);
    unit->TellOnRadioStuckInSnow();
}

bool UnitInSnowManager::TryBuryUnitInZombies() {
    const BurryInZombiesConfig& config = DevSection<GameConfig>().burryInZombiesConfig;
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game || game->lastDutyStage < config.minLastStage) return false;
    if (TimeController::DutyTimeLeft() < 10 || !DutyRunning()) {
        // Near the end of a duty or outside one the wait is dropped, so the next duty does not
        // inherit it.
        zombieDelay = 0;
        return false;
    }
    if (zombieDelay > 0) {
        // The wait shrinks only when this method is called. The call that uses it up still returns
        // false: 0.5 left minus 0.6 gives -0.1, and the next call goes on.
        zombieDelay -= TimeController::GameTimeDelta();
        return false;
    }
    if (TimeController::TimeSinceDutyStart() < 75) {
        zombieDelay = static_cast<float>(GameRandom::Shared().Range(config.minStart, config.maxStart));
        return false;
    }
    std::vector<ISnowUnit*> candidates;
    for (ISnowUnit* unit : duty.Get().Units())
        if (unit && unit->IsInNormalState() && !unit->IsAirUnit() && !unit->IsWaterUnit() && !unit->IsOnSite() &&
            unit->IsPoliceUnit())
            candidates.push_back(unit);
    // No new wait is set here, so the next call looks for candidates again.
    if (candidates.empty()) return false;
    ISnowUnit* unit = candidates[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(candidates.size())))];
    // One unit is drawn per check; if it is not moving, the check is put off rather than another
    // unit tried.
    if (!unit->IsMovingForSnow(true)) {
        zombieDelay = static_cast<float>(config.nextCheckDelay);
        return false;
    }
    const int r = GameRandom::Shared().Range(0, 100);
    // With chance 40 and ratio 0.5 the limit is 20: a roll of 20 attacks, 21 does not.
    if (config.chance * game->infectedsRatio >= static_cast<float>(r)) {
        duty.Get().SpawnSquadIncident(*unit, "rep_last_patrolattack");
        zombieDelay = static_cast<float>(GameRandom::Shared().Range(config.minDelay, config.maxDelay));
        return true;
    }
    zombieDelay = static_cast<float>(config.nextCheckDelay);
    return false;
}
