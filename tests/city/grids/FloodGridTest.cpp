// The flood on a fire grid of 8 x 8 one-unit cells: levels, spreading, drying,
// what a flooded and a dried cell do to roads, units, scenes and the fire,
// and the after-flood incidents' chance.
#include <gtest/gtest.h>

#include "GridsTestSupport.h"
#include "engine/log/Log.h"

using namespace gridtest;
using engine::Vector2Int;

namespace {

class FloodGridTest : public GridsFixture {
protected:
    void SetUp() override {
        GridsFixture::SetUp();
        roads = FakeRoads::Everywhere(8, 8);
        Make(Data(8, 8, 100, 50), roads);
    }
    FloodGrid& Flood(FloodConfig config = {}) {
        flood = std::make_unique<FloodGrid>();
        flood->inDuty = [] { return true; };
        flood->startRoutine = [this](engine::Routine r) { runner.Start(std::move(r)); };
        flood->Init(nullptr, 2, 2, *grid, std::move(config));
        return *flood;
    }
    // One update of the flood (a step just past the interval).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) flood->Tick(FloodGrid::UPDATE_INTERVAL + 1e-6f);
    }
    void TearDown() override {
        flood.reset();
        GridsFixture::TearDown();
    }
    std::shared_ptr<FakeRoads> roads;
    std::unique_ptr<FloodGrid> flood;
};

TEST_F(FloodGridTest, EachNewlyFloodedNeighbourGetsNineTenthsOfItsSourceAfterFourteenPicks) {
    Flood();
    // The fixed random source always picks the first open neighbour: the left one.
    flood->StartFlood(6, 3);
    EXPECT_FLOAT_EQ(flood->Level({6, 3}), 15);
    EXPECT_FLOAT_EQ(flood->Visual({6, 3}), 3);
    Step();  // sets the start cell up
    ASSERT_EQ(flood->FloodTiles().size(), 1u);
    Step(13);
    EXPECT_EQ(flood->Level({5, 3}), 0) << "13 picks take 4.68 of the 5";
    EXPECT_GT(flood->InitEnergy({5, 3}), 0);
    Step();
    EXPECT_NEAR(flood->Level({5, 3}), 13.5, 0.1) << "flooded on its 14th pick";
    // Its own left neighbour then floods at nine tenths of its level.
    float source = 0;
    for (int i = 0; i < 200 && flood->Level({4, 3}) == 0; ++i) {
        source = flood->Level({5, 3});
        Step();
    }
    EXPECT_NEAR(flood->Level({4, 3}), 0.9f * source, 1e-4);
    EXPECT_NEAR(flood->Level({4, 3}), 12.15, 0.3);
    EXPECT_TRUE(flood->IsFloodCell(Centre(4, 3)));
    EXPECT_TRUE(flood->IsFloodOnMap());
}

TEST_F(FloodGridTest, ALoneStartCellDriesAfterAbout675GameSecondsAndFreesItsRoadsAndUnits) {
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (Vector2Int{x, y} != Vector2Int{3, 3}) city.waterCells.push_back({x, y});
    FakeUnit unit(Centre(3, 3)), boat(Centre(3, 3));
    boat.road = false;
    units.units = {&unit, &boat};
    Flood();
    flood->StartFlood(3, 3);
    Step();
    EXPECT_TRUE(unit.immobile);
    EXPECT_FALSE(boat.immobile) << "only road units stop";
    EXPECT_EQ(roads->switches.back(), std::make_tuple(3, 3, false));
    int updates = 0;
    while (flood->IsFloodOnMap() && updates < 5000) {
        Step();
        ++updates;
    }
    EXPECT_NEAR(updates * 0.3, 675, 1.0);
    EXPECT_FALSE(unit.immobile);
    EXPECT_EQ(roads->switches.back(), std::make_tuple(3, 3, true));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(flood->Level({x, 2}), 0) << "water districts never flood";
}

