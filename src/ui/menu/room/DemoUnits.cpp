/*
 * Places the demo units and keeps them moving until a game starts. Start launches SetUp, which
 * waits frame by frame for road nodes and then the city area, spawns the units and gives each a
 * StartUnit routine ending in a patrol order. Those routines are kept in routines_ so that StopAll
 * can cancel them. StopAll is reached through the state-change event or through the clean-up count
 * polled by Update, and it leaves gameStarted set.
 */
#include "ui/menu/room/DemoUnits.h"

#include <random>

#include "app/config/IncidentsConfig.h"
#include "app/state/GameStateManager.h"
#include "app/loading/SceneLoader.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/area/CityArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/GraphNode.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/CityPointNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "model/duty/TimeController.h"

Seam<IDemoUnitSpawner> DemoUnits::spawner{"DemoUnits::spawner"};

IDemoUnitSpawner& DemoUnits::Spawner() { return spawner.Get(); }

int DemoUnits::Random(int low, int high) {
    if (randomRange) return randomRange(low, high);
    // The game's seed: a seeded run's menu shows the units alike on every run.
    static std::mt19937 random{IncidentsConfig::OwnDrawSeed()};
    return std::uniform_int_distribution<int>(low, high)(random);
}

void DemoUnits::Start() {
    if (!staticCleanUps) staticCleanUps = [] { return SceneLoader::CleanStaticCount(); };
    // The baseline for FrozenByRelease: with 3 clean-ups counted here, a later count of 4 stops
    // the units.
    cleanUpsAtStart_ = staticCleanUps();
    if (!stateChanged)
        if (GameStateManager* manager = GameStateManager::instance()) stateChanged = &manager->onStateChange;
    if (stateChanged) stateSubscription_ = stateChanged->Subscribe([this](GameState&) { StopAll(); });
    if (!gameStarted) routines_.push_back(StartRoutine(SetUp()));
}

// The handler captures this component, so the subscription must not outlive it.
void DemoUnits::OnDestroy() { stateSubscription_ = {}; }

void DemoUnits::Update() { FrozenByRelease(); }

bool DemoUnits::FrozenByRelease() {
    // The count stays different in later frames, so gameStarted is tested first and the stop is
    // not repeated.
    if (!gameStarted && staticCleanUps && staticCleanUps() != cleanUpsAtStart_) StopAll();
    return gameStarted;
}

engine::Routine DemoUnits::SetUp() {
    auto nodesNow = [this]() {
        if (roadNodes) return roadNodes();
        std::vector<engine::GraphNode*> out;
        engine::Pathfinder* finder = engine::Pathfinder::Active();
        engine::NavGraph* g = finder && finder->GraphCount() > 0 ? finder->Graph(0) : nullptr;
        // The road graph keeps its nodes out of the facility's enumeration.
        if (auto* roads = dynamic_cast<RoadGraph*>(g)) out.assign(roads->graphNodes.begin(), roads->graphNodes.end());
        else if (g) g->GetNodes([&](engine::GraphNode& n) { out.push_back(&n); });
        return out;
    };
    while (nodesNow().empty()) co_yield nullptr;
    auto holder = engine::GameObject::Create("units");
    holder->transform()->SetParent(transform(), false);
    unitsHolder = holder->transform();
    auto areaReady = [this] {
        if (cityAreaReady) return cityAreaReady();
        return cityTileMap && cityTileMap->cityArea != nullptr;
    };
    while (!areaReady()) co_yield nullptr;
    // The release can come during the waits above, so it is tested again before nodes are read or
    // units spawned.
    if (FrozenByRelease()) co_return;
    District* district = nullptr;
    if (firstDistrict) district = firstDistrict();
    else if (cityTileMap && cityTileMap->cityArea && !cityTileMap->cityArea->Districts.empty())
        district = cityTileMap->cityArea->Districts.front().Get();
    // The nodes may have changed while the area was made.
    const std::vector<engine::GraphNode*> nodes = nodesNow();
    if (nodes.empty()) co_return;
    for (int i = 0; i < kUnitCount; ++i) {
        // Both bounds are included, hence the size less one: nine ids give 0 to 8. Draws repeat
        // freely, so units may share a vehicle type or a node.
        const std::string& vehicle = demoUnitsIds[static_cast<std::size_t>(Random(0, static_cast<int>(demoUnitsIds.size()) - 1))];
        engine::GraphNode& node = *nodes[static_cast<std::size_t>(Random(0, static_cast<int>(nodes.size()) - 1))];
        std::shared_ptr<IDemoUnit> unit = Spawner().Spawn(*unitsHolder, vehicle, district, node);
        // A unit that cannot be made is skipped, not retried, so fewer than kUnitCount may be
        // placed.
        if (!unit) continue;
        taskExecuters.push_back(unit);
        routines_.push_back(StartRoutine(StartUnit(unit)));
    }
    engine::Log::Info("Demo city units placed: " + std::to_string(taskExecuters.size()));
    if (setTimeSpeed1) setTimeSpeed1();
    else TimeController::SetTimeSpeed1();
}

engine::Routine DemoUnits::StartUnit(std::shared_ptr<IDemoUnit> unit) {
    // A draw below 0.7 delays the patrol by 1 to 6 seconds, so that the units do not all set off
    // together: a second draw of 0.5 gives 1 + 5 * 0.5 = 3.5 seconds.
    const float draw = random01 ? random01() : static_cast<float>(Random(0, 999)) / 1000.0f;
    if (draw < 0.7f) {
        const float wait = 1.0f + 5.0f * (random01 ? random01() : static_cast<float>(Random(0, 999)) / 1000.0f);
        co_yield engine::WaitForSeconds(wait);
    }
    // A wait that outlasts the release finds no roads to patrol.
    if (!FrozenByRelease()) unit->EnqueuePatrol();
}

void DemoUnits::StopAll() {
    gameStarted = true;
    // The routines go first, so that no waiting StartUnit can order a patrol after the tasks are
    // aborted.
    for (const engine::RoutineHandle& r : routines_) StopRoutine(r);
    routines_.clear();
    for (const auto& unit : taskExecuters) unit->AbortAllTasks();
    Spawner().StopPathLines();
}
