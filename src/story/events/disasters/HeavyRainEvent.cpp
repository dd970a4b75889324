/*
 * Turns the chosen timing answers and the duty's weather forecast into a call and a prepared list
 * of rain occurrences. The constructor settles when the rain comes and how long it lasts;
 * StartEvent converts these to times, reads wind, thunder and direction from the forecast, and
 * hands the start point to HeavyRainSetup. The call is queued after planedAnswered is complete,
 * because its text depends on those answers.
 */
#include "story/events/disasters/HeavyRainEvent.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "story/actions/CallActions.h"
#include "story/actions/HeavyRainOccurancesEventAction.h"
#include "story/events/EventAnswers.h"
#include "story/events/disasters/HeavyRainSetup.h"

using engine::Log;

HeavyRainEvent::HeavyRainEvent(const std::string& eventId, const EventParamList& preset)
    // The base gets no call: its conversation would only place a scene
    // without the call, and the rain has none.
    : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly), config(DevSection<EventConfig>().heavyRainEventConfig) {
    // Must come before the two choices below, which look in answers first and fall back to a
    // random outcome.
    answers = preset;
    // Listed in the same order as the three settings StartEvent passes to ByAnswer, so keep the
    // two in step.
    possibleOutcome["when"] = {"when1", "when2", "when3"};
    possibleOutcome["howlong"] = {"howlong_1", "howlong_2", "howlong_3"};
    planedAnswered["when"] = ChooseFromAnswersOrRandom("when", answers);
    planedAnswered["howlong"] = ChooseFromAnswersOrRandom("howlong", answers);
}

// With steps of 60 s, a rain of 90 s is 1.5 steps and reads 2 ahead; 150 s is 2.5 and also reads
// 2, as halves go to even. A duty length of 0 or less reads the current step and avoids the
// division.
int32_t HeavyRainEvent::WeatherStep(int32_t currentStep, float duration, float dutyLength) {
    const float stepLength = dutyLength / static_cast<float>(WeatherForecast::kSamples);
    const int32_t ahead = stepLength > 0 ? static_cast<int32_t>(std::nearbyint(duration / stepLength)) : 0;
    return std::clamp(currentStep + ahead, 0, static_cast<int32_t>(WeatherForecast::kSamples) - 1);
}

HeavyRainEvent::WeatherAnswers HeavyRainEvent::FromForecast(const WeatherForecast& forecast, int32_t step,
                                                            float width, float height) {
    // A step outside a series gives the fallback, so a short or empty forecast yields no wind, no
    // thunder and "where_s".
    auto at = [step](const auto& series, auto fallback) {
        return step >= 0 && static_cast<std::size_t>(step) < series.size() ? series[static_cast<std::size_t>(step)]
                                                                            : fallback;
    };
    WeatherAnswers out;
    const float speed = at(forecast.windSpeed, 0.0f);
    // The limits belong to the stronger side: exactly 10 is medium and exactly 15 is strong.
    out.wind = speed < 10 ? "wind_no" : speed < 15 ? "wind_medium" : "wind_strong";
    // Range leaves out its upper bound, so the storm's two answers are equally likely. Without a
    // storm no random number is drawn.
    out.thunder = at(forecast.storm, false)
                      ? (GameRandom::Shared().Range(0, 2) == 0 ? "thunder_medium" : "thunder_lot")
                      : "thunder_no";
    // Each band excludes its lower limit and includes its upper one: 45 falls to "where_s", 135 to
    // "where_w". The last branch joins both ends of the circle, above 315 and up to 45. The map
    // runs from 0 to width in x and from -height to 0 in z, so the start point is the middle of
    // the named edge.
    const float d = at(forecast.windDir, 0.0f);
    if (45 < d && d <= 135) {
        out.where = "where_w";
        out.startPoint = {0, 0, -height / 2};
    } else if (135 < d && d <= 225) {
        out.where = "where_n";
        out.startPoint = {width / 2, 0, 0};
    } else if (225 < d && d <= 315) {
        out.where = "where_e";
        out.startPoint = {width, 0, -height / 2};
    } else {
        out.where = "where_s";
        out.startPoint = {width / 2, 0, -height};
    }
    return out;
}

void HeavyRainEvent::StartEvent() {
    const std::vector<std::string>& when = possibleOutcome["when"];
    const std::vector<std::string>& howlong = possibleOutcome["howlong"];
    startingDelay = EventAnswers::ByAnswer(when, planedAnswered["when"], config.delayBeforeStartForWhen1,
                                           config.delayBeforeStartForWhen2, config.delayBeforeStartForWhen3);
    duration = EventAnswers::ByAnswer(howlong, planedAnswered["howlong"], config.timeForHowLong1,
                                      config.timeForHowLong2, config.timeForHowLong3);

    GameManager* manager = GameManager::instance();
    GridsParent* holder = GridsParent::instance();
    const BigFireGrid* grid = holder && holder->FireGrid ? holder->FireGrid.get() : nullptr;
    const auto quad = static_cast<float>(DevSection<CityGeometryConfig>().quadSize);
    const float width = grid ? static_cast<float>(grid->GridSpanW()) * quad : 0.0f;
    const float height = grid ? static_cast<float>(grid->GridSpanH()) * quad : 0.0f;
    if (manager && manager->Weather()) {
        const int32_t step = WeatherStep(manager->CurrentWeatherTime(), duration, TimeController::DutyTime());
        WeatherAnswers weather = FromForecast(*manager->Weather(), step, width, height);
        planedAnswered["wind"] = weather.wind;
        planedAnswered["thunder"] = weather.thunder;
        planedAnswered["where"] = weather.where;
        startPoint = weather.startPoint;
    } else {
        // The same answers a calm forecast with wind direction 0 would give.
        planedAnswered["wind"] = "wind_no";
        planedAnswered["thunder"] = "thunder_no";
        planedAnswered["where"] = "where_s";
        startPoint = {width / 2, 0, -height};
    }

    // Runs after the weather is read, since it sorts by startPoint. It may also replace the shared
    // flood grid, even though nothing has been queued yet.
    HeavyRainSetup setup = HeavyRainSetup::CreateSetup(config, startingDelay, duration, startPoint);
    planedAnswered["stonks"] = setup.HasRivers ? "stonks2" : "stonks2b";
    Log::Info(fmt::format("{0}: rain from {1} in {2:.0f} s for {3:.0f} s, {4} occurrences{5}", eventId(),
                          planedAnswered["where"], startingDelay, duration, setup.HeavyRainOccurances.size(),
                          setup.HasRivers ? ", rivers rise" : ""));
    // Leaves before the call is queued, so no rain is announced that would not come.
    if (setup.HeavyRainOccurances.empty()) {
        Log::Warning(fmt::format("{0}: the rain finds no road nor river to flood, nothing is spawned", eventId()));
        return;
    }
    // Without answerCalls the rain still comes, just unannounced.
    if (answerCalls)
        EnqueueEvent(std::make_shared<StartCallEventAction>(config.heavyRainCallId, planedAnswered, "1", ActionDelay(),
                                                            true, config.useCallScheduling));
    // setup is moved from here, so the log and the "stonks" answer have to read it earlier.
    EnqueueEvent(std::make_shared<HeavyRainOccurancesEventAction>(std::move(setup)));
}