TEST_F(FloodGridTest, AFloodedCellTimesOutTheUnscriptedScenesStandingInIt) {
    struct Scene : IHazardScene {
        Scene(engine::Vector3 p, bool s) : p_(p), scripted(s) {}
        engine::Vector3 Position() const override { return p_; }
        bool IsScripted() const override { return scripted; }
        void TimeOut() override { timedOut = true; }
        engine::Vector3 p_;
        bool scripted, timedOut = false;
    } here(Centre(2, 2), false), scripted(Centre(2, 2), true), elsewhere(Centre(6, 6), false);
    incidents.mapScenes = {&here, &scripted, &elsewhere};
    Flood();
    flood->StartFlood(2, 2);
    Step();
    EXPECT_TRUE(here.timedOut);
    EXPECT_FALSE(scripted.timedOut);
    EXPECT_FALSE(elsewhere.timedOut);
}

TEST_F(FloodGridTest, TheThirtyFirstDriedCellAfterASuccessSpawnsForCertain) {
    Flood();
    city.buildings = std::vector<engine::Vector3>{Centre(1, 1)};
    random.value = 0.999f;
    for (int i = 1; i <= 30; ++i) {
        flood->TryAfterFloodIncident({1, 1});
        runner.RunToEnd();
        ASSERT_TRUE(incidents.spawned.empty()) << "attempt " << i;
    }
    EXPECT_NEAR(flood->IncidentSpawnChance(), 1e-9 * (1 << 30), 1e-3);
    flood->TryAfterFloodIncident({1, 1});
    runner.RunToEnd();
    ASSERT_EQ(incidents.spawned.size(), 1u);
    EXPECT_EQ(incidents.spawned[0].first, FloodConfig().buildingIncidents.front()) << "the building of the cell";
    EXPECT_FLOAT_EQ(flood->IncidentSpawnChance(), 1e-9f);
}

TEST_F(FloodGridTest, DeinitDriesEveryCellAndSpawnsOnlyWhileTheDutyRuns) {
    for (bool dutyEnded : {true, false}) {
        SCOPED_TRACE(dutyEnded ? "duty ended" : "duty runs");
        incidents.spawned.clear();
        city.buildings = std::vector<engine::Vector3>{Centre(4, 4)};
        random.value = 0;  // every chance passes
        FakeUnit unit(Centre(4, 4));
        units.units = {&unit};
        Flood();
        flood->StartFlood(4, 4);
        Step();
        ASSERT_TRUE(unit.immobile);
        flood->Deinit(dutyEnded);
        runner.RunToEnd();
        EXPECT_FALSE(unit.immobile);
        EXPECT_EQ(roads->switches.back(), std::make_tuple(4, 4, true));
        EXPECT_EQ(incidents.spawned.size(), dutyEnded ? 0u : 1u);
        units.units.clear();
    }
}

TEST_F(FloodGridTest, FloodedCellsDampTheFireOnlyWhileSomethingBurns) {
    Flood();
    flood->StartFlood(2, 2);
    Step(2);
    EXPECT_FLOAT_EQ(grid->GetInitEnergy({2, 2}), 50) << "nothing burns";
    Light(6, 6, 50);
    Step();
    EXPECT_FLOAT_EQ(grid->GetInitEnergy({2, 2}), 50) << "at 20 or more it is not raised";
    grid->IncreaseInitEnergy({2, 2}, -45);
    Step();
    EXPECT_FLOAT_EQ(grid->GetInitEnergy({2, 2}), 15);
    Light(2, 2, 30);
    Step();
    EXPECT_FLOAT_EQ(grid->GetFire({2, 2}), 20);
}

TEST_F(FloodGridTest, AStartOffTheGridWarnsAndAStartLevelAtOrBelowZeroTakesTheDefault) {
    FloodConfig config;
    config.initFloodValue = 0;
    engine::LogCapture log;
    Flood(config);
    flood->StartFlood(8, 0);
    flood->StartFlood(-1, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Index 8,0 is not in flood grid"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Index -1,3 is not in flood grid"));
    Step();
    EXPECT_FALSE(flood->IsFloodOnMap());
    flood->StartFlood(1, 1);
    EXPECT_FLOAT_EQ(flood->Level({1, 1}), 15);
    EXPECT_FLOAT_EQ(flood->Visual({1, 1}), 3);
}

}  // namespace
