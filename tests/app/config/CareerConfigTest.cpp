/*
 * Checks the career tables: points for efficiency, the settings of each difficulty, the campaign
 * calendar and the default unlock rows. Points and dates depend on the game in progress, which the
 * code under test gets from a replaceable global source; GameInProgressScope installs a chosen
 * state there for the length of a block. Lookups that find nothing give a fallback value, in
 * several cases with a log entry, and the tests check both.
 */
#include "app/config/CareerConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/log/Log.h"

namespace {

using namespace std::chrono;

// Installs a game in progress (or none) for the lookups, restoring the source
// afterwards.
class GameInProgressScope {
public:
    // Keeps the source that was installed and puts in one that returns a copy of the given state;
    // nullopt stands for no game. As each scope puts back what it found, scopes must end in the
    // reverse order of their start.
    explicit GameInProgressScope(std::optional<CareerGameState> game) : saved_(CareerGameInProgress().Held()) {
        CareerGameInProgress() = [game] { return game; };
    }
    ~GameInProgressScope() { CareerGameInProgress() = saved_; }

private:
    std::function<std::optional<CareerGameState>()> saved_;
};

// Local midnight of the day plus the given time, in the calendar's own tick type so that results
// can be compared exactly.
LocalDateTime At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
    return time_point_cast<DateTimeTicks>(local_days{year{y} / month{m} / day{d}}) + hours(hour) + minutes(minute);
}

TEST(CareerPointsTest, EfficiencyBandsGiveTheLaterBandAtSharedBoundaries) {
    struct Case {
        int efficiency, points;
    };
    // The pairs 69 and 70, and 89 and 90, show that a boundary shared by two bands counts for the
    // later one: 70 gives 2 points, not 1. Values below 50 or above 100 give none.
    const std::vector<Case> cases{{49, 0}, {50, 1}, {69, 1}, {70, 2}, {89, 2}, {90, 3},
                                  {100, 3}, {101, 0}, {-1, 0}, {0, 0}};
    CareerPointsConfig config;
    for (auto d : {LevelDataDificulty::EASY, LevelDataDificulty::NORMAL, LevelDataDificulty::HARD,
                   LevelDataDificulty::EXPERT}) {
        GameInProgressScope game(CareerGameState{d, false});
        for (const Case& c : cases)
            EXPECT_EQ(config.GetCareerPointsFromEfficincy(c.efficiency), c.points)
                << static_cast<int>(d) << " " << c.efficiency;
    }
}

