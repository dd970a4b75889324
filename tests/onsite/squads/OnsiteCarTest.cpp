/*
 * Seats squads in an on-site car and checks what follows from it: who gets which seat, which marks
 * show, where members step out, and what the car reports about transport seats and water. The
 * tests build a squad with SquadOf and hand it to SetSquad, which does the seating; the other
 * calls then read or change that result. Settings such as transportSeats, and subscriptions, come
 * before SetSquad, because it acts on them at once. A car can be given a second squad, and once
 * destroyed it must no longer react to the one it had.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/squads/OnsiteCar.h"
#include "tests/units/SceneTestSupport.h"

namespace {

using CarTest = engine::testing::EngineFixture;

// Registers the vehicles before making the instance by its id. With a null vehicle the squad is
// left without one.
std::shared_ptr<Squad> SquadOf(int members, const char* vehicle = "tv_pol") {
    unitstest::RegisterVehicles();
    auto squad = std::make_shared<Squad>("sq", false);
    if (vehicle) squad->vehicle = std::make_shared<VehicleInstance>(vehicle);
    for (int i = 0; i < members; ++i) squad->members.push_back(std::make_shared<TeamMember>());
    return squad;
}

TEST_F(CarTest, FiveMembersInFourSeatsCloneSeatZeroAndTheDriverSitsInSeatZero) {
    auto go = engine::GameObject::Create("car");
    auto* car = go->AddComponent<OnsiteCar>();
    auto squad = SquadOf(5);
    // Member 2 is chosen so that the driver is not first in the list; seat 0 then has to come from
    // the role, not from the order.
    squad->members[2]->drivingSkill = 5;  // the best driver drives
    std::shared_ptr<TeamMember> driver = squad->GetDriver();
    ASSERT_TRUE(driver);
    car->SetSquad(squad);
    ASSERT_EQ(car->teamMemberSeats.size(), 5u);
    EXPECT_EQ(car->teamMemberSeats[4], car->teamMemberSeats[0]);
    EXPECT_EQ(car->SeatOf(*driver), 0);
    std::vector<int> seats;
    // A member without a seat becomes -1, which sorts to the front and breaks the match. The
    // sorted list 0 to 4 therefore proves that all five sit and no seat is taken twice.
    for (auto& m : squad->members) seats.push_back(car->SeatOf(*m).value_or(-1));
    std::sort(seats.begin(), seats.end());
    EXPECT_EQ(seats, (std::vector<int>{0, 1, 2, 3, 4}));
    // Exit offsets for the first four seats only.
    EXPECT_EQ(car->seatsExitPos.size(), 4u);
    const auto& fifth = *std::find_if(squad->members.begin(), squad->members.end(),
                                      [&](auto& m) { return car->SeatOf(*m) == 4; });
    // The fifth member has a seat but no exit offset, since offsets end at seat 3; the answer is a
    // zero offset, not a read past the end.
    EXPECT_EQ(car->TeamMemberExitPos(*fifth), engine::Vector3{});
}

// The seat marks on the vehicle follow who sits where: a mark per taken
// seat, a copy of mark 0 for a seat past the template's, hidden on leaving.
TEST_F(CarTest, SeatMarksFollowTheTakenSeats) {
    auto go = engine::GameObject::Create("car");
    // The marks are children named by seat number, in place before the car component is added.
    // Their sorting order of 7 serves later to recognise a copy.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* mark = engine::GameObject::Create("Seat" + std::to_string(i), go->transform()).Get();
        mark->AddComponent<engine::SpriteRendererComponent>()->renderer->sortingOrder = 7;
    }
    auto* car = go->AddComponent<OnsiteCar>();
    // Searches anew on each call, because SetSquad may add marks; nullptr means there is no mark
    // for that seat.
    auto markOf = [&](int seat) -> engine::GameObject* {
        for (engine::Transform* child : go->transform()->children())
            if (child->gameObject()->name == "Seat" + std::to_string(seat)) return child->gameObject();
        return nullptr;
    };
    auto squad = SquadOf(2);
    car->SetSquad(squad);
    EXPECT_TRUE(markOf(0)->activeSelf());
    EXPECT_TRUE(markOf(1)->activeSelf());
    EXPECT_FALSE(markOf(2)->activeSelf()) << "nobody sits there";
    EXPECT_FALSE(markOf(3)->activeSelf());
    car->TeamMemberLeave(*squad->members[1]);
    // Leaving hides the mark but keeps the seat: SeatOf still answers for the member outside, so
    // the same mark can show again on return.
    EXPECT_FALSE(markOf(*car->SeatOf(*squad->members[1]))->activeSelf());
    car->TeamMemberEneter(*squad->members[1]);
    EXPECT_TRUE(markOf(*car->SeatOf(*squad->members[1]))->activeSelf());

    auto five = SquadOf(5);
    car->SetSquad(five);
    ASSERT_NE(markOf(4), nullptr) << "a copy of mark 0";
    EXPECT_TRUE(markOf(4)->activeSelf());
    EXPECT_EQ(markOf(4)->GetComponent<engine::SpriteRendererComponent>()->renderer->sortingOrder, 7);
}

TEST_F(CarTest, AMemberWithoutASeatStepsOutAtTheCarWithNoOffset) {
    auto go = engine::GameObject::Create("car");
    go->transform()->SetPosition({3, 0, 4});
    auto* car = go->AddComponent<OnsiteCar>();
    car->SetSquad(SquadOf(1));
    TeamMember stranger;
    // With no seat to start from, the car's own position is used.
    EXPECT_EQ(car->TeamMemberCarPos(stranger), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(car->TeamMemberExitPos(stranger), engine::Vector3{});
}

TEST_F(CarTest, TransportSeatsShowTheOccupiedOnesAndWaterReportsItsLevel) {
    auto go = engine::GameObject::Create("car");
    auto* car = go->AddComponent<OnsiteCar>();
    car->transportSeats = 3;
    auto squad = SquadOf(2, "tv_pol");
    std::vector<float> levels;
    auto watch = car->onWaterUpdate.Subscribe([&](float l) { levels.push_back(l); });
    car->SetSquad(squad);
    // Both squad members have ordinary seats; transport seats are counted apart, and all three are
    // free.
    EXPECT_EQ(car->transportSeatShown, (std::vector<bool>{false, false, false}));
    // A police car has no water capacity: no level.
    EXPECT_TRUE(levels.empty());
    auto fire = SquadOf(2, "tv_fire");
    fire->WaterAmount = 25;
    car->SetSquad(fire);
    // The 25 is reported as 0.25, a share and not an amount, and it is the one report from both
    // squads.
    EXPECT_EQ(levels, std::vector<float>{0.25f});
}

// The stage's tear-down destroys its cars before the duty's end releases
// the squads' passengers: a destroyed car hears nothing more of its squad.
TEST_F(CarTest, ADestroyedCarNoLongerFollowsItsSquad) {
    auto go = engine::GameObject::Create("car");
    auto* car = go->AddComponent<OnsiteCar>();
    car->transportSeats = 2;
    auto squad = SquadOf(2, "tv_pol");
    car->SetSquad(squad);
    engine::Object::Destroy(go.Get());
    engine::LogCapture log;
    // The test still holds the squad, so its events can fire after the car is gone; a subscription
    // left behind would call into the destroyed car.
    squad->OnTransportSeatChanged.Invoke();
    squad->OnTeamMemberRemoved.Invoke();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
