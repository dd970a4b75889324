// The duty calendar: free-game and campaign dates, shifts and date texts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "engine/log/Log.h"
#include "model/duty/DutyDateUtil.h"
#include "model/game/LevelData.h"
#include "model/game/ModelText.h"

namespace {

using namespace std::chrono;

// Builds a local time without a time zone; hour and minute default to midnight.
LocalDateTime At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
    return LocalDateTime{local_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute)};
}

class Calendar : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the member at each call, so a test can move the clock by assigning now.
        // It captures this, so TearDown must replace it before the fixture is gone.
        DutyDateUtil::Now() = [this] { return now; };
    }
    void TearDown() override {
        DutyDateUtil::Now() = [] { return TimeCampaneConfig::Now(); };
        ModelText::SetTranslator(nullptr);
    }
    // An afternoon time on purpose: expected duty starts are at 8:00 or 20:00, so a clock time
    // leaking into the result would show.
    LocalDateTime now = At(2023, 3, 10, 15, 42);
    LevelData game;
};

// A start is the chosen day plus seven days per duty: three duties from 10 March give 21 days, so
// 31 March at 8:00. An impossible custom date falls back to today with an error, while a month
// without a day falls back silently.
TEST_F(Calendar, FreeGameDutiesLieAWeekApartFromToday) {
    struct Case {
        const char* name;
        int month, day;
        bool night;
        int dutyCount;
        LocalDateTime expected;
        bool error;
    } cases[] = {
        {"day shift, three duties on", -1, -1, false, 3, At(2023, 3, 31, 8), false},
        {"night shift is the same calendar day", -1, -1, true, 0, At(2023, 3, 10, 20), false},
        {"custom start day", 6, 1, false, 1, At(2023, 6, 8, 8), false},
        {"only a month set counts as not set", 6, -1, false, 0, At(2023, 3, 10, 8), false},
        {"29 February outside a leap year", 2, 29, false, 0, At(2023, 3, 10, 8), true},
        {"31 April", 4, 31, true, 0, At(2023, 3, 10, 20), true},
        {"month out of range", 13, 1, false, 0, At(2023, 3, 10, 8), true},
        {"day 0", 5, 0, false, 0, At(2023, 3, 10, 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.monthFreeGameCustomize = c.month;
        game.dayFreeGameCustomize = c.day;
        game.isNight = c.night;
        // A fresh capture for each case, so an error logged by an earlier row cannot satisfy a
        // later one.
        engine::LogCapture log;
        EXPECT_EQ(DutyDateUtil::GetDutyStartTime(c.dutyCount, game), c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "custom dayt is wrong"), c.error);
    }
    // In a leap year the same custom day is valid.
    now = At(2024, 1, 5, 9);
    // The custom date takes its year from the clock, so with now in 2024 the 29 February rejected
    // above exists.
    game.monthFreeGameCustomize = 2;
    game.dayFreeGameCustomize = 29;
    game.isNight = false;
    EXPECT_EQ(DutyDateUtil::GetDutyStartTime(0, game), At(2024, 2, 29, 8));
}

TEST_F(Calendar, CampaignDateFollowsTheCurrentDutyOnly) {
    game.campaignData->isCampaignPlay = true;
    game.dutyNumber = 4;
    const LocalDateTime first = DutyDateUtil::GetDutyStartTime(0, game);
    // In a campaign the duty count passed in has no effect: 0 and 5 give the same date, which
    // comes from dutyNumber.
    EXPECT_EQ(DutyDateUtil::GetDutyStartTime(5, game), first);
    const LocalDateTime day = DevSection<TimeCampaneConfig>().GetDayFromDuty(4);
    // floor cuts the configured date to its midnight before the shift hour is added. The night
    // shift then lies twelve hours later, at 20:00.
    EXPECT_EQ(first, LocalDateTime{floor<days>(day) + hours(8)});
    game.isNight = true;
    EXPECT_EQ(DutyDateUtil::GetDutyStartTime(0, game), first + hours(12));
}

TEST_F(Calendar, TicksFormsAndTexts) {
    const int64_t ticks = DutyDateUtil::ToTicks(At(2023, 12, 24, 23, 59));
    // A tick is 100 ns: the value is 738877 whole days plus 86340 seconds, which is 23:59.
    EXPECT_EQ(ticks, 638390591400000000LL) << "ticks count from 1 January of the year 1";
    // The time of day in the ticks is dropped, so 23:59 becomes the night start at 20:00. In the
    // next call two duties add 14 days, from 24 December to 7 January.
    EXPECT_EQ(DutyDateUtil::GetDutyStartTime(ticks, true), At(2023, 12, 24, 20));
    EXPECT_EQ(DutyDateUtil::GetDutyStartTime(ticks, 2, false), At(2024, 1, 7, 8));

    const LocalDateTime date = At(2023, 3, 5, 20, 7);
    EXPECT_EQ(DutyDateUtil::FormatDateDay(date), "05");
    EXPECT_EQ(DutyDateUtil::FormatTime(date), "20:07");
    EXPECT_EQ(DutyDateUtil::FormatAmPm(date), "PM");
    EXPECT_EQ(DutyDateUtil::FormatAmPm(At(2023, 3, 5, 8)), "AM");

    // Wrapping the key shows which key was asked for. The keys must match the language table
    // letter for letter, spelling included.
    ModelText::SetTranslator([](const std::string& key) { return "<" + key + ">"; });
    EXPECT_EQ(DutyDateUtil::FormatMonth(date), "<text.descriptions.MarchShort>");
    EXPECT_EQ(DutyDateUtil::FormatMonth(2), "<text.descriptions.FebuaryShort>");
    EXPECT_EQ(DutyDateUtil::FormatMonthLong(2), "<text.descriptions.Febuary>");
    EXPECT_EQ(DutyDateUtil::FormatMonthLong(12), "<text.descriptions.December>");
    // The result has no angle brackets, so an impossible month is answered without a translated
    // text.
    for (int bad : {0, 13, -1}) {
        EXPECT_EQ(DutyDateUtil::FormatMonth(bad), "--");
        EXPECT_EQ(DutyDateUtil::FormatMonthLong(bad), "--");
    }
}

// Every month text the calendar names is in the English table.
TEST_F(Calendar, MonthKeysResolveInTheEnglishTable) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    ModelText::SetTranslator([&keys](const std::string& key) {
        keys.push_back(key);
        return key;
    });
    for (int month = 1; month <= 12; ++month) {
        DutyDateUtil::FormatMonth(month);
        DutyDateUtil::FormatMonthLong(month);
    }
    // Twelve months with a short and a long text each make 24 keys. The assertion stops the test
    // here if the translator was not reached, since the loop below would pass on an empty list.
    ASSERT_EQ(keys.size(), 24u);
    for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << key;
}

}  // namespace
