/*
 * Seats squads of different sizes in an onsite car and checks who sits where, where members step
 * out and what the car shows of its transport seats and water. SetSquad does the work: it hands
 * out the seats, sets the transport seat display and reports the water level, so whatever it
 * depends on is prepared before the call.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/vehicle/OnsiteCar.h"
#include "tests/units/SceneTestSupport.h"

namespace {

using CarTest = engine::testing::EngineFixture;

// Vehicle types are registered before a VehicleInstance is made from a name. A null name leaves
// the squad without a vehicle.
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
    squad->members[2]->drivingSkill = 5;  // the best driver drives
    std::shared_ptr<TeamMember> driver = squad->GetDriver();
    ASSERT_TRUE(driver);
    car->SetSquad(squad);
    ASSERT_EQ(car->teamMemberSeats.size(), 5u);
    EXPECT_EQ(car->teamMemberSeats[4], car->teamMemberSeats[0]);
    EXPECT_EQ(car->SeatOf(*driver), 0);
    std::vector<int> seats;
    // A member without a seat counts as -1, which spoils the comparison. Sorting makes the check
    // ask only that each seat is taken once, not who has it.
    for (auto& m : squad->members) seats.push_back(car->SeatOf(*m).value_or(-1));
    std::sort(seats.begin(), seats.end());
    EXPECT_EQ(seats, (std::vector<int>{0, 1, 2, 3, 4}));
    // Exit offsets for the first four seats only.
    EXPECT_EQ(car->seatsExitPos.size(), 4u);
    const auto& fifth = *std::find_if(squad->members.begin(), squad->members.end(),
                                      [&](auto& m) { return car->SeatOf(*m) == 4; });
    EXPECT_EQ(car->TeamMemberExitPos(*fifth), engine::Vector3{});
}

TEST_F(CarTest, AMemberWithoutASeatStepsOutAtTheCarWithNoOffset) {
    auto go = engine::GameObject::Create("car");
    // Away from the origin, so that the car's position cannot be mistaken for the zero offset
    // expected below.
    go->transform()->SetPosition({3, 0, 4});
    auto* car = go->AddComponent<OnsiteCar>();
    car->SetSquad(SquadOf(1));
    TeamMember stranger;
    EXPECT_EQ(car->TeamMemberCarPos(stranger), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(car->TeamMemberExitPos(stranger), engine::Vector3{});
}

TEST_F(CarTest, TransportSeatsShowTheOccupiedOnesAndWaterReportsItsLevel) {
    auto go = engine::GameObject::Create("car");
    auto* car = go->AddComponent<OnsiteCar>();
    // Set before SetSquad, which makes one display entry for each transport seat.
    car->transportSeats = 3;
    auto squad = SquadOf(2, "tv_pol");
    std::vector<float> levels;
    // Subscribed before the first squad is set, so a level wrongly sent for the police car would
    // be caught.
    auto watch = car->onWaterUpdate.Subscribe([&](float l) { levels.push_back(l); });
    car->SetSquad(squad);
    EXPECT_EQ(car->transportSeatShown, (std::vector<bool>{false, false, false}));
    // A police car has no water capacity: no level.
    EXPECT_TRUE(levels.empty());
    auto fire = SquadOf(2, "tv_fire");
    fire->WaterAmount = 25;
    car->SetSquad(fire);
    // The level is a fraction, 25 giving 0.25, and it is sent once for the new squad.
    EXPECT_EQ(levels, std::vector<float>{0.25f});
}

}  // namespace
