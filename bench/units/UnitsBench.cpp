// The units on the packaged Monaco's road graph (loaded once through the map
// root): the frame cost of 200 units driving at once (path answers, runner
// steps and unit states; aim: under 2 ms at 1/60 s frames), path requests
// through the request cache, hits and misses apart (aim: a hit with its copy
// under 5 us, a miss within 10 % of an uncached request), and the frame cost
// of 20 fugitives fleeing around 50 police units, police detection and
// re-plans included (aim: under 1 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"
#include "foundation/UtilsGameTime.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"
#include "mapdata/roads/NavNode.h"
#include "units/flee/RunningAwayTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/ISceneMover.h"
#include "units/pathcache/PathRequestCache.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"

namespace {

class BenchClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 1.0f / 60.0f; }
    bool IsDutyMode() const override { return true; }
};

engine::Pathfinder& Paths() {
    static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
    return paths;
}

// Monaco's road nodes, after one load of the city.
const std::vector<engine::GraphNode*>& MonacoRoadNodes() {
    static std::vector<engine::GraphNode*> nodes = [] {
        engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
        const std::string scratch = (std::filesystem::temp_directory_path() / "controlroom_units_bench").string();
        std::filesystem::create_directories(scratch);
        engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
        MessagePackOptions::InstallDefault();
        Paths();
        engine::Engine::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        std::shared_ptr<DistrictsData> monaco = StartSteps::ReadPackagedDistricts("monaco");
        std::vector<engine::GraphNode*> out;
        if (!monaco) return out;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        CityTileMap* root = engine::GameObject::Create("CityTileMap")->AddComponent<CityTileMap>();
        root->generateAtStart = false;
        bool loaded = false;
        static engine::Subscription done = root->MapLoaded.Subscribe(
            [&loaded](CityTileMap&, const std::shared_ptr<CityData>&, const std::shared_ptr<CityArea>&,
                      const GeoTile&) { loaded = true; });
        root->Init(false);
        root->GenerateFromCityBounds(monaco, std::make_shared<SpawnedPois>());
        for (int frames = 0; !loaded && frames < 100000; ++frames) engine::Engine::Frame();
        std::vector<engine::GraphNode*> all;
        if (engine::NavGraph* roads = Paths().Graph(0))
            for (engine::GraphNode* n : roads->SearchNodes())
                if (n && n->Walkable() && !n->connections.empty()) all.push_back(n);
        // Only nodes a unit can drive to and back from (one-way ends and
        // detached pieces left out), so every order has a route.
        auto routed = [](engine::Vector3 a, engine::Vector3 b) {
            auto p = engine::Path::Create(a, b);
            p->graphMask = 1;
            Paths().StartPath(p);
            Paths().Tick();
            return !p->path.empty();
        };
        const std::size_t step = std::max<std::size_t>(1, all.size() / 800);
        engine::GraphNode* hub = all.empty() ? nullptr : all[all.size() / 2];
        for (std::size_t i = 0; hub && i < all.size(); i += step)
            if (routed(hub->WorldPosition(), all[i]->WorldPosition()) &&
                routed(all[i]->WorldPosition(), hub->WorldPosition()))
                out.push_back(all[i]);
        return out;
    }();
    return nodes;
}

