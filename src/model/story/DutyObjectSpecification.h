#pragma once
// A story module's entries: what it sends, spawns, calls, starts, forces or
// runs on which duties of its life.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/story/DutyDays.h"
#include "model/story/EventParams.h"
#include "model/story/ScriptedWeather.h"

// A mail, incident, call or scenario event to bring on the listed duties.
class DutyObjectSpecification {
public:
    static void Describe(engine::ClassBuilder<DutyObjectSpecification>& c);
    virtual ~DutyObjectSpecification() = default;

    // The duty list as text; setting it reads a new list.
    std::string dutyDaysXml() const;
    void SetDutyDaysXml(const std::string& text);
    // Absolute duty numbers, made relative to the game's duty at the moment
    // they are read (no game counts as duty 0).
    std::string dutyDaysAbsXml() const;
    void SetDutyDaysAbsXml(const std::string& text);

    std::string id;
    int32_t order = 0;
    float timeToStart = 0;  // seconds of game time after the duty start
    std::shared_ptr<EventParams> parameters;
    // Absent (no duty attribute) matches no duty, as an empty list does.
    std::shared_ptr<::DutyDays> DutyDays;
};

// A forced day or night shift.
class TimeOfDaySpecification {
public:
    static void Describe(engine::ClassBuilder<TimeOfDaySpecification>& c);

    std::string dutyDaysXml() const;
    void SetDutyDaysXml(const std::string& text);

    bool isNight = false;
    std::shared_ptr<::DutyDays> DutyDays;
};

// A forced weather.
class DutyWeatherSpecification {
public:
    static void Describe(engine::ClassBuilder<DutyWeatherSpecification>& c);

    std::string dutyDaysXml() const;
    void SetDutyDaysXml(const std::string& text);

    std::shared_ptr<ScriptedWeather> scriptedWeather;
    int32_t order = 0;
    std::shared_ptr<::DutyDays> DutyDays;
};
