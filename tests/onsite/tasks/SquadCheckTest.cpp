/*
 * Puts squads on a test stage and follows the check that runs on each of them: when it lets
 * members out, when it keeps them in, when it calls for another service and when it sends the
 * squad away. Some tests step game time and let the squad's own runner reach the next pass; others
 * call CheckPass directly and read the result at once. The work, aid and suspect tasks are also
 * held against the stage's fight flag. Radio messages pile up in one shared list, so tests that
 * count them clear it first.
 */
#include <gtest/gtest.h>

#include "onsite/tasks/DealWithSuspectTask.h"
#include "onsite/tasks/HelpInjuredTask.h"
#include "onsite/tasks/SquadTasks.h"
#include "onsite/tasks/FindWorkTask.h"
#include "units/scene/TransportToPOITask.h"
#include "tests/onsite/TaskFixture.h"

using tasktest::TaskTest;
using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

namespace {

// Gives null for a null squad, for one without a runner and for a runner busy with another kind of
// task. The pointer is borrowed from the current task, so the tests fetch it anew for each use
// instead of keeping it across steps.
CheckForNewTasks* CheckOf(SquadObject* so) {
    TaskExecuter* r = so ? so->Runner() : nullptr;
    return r ? dynamic_cast<CheckForNewTasks*>(r->CurrentTask().get()) : nullptr;
}

TEST_F(TaskTest, TheSquadsCheckRunsEveryTenGameSecondsAndSaysWhenNobodyIsOut) {
    MakeStage();
    SquadObject* so = Enter(SquadOf("tv_fire", Member<Fireman>(Service::FIRE)));
    ASSERT_NE(CheckOf(so), nullptr);
    Step();
    // Nothing to do: nobody gets out.
    EXPECT_TRUE(CheckOf(so)->DoingNothing);
    StepSeconds(3);
    stage->MakeItem(Fire("fire1", 5));
    // 3 s and 6 s make 9 s since the first step, so the fire has burned for 6 s unnoticed. The
    // next 1.5 s bring the clock to 10.5 s, past the second pass.
    StepSeconds(6);
    EXPECT_FALSE(so->AnyMemberOnFoot()) << "a pass before 10 s";
    StepSeconds(1.5f);
    ASSERT_TRUE(so->AnyMemberOnFoot()) << "the pass at 10 s lets the fireman out";
    // Runs from about 10.5 s to 20.5 s, which takes in the pass at 20 s, the first to begin with a
    // member already out.
    StepSeconds(10);
    EXPECT_FALSE(CheckOf(so)->DoingNothing) << "a member on foot";
    // The fire goes out; the member walks back and gets in.
    ASSERT_TRUE(StepUntil([&] { return !so->AnyMemberOnFoot(); }));
    // Longer than one interval, so a whole pass falls after the member got in, wherever in the
    // interval that happened.
    StepSeconds(10.5f);
    EXPECT_TRUE(CheckOf(so)->DoingNothing);
    EXPECT_TRUE(ItemById("fire1")->Done());
}

TEST_F(TaskTest, AMemberThreatenedByASuspectStaysInWhileNoPoliceIsThereAndTwoSquadsAskOnce) {
    auto suspect = Suspect("s1");
    MakeStage({suspect, Fire("fire1", 50)});
    auto fireman = Member<Fireman>(Service::FIRE), other = Member<Fireman>(Service::FIRE);
    SquadObject* first = Enter(SquadOf("tv_fire", fireman));
    SquadObject* second = Enter(SquadOf("tv_fire", other));
    // Both members were sent back by the suspect: their pooled objects hold the threat.
    for (auto [so, member] : {std::pair{first, fireman}, std::pair{second, other}}) {
        // A member may already be out after Enter; making one only when nobody is keeps a single
        // object per squad and gives front() below an element to return.
        if (!so->AnyMemberOnFoot()) stage->MakeTeamMember(member, *so);
        TeamMemberObject* object = so->spawnedTeamMembers.front();
        object->StopWorking();
        object->ThreatenBy = ItemById("s1");
    }
    radio.clear();
    // Calls the passes by hand, first squad before second, so no time needs to go by and the order
    // of the notified list below is fixed.
    for (SquadObject* so : {first, second}) CheckOf(so)->CheckPass();
    EXPECT_FALSE(first->AnyMemberOnFoot());
    EXPECT_FALSE(second->AnyMemberOnFoot());
    // One radio call for both squads, though each is entered in the list of squads that asked.
    EXPECT_EQ(Count(radio, "polreq"), 1);
    EXPECT_EQ(stage->notifiedPolRequiredList, (std::vector<SquadObject*>{first, second}));
    // The threat is looked up by member, and is still found while that member sits in the vehicle.
    EXPECT_TRUE(stage->ThreatenBy(*fireman));
    // Police on foot: the threat is cleared in the next pass and the fireman gets out.
    SquadObject* police = Enter(SquadOf("tv_pol", Member<Policeman>(Service::POLICE)));
    // Covers both cases: the officer got out on entering, or needs a pass to do so.
    if (!police->AnyMemberOnFoot()) CheckOf(police)->CheckPass();
    ASSERT_TRUE(police->AnyMemberOnFoot());
    CheckOf(first)->CheckPass();
    EXPECT_TRUE(first->AnyMemberOnFoot());
    // The radio was not cleared since the two passes, so this also shows that the later ones sent
    // no second request.
    EXPECT_EQ(Count(radio, "polreq"), 1);
}

TEST_F(TaskTest, ASearchSceneNeverHearsNeedsNorSeesItsSquadLeaveWithItsPeople) {
    // A bare passenger who counts as a suspect, belongs to no scene and ignores being finished or
    // hidden.
    struct Carried : ITransportedPerson {
        bool IsSuspect() const override { return true; }
        bool IsInjured() const override { return false; }
        ITransportScene* Scene() const override { return nullptr; }
        void SetDone(const std::string&) override {}
        void Hide() override {}
    };
    // The plain round is the control: the same setup must produce the request and the departure
    // there, or their absence in the search round would prove nothing.
    for (bool search : {false, true}) {
        SCOPED_TRACE(search ? "search" : "plain");
        incident.search = search;
        radio.clear();
        // Work for medics only: the police squad stays in, and it carries a suspect.
        auto medical = Work("m1");
        medical->onsiteItemType = T::WORK_MEDICAL;
        MakeStage({medical});
        Unit* unit = SquadOf("tv_poltest", Member<Policeman>(Service::POLICE));
        SquadObject* so = Enter(unit);
        unit->squad->transportInVehicle = {std::make_shared<Carried>()};
        // A second check built beside the squad's own, so that one pass can be run by itself.
        CheckForNewTasks check(*so, *stage);
        check.CheckPass();
        EXPECT_FALSE(so->AnyMemberOnFoot());
        EXPECT_EQ(Count(radio, "medreq"), search ? 0 : 1);
        EXPECT_EQ(unit->squad->isLeavingOnSite, !search);
        EndStage();
    }
}

TEST_F(TaskTest, ASquadLeavingWithItsPeopleIsGivenTheTransportOfTheirKind) {
    // One flag answers both questions, so a passenger is either a suspect or injured, never both
    // or neither.
    struct Carried : ITransportedPerson {
        explicit Carried(bool suspect) : suspect(suspect) {}
        bool suspect;
        bool IsSuspect() const override { return suspect; }
        bool IsInjured() const override { return !suspect; }
        ITransportScene* Scene() const override { return nullptr; }
        void SetDone(const std::string&) override {}
        void Hide() override {}
    };
    for (bool suspects : {true, false}) {
        SCOPED_TRACE(suspects ? "suspects" : "injured");
        radio.clear();
        MakeStage();
        Unit* unit = suspects ? SquadOf("tv_poltest", Member<Policeman>(Service::POLICE))
                              : SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL));
        SquadObject* so = Enter(unit);
        unit->squad->transportInVehicle = {std::make_shared<Carried>(suspects)};
        // Only builds the leave action; the trip starts when it is called on the next line.
        auto leave = suspects ? OnsiteTaskSupport::LeaveWithSuspects(*so) : OnsiteTaskSupport::LeaveWithInjured(*so);
        leave();
        // A borrowed pointer, read before AbortAllTasks ends the unit's tasks below.
        ITask* trip = unit->CurrentTask().get();
        EXPECT_EQ(dynamic_cast<TransportToPoliceStationTask*>(trip) != nullptr, suspects);
        EXPECT_EQ(dynamic_cast<TransportToHospitalTask*>(trip) != nullptr, !suspects);
        EXPECT_EQ(Count(radio, "medical"), suspects ? 0 : 1);
        unit->AbortAllTasks();
        EndStage();
    }
}

