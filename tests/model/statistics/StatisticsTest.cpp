/*
 * Tests the duty figures that are not tied to single incidents: the financial award, efficiency
 * ratios, bought units, events of team members and the summing of several duties. Most cases fill
 * a Statistics object through its notify and sum methods and read the result back. The award also
 * depends on career points and settings supplied by the game fixture, and the member events on a
 * replaceable test for robots.
 */
#include <gtest/gtest.h>

#include "../GameStateFixture.h"

namespace {

using Type = TeamMemberEvent::TeamMemberEventType;

// The award is points times 3800, held between 0 and 200000 - 7000 = 193000. So 50 points give
// 190000, while 60 would give 228000 and are capped. The billion points check that the product is
// not cut to 32 bits before the cap applies.
TEST(StatisticsTest, FinancialAwardIsCappedByMaxIncomeLessBaseIncome) {
    struct Case {
        int64_t points;
        int award;
    } cases[] = {{50, 190000}, {60, 193000}, {0, 0}, {-3, 0}, {1000000000, 193000}};
    for (const auto& c : cases) EXPECT_EQ(Statistics::FinancialAward(c.points, 3800, 200000, 7000), c.award) << c.points;
}

using StatisticsFacadeTest = GameStateTest;

TEST_F(StatisticsFacadeTest, FinancialAwardUsesTheConfiguredBaseIncomeNotTheGames) {
    services->cityCareerPoints = 60;
    settings.baseIncome = 10000;
    game->baseIncome = 1;
    Statistics s;
    s.CalculateFinancialAwards();
    // The cap is reached here and leaves out the configured 10000; the game's own base income of 1
    // would put it at 199999.
    EXPECT_EQ(s.financialAwards, 190000);
}

TEST(StatisticsTest, RatiosAnswerTheirStatedValueWithNothingToDivideBy) {
    Statistics s;
    EXPECT_EQ(s.OverallEfficiency(), 0.0f);
    EXPECT_EQ(s.GetBigFireEffectivness(), 1.0f);
    s.SumOverallReputationToGet(40);
    s.SumPositiveReputation(10);
    EXPECT_FLOAT_EQ(s.OverallEfficiency(), 0.25f);
    // Despite its name this call replaces the earlier pair, so the last one leaves 5 of 20. The
    // ratio is held between 0 and 1: 50 of 20 gives 1 and -5 of 20 gives 0.
    s.SumBigfiresOpinion(50, 20);
    EXPECT_EQ(s.GetBigFireEffectivness(), 1.0f);
    s.SumBigfiresOpinion(-5, 20);
    EXPECT_EQ(s.GetBigFireEffectivness(), 0.0f);
    s.SumBigfiresOpinion(5, 20);
    EXPECT_FLOAT_EQ(s.GetBigFireEffectivness(), 0.25f);
}

TEST(StatisticsTest, BoughtUnitsCountPerServiceAndPerType) {
    Statistics s;
    using T = ManagementObject::ObjectType;
    s.SumBoughtUnits(T::POLICE, 2);
    s.SumBoughtUnits(T::MEDICAL, 3);
    s.SumBoughtUnits(T::FIRE, 4);
    s.SumBoughtUnits(T::ARMY, 5);
    EXPECT_EQ(s.GetBoughtUnitsOfTypeCount(T::POLICE), 2);
    EXPECT_EQ(s.GetBoughtUnitsOfTypeCount(T::MEDICAL), 3);
    EXPECT_EQ(s.GetBoughtUnitsOfTypeCount(T::FIRE), 4);
    // ARMY answers the total over the four services, 2 + 3 + 4 + 5, not its own 5.
    EXPECT_EQ(s.GetBoughtUnitsOfTypeCount(T::ARMY), 14);
    s.SumBoughtUnits("v_x", 1);
    s.SumBoughtUnits("v_x", 1);
    EXPECT_EQ(s.GetBoughtUnitsCount("v_x"), 2);
    EXPECT_EQ(s.GetBoughtUnitsCount("v_y"), 0);
}

class MemberEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        robot = FakeMember();
        saved = TeamMemberEvent::IsDefuseRobot().Held();
        // The robot is recognised by address. The function captures this fixture, so TearDown must
        // put the saved one back before the fixture is destroyed.
        TeamMemberEvent::IsDefuseRobot() = [this](const TeamMember& m) { return &m == robot.get(); };
    }
    void TearDown() override { TeamMemberEvent::IsDefuseRobot() = saved; }
    std::vector<std::pair<TeamMember*, Type>> Events(const Statistics& s) {
        std::vector<std::pair<TeamMember*, Type>> out;
        for (const auto& e : s.lastDutyMemberEvents) out.emplace_back(e->member.get(), e->type);
        return out;
    }
    std::shared_ptr<TeamMember> robot;
    std::function<bool(const TeamMember&)> saved;
};

// A repeated injury adds nothing, and a death takes over the injury's entry in its place in the
// list. A new level stays apart from an injury of the same member. An injured robot is recorded as
// DESTROYED.
TEST_F(MemberEventsTest, EventsOfOneMemberMerge) {
    auto a = FakeMember(), b = FakeMember();
    Statistics s;
    s.NotifyTeamMemberEvent(a, Type::INJURED);
    s.NotifyTeamMemberEvent(a, Type::INJURED);
    s.NotifyTeamMemberEvent(a, Type::DEAD);
    s.NotifyTeamMemberEvent(b, Type::NEW_LEVEL);
    s.NotifyTeamMemberEvent(b, Type::INJURED);
    s.NotifyTeamMemberEvent(robot, Type::INJURED);
    EXPECT_EQ(Events(s), (std::vector<std::pair<TeamMember*, Type>>{{a.get(), Type::DEAD},
                                                                    {b.get(), Type::NEW_LEVEL},
                                                                    {b.get(), Type::INJURED},
                                                                    {robot.get(), Type::DESTROYED}}));
    // Another kind of event of the same member is an entry of its own.
    s.NotifyTeamMemberEvent(robot, Type::PANDEMIC_ILL);
    EXPECT_EQ(s.lastDutyMemberEvents.back()->type, Type::PANDEMIC_ILL);
}

TEST(StatisticsSumTest, SummingAddsCountersButTakesTheLaterBigFire) {
    Statistics sum, first, later;
    first.opinion = 1.5f;
    first.spentMoney = 10;
    first.deathMembersCount = 1;
    first.SumBigfiresOpinion(7, 20);
    later.opinion = 2;
    later.spentMoney = 5;
    later.extingushedCells = 3;
    later.SumBigfiresOpinion(3, 40);
    LevelDataHelper::AddDutyTo(sum, first);
    LevelDataHelper::AddDutyTo(sum, later);
    EXPECT_FLOAT_EQ(sum.opinion, 3.5f);
    EXPECT_EQ(sum.spentMoney, 15);
    EXPECT_EQ(sum.deathMembersCount, 1);
    EXPECT_EQ(sum.extingushedCells, 3);
    // The big fire pair is taken whole from the later duty, 3 of 40, where adding would give 10 of
    // 60.
    EXPECT_FLOAT_EQ(sum.bigFireOpinion, 3);
    EXPECT_EQ(sum.bigFireMaxOpinion, 40);
}

TEST(StatsInfoTest, AddsToItsValue) {
    StatsInfo line("billed", true);
    line.AddValue(5);
    line.AddValue(-2);
    EXPECT_EQ(line.Value(), 3);
    EXPECT_TRUE(line.IsFinances());
    EXPECT_EQ(line.Id(), "billed");
}

}  // namespace
