#include <gtest/gtest.h>

#include "onsite/tasks/HelpInjuredTask.h"
#include "onsite/tasks/SquadTasks.h"
#include "tests/onsite/TaskFixture.h"

using tasktest::TaskTest;
using T = OnsiteItemType;
using Service = ManagementObject::ObjectType;

namespace {

TEST_F(TaskTest, FirstAidHealsALightCaseAndLeavesHeavyOrUnstableOnesForHospital) {
    struct Case {
        const char* name;
        bool needsHospital;
        float hpchange;
        T after;
        bool done;
    };
    const Case cases[] = {
        {"light", false, 0, T::INJURED, true},
        {"heavy", true, 0, T::INJURED_TO_HOSPITAL, false},
        {"unstable", true, -0.001f, T::INJURED_TO_HOSPITAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        incident.lines.clear();
        auto injured = Injured("i1");
        injured->needsHospital = c.needsHospital;
        injured->hpchange = c.hpchange;
        injured->hp = 90;
        MakeStage({injured});
        // No seat in a plain ambulance: the person waits after first aid.
        SquadObject* so = Enter(SquadOf("tv_med", Member<Medic>(Service::MEDICAL)));
        OnsiteItemObject& item = *ItemById("i1");
        ASSERT_TRUE(StepUntil([&] { return item.Done() || item.OnsiteType() == T::INJURED_TO_HOSPITAL; }, 20000));
        EXPECT_EQ(item.OnsiteType(), c.after);
        EXPECT_EQ(item.Done(), c.done);
        EXPECT_EQ(incident.HasLine("aar_first_aid"), c.done);
        EXPECT_EQ(injured->hpchange, 0) << "no more decline once treated";
        EXPECT_EQ(item.CountToWorkingMembers(), 0);
        (void)so;
        EndStage();
    }
}

TEST_F(TaskTest, AMedicalSquadsLastDeliveryTakesItAwayWithItsInjured) {
    auto injured = Injured("i1");
    injured->needsHospital = true;
    injured->hp = 90;
    MakeStage({injured});
    Unit* unit = SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL));
    SquadObject* so = Enter(unit);
    OnsiteItemObject& item = *ItemById("i1");
    ASSERT_TRUE(StepUntil([&] { return item.Done(); }, 20000));
    EXPECT_EQ(item.OnsiteType(), T::INJURED_IN_TRANSPORT);
    EXPECT_EQ(unit->squad->TransportCount(), 1);
    EXPECT_TRUE(unit->squad->isLeavingOnSite || !stage->FindSquadObject(*unit->squad));
    (void)so;
}

// The people carried aboard count as the vehicle's injured though their items
// now read INJURED_IN_TRANSPORT: a full ambulance leaves for hospital while
// another squad stays with the wounded left, and the last one, full, leaves as
// soon as another squad arrives.
TEST_F(TaskTest, AMedicalSquadWhoseSeatsFillWhileWoundedRemainDrivesToHospital) {
    RegisterSeatedVehicle("tv_medtest3", Service::MEDICAL, 3, 0);
    std::vector<std::shared_ptr<OnsiteItemRecord>> wounded;
    for (int i = 0; i < 6; ++i) {
        auto injured = Injured("i" + std::to_string(i));
        injured->needsHospital = true;
        injured->hp = 90;
        wounded.push_back(injured);
    }
    MakeStage(wounded);
    Unit* small = SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL));
    Unit* large = SquadOf("tv_medtest3", Member<Medic>(Service::MEDICAL));
    Enter(small);
    Enter(large);
    const auto onStage = [&](Unit* u) { return stage->FindSquadObject(*u->squad) != nullptr && !u->squad->isLeavingOnSite; };
    ASSERT_TRUE(StepUntil([&] { return !small->squad->HasFreeSeats(); }, 40000));
    ASSERT_TRUE(StepUntil([&] { return !onStage(small); }, 1000)) << "the full ambulance drives off";
    ASSERT_TRUE(small->squad->InjuredInVehicle());
    EXPECT_EQ(small->squad->InjuredInVehicle()->size(), 1u);
    EXPECT_NE(small->squad->InjuredInVehicle()->front(), nullptr) << "the person aboard is an injured one";
    // The other fills up: the last squad on the stage stays with the wounded.
    ASSERT_TRUE(StepUntil([&] { return !large->squad->HasFreeSeats(); }, 40000));
    StepSeconds(30);
    ASSERT_TRUE(onStage(large));
    EXPECT_TRUE(stage->KeptByInjured(*large->squad));
    // Another squad comes: the full one's check takes it away with its three.
    Enter(SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL)));
    ASSERT_TRUE(StepUntil([&] { return !onStage(large); }, 1000));
    EXPECT_EQ(OnsiteTaskSupport::InjuredInVehicle(*stage->FindSquadObject(*large->squad)), 3);
}

