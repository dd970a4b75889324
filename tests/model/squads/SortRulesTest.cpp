/*
 * Checks the comparison results that order vehicles, squad bundles, gear and people. A negative
 * answer puts the first argument ahead, a positive one puts it behind, and zero leaves the two
 * equal. Vehicles, bundles and gear take some of their figures from the GameContent singleton by
 * id, so the catalogue has to be filled before anything is compared, and it is emptied around
 * those tests. People carry their own figures and need no catalogue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/squads/PredefinedSquad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

using O = ManagementObject::ObjectType;
using V = VehicleSortOrder;

namespace {

// The catalogue is shared by the whole process, so it is cleared on both sides of a test. Both
// tests here register ve_car with different speeds, and a leftover entry would stand beside the
// new one under the same id.
class VehicleSorting : public ::testing::Test {
protected:
    void SetUp() override { GameContent::instance().Clear(); }
    void TearDown() override { GameContent::instance().Clear(); }
    static void Type(const std::string& id, O service, int price, float speed, int seats, const std::string& terrain) {
        auto t = std::make_shared<VehicleType>();
        t->Id = id;
        t->Type = service;
        t->Price = price;
        t->MaxSpeed = speed;
        t->TeammembersSeats = seats;
        t->Terrain = terrain;
        GameContent::instance().allTypeVehicle.push_back(t);
    }
    // The vehicles are built from their ids alone, so Type must have registered both before this
    // is called.
    static int Vehicles(const std::string& x, const std::string& y, V order) {
        VehicleInstance a(x), b(y);
        return VehicleInstance::Compare(&a, &b, order);
    }
};

// Price, speed and seats are the second figure minus the first, which puts the larger one ahead:
// 5000 - 3000 = 2000. Speed is cut toward zero after subtracting, so 80.4 - 200 = -119.6 gives
// -119 and 80.9 - 80.4 gives 0. When terrain and service are equal the price decides the other way
// round, 3000 - 5000 = -2000.
TEST_F(VehicleSorting, EachOrderAndItsFallThroughToService) {
    Type("ve_car", O::POLICE, 3000, 80.4f, 2, "road");
    Type("ve_fast", O::POLICE, 5000, 80.9f, 4, "road");
    Type("ve_boat", O::FIRE, 9000, 40, 3, "water");
    Type("ve_heli", O::MEDICAL, 20000, 200, 2, "air");
    struct Case {
        const char *x, *y;
        V order;
        int expected;
    } cases[] = {
        {"ve_car", "ve_fast", V::Price, 2000},        {"ve_car", "ve_fast", V::Speed, 0},  // under 1 km/h apart
        {"ve_heli", "ve_car", V::Speed, -119},        {"ve_car", "ve_fast", V::TeamMemberSeats, 2},
        {"ve_boat", "ve_car", V::Terrain, -2},        {"ve_heli", "ve_car", V::Terrain, 1},
        {"ve_car", "ve_fast", V::Terrain, -2000},  // same terrain: cheapest of one service first
        {"ve_car", "ve_fast", V::Type, -2000},        {"ve_boat", "ve_heli", V::Type, 1},  // FIRE after MEDICAL
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vehicles(c.x, c.y, c.order), c.expected) << c.x << " vs " << c.y << " order " << static_cast<int>(c.order);
    VehicleInstance car("ve_car");
    // A missing vehicle answers 1 on either side; the sign does not flip when the arguments are
    // swapped.
    EXPECT_EQ(VehicleInstance::Compare(nullptr, &car, V::Price), 1);
    EXPECT_EQ(VehicleInstance::Compare(&car, nullptr, V::Price), 1);
}

// The catalogue figures are chosen to disagree with the bundles: the boat costs more as a vehicle
// but less as a bundle, and both vehicles are POLICE while the bundles are FIRE. Price 700 - 100 =
// 600 can therefore only come from the bundles, and speed 80 - 40 = 40 only from the vehicles.
TEST_F(VehicleSorting, BundlesUseTheirOwnPriceAndServiceWithTheirVehicleFigures) {
    Type("ve_car", O::POLICE, 3000, 80, 2, "road");
    Type("ve_boat", O::POLICE, 9000, 40, 3, "water");
    PredefinedSquad cheapBoat, dearCar;
    cheapBoat.vehicleType = "ve_boat";
    cheapBoat.type = O::FIRE;
    cheapBoat.Price = 100;
    dearCar.vehicleType = "ve_car";
    dearCar.type = O::FIRE;
    dearCar.Price = 700;
    EXPECT_EQ(PredefinedSquad::Compare(&cheapBoat, &dearCar, V::Price), 600);
    EXPECT_EQ(PredefinedSquad::Compare(&cheapBoat, &dearCar, V::Speed), 40);
    EXPECT_EQ(PredefinedSquad::Compare(&cheapBoat, &dearCar, V::Type), -600);
    // The vehicles still share one service, so the answer 1 comes from the bundle's own type, with
    // FIRE again behind MEDICAL.
    dearCar.type = O::MEDICAL;
    EXPECT_EQ(PredefinedSquad::Compare(&cheapBoat, &dearCar, V::Type), 1);
    EXPECT_EQ(PredefinedSquad::Compare(nullptr, &dearCar, V::Type), 1);
    dearCar.vehicleType = "ve_gone";  // a bundle naming no catalogue vehicle sorts last
    EXPECT_EQ(PredefinedSquad::Compare(&cheapBoat, &dearCar, V::Speed), 1);
}

// There is no fixture here, so the test clears the catalogue itself at both ends. The items have
// to be registered before gear refers to them by id.
TEST(GearSorting, NoServiceFirstThenPriceOrBonusSums) {
    GameContent& c = GameContent::instance();
    c.Clear();
    auto item = [&](const std::string& id, EquipmentBonus b, float v) {
        auto e = std::make_shared<EquipmentType>();
        e->Id = id;
        e->bonuses[b] = v;
        c.allTypeEquipent.push_back(e);
    };
    item("vest", EquipmentBonus::ARMOR, 0.3f);
    item("plate", EquipmentBonus::ARMOR, 0.5f);
    auto gear = [](O service, int price, std::initializer_list<const char*> items) {
        GearType g;
        g.Type = service;
        g.Price = price;
        for (const char* i : items) g.EquipmentList->push_back(std::make_shared<EquipmentInstance>(i));
        return g;
    };
    GearType none = gear(O::NONE, 10, {}), none2 = gear(O::NONE, 99, {});
    GearType light = gear(O::POLICE, 900, {"vest"}), heavy = gear(O::FIRE, 400, {"vest", "plate"});
    for (GearSortOrder order : {GearSortOrder::Price, GearSortOrder::ARMOR}) {
        EXPECT_EQ(GearType::Compare(&none, &light, order), -1);
        EXPECT_EQ(GearType::Compare(&light, &none, order), 1);
        // Two pieces without a service tie even though their prices are 10 and 99.
        EXPECT_EQ(GearType::Compare(&none, &none2, order), 0);
        EXPECT_EQ(GearType::Compare(nullptr, &light, order), 1);
    }
    EXPECT_EQ(GearType::Compare(&light, &heavy, GearSortOrder::Price), -500);
    // Bonus orders add up the items, 0.3 against 0.3 + 0.5, and answer only the sign, unlike the
    // price order, which answers the full difference 400 - 900 = -500.
    EXPECT_EQ(GearType::Compare(&light, &heavy, GearSortOrder::ARMOR), 1);
    EXPECT_EQ(GearType::Compare(&heavy, &light, GearSortOrder::ARMOR), -1);
    // No item here carries this bonus, so both sums are zero and the pieces tie.
    EXPECT_EQ(GearType::Compare(&light, &heavy, GearSortOrder::FIRE), 0);
    c.Clear();
}

// Price answers the difference, 2700 - 1500 = 1200, while a skill answers only 1 or -1 with the
// better person ahead.
TEST(PersonSorting, BestFirstAndMissingAnswersOne) {
    Policeman a, b;
    a.Price = 1500;
    b.Price = 2700;
    a.drivingSkill = 0.9f;
    b.drivingSkill = 0.6f;
    a.accuracy = b.accuracy = 0.7f;
    Dog dog;  // its salary is the configured upkeep, not the member formula
    EXPECT_EQ(PersonResource::Compare(&a, &b, PersonSortOrder::Price), 1200);
    EXPECT_EQ(PersonResource::Compare(&a, &b, PersonSortOrder::Driving), -1);
    EXPECT_EQ(PersonResource::Compare(&b, &a, PersonSortOrder::Driving), 1);
    EXPECT_EQ(PersonResource::Compare(&a, &b, PersonSortOrder::skillPolice), 0);
    EXPECT_EQ(PersonResource::Compare(&a, &dog, PersonSortOrder::Upkeep), dog.GetSalary() - a.GetSalary());
    EXPECT_EQ(PersonResource::Compare(nullptr, &a, PersonSortOrder::Price), 1);
    EXPECT_EQ(PersonResource::Compare(&a, nullptr, PersonSortOrder::Price), 1);
}

}  // namespace
