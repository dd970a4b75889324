// The big-fire scenes' markers: each burning cell goes to the nearest scene,
// a scene moves to the fire-weighted centre of its cells, ends when its cells
// hold no fire, gets a split scene where a cell lies far from it, and scenes
// that came close merge into one new scene. Cells of 0.5 units (8 per tile).
#include <gtest/gtest.h>

#include "GridsTestSupport.h"

using namespace gridtest;
using engine::Vector3;

namespace {

class FireMarkersTest : public GridsFixture {
protected:
    void SetUp() override {
        GridsFixture::SetUp();
        auto data = Data(32, 32, 100, 1000);
        data->resolution = 8;
        Make(data, FakeRoads::Everywhere(32, 32));
        ASSERT_FLOAT_EQ(grid->CellSize(), 0.5f);
        // Fires are set here; the scenes are the test's own.
        incidents.makeScenes = false;
    }
    std::shared_ptr<FakeScene> Scene(float x, float z) {
        auto s = std::make_shared<FakeScene>(std::make_shared<FakeIncident>(), Vector3{x, 0, z});
        grid->RecordScene(s, s->position);
        return s;
    }
    void Burn(int x, int y, double fire) { Light(x, y, fire); }
    void Markers() {
        incidents.makeScenes = true;
        runner.Start(grid->UpdateFireMarkers());
        runner.RunToEnd();
    }
};

TEST_F(FireMarkersTest, ScenesCloserThanOneUnitMergeIntoANewSceneAtTheirMean) {
    struct Case {
        const char* name;
        double nearFire, farFire;  // cells (1, 0) and (2, 0), both the second scene's
        float secondAt;            // its recorded x
        bool merges;
        float mergedX;
    };
    // The second scene's centre: 0.25 + 0.5 * (1 * near + 2 * far) / (near + far).
    const Case cases[] = {{"0.99 apart", 1, 49, 1.2f, true, (0.25f + 1.24f) / 2}, {"1.0 apart", 0, 50, 1.25f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Burn(0, 0, 100);
        if (c.nearFire > 0) Burn(1, 0, c.nearFire);
        Burn(2, 0, c.farFire);
        auto a = Scene(0.25f, -0.25f), b = Scene(c.secondAt, -0.25f);
        Markers();
        if (!c.merges) {
            EXPECT_EQ(grid->BigFireScenes().size(), 2u);
            EXPECT_FALSE(a->ended.has_value());
            continue;
        }
        ASSERT_EQ(grid->BigFireScenes().size(), 1u);
        const auto& merged = grid->BigFireScenes().front();
        EXPECT_NE(merged.scene, a);
        EXPECT_NEAR(merged.position.x, c.mergedX, 1e-4);
        EXPECT_EQ(merged.position.y, 0);
        EXPECT_NEAR(merged.position.z, -0.25f, 1e-5);
        EXPECT_EQ(a->ended, HazardSolveType::MERGED);
        EXPECT_EQ(b->ended, HazardSolveType::MERGED);
        EXPECT_EQ(merged.scene->Incident(), a->Incident()) << "the new scene is the first member's incident's";
        EXPECT_EQ(merged.scene->BurnedGridsCount(), 3);
        TearDown();
    }
}

TEST_F(FireMarkersTest, AChainOfCloseScenesBecomesOneGroup) {
    // A at 0.25, B between its two cells at 1.0, C at 1.75: A-B and B-C are
    // 0.75 apart, A-C 1.5.
    Burn(0, 0, 100);
    Burn(1, 0, 100);
    Burn(2, 0, 100);
    Burn(3, 0, 100);
    auto a = Scene(0.25f, -0.25f), b = Scene(1.0f, -0.25f), c = Scene(1.75f, -0.25f);
    Markers();
    ASSERT_EQ(grid->BigFireScenes().size(), 1u);
    EXPECT_NEAR(grid->BigFireScenes().front().position.x, 1.0f, 1e-5);
    for (const auto& s : {a, b, c}) EXPECT_EQ(s->ended, HazardSolveType::MERGED);
    EXPECT_EQ(grid->BigFireScenes().front().scene->BurnedGridsCount(), 4);
}

TEST_F(FireMarkersTest, ACellFartherThanTheSplitDistanceGetsASceneOfItsOwn) {
    struct Case {
        const char* name;
        int farX, farY;
        bool splits;
    };
    // From the scene at (0.25, -0.25): cell (5, 0) lies 2.5 away, (5, 1) 2.55.
    const Case cases[] = {{"2.5 away", 5, 0, false}, {"2.55 away", 5, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Burn(0, 0, 10000);
        Burn(c.farX, c.farY, 0.001);
        auto a = Scene(0.25f, -0.25f);
        Markers();
        ASSERT_EQ(grid->BigFireScenes().size(), c.splits ? 2u : 1u);
        EXPECT_EQ(grid->BigFireScenes().front().scene, a);
        EXPECT_TRUE(a->desired.has_value()) << "the marker follows the fire";
        if (c.splits) {
            const auto& added = grid->BigFireScenes().back();
            EXPECT_EQ(added.scene->Incident(), a->Incident());
            EXPECT_EQ(added.position, grid->FireGridCellCenter(engine::Vector2Int{c.farX, c.farY}));
        }
        TearDown();
    }
}

TEST_F(FireMarkersTest, ASceneWithoutFireEndsSolvedAndOnlyTheLastOneStopsItsIncident) {
    Burn(0, 0, 100);
    auto burning = Scene(0.25f, -0.25f);
    auto last = Scene(12, -12);
    auto another = Scene(-12, 12);
    another->onlyScene = false;
    Markers();
    ASSERT_EQ(grid->BigFireScenes().size(), 1u);
    EXPECT_EQ(grid->BigFireScenes().front().scene, burning);
    EXPECT_EQ(last->ended, HazardSolveType::SOLVED);
    EXPECT_EQ(last->solveType, HazardSolveType::SOLVED);
    EXPECT_EQ(another->ended, HazardSolveType::SOLVED);
    EXPECT_FALSE(another->solveType.has_value()) << "its incident has other scenes";
    EXPECT_FALSE(grid->FireMarkerUpdateInProgress());
}

TEST_F(FireMarkersTest, ASceneThatTimedOutIsLetGoAndItsFireBurnsOnWithTheOthers) {
    // Kept, the scene would move next to the strong cell and ask for a split
    // scene at the weak one, 3 units away.
    Burn(0, 0, 10000);
    Burn(6, 0, 100);
    auto timedOut = Scene(0.25f, -0.25f);
    timedOut->gone = true;
    Markers();
    EXPECT_TRUE(grid->BigFireScenes().empty());
    EXPECT_TRUE(incidents.scenes.empty()) << "no split scene is asked of the ended incident";
    EXPECT_FALSE(timedOut->ended.has_value()) << "it ended by itself";
    EXPECT_EQ(timedOut->burned, 0);
    EXPECT_TRUE(grid->IsBurning({0, 0}));
    EXPECT_TRUE(grid->IsBurning({6, 0}));

    // Beside a scene still on the map, the fire's cells go to that one.
    TearDown();
    SetUp();
    Burn(0, 0, 100);
    Burn(6, 0, 100);
    auto left = Scene(0.25f, -0.25f);
    left->gone = true;
    auto staying = Scene(3.25f, -0.25f);
    Markers();
    ASSERT_EQ(grid->BigFireScenes().size(), 1u);
    EXPECT_EQ(grid->BigFireScenes().front().scene, staying);
    EXPECT_EQ(staying->burned, 2);
    EXPECT_EQ(left->burned, 0);
    EXPECT_FALSE(left->ended.has_value());
}

TEST_F(FireMarkersTest, TheFirstCountedCellSetsTheAreaTheFireCouldReach) {
    Burn(16, 16, 100);
    auto a = Scene(8.25f, -8.25f);
    Markers();
    EXPECT_EQ(a->AmountOfGridsThatCanBeBurn(), 221);
    EXPECT_EQ(a->BurnedGridsCount(), 1);
    Markers();
    EXPECT_EQ(a->BurnedGridsCount(), 1) << "a cell is counted once";
}

TEST_F(FireMarkersTest, AFireStartMakesItsIncidentAndSceneOrWarnsOutsideADuty) {
    incidents.makeScenes = true;
    int started = 0;
    engine::Subscription s = BigFireGrid::StartBurning.Subscribe([&] { ++started; });
    Burn(4, 4, 50);
    ASSERT_EQ(incidents.created.size(), 1u);
    EXPECT_EQ(incidents.created[0], "rep_bigfire");
    ASSERT_EQ(grid->BigFireScenes().size(), 1u);
    EXPECT_EQ(grid->BigFireScenes()[0].position, grid->FireGridCellCenter(engine::Vector2Int{4, 4}));
    EXPECT_EQ(started, 1);
    incidents.makeScenes = false;
    engine::LogCapture log;
    Burn(8, 8, 50);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bigfire will not start outside duty"));
    EXPECT_TRUE(grid->IsBurning({8, 8})) << "the fire burns without its scene";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(grid->BigFireScenes().size(), 1u);
}

}  // namespace
