// The bar of cells under a unit's map tag: seat cells in a centred row,
// water cells in a centred column with the last one pulled towards 4, and
// fills that follow the squad's seats and water.
#include <gtest/gtest.h>

#include <cmath>

#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "tests/ui/duty/UnitFakes.h"
#include "ui/duty/unitpanels/UnitBar.h"

namespace {

using namespace unitfakes;
using Mode = UnitBar::UnitBarMode;

using Person = CarriedSuspect;

TEST(UnitBarTest, AFourSeatVanShowsACentredRowWithOneCellPerSeatAndItsPassengersFilled) {
    auto squad = MakeSquad({"bar_van", ObjectType::POLICE, 2, 4}, "Van");
    squad->transportInVehicle.push_back(std::make_shared<Person>());
    UnitBar bar;
    bar.SetupCellsForUnit(squad);
    ASSERT_EQ(bar.mode(), Mode::SEATS);
    ASSERT_EQ(bar.columns(), 4);
    ASSERT_EQ(bar.rows(), 1);
    // x = i·w(1+g) − (1+g)(n−1)w/2 − w/2: the row's centre is 0.
    const float expected[] = {-2.15f, -1.05f, 0.05f, 1.15f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(bar.Cell(i, 0).localPosition.x, expected[i], 1e-5f) << i;
        EXPECT_EQ(bar.Cell(i, 0).localPosition.y, 0);
        EXPECT_EQ(bar.Cell(i, 0).width, 1);
        EXPECT_EQ(bar.Cell(i, 0).fraction, i == 0 ? 1.0f : 0.0f) << i;
    }
    EXPECT_NEAR(bar.Cell(0, 0).fillWidth, 1 - UnitBarFill::fillSizeChange, 1e-6f);
    EXPECT_EQ(bar.Cell(1, 0).fillWidth, 0);
    squad->transportInVehicle.push_back(std::make_shared<Person>());
    squad->OnTransportSeatChanged.Invoke();
    EXPECT_EQ(bar.Cell(1, 0).fraction, 1.0f) << "the bar follows the seats";
}

TEST(UnitBarTest, AHundredUnitTankHasThreeCellsTheLastPulledToFourAndEachFilledByItsOwnShare) {
    auto squad = MakeSquad({"bar_engine", ObjectType::FIRE, 4, 0, 100}, "Engine");
    UnitBar bar;
    squad->WaterAmount = 100;
    bar.SetupCellsForUnit(squad);
    ASSERT_EQ(bar.mode(), Mode::WATER);
    ASSERT_EQ(bar.columns(), 1);
    ASSERT_EQ(bar.rows(), 3);
    EXPECT_EQ(bar.Cell(0, 0).width, 10);
    EXPECT_EQ(bar.Cell(0, 1).width, 10);
    const float raw = std::sqrt(19.98f / 40.01f) * 10;
    EXPECT_NEAR(raw, 7.07f, 0.01f);
    EXPECT_NEAR(bar.Cell(0, 2).width, 4.0f, 1e-5f) << "pulled all the way to 4 (size / 6 is above 1)";
    // A centred column, first cell on top; each cell centred on x = 0.
    EXPECT_NEAR(bar.Cell(0, 0).localPosition.y, 1.1f, 1e-5f);
    EXPECT_NEAR(bar.Cell(0, 1).localPosition.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bar.Cell(0, 2).localPosition.y, -1.1f, 1e-5f);
    EXPECT_EQ(bar.Cell(0, 0).localPosition.x, -5);
    EXPECT_NEAR(bar.Cell(0, 2).localPosition.x, -2, 1e-5f);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(bar.Cell(0, j).fraction, 1.0f) << "full tank, cell " << j;

    // 30 of 100: the top cell holds 30 of its own 40.01.
    squad->WaterAmount = 30;
    squad->OnWaterAmountChanged.Invoke();
    EXPECT_NEAR(bar.Cell(0, 0).fraction, 30 / 40.01f, 1e-5f);
    EXPECT_EQ(bar.Cell(0, 1).fraction, 0);
    EXPECT_EQ(bar.Cell(0, 2).fraction, 0);
    // 90: two full cells and the last with 9.98 of its 19.98.
    squad->WaterAmount = 90;
    squad->OnWaterAmountChanged.Invoke();
    EXPECT_EQ(bar.Cell(0, 1).fraction, 1);
    EXPECT_NEAR(bar.Cell(0, 2).fraction, 9.98f / 19.98f, 1e-4f);
}

TEST(UnitBarTest, SeatsWinOverWaterNeitherGivesNoCellsAndANewSquadDropsTheOldOne) {
    auto both = MakeSquad({"bar_both", ObjectType::MEDICAL, 2, 2, 40}, "Both");
    auto none = MakeSquad({"bar_none", ObjectType::MEDICAL, 2, 0, 0}, "None");
    UnitBar bar;
    bar.SetupCellsForUnit(both);
    EXPECT_EQ(bar.mode(), Mode::SEATS);
    EXPECT_EQ(bar.Cells().size(), 2u);
    bar.SetupCellsForUnit(none);
    EXPECT_EQ(bar.mode(), Mode::NOT_SET);
    EXPECT_TRUE(bar.Cells().empty());
    both->transportInVehicle.push_back(std::make_shared<Person>());
    both->OnTransportSeatChanged.Invoke();
    EXPECT_TRUE(bar.Cells().empty()) << "no longer listening to the first squad";
    bar.SetupCellsForUnit(nullptr);
    EXPECT_TRUE(bar.Cells().empty());
}

// The packaged tanks hold water in the tens: a fire truck's bar is one cell
// under its tag, and the largest tank (the big fire boat's 500) a column of
// 13; tanks in the thousands stood as columns of a hundred cells over the map.
TEST(UnitBarTest, PackagedTanksMakeShortBarsAndTheFireTruckOneCell) {
    GameContent& content = GameContent::instance();
    auto reader = content.resourceReader;
    content.Clear();
    content.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    content.LoadVehicles();
    int tanks = 0;
    for (const auto& type : content.GetAllVehicles()) {
        if (type->TransportSeats >= 1 || type->WaterCapacity <= 0) continue;
        ++tanks;
        auto squad = std::make_shared<Squad>();
        squad->vehicle = std::make_shared<VehicleInstance>(type->Id);
        UnitBar bar;
        bar.SetupCellsForUnit(squad);
        ASSERT_EQ(bar.mode(), Mode::WATER) << type->Id;
        EXPECT_LE(bar.rows(), 13) << type->Id << " carries " << type->WaterCapacity;
        if (type->Id == "ve_firetruck") { EXPECT_EQ(bar.rows(), 1); }
    }
    EXPECT_GT(tanks, 5);
    content.resourceReader = reader;
    content.Clear();
}

}  // namespace