void BM_UnitsDrivingMonaco(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    static BenchClock clock;
    Utils::SetGameplayClock(&clock);
    engine::Seeker::SetRequestEntry(
        [](std::shared_ptr<engine::Path> p, bool front, bool use) { PathRequestCache::StartPath(p, front, use); });
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::vector<GroundFollower*> units;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto go = engine::GameObject::Create("unit");
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        unit->Init();
        unit->taskExecuter->maxSpeed = 0.02f;
        unit->taskExecuter->acceleration = 0.05f;
        const engine::Vector3 at = nodes[pick(random)]->WorldPosition();
        go->transform()->SetPosition(at);
        unit->SetAttachedToNode(at);
        units.push_back(unit);
    }
    std::map<GroundFollower*, std::shared_ptr<ITask>> lastOrder;
    auto send = [&](GroundFollower& u) {
        auto order = std::make_shared<RoadMoveTask>(u, false, 0, false, nullptr, true, false,
                                                    nodes[pick(random)]->WorldPosition(), false);
        lastOrder[&u] = order;
        u.TryEnqueueTask(order);
    };
    for (auto* u : units) send(*u);
    std::size_t frames = 0, arrivals = 0, failed = 0;
    for (auto _ : state) {
        GenericTask::ResetFrameCounter();
        Paths().Tick();
        for (auto* u : units) {
            u->taskExecuter->CustomUpdate();
            u->CustomUpdate();
            if (!u->taskExecuter->HasAnyTask()) {
                auto* last = dynamic_cast<RoadMoveTask*>(lastOrder[u].get());
                if (last && last->PathFailed()) ++failed;
                else ++arrivals;
                send(*u);
            }
        }
        ++frames;
    }
    state.counters["arrivals"] = static_cast<double>(arrivals);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["frames"] = static_cast<double>(frames);
    for (auto* u : units) {
        u->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(u->gameObject());
    }
    engine::Engine::Frame();
    PathRequestCache::ClearListAllPath();
    engine::Seeker::SetRequestEntry(nullptr);
}
BENCHMARK(BM_UnitsDrivingMonaco)->Arg(200)->Unit(benchmark::kMillisecond);