TEST(CareerPointsTest, TheListOfTheGamesDifficultyDecides) {
    CareerPointsConfig config;
    // A single band from 0 to 100 worth 9 points. An efficiency of 10 earns nothing in the default
    // table, so the 9 can only come from this list.
    config.listLimitsEficientToCarrerPointHard = {{0, 100, 9}};
    config.listLimitsEficientToCarrerPointExpert.clear();
    {
        GameInProgressScope game(CareerGameState{LevelDataDificulty::HARD, false});
        EXPECT_EQ(config.GetCareerPointsFromEfficincy(10), 9);
    }
    {
        GameInProgressScope game(CareerGameState{LevelDataDificulty::EXPERT, false});
        // 95 would earn 3 points by default; the emptied list gives 0.
        EXPECT_EQ(config.GetCareerPointsFromEfficincy(95), 0);
    }
    {
        // A value that none of the difficulty lists belongs to gives 0 points.
        GameInProgressScope game(CareerGameState{static_cast<LevelDataDificulty>(7), false});
        EXPECT_EQ(config.GetCareerPointsFromEfficincy(95), 0);
    }
    // Lasts to the end of the test, so the lookup below runs with no game, which gives 0 and an
    // error in the log.
    GameInProgressScope none(std::nullopt);
    engine::LogCapture log;
    EXPECT_EQ(config.GetCareerPointsFromEfficincy(95), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level data is null"));
}

TEST(DificultyTest, RecordsAreTheListsOwnAndUnknownOnesFallBack) {
    DificultysConfig config;
    struct Case {
        LevelDataDificulty d;
        float reputation, divisor;
        bool noPause, autoSave, limits;
    };
    for (const Case& c : {Case{LevelDataDificulty::EASY, 0.5f, 0.5f, false, false, false},
                          Case{LevelDataDificulty::NORMAL, 1, 1, false, false, false},
                          Case{LevelDataDificulty::HARD, 2, 1.4f, false, false, false},
                          Case{LevelDataDificulty::EXPERT, 4, 1.6f, true, true, true}}) {
        const DificultyConfig& r = config.GetDificulty(c.d);
        EXPECT_EQ(r.dificulty, c.d);
        EXPECT_EQ(r.multiplayerRemovingReputationPoint, c.reputation);
        EXPECT_EQ(r.divineTimeToNextIncident, c.divisor);
        EXPECT_EQ(r.noActivePause, c.noPause);
        EXPECT_EQ(r.onlnyAutoSave, c.autoSave);
        EXPECT_EQ(r.limitsIncidentsLikeUnitsCount, c.limits);
    }
    // The lookup returns a reference to the list's own record, so this write changes the
    // configuration, and the next lookup reads 3.0 instead of 1.4.
    config.GetDificulty(LevelDataDificulty::HARD).divineTimeToNextIncident = 3.0f;
    EXPECT_EQ(config.GetDificulty(LevelDataDificulty::HARD).divineTimeToNextIncident, 3.0f);

    engine::LogCapture log;
    // The fallback calls itself EASY but has its own values, for example a reputation factor of
    // 1.0 where the EASY record has 0.5.
    const DificultyConfig& fallback = config.GetDificulty(static_cast<LevelDataDificulty>(9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "something wrong geting DificultyConfig"));
    EXPECT_EQ(fallback.dificulty, LevelDataDificulty::EASY);
    EXPECT_EQ(fallback.multiplayerRemovingReputationPoint, 1.0f);
    EXPECT_EQ(fallback.divineTimeToNextIncident, 0.8f);
    EXPECT_TRUE(fallback.limitsIncidentsLikeUnitsCount);
    EXPECT_FALSE(fallback.noActivePause);
    // The fallback is not added to the list.
    EXPECT_EQ(config.GetDificulty(LevelDataDificulty::EASY).multiplayerRemovingReputationPoint, 0.5f);
}

TEST(CampaignCalendarTest, DutyDatesInterpolateWithinTheirRange) {
    struct Case {
        bool pandemic;
        int duty;
        LocalDateTime expected;
    };
    // Duties 0 to 8 run over the 93 days from 20 March to 21 June, so duty 4 is 46.5 days in: 5
    // May at noon. Parts of a day are kept, as in the 21:36 of the last row. Duties 8 and 9 share
    // a date because one range ends where the next begins.
    const std::vector<Case> cases{
        {false, 0, At(2020, 3, 20)},   {false, 4, At(2020, 5, 5, 12)}, {false, 8, At(2020, 6, 21)},
        {false, 9, At(2020, 6, 21)},   {false, 32, At(2021, 3, 20)},   {true, 9, At(2020, 6, 30)},
        {true, 27, At(2020, 11, 30)},  {true, 28, At(2020, 12, 11, 21, 36)},
    };
    TimeCampaneConfig calendar;
    for (const Case& c : cases) {
        // The flag in the game state decides which table is read: duty 9 is 21 June without it and
        // 30 June with it.
        GameInProgressScope game(CareerGameState{LevelDataDificulty::NORMAL, c.pandemic});
        EXPECT_EQ(calendar.GetDayFromDuty(c.duty), c.expected) << c.pandemic << " duty " << c.duty;
    }
}

TEST(CampaignCalendarTest, WithoutAGameTheNormalTableIsUsed) {
    TimeCampaneConfig calendar;
    GameInProgressScope none(std::nullopt);
    // Duty 9 tells the tables apart, as the pandemic one would give 30 June.
    EXPECT_EQ(calendar.GetDayFromDuty(9), At(2020, 6, 21));
}

TEST(CampaignCalendarTest, DutyOutsideEveryRangeIsNowWithAWarning) {
    TimeCampaneConfig calendar;
    GameInProgressScope game(CareerGameState{LevelDataDificulty::NORMAL, true});
    engine::LogCapture log;
    // The time taken inside the call can't be known beforehand, so it is checked to lie between
    // two readings around it.
    const LocalDateTime before = TimeCampaneConfig::Now();
    const LocalDateTime day = calendar.GetDayFromDuty(40);
    const LocalDateTime after = TimeCampaneConfig::Now();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not fin go time for this duty"));
    EXPECT_LE(before, day);
    EXPECT_LE(day, after);
}

TEST(CareerTablesTest, DefaultRowsAreComplete) {
    const VehicleAssigmentPerCareerPoints vehicles;
    ASSERT_EQ(vehicles.vehiclePerCareerPoints.size(), 31u);
    // Starts at 1 to compare each row with the one before. The required points must rise strictly,
    // so two rows with equal points fail as well.
    for (std::size_t i = 1; i < vehicles.vehiclePerCareerPoints.size(); ++i)
        EXPECT_LT(vehicles.vehiclePerCareerPoints[i - 1].careerPointsRequired,
                  vehicles.vehiclePerCareerPoints[i].careerPointsRequired);
    EXPECT_EQ(vehicles.vehiclePerCareerPoints[15].careerPointsRequired, 129u);
    // Compares order and repeats too: the same vehicle listed twice means two of them.
    EXPECT_EQ(vehicles.vehiclePerCareerPoints[15].vehicleToAdd,
              (std::vector<std::string>{"ve_polcar", "ve_medbike", "ve_medbike"}));
    EXPECT_EQ(vehicles.vehiclePerCareerPoints[30].careerPointsRequired, 539u);

    const CareerConfig career;
    ASSERT_EQ(career.milestones.size(), 4u);
    EXPECT_EQ(career.milestones[3].Type, LevelDataCareerStage::PRINCIPAL);
    EXPECT_EQ(career.milestones[3].initialCareerPoints, 300);
    EXPECT_EQ(career.milestones[0].welcomeMail, "mail_start");

    const CampaignSquadSet squads;
    EXPECT_EQ(squads.medical, (std::vector<std::string>{"ve_medvan", "ve_medvan"}));
    EXPECT_EQ(squads.fire.size(), 3u);
}

}  // namespace
