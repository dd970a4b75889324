/*
 * Works out when a duty begins and turns dates into display texts. A start is found by cutting a
 * date down to its day and putting the shift's hour on it; the day comes from the campaign config,
 * the current date or a stored tick count, and the last two can be moved on by a week per duty.
 * The formatters split a date into calendar and clock parts, and month names go through text keys.
 * The replaceable clock is the only changeable state kept between calls.
 */
#include "model/duty/DutyDateUtil.h"

#include <fmt/format.h>

#include <array>
#include <chrono>

#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelData.h"
#include "model/game/ModelText.h"

namespace {

using namespace std::chrono;

// 719162 days of 86400 seconds each.
constexpr int64_t kSecondsFromYear1ToUnixEpoch = 62135596800LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

LocalDateTime AtShiftStart(local_days day, bool nightShift) {
    return LocalDateTime{day + hours(nightShift ? 20 : 8)};
}

// floor rounds towards the past, so a time before 1970 still lands on its own day; a plain
// duration cast would round it up to the next.
local_days DayOf(LocalDateTime date) { return floor<days>(date); }

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};

// DayOf never lies after the date, so the difference stays below 24 hours and is never negative.
// 20:45:59 gives 1245 minutes, hence hour 20 and minute 45.
TimeOfDay TimeOf(LocalDateTime date) {
    const auto sinceMidnight = floor<minutes>(date - DayOf(date));
    return TimeOfDay{static_cast<int>(sinceMidnight.count() / 60), static_cast<int>(sinceMidnight.count() % 60)};
}

// Month n sits at index n - 1, here and in kLongKeys, so the order must stay that of the calendar.
constexpr std::array<const char*, 12> kShortKeys{
    "text.descriptions.JanuaryShort", "text.descriptions.FebuaryShort",  "text.descriptions.MarchShort",
    "text.descriptions.AprilShort",   "text.descriptions.MayShort",      "text.descriptions.JuneShort",
    "text.descriptions.JulyShort",    "text.descriptions.AugustShort",   "text.descriptions.SeptemberShort",
    "text.descriptions.OctoberShort", "text.descriptions.NovemberShort", "text.descriptions.DecemberShort",
};
constexpr std::array<const char*, 12> kLongKeys{
    "text.descriptions.January", "text.descriptions.Febuary",  "text.descriptions.March",
    "text.descriptions.April",   "text.descriptions.May",      "text.descriptions.June",
    "text.descriptions.July",    "text.descriptions.August",   "text.descriptions.September",
    "text.descriptions.October", "text.descriptions.November", "text.descriptions.December",
};

}  // namespace

// Returns the seam itself so that a caller can replace the clock; reading the time therefore takes
// a second pair of brackets, Now()().
SeamFn<LocalDateTime()>& DutyDateUtil::Now() {
    static SeamFn<LocalDateTime()> now{"DutyDateUtil::Now", [] { return TimeCampaneConfig::Now(); }};
    return now;
}

// The sum needs a date that counts in 100 ns ticks: midnight on 1 January 1970 has count 0 and
// gives 621355968000000000.
int64_t DutyDateUtil::ToTicks(LocalDateTime date) {
    return date.time_since_epoch().count() + kSecondsFromYear1ToUnixEpoch * kTicksPerSecond;
}

LocalDateTime DutyDateUtil::FromTicks(int64_t ticks) {
    return LocalDateTime{DateTimeTicks(ticks - kSecondsFromYear1ToUnixEpoch * kTicksPerSecond)};
}

LocalDateTime DutyDateUtil::GetDutyStartTime(int32_t dutyCount, const LevelData& levelData) {
    const bool night = IsNightShift(levelData);
    // A campaign duty takes its day from the config by dutyNumber and ignores dutyCount. Without
    // campaign data the free-game path below is used.
    if (levelData.campaignData && levelData.campaignData->isCampaignPlay) {
        const LocalDateTime day = DevSection<TimeCampaneConfig>().GetDayFromDuty(levelData.dutyNumber);
        return AtShiftStart(DayOf(day), night);
    }
    local_days base = DayOf(Now()());
    // A value of -1 in either field means no custom date, and today stays the base.
    if (levelData.monthFreeGameCustomize != -1 && levelData.dayFreeGameCustomize != -1) {
        const year thisYear = year_month_day(base).year();
        const year_month_day custom{thisYear, month(static_cast<unsigned>(levelData.monthFreeGameCustomize)),
                                    day(static_cast<unsigned>(levelData.dayFreeGameCustomize))};
        // An impossible date (31 April, 29 February outside a leap year, a
        // month or day out of range) falls back to today.
        if (levelData.monthFreeGameCustomize >= 1 && levelData.dayFreeGameCustomize >= 1 && custom.ok()) {
            base = local_days(custom);
        } else {
            engine::Log::Error("custom dayt is wrong");
        }
    }
    // With a custom date of 14 March, dutyCount 2 and a night shift, this gives 28 March at 20:00.
    return AtShiftStart(base, night) + days(7 * dutyCount);
}

LocalDateTime DutyDateUtil::GetDutyStartTime(int64_t ticks, int32_t dutyCount, bool nightShift) {
    return GetDutyStartTime(ticks, nightShift) + days(7 * dutyCount);
}

// The time of day held in the ticks is dropped: 13:30 with a day shift becomes 08:00 on the same
// date.
LocalDateTime DutyDateUtil::GetDutyStartTime(int64_t ticks, bool nightShift) {
    return AtShiftStart(DayOf(FromTicks(ticks)), nightShift);
}

bool DutyDateUtil::IsNightShift(const LevelData& levelData) { return levelData.isNight; }

std::string DutyDateUtil::FormatDateDay(LocalDateTime date) {
    return fmt::format("{:02}", static_cast<unsigned>(year_month_day(DayOf(date)).day()));
}

std::string DutyDateUtil::FormatTime(LocalDateTime date) {
    const TimeOfDay t = TimeOf(date);
    return fmt::format("{:02}:{:02}", t.hour, t.minute);
}

// The shown language's designator: a Polish clock has none. Before a
// language is chosen the texts are English.
std::string DutyDateUtil::FormatAmPm(LocalDateTime date) {
    const std::string& language = LEManager::CurrentLocSet();
    // Noon already counts as the second half of the day, midnight as the first.
    return CultureInfo::AmPmDesignator(language.empty() ? std::string(CommonLanguages::EN_US) : language,
                                       TimeOf(date).hour >= 12);
}

std::string DutyDateUtil::FormatMonth(LocalDateTime date) {
    return FormatMonth(static_cast<int32_t>(static_cast<unsigned>(year_month_day(DayOf(date)).month())));
}

std::string DutyDateUtil::FormatMonth(int32_t month) {
    // Checked before the cast below, where month 0 would turn into a huge index.
    if (month < 1 || month > 12) return "--";
    return ModelText::Get(kShortKeys[static_cast<std::size_t>(month - 1)]);
}

std::string DutyDateUtil::FormatMonthLong(int32_t month) {
    if (month < 1 || month > 12) return "--";
    return ModelText::Get(kLongKeys[static_cast<std::size_t>(month - 1)]);
}
