/*
 * Checks how player progress is unlocked, counted, tied to the duty number and saved. The event
 * tests share a fixture that counts raises of one static event, so they can tell a change that was
 * announced from a call that was ignored. The duty test goes through a whole game state and reads
 * back the id lists that reached its services. The last test sends a ProgressData through the
 * serializer and back.
 */
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "foundation/Serializer.h"

namespace {

using Stage = LevelData::CareerStage;

class ProgressEventsTest : public ::testing::Test {
protected:
    int raised = 0;
    // The event is static, so this counts raises from every ProgressData, not one object. Tests
    // that need an exact figure set the counter to zero first.
    engine::Subscription sub = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData&) { ++raised; });
};

TEST_F(ProgressEventsTest, StageUnlockRaisesOnlyWhenHigher) {
    ProgressData p;
    p.Unlock(Stage::SENIOR);
    EXPECT_EQ(p.maxUnlockedCareerStage, Stage::SENIOR);
    EXPECT_EQ(raised, 1);
    // An equal and a lower stage are both ignored: the stage stays SENIOR and the count stays at
    // 1.
    p.Unlock(Stage::SENIOR);
    p.Unlock(Stage::JUNIOR);
    EXPECT_EQ(p.maxUnlockedCareerStage, Stage::SENIOR);
    EXPECT_EQ(raised, 1);
}

TEST_F(ProgressEventsTest, FeatureFlagsSetAndClearAndAlwaysRaise) {
    // Each case pairs an unlock value with a pointer to the flag it must change, so a mix-up
    // between two features fails on that row.
    struct Case {
        ProgressUnlocks feature;
        bool ProgressData::*flag;
    } cases[] = {{ProgressUnlocks::TeamMemberSwap, &ProgressData::teamMemberSwapUnlocked},
                 {ProgressUnlocks::GearSwap, &ProgressData::gearSwapUnlocked},
                 {ProgressUnlocks::VehicleSwap, &ProgressData::vehicleSwapUnlocked},
                 {ProgressUnlocks::NewSquad, &ProgressData::newSquadUnlocked},
                 {ProgressUnlocks::PredefinedSquad, &ProgressData::predefinedSquadsUnlocked},
                 {ProgressUnlocks::Dispatchers, &ProgressData::dispatchersUnlocked},
                 {ProgressUnlocks::Reinforcements, &ProgressData::reinforcementsUnlocked},
                 {ProgressUnlocks::AreaFire, &ProgressData::areaFireUnlocked},
                 {ProgressUnlocks::AdvancedMembers, &ProgressData::advancedMembersUnlock},
                 {ProgressUnlocks::Dog, &ProgressData::dogUnlock},
                 {ProgressUnlocks::Robot, &ProgressData::defuseRobotUnlock}};
    for (const auto& c : cases) {
        ProgressData p;
        raised = 0;
        p.Lock(c.feature);  // already clear: still raises
        p.Unlock(c.feature);
        EXPECT_TRUE(p.*c.flag);
        p.Lock(c.feature);
        EXPECT_FALSE(p.*c.flag);
        // Lock, Unlock and Lock make three raises, even though the first Lock changed nothing.
        EXPECT_EQ(raised, 3);
    }
    ProgressData p;
    raised = 0;
    // Neither value has a flag to set, so the unlock count remains that of a fresh object, 1,
    // while both calls still raise.
    p.Unlock(ProgressUnlocks::Nothing);
    p.Unlock(static_cast<ProgressUnlocks>(3));
    EXPECT_EQ(p.GetUnlockCount(), 1);
    EXPECT_EQ(raised, 2);
}

TEST(ProgressDataTest, UnlockCountCountsEightFlagsAndTheStage) {
    ProgressData fresh;
    EXPECT_EQ(fresh.GetUnlockCount(), 1);
    // Eight listed unlocks give 8 and the PRINCIPAL stage gives the other 3, hence 11.
    ProgressData all(true, true, true, true, true, true, true, true, true, true, true, Stage::PRINCIPAL);
    EXPECT_EQ(all.GetUnlockCount(), 11);
    EXPECT_EQ(all.UnlockList().size(), 8u);
    // The three flags just before the stage are set here and add nothing to the count.
    ProgressData kindsOnly(false, false, false, false, false, false, false, false, true, true, true, Stage::JUNIOR);
    EXPECT_EQ(kindsOnly.GetUnlockCount(), 0);
}

TEST(ProgressDataTest, DueIdsFollowTheDutyCountAndNeverTakeMinusOne) {
    // An id is due when its number is not -1 and is at most the duty count. The results keep the
    // order of the input, so g0 comes last.
    const std::vector<std::pair<std::string, int>> items = {{"g5", 5}, {"g6", 6}, {"gnever", -1}, {"g0", 0}};
    EXPECT_EQ(ProgressData::DueIds(items, 5), (std::vector<std::string>{"g5", "g0"}));
    EXPECT_EQ(ProgressData::DueIds(items, 6), (std::vector<std::string>{"g5", "g6", "g0"}));
    // One more than a 32-bit int can hold. Narrowed to int it would turn negative and nothing
    // would be due.
    EXPECT_EQ(ProgressData::DueIds(items, 2147483648LL), (std::vector<std::string>{"g5", "g6", "g0"}));
}

using ProgressByDutyTest = GameStateTest;

TEST_F(ProgressByDutyTest, UnlocksWhatIsDueAtTheNextDuty) {
    services->gearDuties = {{"g5", 5}, {"g6", 6}, {"gnever", -1}};
    services->vehicleDuties = {{"v6", 6}};
    game->dutyNumber = 4;
    // Duty 4 is checked as the next one, 5, so g5 is due while g6 and v6 are not.
    game->progressData->UnlockBasedOnDutyNumber(*game);
    EXPECT_TRUE(services->unlockedVehicleIds.empty());  // nothing due: not called
    EXPECT_EQ(services->unlockedGearIds, (std::vector<std::vector<std::string>>{{"g5"}}));
    // The duties from the starting stage are added in: 4 + 1 + 1 = 6 brings in g6 and v6. Ids
    // already due are passed again.
    game->dutiesFromStartingStage = 1;
    game->progressData->UnlockBasedOnDutyNumber(*game);
    EXPECT_EQ(services->unlockedVehicleIds, (std::vector<std::vector<std::string>>{{"v6"}}));
    EXPECT_EQ(services->unlockedGearIds.back(), (std::vector<std::string>{"g5", "g6"}));
    game->dutyNumber = 2147483647;  // the sum is taken wide
    game->progressData->UnlockBasedOnDutyNumber(*game);
    EXPECT_EQ(services->unlockedGearIds.back(), (std::vector<std::string>{"g5", "g6"}));
}

TEST(ProgressDataTest, AchievementFiguresAreStored) {
    auto p = std::make_shared<ProgressData>();
    p->achievement_achiv_last_kills_Progress = 0.75f;
    p->areaFireUnlocked = true;
    // Asking for the count before saving gives any list built for it the chance to show up in the
    // text.
    p->GetUnlockCount();
    const std::string text = Serializer::SaveObjectGraphToString(p);
    EXPECT_EQ(text.find("unlockList"), std::string::npos);
    auto back = Serializer::ParseObjectGraph<ProgressData>(text);
    EXPECT_FLOAT_EQ(back->achievement_achiv_last_kills_Progress, 0.75f);
    EXPECT_TRUE(back->areaFireUnlocked);
}

}  // namespace
