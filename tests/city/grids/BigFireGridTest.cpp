// The area fire on small fixtures: how energy leaves a burning cell and where
// it goes, when cells ignite and go out, the tick's step, water search, and
// what the grid answers for cells off the grid or missing data.
#include <gtest/gtest.h>

#include <cmath>

#include "GridsTestSupport.h"
#include "engine/log/Log.h"

using namespace gridtest;
using engine::Vector2Int;

namespace {

// Neighbours that never ignite (a large ignition energy) show what reached them.
constexpr double kSink = 1000;

class FireGridTest : public GridsFixture {
protected:
    // w x h road cells of fuel 100 and ignition energy kSink.
    BigFireGrid& Field(int w, int h, std::shared_ptr<WeatherForecast> weather = nullptr) {
        return Make(Data(w, h, 100, kSink), FakeRoads::Everywhere(w, h), NeutralCurves(), std::move(weather));
    }
    double Received(int x, int y) const { return kSink - grid->GetInitEnergy({x, y}); }
};

TEST_F(FireGridTest, WindSharesTheSpreadingEnergyAmongTheFourNeighbours) {
    // g = f * dt * (1 - 0.8) / k with f = 200, one burning cell: 40.
    struct Case {
        const char* name;
        float windSpeed, windDir;
        double east, west, south, north;  // shares of g
    };
    const double strong = (1 + 2 * std::atan(2.0) / 3.14159265358979) / 4, weak = (1 - 2 * std::atan(2.0) / 3.14159265358979) / 4;
    const Case cases[] = {
        {"calm", 0, 0, 0.25, 0.25, 0.25, 0.25},
        {"90 degrees at 10 m/s", 10, 90, strong, weak, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field(8, 8, Weather(c.windSpeed, c.windDir, 0));
        Light(3, 3, 200);
        grid->UpdateFire(1);
        EXPECT_NEAR(Received(4, 3), 40 * c.east, 1e-3);
        EXPECT_NEAR(Received(2, 3), 40 * c.west, 1e-3);
        EXPECT_NEAR(Received(3, 4), 40 * c.south, 1e-3);
        EXPECT_NEAR(Received(3, 2), 40 * c.north, 1e-3);
    }
    EXPECT_NEAR(strong, 0.426, 1e-3);
}

TEST_F(FireGridTest, TenBurningCellsEachSpreadAboutOneSixteenthOfALoneCell) {
    Field(32, 4);
    for (int i = 0; i < 10; ++i) Light(1 + 3 * i, 1, 200);
    grid->UpdateFire(1);
    const double k = std::pow(10.0f, 1.2f);
    EXPECT_NEAR(k, 15.85, 0.01);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(Received(1 + 3 * i, 0), 40 / k / 4, 1e-4) << "cell " << i;
}

TEST_F(FireGridTest, CellsWithoutRoadsNeverIgniteAndTheEnergyIsLostAllTheSame) {
    auto data = Data(8, 8, 100, 1);
    Make(data, FakeRoads::Everywhere(8, 8, {{4, 3}}));
    Light(3, 3, 200);
    grid->UpdateFire(1);
    EXPECT_FALSE(grid->IsBurning({4, 3})) << "no road in the cell";
    EXPECT_FLOAT_EQ(grid->GetInitEnergy({4, 3}), 1);
    EXPECT_TRUE(grid->IsBurning({2, 3})) << "a road cell with ignition energy 1 ignites from 10";
    // The burning cell lost the east share too: 200 - 40, plus what it burned.
    const double e = static_cast<double>(0.09f) * std::sqrt(200.0 * 100.0);
    EXPECT_NEAR(grid->GetFire({3, 3}), 160 + e, 1e-3);
}

TEST_F(FireGridTest, ARoadCellWithoutFuelRunsTheBurningCarCheckOnce) {
    auto data = Data(8, 8, 100, kSink);
    Set(*data, 4, 3, 0, 0);
    Make(data, FakeRoads::Everywhere(8, 8));
    random.value = 0;  // every chance roll passes
    Light(3, 3, 400);
    for (int i = 0; i < 3; ++i) {
        grid->UpdateFire(1);
        runner.RunToEnd();
    }
    EXPECT_EQ(incidents.SpawnedOf(BigFireGrid::BURNING_CAR_INCIDENT_ID), 1u);
    EXPECT_FLOAT_EQ(grid->GetInitEnergy({4, 3}), 0) << "a cell without fuel takes no energy";
}

// Energy into a cell calls for the evacuation of a marked building two cells
// away: once, however often the fire reaches around it, and again after the
// grid is reset, which marks the buildings anew.
TEST_F(FireGridTest, AMarkedBuildingNearTheFireIsEvacuatedOnceTillTheGridIsReset) {
    auto data = Data(8, 8, 100, kSink);
    Set(*data, 6, 3, 0, 0);  // fire-safe: a building cell
    city.buildings = std::vector<engine::Vector3>{Centre(6, 3)};
    Make(data, FakeRoads::Everywhere(8, 8));
    grid->SPAWNCHANCE = 1;
    Light(3, 3, 400);
    const auto updates = [&](int n) {
        for (int i = 0; i < n; ++i) {
            grid->UpdateFire(1);
            runner.RunToEnd();
        }
    };
    updates(3);
    EXPECT_EQ(incidents.SpawnedOf(grid->evacuationIncidentId), 1u) << "(4, 3) is two cells from the building";
    grid->ResetGrid();
    updates(1);
    EXPECT_EQ(incidents.SpawnedOf(grid->evacuationIncidentId), 2u) << "the reset marks the building again";
}

TEST_F(FireGridTest, EnergyIntoABurningCellAddsTheAmountAndTheIgnitionRest) {
    auto data = Data(8, 8, 100, kSink);
    Set(*data, 4, 3, 1e-12, kSink);  // next to no fuel: it barely burns
    Make(data, FakeRoads::Everywhere(8, 8));
    Light(3, 3, 200);
    Light(4, 3, 50);
    grid->IncreaseInitEnergy({4, 3}, static_cast<double>(-0.0001f));  // as a cell lit by a transfer holds
    grid->UpdateFire(1);
    const double k = std::pow(2.0f, 1.2f);
    EXPECT_NEAR(grid->GetFire({4, 3}), 50 + 40 / k / 4 + 0.0001, 2e-5);
}

TEST_F(FireGridTest, BelowThePropagationThresholdACellBurnsWithoutSpreading) {
    Field(8, 8);
    Light(3, 3, 50);
    grid->UpdateFire(1);
    for (Vector2Int n : {Vector2Int{4, 3}, Vector2Int{2, 3}, Vector2Int{3, 4}, Vector2Int{3, 2}})
        EXPECT_DOUBLE_EQ(Received(n.x, n.y), 0);
    // e = 0.09 * sqrt(50 * 100): fuel burns and the energy is added.
    const double e = static_cast<double>(0.09f) * std::sqrt(50.0 * 100.0);
    EXPECT_NEAR(grid->GetFuel({3, 3}), 100 - e / 40, 1e-4);
    EXPECT_NEAR(grid->GetFire({3, 3}), 50 + e, 1e-3);
}

TEST_F(FireGridTest, TheTickUsesTheOvershootOnceAndWaitsAFullIntervalAgain) {
    Field(8, 8);
    Light(3, 3, 50);
    grid->Tick(1.25);
    EXPECT_DOUBLE_EQ(grid->LastUpdateDt(), 1.25);
    grid->Tick(0.9);
    EXPECT_DOUBLE_EQ(grid->LastUpdateDt(), 1.25) << "no update before a full interval";
    grid->Tick(0.2);
    EXPECT_NEAR(grid->LastUpdateDt(), 1.1, 1e-9);
    // Outside a duty nothing moves.
    grid->inDuty = [] { return false; };
    grid->Tick(5);
    EXPECT_NEAR(grid->LastUpdateDt(), 1.1, 1e-9);
}

TEST_F(FireGridTest, BurningCellsCloseTheirRoadsAndOpenThemWhenTheyGoOut) {
    auto roads = FakeRoads::Everywhere(8, 8);
    Make(Data(8, 8, 0, kSink), roads);
    Light(3, 3, 0.0005);  // below the extinction threshold (0.001) once it is updated
    ASSERT_EQ(roads->switches.size(), 1u);
    EXPECT_EQ(roads->switches[0], std::make_tuple(3, 3, false));
    grid->UpdateFire(1);
    EXPECT_FALSE(grid->IsBurning({3, 3}));
    ASSERT_EQ(roads->switches.size(), 2u);
    EXPECT_EQ(roads->switches[1], std::make_tuple(3, 3, true));
    EXPECT_FLOAT_EQ(grid->GetFire({3, 3}), 0);
}

TEST_F(FireGridTest, TheWaterSearchCoversTheRoundedNumberOfRings) {
    Field(16, 16);
    EXPECT_EQ(grid->WaterSearchRange(2.5f), 2);
    EXPECT_EQ(grid->WaterSearchRange(3.5f), 4);
    // One water cell three cells east of (5, 5): cell (8, 5) is the tile
    // (2, 1)'s first column and its third row from the south.
    std::vector<BigFireGrid::WaterTile> tiles{{2, 1, [](int n) {
                                                   std::vector<std::vector<bool>> f(n, std::vector<bool>(n, false));
                                                   f[0][2] = true;  // cell (8, 5)
                                                   return f;
                                               }}};
    runner.Start(grid->SetWaterArray(tiles));
    runner.RunToEnd();
    ASSERT_TRUE(grid->IsInWater({8, 5}));
    EXPECT_TRUE(grid->HasWaterCell);
    for (const auto& [distance, found] : {std::pair{2.5f, false}, std::pair{3.5f, true}}) {
        auto result = std::make_shared<engine::RoutineResponse<std::optional<engine::Vector3>>>();
        runner.Start(grid->GetClosestWaterCellInRange(Centre(5, 5), distance, result));
        runner.RunToEnd();
        EXPECT_EQ(result->responseObject.has_value(), found) << distance;
        if (found) {
            EXPECT_EQ(*result->responseObject, Centre(8, 5));
        }
    }
}

// ---- sound answers where the cell or the data is not there ----

TEST_F(FireGridTest, FireSafeMarksCoverTheLastColumnAndRow) {
    Make(Data(8, 8, 0, 0), FakeRoads::Everywhere(8, 8));
    EXPECT_TRUE(grid->IsFireSafe(Centre(7, 7)));
    EXPECT_TRUE(grid->IsFireSafe(Centre(7, 0)));
    EXPECT_TRUE(grid->IsFireSafe(Centre(0, 7)));
}

TEST_F(FireGridTest, RoadsOfNegativeCellsAreNotMirroredOntoTheCity) {
    auto roads = std::make_shared<FakeRoads>();
    roads->nodes = {Centre(3, 4)};
    Make(Data(8, 8, 100, 50), roads);
    EXPECT_TRUE(grid->HasRoad({3, 4}));
    EXPECT_FALSE(grid->HasRoad({-3, -4}));
    EXPECT_FALSE(grid->HasRoad({3, -4}));
}

TEST_F(FireGridTest, CellsInRangeStayOnTheGrid) {
    Field(8, 8);
    const auto cells = grid->FireGridCellsInRange({7, 6}, 3);
    EXPECT_FALSE(cells.empty());
    for (Vector2Int c : cells) EXPECT_TRUE(grid->OnGrid(c)) << c.x << "," << c.y;
}

TEST_F(FireGridTest, CellsOffTheGridAreIgnoredOrAnsweredNothing) {
    Field(8, 8);
    const Vector2Int off[] = {{-1, 0}, {0, -1}, {8, 0}, {0, 8}};
    for (Vector2Int c : off) {
        grid->IncreaseInitEnergy(c, 5);
        grid->DecreaseFire(c, 5);
        grid->AddFuel(c, 5);
        grid->StartExtinguishingCell(c);
        grid->StopExtinguishingCell(c);
        EXPECT_EQ(grid->GetFire(c), 0);
        EXPECT_EQ(grid->GetFuel(c), 0);
        EXPECT_FALSE(grid->IsInWater(c));
    }
    // No water array yet, and a position off the grid.
    EXPECT_FALSE(grid->IsInWater({1, 1}));
    EXPECT_FALSE(grid->IsWaterAround(Centre(1, 1)));
    EXPECT_FALSE(grid->IsWaterAround({-5, 0, 5}));
    auto result = std::make_shared<engine::RoutineResponse<std::optional<engine::Vector3>>>();
    runner.Start(grid->GetClosestWaterCellInRange({-5, 0, 5}, 10, result));
    runner.RunToEnd();
    EXPECT_FALSE(result->responseObject.has_value());
    engine::LogCapture log;
    runner.Start(grid->AddFire(-1, 2, 10, true));
    runner.RunToEnd();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Index -1,2 is not in fire grid"));
    EXPECT_TRUE(grid->BurningTiles().empty());
}

TEST_F(FireGridTest, AFireStartOnABurningCellListsItOnce) {
    Field(8, 8);
    Light(3, 3, 50);
    Light(3, 3, 60);
    EXPECT_EQ(grid->BurningTiles().size(), 1u);
    EXPECT_FLOAT_EQ(grid->GetFire({3, 3}), 60);
}

TEST_F(FireGridTest, MapDataMustBeOneRectangleAndNumbers) {
    engine::LogCapture log;
    auto ragged = Data(8, 8, 100, 50);
    ragged->fireFuel[3].pop_back();
    Make(ragged, FakeRoads::Everywhere(8, 8));
    EXPECT_FALSE(grid->IsSet());
    EXPECT_EQ(grid->GetFire({1, 1}), 0);
    EXPECT_FALSE(grid->HasRoad({1, 1}));
    auto unequal = Data(8, 8, 100, 50);
    unequal->fireInitEnergy.pop_back();
    Make(unequal, FakeRoads::Everywhere(8, 8));
    EXPECT_FALSE(grid->IsSet());
    Make(nullptr, FakeRoads::Everywhere(8, 8));
    EXPECT_FALSE(grid->IsSet());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No minigrid data to initialize fires"));
    grid->Tick(5);  // nothing to tick

    auto odd = Data(8, 8, 100, 50);
    odd->fireFuel[2][5] = std::nan("");
    odd->fireInitEnergy[1][1] = INFINITY;
    log.Clear();
    Make(odd, FakeRoads::Everywhere(8, 8));
    ASSERT_TRUE(grid->IsSet());
    EXPECT_EQ(grid->GetFuel({5, 2}), 0);
    EXPECT_EQ(grid->GetInitEnergy({1, 1}), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 values that are not numbers"));
}

TEST_F(FireGridTest, AMissingForecastOrAShortSeriesMeansCalmAndDry) {
    auto shortSeries = std::make_shared<WeatherForecast>();
    shortSeries->windSpeed = {30};
    shortSeries->windDir = {90};
    shortSeries->precipitation = {50};
    for (auto weather : {std::shared_ptr<WeatherForecast>(), shortSeries}) {
        Field(8, 8, weather);
        grid->UpdateWeatherTime(4);
        Light(3, 3, 200);
        grid->UpdateFire(1);
        EXPECT_NEAR(Received(4, 3), 10, 1e-3);
        EXPECT_NEAR(Received(3, 2), 10, 1e-3);
    }
}

}  // namespace