TEST_F(TaskTest, ACarryPutsThePersonDownWhenTheSeatsRunOut) {
    auto injured = Injured("i1");
    injured->needsHospital = true;
    MakeStage({injured});
    Unit* unit = SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL));
    SquadObject* so = Enter(unit);
    TeamMemberObject* m = so->AnyMemberOnFoot() ? so->spawnedTeamMembers.front()
                                                : stage->MakeTeamMember(unit->squad->members.front(), *so);
    OnsiteItemObject& item = *ItemById("i1");
    injured->onsiteItemType = T::INJURED_TO_HOSPITAL;
    // The person is far away, so the carry takes a while.
    item.GO()->transform()->SetLocalPosition({30, 0, 0});
    item.position = {30, 0, 0};
    m->Runner()->AbortAllTasks();
    auto carry = std::make_shared<TakeToVehicleTask>(*m, *so, item, *stage, 1);
    m->Runner()->EnqueueTask(carry);
    ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::TRANSPORTING_INJURED; }));
    // Another delivery takes the last seat.
    unit->squad->FakeAddTransportedOnsiteItemObject();
    Step(2);
    EXPECT_EQ(item.GO()->transform()->parent(), stage->gameObject()->transform()) << "put down on the stage";
    EXPECT_FALSE(item.Done());
    EXPECT_EQ(unit->squad->TransportCount(), 1);
}

// A carry cut off before the vehicle, by a fight breaking out on the stage or
// by the person becoming blocked, puts the person down where it is: left on
// the carrier, no other member could take it and the scene never ended. Once
// the cause is gone the person is carried aboard.
TEST_F(TaskTest, ACarryCutShortPutsThePersonDownForTheNextCarry) {
    enum class Cut { FIGHT, BLOCKED };
    struct Case {
        const char* name;
        Cut cut;
    };
    const Case cases[] = {{"a fight breaks out", Cut::FIGHT}, {"the person is blocked", Cut::BLOCKED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto injured = Injured("i1");
        injured->needsHospital = true;
        MakeStage({injured, Fire("f1", 100)});
        Unit* unit = SquadOf("tv_medtest", Member<Medic>(Service::MEDICAL));
        SquadObject* so = Enter(unit);
        TeamMemberObject* m = so->AnyMemberOnFoot() ? so->spawnedTeamMembers.front()
                                                    : stage->MakeTeamMember(unit->squad->members.front(), *so);
        OnsiteItemObject& item = *ItemById("i1");
        injured->onsiteItemType = T::INJURED_TO_HOSPITAL;
        item.GO()->transform()->SetLocalPosition({30, 0, 0});
        item.position = {30, 0, 0};
        m->Runner()->AbortAllTasks();
        m->Runner()->EnqueueTask(std::make_shared<TakeToVehicleTask>(*m, *so, item, *stage, 1));
        ASSERT_TRUE(StepUntil([&] { return m->curentStatus == OnsiteStatusType::TRANSPORTING_INJURED; }));
        if (c.cut == Cut::FIGHT)
            stage->onsiteFight = true;
        else
            item.blockingObject = ItemById("f1");
        Step(3);
        EXPECT_EQ(item.GO()->transform()->parent(), stage->gameObject()->transform()) << "put down on the stage";
        EXPECT_FALSE(item.Done());
        stage->onsiteFight = false;
        item.blockingObject = nullptr;
        ASSERT_TRUE(StepUntil([&] { return item.Done(); }, 20000));
        EXPECT_EQ(item.OnsiteType(), T::INJURED_IN_TRANSPORT);
        EXPECT_EQ(unit->squad->TransportCount(), 1);
        EndStage();
    }
}

}  // namespace