// The condition every member's work task checks before each step.
TEST_F(TaskTest, DuringAFightOnlySuspectHandlingGoesOnExceptOnTheEventZonesSecondaryScene) {
    // The first two flags are the situation; work, aid and suspects are the answers expected from
    // WorkTask, HelpInjuredTask and DealWithSuspectTask in that order.
    struct Case {
        const char* name;
        const char* sceneId;
        bool fight, itemActive;
        bool work, aid, suspects;
    };
    // The two fight rows differ in the scene id alone, so the id decides whether work and aid go
    // on. The last row has no fight, which shows that an inactive item is enough to stop all
    // three.
    const Case cases[] = {
        {"calm scene", "scene_a", false, true, true, true, true},
        {"fight", "scene_a", true, true, false, false, true},
        {"fight on the secondary scene", "scene_def_zone_fight_event", true, true, true, true, true},
        {"item gone inactive", "scene_a", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        incident.id = c.sceneId;
        auto work = Work("t1");
        auto injured = Injured("i1");
        auto suspect = Suspect("s1");
        MakeStage({work, injured, suspect});
        SquadObject* so = Enter(SquadOf("tv_pol", Member<Policeman>(Service::POLICE)));
        TeamMemberObject* m = stage->MakeTeamMember(so->squad->members.front(), *so);
        stage->onsiteFight = c.fight;
        // The casts bring the three records to one pointer type, which the braced list needs. The
        // flag changes after the stage is made, so the tasks must read it from the record.
        for (auto* r : {work.get(), static_cast<OnsiteItemRecord*>(injured.get()), static_cast<OnsiteItemRecord*>(suspect.get())})
            r->isActive = c.itemActive;
        // The tasks are never run; each is built only to be asked its condition.
        WorkTask w(*m, *so, *ItemById("t1"), *stage, 1);
        HelpInjuredTask h(*m, *so, *ItemById("i1"), *stage, 1);
        DealWithSuspectTask d(*m, *so, *ItemById("s1"), *stage, 1);
        EXPECT_EQ(w.CheckExecutionConditions(), c.work);
        EXPECT_EQ(h.CheckExecutionConditions(), c.aid);
        EXPECT_EQ(d.CheckExecutionConditions(), c.suspects);
        EndStage();
    }
}

TEST_F(TaskTest, AWorkTaskStopsAtItsNextStepWhenAFightStarts) {
    MakeStage({Fire("fire1", 500)});
    SquadObject* so = Enter(SquadOf("tv_fire", Member<Fireman>(Service::FIRE)));
    ASSERT_TRUE(StepUntil([&] { return so->AnyMemberOnFoot(); }));
    TeamMemberObject* m = so->spawnedTeamMembers.front();
    // Waits until the fire is really being fought, since a member still walking would leave the
    // amount unchanged with or without a fight.
    ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::EXTINGUISHING_FIRE; }));
    const float before = static_cast<WorkRecord*>(ItemById("fire1")->onsiteItem.get())->workAmount;
    stage->onsiteFight = true;
    Step(30);
    // Exact equality is meant: a single step of work during the fight would lower the amount.
    EXPECT_EQ(static_cast<WorkRecord*>(ItemById("fire1")->onsiteItem.get())->workAmount, before);
    stage->onsiteFight = false;
    Step(30);
    EXPECT_LT(static_cast<WorkRecord*>(ItemById("fire1")->onsiteItem.get())->workAmount, before) << "work resumes after the fight";
}

}  // namespace

