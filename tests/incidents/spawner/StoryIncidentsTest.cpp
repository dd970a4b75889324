// The story's incident seam as the incidents fill it: only incidents known to
// be on the map are read (a destroyed or unknown one reads as gone, without
// being followed), a spawn without the duty's spawner leaves the holder empty,
// and the world's fire cells are turned into the map's own fire-grid cells.
#include <gtest/gtest.h>

#include <memory>

#include "citybuilder/loading/CityTileMap.h"
#include "city/grids/GridsParent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "incidents/spawner/StoryIncidents.h"
#include "tests/city/grids/GridsTestSupport.h"
#include "tests/incidents/hazards/HordeTestSupport.h"

namespace {

class StoryIncidentsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        IncidentsOnMap::Clear();
        IncidentSpawner::SetCurrent(nullptr);
        StoryIncidentServices::Install();
    }
    void TearDown() override {
        IncidentsOnMap::Clear();
        EngineFixture::TearDown();
    }
    SeamSwap<decltype(StoryIncidentServices::incidents)> keptIncidents_{StoryIncidentServices::incidents};
    IStoryIncidents& Seam() { return StoryIncidentServices::incidents.Get(); }
};

TEST_F(StoryIncidentsTest, OnlyAnIncidentStillOnTheMapIsRead) {
    Scene* listed = hordetest::MakeScene("fx_listed", {2, 0, 3});
    Incident* onMap = listed->incident.Get();
    onMap->AddScene(*listed, false);
    IncidentsOnMap::incidents.emplace_back(onMap);
    Scene* unlisted = hordetest::MakeScene("fx_unlisted", {1, 0, 1});
    Incident* elsewhere = unlisted->incident.Get();

    EXPECT_TRUE(Seam().IsLive(*onMap));
    EXPECT_EQ(Seam().Describe(*onMap), onMap->Name());
    ASSERT_TRUE(Seam().FirstScenePosition(*onMap));
    EXPECT_FLOAT_EQ(Seam().FirstScenePosition(*onMap)->z, 3);

    EXPECT_FALSE(Seam().IsLive(*elsewhere)) << "an incident neither spawned here nor on the map";
    EXPECT_EQ(Seam().Describe(*elsewhere), "incident");
    EXPECT_FALSE(Seam().FirstScenePosition(*elsewhere));

    engine::Object::Destroy(onMap->gameObject());
    EXPECT_FALSE(Seam().IsLive(*onMap)) << "a destroyed incident is gone at once";
    EXPECT_FALSE(Seam().FirstScenePosition(*onMap));
}

TEST_F(StoryIncidentsTest, ASpawnWithoutTheDutysSpawnerLeavesTheHolderEmpty) {
    engine::LogCapture log;
    auto holder = std::make_shared<IncidentHolder>();
    engine::Routine spawn = Seam().SpawnIncidentAt("fx_type", {1, 0, 1}, holder);
    while (spawn.Step()) {
    }
    EXPECT_FALSE(holder->responseObject);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fx_type is not spawned"));
}

TEST_F(StoryIncidentsTest, WorldFireCellsBecomeTheMapsCellsOnItsFireGrid) {
    // A map of 2 x 1 tiles from tile (100, 200); a tile spans 16 cells.
    auto* map = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
    map->generateAtStart = false;
    map->topLeftTileDebug = GeoTile(100, 200, 0, 0, 0, 0, 14);
    map->gridSpanW = 2;
    map->gridSpanH = 1;
    const std::vector<std::pair<int32_t, int32_t>> cells = {
        {1600 + 3, 3200 + 5}, {1600 + 32, 3200}, {1600 + 31, 3200 + 15}, {1599, 3200}, {1600, 3200 + 16}};
    EXPECT_TRUE(Seam().FireCellsInMapRange(cells).empty()) << "without a fire grid no cell is inside";

    auto* holder = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
    engine::RoutineRunnerForTests runner;
    gridtest::HolderFireGrid(*holder, gridtest::Data(8, 8, 50, 1000), gridtest::FakeRoads::Everywhere(8, 8), runner);
    engine::LogCapture log;
    const std::vector<std::pair<int32_t, int32_t>> inside = Seam().FireCellsInMapRange(cells);
    // The world has 16 cells a tile, this grid 4: each cell lands in the fire cell under it.
    EXPECT_EQ(inside, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {7, 3}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipping fire cell x:1632 y:3200"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipping fire cell x:1599 y:3200"));
    const engine::Vector3 centre = Seam().FireCellCenter(3, 5);
    const engine::Vector3 expected = holder->FireGrid->FireGridCellCenter(BigFireGrid::Cell{3, 5});
    EXPECT_FLOAT_EQ(centre.x, expected.x);
    EXPECT_FLOAT_EQ(centre.z, expected.z);
    EXPECT_NE(centre.x, Seam().FireCellCenter(4, 5).x);
}

}  // namespace
