/*
 * Checks how squad members on a stage find, swap, refuse, finish and leave work. Most tests lay
 * out items, let a squad enter and then either call one step of a FindWorkTask directly or queue
 * the task on a member's runner and advance frames. Tests that build a stage for each case end it
 * before the next one begins, while the barricade test keeps one stage for its three members. The
 * last tests cover the money side: how a bill becomes a whole fine and how a finished work pays
 * it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/tasks/FindWorkTask.h"
#include "tests/onsite/TaskFixture.h"

using tasktest::TaskTest;
using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

namespace {

// Both cases fill the fire and differ only in the first worker. A policeman there gives way to the
// arriving fireman; a fireman there stays, since a swap between equals would gain nothing.
TEST_F(TaskTest, AFullItemTakesANewcomerOnlyWhenItsWeakestWorkerIsClearlySlower) {
    struct Case {
        const char* name;
        bool weakestIsPoliceman;
        bool swapped;
    };
    // On a fire a policeman works at a fraction of a fireman's rate; two
    // firemen work alike.
    for (const Case c : {Case{"policeman on the fire", true, true}, Case{"fireman on the fire", false, false}}) {
        SCOPED_TRACE(c.name);
        MakeStage({Fire("fire1", 1000)});
        SquadObject* so = Enter(SquadOf("tv_fire", Member<Fireman>(Service::FIRE)));
        Step();
        SquadObject* others = Enter(SquadOf("tv_pol", Member<Policeman>(Service::POLICE)));
        OnsiteItemObject& fire = *ItemById("fire1");
        // The fire is full: six workers, the weakest first on the list.
        fire.RemoveAllWorkingMember();
        // The vector gets its full size at once and never grows, because the fire keeps raw
        // pointers to its elements and a reallocation would leave them dangling.
        std::vector<TeamMemberObject> workers(6);
        for (std::size_t i = 0; i < workers.size(); ++i) {
            // The explicit pointer type gives both branches of the conditional one common type.
            std::shared_ptr<TeamMember> kind = i == 0 && c.weakestIsPoliceman ? std::shared_ptr<TeamMember>(Member<Policeman>(Service::POLICE))
                                                                                 : Member<Fireman>(Service::FIRE);
            workers[i].member = kind;
            fire.workingMembers.push_back(&workers[i]);
        }
        // Entering may not have put the member on foot yet, and front() on an empty list is
        // undefined, so a figure is made by hand in that case.
        TeamMemberObject* newcomer = so->AnyMemberOnFoot() ? so->spawnedTeamMembers.front()
                                                           : stage->MakeTeamMember(so->squad->members.front(), *so);
        FindWorkTask find(*newcomer, *so, *stage);
        EXPECT_EQ(find.SwapWithWorkingTeamMember(fire), c.swapped);
        // The worker who loses the place must be the slow one, so its presence is the exact
        // opposite of the swap result.
        EXPECT_EQ(fire.ContainsWorkingMembers(&workers[0]), !c.swapped);
        (void)others;
        // The workers die with this pass of the loop, so the fire has to let go of them before the
        // stage is ended.
        fire.workingMembers.clear();
        EndStage();
    }
}

// The wait is bracketed from both sides: after one frame and 4.8 seconds the same task still runs,
// and 0.5 seconds later, at about 5.3, it has been replaced.
TEST_F(TaskTest, WithOnlyBlockedItemsLeftTheMemberShowsTheBlockAndThinksAgainAfterFiveSeconds) {
    auto fire = Fire("fire1", 100);
    fire->blockedBy = {"s1"};
    // The suspect goes to prison: no work for a fireman.
    auto suspect = Suspect("s1");
    suspect->prison = true;
    MakeStage({suspect, fire});
    SquadObject* so = Enter(SquadOf("tv_fire", Member<Fireman>(Service::FIRE)));
    TeamMemberObject* m = stage->MakeTeamMember(so->squad->members.front(), *so);
    TaskExecuter* r = m->Runner();
    // Clears whatever the new figure was already given to do, so that the task queued next is the
    // one being timed.
    r->AbortAllTasks();
    r->EnqueueTask(std::make_shared<FindWorkTask>(*m, *so, *stage));
    Step();
    EXPECT_TRUE(ItemById("fire1")->blockIconShown);
    // Holding the shared pointer keeps the first task alive. A later task therefore cannot reuse
    // its address, and comparing pointers tells a fresh FindWorkTask from the old one.
    auto thinking = r->CurrentTask();
    ASSERT_TRUE(dynamic_cast<FindWorkTask*>(thinking.get()));
    StepSeconds(4.8f);
    EXPECT_EQ(r->CurrentTask(), thinking) << "still waiting";
    StepSeconds(0.5f);
    EXPECT_NE(r->CurrentTask(), thinking);
    EXPECT_EQ(m->WorkingOn, nullptr);
}

TEST_F(TaskTest, PoliceAndSoldiersNeverTakeABarricade) {
    auto barricade = Work("b1");
    barricade->barque = true;
    MakeStage({barricade});
    struct Case {
        const char* name;
        std::shared_ptr<TeamMember> member;
        const char* vehicle;
        bool takes;
    };
    const Case cases[] = {
        {"policeman", Member<Policeman>(Service::POLICE), "tv_pol", false},
        {"soldier", Member<Soldier>(Service::ARMY), "tv_pol", false},
        {"fireman", Member<Fireman>(Service::FIRE), "tv_fire", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = SquadOf(c.vehicle, c.member);
        SquadObject* so = Enter(unit);
        TeamMemberObject* m = so->AnyMemberOnFoot() ? so->spawnedTeamMembers.front() : stage->MakeTeamMember(c.member, *so);
        // Entering may already have given the member work; with that cleared, the check below
        // depends on the direct call alone.
        m->ClearWorkingOn();
        FindWorkTask find(*m, *so, *stage);
        find.PartOfHandleOnsiteItemObject(*ItemById("b1"));
        EXPECT_EQ(m->WorkingOn == ItemById("b1"), c.takes);
        // The next case meets the same barricade, so this member gives it up first.
        m->ClearWorkingOn();
    }
}

TEST_F(TaskTest, TheLastMemberIntoAVehicleFullOfSuspectsTakesTheSquadAway) {
    // A passenger that counts as an unhurt suspect and belongs to no scene; finishing or hiding it
    // does nothing.
    struct Carried : ITransportedPerson {
        bool IsSuspect() const override { return true; }
        bool IsInjured() const override { return false; }
        ITransportScene* Scene() const override { return nullptr; }
        void SetDone(const std::string&) override {}
        void Hide() override {}
    };
    // With no suspect aboard the squad stays when its last member gets in; with one aboard it
    // leaves.
    for (int carried : {0, 1}) {
        SCOPED_TRACE(carried);
        MakeStage({Work("t1")});
        Unit* unit = SquadOf("tv_poltest", Member<Policeman>(Service::POLICE));
        SquadObject* so = Enter(unit);
        TeamMemberObject* m = so->AnyMemberOnFoot() ? so->spawnedTeamMembers.front()
                                                    : stage->MakeTeamMember(unit->squad->members.front(), *so);
        unit->squad->transportInVehicle.clear();
        for (int i = 0; i < carried; ++i) unit->squad->transportInVehicle.push_back(std::make_shared<Carried>());
        // The work is gone: the member walks back.
        ItemById("t1")->onsiteItem->done = true;
        // The done flag was set straight on the record, so the stage updates its items before the
        // member looks for what to do next.
        stage->UpdateOnsiteItems();
        m->Runner()->AbortAllTasks();
        // This task is a temporary that is gone after the statement, so the walk back has to be
        // carried by what the call leaves behind, in the frames stepped below.
        FindWorkTask(*m, *so, *stage).GoBackToVehicle();
        ASSERT_TRUE(StepUntil([&] { return !so->AnyMemberOnFoot(); }));
        EXPECT_EQ(unit->squad->isLeavingOnSite, carried == 1);
        EndStage();
    }
}

// A member the squad has dropped while on foot (hurt, carried off) has lost
// its seat in the vehicle: whether the squad is called away or work is left,
// it leaves the stage without asking for a seat or taking work.
TEST_F(TaskTest, AMemberDroppedFromItsSquadLeavesTheStageWithoutASeat) {
    struct Case {
        const char* name;
        bool squadCalledAway;
    };
    for (const Case c : {Case{"squad called away", true}, Case{"work left", false}}) {
        SCOPED_TRACE(c.name);
        auto work = std::static_pointer_cast<WorkRecord>(Work("t1"));
        // Far more work than a few frames can finish, so there is still work to refuse when the
        // member looks for it.
        work->workAmount = 1e6f;
        MakeStage({work});
        auto dropped = Member<Policeman>(Service::POLICE);
        // The second policeman keeps the squad manned after the first is dropped. The local
        // pointer keeps the dropped member's record alive once the squad lets go of it.
        Unit* unit = SquadOf("tv_pol", dropped, Member<Policeman>(Service::POLICE));
        SquadObject* so = Enter(unit);
        ASSERT_TRUE(StepUntil([&] { return so->spawnedTeamMembers.size() == 2; }));
        TeamMemberObject* m = nullptr;
        // The figure is looked up by its record, so the test does not depend on the order in which
        // members step out.
        for (TeamMemberObject* o : so->spawnedTeamMembers)
            if (o->member == dropped) m = o;
        ASSERT_NE(m, nullptr);
        // Capturing starts just before the drop, so messages from entering cannot affect the seat
        // check.
        engine::LogCapture log;
        unit->squad->RemoveTeamMember(dropped.get());
        if (c.squadCalledAway) {
            stage->SquadLeave(*so, [] {}, std::nullopt);
        } else {
            m->Runner()->AbortAllTasks();
            m->Runner()->EnqueueTask(std::make_shared<FindWorkTask>(*m, *so, *stage));
        }
        Step(3);
        const auto& onFoot = so->spawnedTeamMembers;
        EXPECT_EQ(std::find(onFoot.begin(), onFoot.end(), m), onFoot.end());
        EXPECT_EQ(std::find(stage->teamMembers.begin(), stage->teamMembers.end(), m), stage->teamMembers.end());
        EXPECT_EQ(m->WorkingOn, nullptr);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "seat")) << "no seat is asked for";
        EndStage();
    }
}

// The fraction is cut off toward zero: 150.7 pays 150 and 0.5 pays nothing. NaN, infinity and sums
// such as 3e9, above the 32-bit limit of 2147483647, pay 0, because converting them to int would
// be undefined.
TEST(WholeFine, AFineIsPaidOnlyWhenItIsAWholeSumWithin32Bits) {
    struct Case {
        float bill;
        int paid;
    };
    const Case cases[] = {{150.7f, 150},
                          {0.5f, 0},
                          {-3.0f, -3},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0},
                          {3e9f, 0},
                          {-3e9f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        EXPECT_EQ(OnsiteTaskSupport::WholeFine(c.bill, "w"), c.paid);
    }
}

TEST_F(TaskTest, ADoneWorkPaysItsFineAndTechnicalWorkIsCounted) {
    auto work = std::static_pointer_cast<WorkRecord>(Work("t1"));
    work->workAmount = 2;
    work->bill = 120.9f;
    MakeStage({work});
    // Read before the squad enters, since the work may be finished and paid at any frame after
    // that.
    const int money = game->Money();
    SquadObject* so = Enter(SquadOf("tv_fire", Member<Fireman>(Service::FIRE)));
    ASSERT_TRUE(StepUntil([&] { return ItemById("t1")->Done(); }));
    // The bill of 120.9 is paid as 120, without its fraction.
    EXPECT_EQ(game->Money(), money + 120);
    EXPECT_TRUE(incident.HasLine("aar_tech_fixed"));
    EXPECT_EQ(game->activeStatistics->GetTechworksSolved(), 1);
    (void)so;
}

}  // namespace
