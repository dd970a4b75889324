/*
 * Lets a police officer handle a single suspect on a stage and checks how the meeting ends:
 * arrest, fine or reprimand. Each test prepares the suspect's record, has the officer let out and
 * then steps until an item state or a member status shows that the wanted point is reached. Money,
 * radio calls and spoken lines are the visible results. Two tests break in midway, one with a
 * fight and one by changing the suspect's kind.
 */
#include <gtest/gtest.h>

#include "onsite/tasks/DealWithSuspectTask.h"
#include "tests/onsite/TaskFixture.h"

using tasktest::TaskTest;
using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

namespace {

// Officer builds the stage anew on each call and gives null when nobody got out, so callers assert
// on the result before using it.
class SuspectTest : public TaskTest {
protected:
    // A police squad on a stage with the one suspect; its officer deals with it.
    TeamMemberObject* Officer(std::shared_ptr<SuspectRecord> suspect) {
        MakeStage({suspect});
        squad = Enter(SquadOf("tv_poltest", Member<Policeman>(Service::POLICE)));
        // If entering let nobody out, 10.5 s is enough for the squad's next ten-second check.
        if (!squad->AnyMemberOnFoot()) StepSeconds(10.5f);
        return squad->AnyMemberOnFoot() ? squad->spawnedTeamMembers.front() : nullptr;
    }
    // Borrowed from the stage; null until Officer has run.
    SquadObject* squad = nullptr;
};

TEST_F(SuspectTest, ACalmSuspectIsArrestedFinedOrReprimandedByItsRecord) {
    // kindAfter is compared for arrests only, and a null radio means that no call is looked for.
    struct Case {
        const char* name;
        bool prison;
        int bill;
        T kindAfter;
        bool done;
        const char* line;
        const char* radio;
        int money;
    };
    // The first row has both a prison flag and a bill of 300, yet expects no money: the arrest
    // wins and the bill is not collected.
    const Case cases[] = {
        {"arrest whatever the bill", true, 300, T::SUSPECT_IN_CHAINS, false, "aar_put_chains", nullptr, 0},
        {"fine", false, 150, T::SUSPECT, true, "aar_suspect_bill", "billgiven", 150},
        {"reprimand", false, 0, T::SUSPECT, true, "aar_suspect_reprimend", "checked", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        incident.lines.clear();
        radio.clear();
        auto suspect = Suspect("s1");
        suspect->prison = c.prison;
        suspect->bill = c.bill;
        // The balance carries over from row to row, so only the change is checked, such as 150
        // more after the fine.
        const int money = game->Money();
        TeamMemberObject* officer = Officer(suspect);
        ASSERT_NE(officer, nullptr);
        OnsiteItemObject& item = *ItemById("s1");
        // An arrest changes the item's kind without making it done, while a fine or reprimand does
        // the reverse, so the wait accepts either.
        ASSERT_TRUE(StepUntil([&] { return item.Done() || item.OnsiteType() != T::SUSPECT; }, 20000));
        Step(3);
        if (c.prison) {
            EXPECT_EQ(item.OnsiteType(), c.kindAfter);
        }
        EXPECT_EQ(item.Done(), c.done);
        EXPECT_TRUE(incident.HasLine(c.line));
        if (c.radio) {
            EXPECT_EQ(Count(radio, c.radio), 1);
        }
        EXPECT_EQ(game->Money(), money + c.money);
        // The game's member, which the threat mail looks up among the game's members.
        EXPECT_EQ(suspect->resolvedBy, officer->member);
        EndStage();
    }
}

TEST_F(SuspectTest, AReprimandWithoutItsOwnWorkTakesTheConfiguredHundred) {
    auto suspect = Suspect("s1");
    suspect->reprimandWork = -1;
    TeamMemberObject* m = Officer(suspect);
    ASSERT_NE(m, nullptr);
    // An amount of 40 is kept as given; -1 stands for none and becomes 100.
    ReprimandTask own(*stage, *m, *ItemById("s1"), 1, 40);
    ReprimandTask byDefault(*stage, *m, *ItemById("s1"), 1, -1);
    EXPECT_EQ(own.workAmount, 40);
    EXPECT_EQ(byDefault.workAmount, 100);
}

TEST_F(SuspectTest, AReprimandCutShortByAFightStillSaysChecked) {
    auto suspect = Suspect("s1");
    // Large enough that the reprimand cannot finish before the fight cuts in.
    suspect->reprimandWork = 100000;
    TeamMemberObject* m = Officer(suspect);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::REPRIMAND; }));
    radio.clear();
    // Another suspect starts fighting: the reprimand stops at its next frame.
    auto fighter = Suspect("s2");
    fighter->onsiteItemType = T::SUSPECT_FIGHTING;
    stage->MakeItem(fighter);
    // Called by hand so that the stage notices the new fighter before the next step.
    stage->OnSceneFightCheck();
    Step(3);
    EXPECT_EQ(Count(radio, "checked"), 1);
    EXPECT_FALSE(ItemById("s1")->Done());
}

TEST_F(SuspectTest, ASuspectPutInChainsWhileItsFineIsWrittenGetsTheFineAtOnce) {
    auto suspect = Suspect("s1");
    suspect->bill = 80;
    TeamMemberObject* m = Officer(suspect);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::WRITING_TICKET; }));
    const int money = game->Money();
    // Changed on the shared record while the officer is writing, as if someone else had chained
    // the suspect.
    suspect->onsiteItemType = T::SUSPECT_IN_CHAINS;
    Step(2);
    // The whole bill of 80 is paid within two steps, and the item counts as done although the
    // writing was cut short.
    EXPECT_EQ(game->Money(), money + 80);
    EXPECT_TRUE(ItemById("s1")->Done());
}

}  // namespace
