#pragma once
// A storm over the city for a stretch of the duty. Its call (from the weather
// service) tells when it comes, how long it lasts, the wind, the thunder and
// the side it comes from; the last three are read off the duty's forecast.
// While it rains the forecast shows the storm and, one after another, roads
// flood and, where the city has rivers, the flood grid fills from the side
// the rain arrives at.
#include <cstdint>
#include <string>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "story/events/ScenarioEvent.h"

class WeatherForecast;

class HeavyRainEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_heavy_rain";

    HeavyRainEvent(const std::string& eventId, const EventParamList& preset);

    void StartEvent() override;

    // The forecast's answers at the rain's weather step.
    struct WeatherAnswers {
        std::string wind;
        std::string thunder;
        std::string where;
        engine::Vector3 startPoint;
    };
    // width and height: the map's extent in world units.
    static WeatherAnswers FromForecast(const WeatherForecast& forecast, int32_t step, float width, float height);
    // The forecast step the rain's answers are read at: now plus the rain's length, clamped to the forecast.
    static int32_t WeatherStep(int32_t currentStep, float duration, float dutyLength);

    HeavyRainEventConfig config;
    float startingDelay = 0;
    float duration = 0;
    engine::Vector3 startPoint;
};