// One request between two far Monaco nodes: 0 uncached, 1 a cache miss
// (remembered, then searched), 2 a cache hit (answered with a copy).
void BM_PathRequest(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    // Monaco spans fewer than 10 world units and the cache only takes longer
    // requests: every pair runs 11 units from a road node in a random
    // direction (the far end is snapped to the nearest node).
    std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs;
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    while (pairs.size() < 256) {
        const engine::Vector3 a = nodes[pick(random)]->WorldPosition();
        const float t = angle(random);
        pairs.emplace_back(a, a + engine::Vector3{std::cos(t), 0, std::sin(t)} * 11.0f);
    }
    PathRequestCache::ClearListAllPath();
    int answered = 0;
    auto request = [&](std::size_t i) {
        auto p = engine::Path::Create(pairs[i].first, pairs[i].second,
                                      [&answered](const std::shared_ptr<engine::Path>&) { ++answered; });
        p->graphMask = 1;
        return p;
    };
    if (mode == 2) {
        // Only pairs with a route: a failed answer is never handed out.
        std::vector<std::pair<engine::Vector3, engine::Vector3>> routed;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            auto p = request(i);
            PathRequestCache::StartPath(p, false, true);
            Paths().Tick();
            if (!p->path.empty()) routed.push_back(pairs[i]);
        }
        pairs = routed;
        if (pairs.empty()) {
            state.SkipWithError("no routed pair");
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        auto p = request(i++ % pairs.size());
        if (mode == 0) {
            Paths().StartPath(p);
            Paths().Tick();
        } else if (mode == 1) {
            PathRequestCache::StartPath(p, false, true);
            Paths().Tick();
            state.PauseTiming();
            PathRequestCache::ClearListAllPath();
            state.ResumeTiming();
        } else {
            PathRequestCache::StartPath(p, false, true);
        }
        benchmark::DoNotOptimize(p);
    }
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["hits"] = static_cast<double>(PathRequestCache::saveByAlredySearch);
    PathRequestCache::ClearListAllPath();
}
BENCHMARK(BM_PathRequest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A fleeing scene's movement: a road mover with its own runner that avoids police.
class Fugitive : public engine::Component, public ISceneMover {
public:
    TaskExecuter* runner = nullptr;
    NavConnection* road = nullptr;
    NavNode* node = nullptr;
    int escapes = 0;
    TaskExecuter* GetTaskExecuter() override { return runner; }
    float EffectiveSpeed() override { return runner->EffectiveSpeed(); }
    NavConnection* currentRoad() const override { return road; }
    void currentRoad(NavConnection* r) override { road = r; }
    NavNode* currentNode() const override { return node; }
    void currentNode(NavNode* n) override { node = n; }
    bool onMove() const override { return true; }
    bool avoidPolice() const override { return true; }
    void Escaped() override { ++escapes; }
};

void BM_FugitivesFleeingPolice(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    static BenchClock clock;
    Utils::SetGameplayClock(&clock);
    engine::Seeker::SetRequestEntry(
        [](std::shared_ptr<engine::Path> p, bool front, bool use) { PathRequestCache::StartPath(p, front, use); });
    std::mt19937 random(13);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::vector<GroundFollower*> police;
    for (int i = 0; i < static_cast<int>(state.range(1)); ++i) {
        auto go = engine::GameObject::Create("police");
        auto* unit = go->AddComponent<GroundFollower>();
        go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        unit->Init();
        unit->taskExecuter->maxSpeed = 0.02f;
        unit->taskExecuter->acceleration = 0.05f;
        const engine::Vector3 at = nodes[pick(random)]->WorldPosition();
        go->transform()->SetPosition(at);
        unit->SetAttachedToNode(at);
        police.push_back(unit);
    }
    RunningAwayTask::hooks.policeNodes = [&police] {
        std::vector<NavNode*> out;
        for (GroundFollower* u : police)
            if (u->currentNode()) out.push_back(u->currentNode());
        return out;
    };
    RunningAwayTask::hooks.randomCorner = [&] { return nodes[pick(random)]->WorldPosition(); };
    RunningAwayTask::hooks.farthestBorderPoint = [&](engine::Vector3) {
        return std::optional<engine::Vector3>(nodes[pick(random)]->WorldPosition());
    };
    std::vector<Fugitive*> fugitives;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        auto go = engine::GameObject::Create("fugitive");
        auto* f = go->AddComponent<Fugitive>();
        f->runner = go->AddComponent<TaskExecuter>();
        go->AddComponent<engine::Seeker>();
        f->runner->maxSpeed = 0.025f;
        f->runner->acceleration = 0.05f;
        const engine::Vector3 at = nodes[pick(random)]->WorldPosition();
        go->transform()->SetPosition(at);
        f->runner->SetAttachedToNode(at);
        fugitives.push_back(f);
    }
    auto flee = [](Fugitive& f) { f.runner->EnqueueTask(std::make_shared<RunningAwayTask>(&f, std::nullopt, false, false)); };
    auto drive = [&](GroundFollower& u) {
        u.TryEnqueueTask(std::make_shared<RoadMoveTask>(u, false, 0, false, nullptr, true, false,
                                                        nodes[pick(random)]->WorldPosition(), false));
    };
    for (auto* f : fugitives) flee(*f);
    for (auto* u : police) drive(*u);
    std::size_t frames = 0, flights = 0, marked = 0;
    // The searches themselves run on the path-finding threads in the game;
    // here they run in the frame, so their share is reported apart.
    double searchSeconds = 0, frameSeconds = 0;
    for (auto _ : state) {
        const auto frameStart = std::chrono::steady_clock::now();
        GenericTask::ResetFrameCounter();
        const auto searchStart = std::chrono::steady_clock::now();
        Paths().Tick();
        searchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - searchStart).count();
        for (auto* u : police) {
            u->taskExecuter->CustomUpdate();
            if (!u->taskExecuter->HasAnyTask()) drive(*u);
        }
        for (auto* f : fugitives) {
            f->runner->CustomUpdate();
            if (!f->runner->HasAnyTask()) {
                ++flights;
                flee(*f);
            }
        }
        marked += PoliceRoadMarks::MarkedCount();
        ++frames;
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    }
    state.counters["flightsEnded"] = static_cast<double>(flights);
    state.counters["markedNodesPerFrame"] = frames ? static_cast<double>(marked) / static_cast<double>(frames) : 0.0;
    state.counters["searchMsPerFrame"] = frames ? 1000.0 * searchSeconds / static_cast<double>(frames) : 0.0;
    // What the game's main thread pays: the frame without the searches.
    state.counters["mainThreadMsPerFrame"] =
        frames ? 1000.0 * (frameSeconds - searchSeconds) / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    for (auto* f : fugitives) {
        f->runner->AbortAllTasks();
        engine::Object::Destroy(f->gameObject());
    }
    for (auto* u : police) {
        u->taskExecuter->AbortAllTasks();
        engine::Object::Destroy(u->gameObject());
    }
    engine::Engine::Frame();
    RunningAwayTask::hooks = {};
    PoliceRoadMarks::Clear();
    PathRequestCache::ClearListAllPath();
    engine::Seeker::SetRequestEntry(nullptr);
}
BENCHMARK(BM_FugitivesFleeingPolice)->Args({20, 50})->Unit(benchmark::kMillisecond);

}  // namespace
