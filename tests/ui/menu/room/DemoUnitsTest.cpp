// The demo city: no unit before the road graph has nodes and the city area
// exists; then 15 units of the nine vehicle types on the graph's nodes, some
// starting their patrol after a wait, and the clock at speed 1; a change of
// the game state stops every unit and every start still waiting, and so does
// the release of the map data for the gameplay scene without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/path/GraphNode.h"
#include "ui/menu/room/DemoUnits.h"

namespace {

struct RecordedUnit : IDemoUnit {
    std::string vehicle;
    engine::GraphNode* node = nullptr;
    int patrols = 0, aborts = 0;
    void EnqueuePatrol() override { ++patrols; }
    void AbortAllTasks() override { ++aborts; }
};

class RecordingSpawner : public IDemoUnitSpawner {
public:
    std::vector<std::shared_ptr<RecordedUnit>> units;
    int pathLineStops = 0;
    std::shared_ptr<IDemoUnit> Spawn(engine::Transform& parent, const std::string& vehicleId, District*,
                                     engine::GraphNode& node) override {
        EXPECT_EQ(parent.gameObject()->name, "units");
        auto unit = std::make_shared<RecordedUnit>();
        unit->vehicle = vehicleId;
        unit->node = &node;
        units.push_back(unit);
        return unit;
    }
    void StopPathLines() override { ++pathLineStops; }
};

// The road graph's nodes as the test hands them out.
struct ListGraph {
    std::vector<engine::GraphNode*> nodes;
};

class DemoUnitsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DemoUnits::spawner = &spawner;
        demo = engine::GameObject::Create("DemoCity")->AddComponent<DemoUnits>();
        demo->roadNodes = [this] { return hasGraph ? graph.nodes : std::vector<engine::GraphNode*>{}; };
        demo->cityAreaReady = [this] { return areaReady; };
        demo->firstDistrict = [] { return nullptr; };
        demo->randomRange = [this](int low, int high) { return low + (draw++ % (high - low + 1)); };
        // Every other unit waits 5.5 s before its patrol (a draw under 0.7 waits 1 + 5 x the next draw).
        demo->random01 = [this] { return (flip++ % 3) ? 0.9f : 0.1f; };
        demo->setTimeSpeed1 = [this] { ++speedOne; };
        demo->stateChanged = &stateChanged;
        demo->staticCleanUps = [this] { return cleanUps; };
    }
    SeamSwap<decltype(DemoUnits::spawner)> keptSpawner_{DemoUnits::spawner};
    RecordingSpawner spawner;
    ListGraph graph;
    bool hasGraph = false, areaReady = false;
    int draw = 0, flip = 0, speedOne = 0, cleanUps = 0;
    engine::Event<GameState&> stateChanged;
    DemoUnits* demo = nullptr;
};

TEST_F(DemoUnitsTest, UnitsWaitForTheRoadGraphAndTheCityAreaThenFifteenPatrol) {
    RunFrames(5);
    hasGraph = true;
    RunFrames(5);
    EXPECT_TRUE(spawner.units.empty()) << "a graph without nodes";
    EXPECT_EQ(demo->unitsHolder, nullptr);
    std::vector<std::unique_ptr<engine::GraphNode>> nodes;
    for (int i = 0; i < 4; ++i) graph.nodes.push_back(nodes.emplace_back(std::make_unique<engine::GraphNode>(nullptr)).get());
    RunFrames(5);
    EXPECT_TRUE(spawner.units.empty()) << "no city area yet";
    ASSERT_NE(demo->unitsHolder, nullptr) << "the holder comes once the graph has nodes";
    areaReady = true;
    RunFrames(2);
    ASSERT_EQ(spawner.units.size(), 15u);
    EXPECT_EQ(demo->taskExecuters.size(), 15u);
    EXPECT_EQ(speedOne, 1);
    std::set<std::string> vehicles;
    for (const auto& u : spawner.units) {
        vehicles.insert(u->vehicle);
        EXPECT_NE(std::find(graph.nodes.begin(), graph.nodes.end(), u->node), graph.nodes.end());
    }
    EXPECT_EQ(vehicles.size(), 9u) << "every one of the nine types is drawn";
    int started = 0;
    for (const auto& u : spawner.units) started += u->patrols;
    EXPECT_GT(started, 0) << "those that do not wait start at once";
    EXPECT_LT(started, 15);
    RunFrames(7 * 60);
    started = 0;
    for (const auto& u : spawner.units) started += u->patrols;
    EXPECT_EQ(started, 15) << "the others after 1 to 6 seconds";
}

TEST_F(DemoUnitsTest, StateChangeStopsEveryUnitAndTheStartsStillWaiting) {
    std::vector<std::unique_ptr<engine::GraphNode>> nodes;
    graph.nodes.push_back(nodes.emplace_back(std::make_unique<engine::GraphNode>(nullptr)).get());
    hasGraph = areaReady = true;
    RunFrames(3);
    ASSERT_EQ(spawner.units.size(), 15u);
    int started = 0;
    for (const auto& u : spawner.units) started += u->patrols;
    MainMenuState state;
    stateChanged.Invoke(state);
    EXPECT_TRUE(demo->gameStarted);
    for (const auto& u : spawner.units) EXPECT_EQ(u->aborts, 1);
    EXPECT_EQ(spawner.pathLineStops, 1);
    RunFrames(7 * 60);
    int after = 0;
    for (const auto& u : spawner.units) after += u->patrols;
    EXPECT_EQ(after, started) << "no waiting unit starts its patrol";
}

// The gameplay scene loads beside the menu scene, whose demo city lives on
// until it is loaded; the static clean-ups release its roads at the start:
// a patrol started then finds none (the loading screen logged "Key/ID Not
// Found: 'ROAD'" when a unit's wait ended in between).
TEST_F(DemoUnitsTest, ReleasedMapDataFreezesTheUnitsAndTheSetUp) {
    std::vector<std::unique_ptr<engine::GraphNode>> nodes;
    graph.nodes.push_back(nodes.emplace_back(std::make_unique<engine::GraphNode>(nullptr)).get());
    hasGraph = areaReady = true;
    RunFrames(3);
    ASSERT_EQ(spawner.units.size(), 15u);
    int started = 0;
    for (const auto& u : spawner.units) started += u->patrols;
    ASSERT_LT(started, 15) << "some units still wait";
    ++cleanUps;
    RunFrames(7 * 60);
    int after = 0;
    for (const auto& u : spawner.units) after += u->patrols;
    EXPECT_EQ(after, started) << "no waiting unit starts its patrol after the release";
    EXPECT_TRUE(demo->gameStarted);
    for (const auto& u : spawner.units) EXPECT_EQ(u->aborts, 1);
    EXPECT_EQ(spawner.pathLineStops, 1);
}

TEST_F(DemoUnitsTest, MapDataReleasedBeforeTheCityAreaPlacesNoUnits) {
    std::vector<std::unique_ptr<engine::GraphNode>> nodes;
    graph.nodes.push_back(nodes.emplace_back(std::make_unique<engine::GraphNode>(nullptr)).get());
    hasGraph = true;
    RunFrames(3);
    ++cleanUps;
    areaReady = true;
    RunFrames(3);
    EXPECT_TRUE(spawner.units.empty());
    EXPECT_EQ(speedOne, 0);
}

}  // namespace
