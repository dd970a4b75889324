#pragma once
// The calendar of duties: the date and start time of a duty (08:00 for a day
// shift, 20:00 for a night shift; free-game duties lie a week apart) and the
// date texts the interface shows. Dates are local, without a time zone.
#include <cstdint>
#include <functional>
#include <string>

#include "app/config/CareerConfig.h"
#include "engine/core/Seam.h"

class LevelData;

class DutyDateUtil {
public:
    // Ticks of 100 ns counted from 1 January of the year 1 (the stored form of
    // LevelData::startDateTs).
    static int64_t ToTicks(LocalDateTime date);
    static LocalDateTime FromTicks(int64_t ticks);

    static LocalDateTime GetDutyStartTime(int32_t dutyCount, const LevelData& levelData);
    static LocalDateTime GetDutyStartTime(int64_t ticks, int32_t dutyCount, bool nightShift);
    static LocalDateTime GetDutyStartTime(int64_t ticks, bool nightShift);
    static bool IsNightShift(const LevelData& levelData);

    static std::string FormatDateDay(LocalDateTime date);
    static std::string FormatTime(LocalDateTime date);
    static std::string FormatAmPm(LocalDateTime date);
    static std::string FormatMonth(LocalDateTime date);
    static std::string FormatMonth(int32_t month);
    static std::string FormatMonthLong(int32_t month);

    // The device's current local date and time; tests install their own.
    static SeamFn<LocalDateTime()>& Now();
};
