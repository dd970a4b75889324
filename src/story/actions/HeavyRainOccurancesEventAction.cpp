/*
 * Turns the weather to a storm for the length of a scripted rain, then puts the earlier forecast
 * back. The constructor fixes both forecasts at once, the one in force and a storm derived from
 * it, so the running action only swaps them. Run waits for the start time, lays the storm over the
 * city, spawns the occurrences with a pause after each, and sets the stored forecast again. The
 * routine holds a shared pointer to the action, which keeps the setup and both forecasts alive
 * between frames.
 */
#include "story/actions/HeavyRainOccurancesEventAction.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/weather/WeatherForecastGenerator.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScriptedWeather.h"
#include "story/services/ScenarioServices.h"

HeavyRainOccurancesEventAction::HeavyRainOccurancesEventAction(HeavyRainSetup plan) : setup(std::move(plan)) {
    if (GameManager* manager = GameManager::instance()) basicWeather = manager->Weather();
    // With no manager or no forecast in force both pointers stay null; Run then skips the swaps
    // but still spawns the occurrences.
    if (basicWeather) stormWeather = StormOver(*basicWeather, GameRandom::Shared().Range(7.0f, 15.0f));
}

std::shared_ptr<WeatherForecast> HeavyRainOccurancesEventAction::StormOver(const WeatherForecast& basic,
                                                                           float extra) {
    ScriptedWeather storm;
    storm.clouds = std::make_shared<std::vector<float>>(WeatherForecast::kSamples, 100.0f);
    storm.storm = std::make_shared<std::vector<bool>>(WeatherForecast::kSamples, true);
    storm.precipitation = std::make_shared<std::vector<float>>(basic.precipitation);
    // Works on the copy made above, so the basic forecast keeps its own values. With an extra of 7
    // a step of 2 becomes 9 and a dry step becomes 7.
    for (float& amount : *storm.precipitation) amount += extra;
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (city && city->WeatherForecastGenerator()) return city->WeatherForecastGenerator()->Generate(storm, basic);
    // A city without a climate has no generator: the same series laid over a copy.
    auto forecast = std::make_shared<WeatherForecast>(basic);
    forecast->clouds = *storm.clouds;
    forecast->storm = *storm.storm;
    forecast->precipitation = *storm.precipitation;
    return forecast;
}

void HeavyRainOccurancesEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<HeavyRainOccurancesEventAction>(shared_from_this())));
}

engine::Routine HeavyRainOccurancesEventAction::Run(std::shared_ptr<HeavyRainOccurancesEventAction> self) {
    const IGameplayClock& clock = Utils::GetGameplayClock();
    while (clock.IsDutyMode() && self->setup.StartTime > TimeController::TimeSinceDutyStart()) co_yield nullptr;
    if (self->stormWeather) LevelDataHelper::UpdateWeatherForecast(self->stormWeather);
    engine::Log::Info(fmt::format("Heavy rain: the storm is over the city, {0} occurrences to come",
                                  self->setup.HeavyRainOccurances.size()));
    for (const auto& occurance : self->setup.HeavyRainOccurances) {
        if (!clock.IsDutyMode()) co_return;
        occurance->Spawn();
        // The pause follows the last occurrence too: with three of them the storm stays for three
        // pauses after the first spawn.
        co_yield Utils::WaitByGameplayTime(self->setup.DelayBetweenOccurances);
    }
    if (!clock.IsDutyMode()) co_return;
    if (self->basicWeather) LevelDataHelper::UpdateWeatherForecast(self->basicWeather);
    engine::Log::Info("Heavy rain: the storm has passed, the forecast is back");
}