namespace {

// A squad asked to leave keeps the leave action on its object while its
// members walk back; the object is pooled when it has left and serves its
// next visit, which must not begin with the old action.
TEST_F(TaskTest, ASquadBackOnTheStageAfterLeavingDoesNotLeaveAgainWithTheOldAction) {
    MakeStage({Fire("fire1", 40)});
    Unit* unit = SquadOf("tv_fire", Member<Fireman>(Service::FIRE));
    SquadObject* so = Enter(unit);
    ASSERT_TRUE(StepUntil([&] { return so->AnyMemberOnFoot(); }));
    int left = 0;
    // The action counts its calls, so a second departure would show as 2 in the checks at the end.
    stage->SquadLeave(*so, [&] { ++left; }, std::nullopt);
    ASSERT_TRUE(so->interventionInterruptedFor) << "kept while the member walks back";
    ASSERT_TRUE(StepUntil([&] { return !stage->FindSquadObject(*unit->squad); }));
    EXPECT_EQ(left, 1);
    // Back again: the fire is worked to its end, and the squad stays.
    SquadObject* again = Enter(unit);
    // May be the same pooled object as before, so only its state is checked, not whether it is a
    // new one.
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->interventionInterruptedFor);
    ASSERT_TRUE(StepUntil([&] { return ItemById("fire1")->Done(); }, 20000));
    ASSERT_TRUE(StepUntil([&] { return !again->AnyMemberOnFoot(); }));
    // Leaves time after the last member is back in, the moment at which a kept leave action would
    // run.
    StepSeconds(2);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(unit->squad->isLeavingOnSite);
    EXPECT_EQ(stage->FindSquadObject(*unit->squad), again);
}

}  // namespace
