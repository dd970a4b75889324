/*
 * Exercises the game state's own roster logic: saving and reloading the object graph, summing
 * salaries and picking out the reserve. Each test fills the lists of `game` by hand and then asks
 * LevelData or LevelDataHelper for the result. One member object may sit in several lists at once,
 * so many checks compare pointers rather than contents.
 */
#include <gtest/gtest.h>

#include "../GameStateFixture.h"
#include "foundation/serialization/Serializer.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

namespace {

// The game state's own answers about the roster (no fake services).
class RosterStateTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        modelSwap.reset();
        modelSwap.emplace(nullptr);
    }
    // With the salary modifier at zero the base salary is the whole pay, which lets the salary
    // test expect exact sums.
    std::shared_ptr<Policeman> Member(int baseSalary) {
        auto m = std::make_shared<Policeman>();
        m->teamMemberSalaryModifier = 0;
        m->MemberBaseSalary = baseSalary;
        return m;
    }
};

TEST_F(RosterStateTest, SquadsAndMembersKeepTheirIdentityThroughASave) {
    auto squad = std::make_shared<Squad>();
    squad->Name = "Alpha";
    auto a = Member(100), b = Member(200);
    squad->members = {a, b};
    auto spare = Member(50);
    // Member b is reachable through the squad, the member list, the hospital list and a statistics
    // event. The load must build one object for all four paths, not a copy per path.
    game->squads = {squad};
    game->members = {a, b, spare};
    game->injuredMembers = {b};
    game->unitGroups[0] = std::make_shared<std::vector<std::shared_ptr<Squad>>>(1, squad);
    game->activeStatistics->NotifyTeamMemberEvent(b, TeamMemberEvent::TeamMemberEventType::INJURED);
    b->injuredOnDutyNumber = 300;

    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(game));
    ASSERT_EQ(loaded->squads.size(), 1u);
    auto& s = loaded->squads[0];
    ASSERT_EQ(s->members.size(), 2u);
    EXPECT_EQ(s->members[0], loaded->members[0]);
    EXPECT_EQ(s->members[1], loaded->injuredMembers.at(0));
    EXPECT_EQ(loaded->activeStatistics->lastDutyMemberEvents.at(0)->member, loaded->members[1]);
    ASSERT_TRUE(loaded->unitGroups.at(0));
    EXPECT_EQ(loaded->unitGroups[0]->at(0), s);
    // Only slot 0 was filled, yet all 18 slots come back, the unused ones as null.
    EXPECT_EQ(loaded->unitGroups.size(), 18u);
    EXPECT_FALSE(loaded->unitGroups[1]);
    auto member = std::dynamic_pointer_cast<TeamMember>(loaded->members[1]);
    EXPECT_EQ(member->injuredOnDutyNumber, 300);

    // The crew still belongs to its squad after the load's validation, so
    // only the spare member is in the reserve.
    loaded->ValidateLoaded();
    EXPECT_EQ(loaded->members[0]->assignedSquad.lock(), s);
    EXPECT_EQ(member->assignedSquad.lock(), s);
    const auto reserve = loaded->ReserveMembers();
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0], loaded->members[2]);
}

TEST_F(RosterStateTest, SalariesCountSquadsInTheFieldAndHospitalAfterDuty255) {
    auto inBase = std::make_shared<Squad>();
    inBase->isInBase = true;
    inBase->members = {Member(100)};
    auto out = std::make_shared<Squad>();
    out->isInBase = false;
    out->members = {Member(1000)};
    auto hurt = Member(30);
    hurt->injured = true;
    hurt->injuredOnDutyNumber = 299;
    game->squads = {inBase, out};
    game->injuredMembers = {hurt};
    game->dutyNumber = 300;
    // 100 in base, 1000 in the field and 30 in hospital give 1130. Passing true leaves out the
    // squad in base: 1130 - 100 = 1030.
    EXPECT_EQ(LevelDataHelper::GetMembersSalaries(false), 1130);
    EXPECT_EQ(LevelDataHelper::GetMembersSalaries(true), 1030);
    // The member was hurt on duty 299. On duty 300 the 30 still counts; on duty 301 it drops out
    // and leaves 1100.
    game->dutyNumber = 301;
    EXPECT_EQ(LevelDataHelper::GetMembersSalaries(false), 1100);
}

TEST_F(RosterStateTest, ReserveHoldsWhatHasNoSquadAndRobotsAreDestroyed) {
    auto squad = std::make_shared<Squad>();
    auto inSquad = Member(1), free = Member(1);
    // The link on the member decides: the squad's own member list stays empty and the squad is not
    // in the game. The local `squad` must stay alive, since the link is weak and would otherwise
    // expire.
    inSquad->assignedSquad = squad;
    game->members = {inSquad, free};
    const auto reserve = game->ReserveMembers();
    ASSERT_EQ(reserve.size(), 1u);
    EXPECT_EQ(reserve[0], free);

    auto robot = std::make_shared<DefuseRobot>();
    // The event's constructor changes the type: DEAD given for a robot is stored as DESTROYED,
    // while for a person it stays DEAD.
    TeamMemberEvent e(robot, TeamMemberEvent::TeamMemberEventType::DEAD);
    EXPECT_EQ(e.type, TeamMemberEvent::TeamMemberEventType::DESTROYED);
    TeamMemberEvent human(free, TeamMemberEvent::TeamMemberEventType::DEAD);
    EXPECT_EQ(human.type, TeamMemberEvent::TeamMemberEventType::DEAD);
}

}  // namespace
