// The units on the packaged Monaco's road graph (loaded once through the map
// root): the frame cost of 200 units driving at once (path answers, runner
// steps and unit states; aim: under 2 ms at 1/60 s frames), path requests
// through the request cache, hits and misses apart (aim: a hit with its copy
// under 5 us, a miss within 10 % of an uncached request), each with the
// median and 99th percentile of its requests (aim: an uncached median at most
// 0.8 of Boost.Graph's A* over the same requests (BoostAStarBench.cpp), and a
// 99th percentile under 0.2 ms), and the frame cost
// of 20 fugitives fleeing around 50 police units, police detection and
// re-plans included (aim: under 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/units/MonacoRoads.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/NavGraph.h"
#include "engine/path/Pathfinder.h"
#include "engine/path/Seeker.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/GameManager.h"
#include "mapdata/roads/NavNode.h"
#include "units/tasks/RunningAwayTask.h"
#include "units/movement/MapMoveTask.h"
#include "units/scene/ISceneMover.h"
#include "units/movement/PathRequestCache.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"

namespace {

class BenchClock : public IGameplayClock {
public:
    float GameTimeDelta() const override { return 1.0f / 60.0f; }
    bool IsDutyMode() const override { return true; }
};

// The units' searches go through the request cache, in a duty's fixed-step
// clock, as they do in the game.
void RouteThroughTheCache() {
    static BenchClock clock;
    Utils::SetGameplayClock(&clock);
    engine::Seeker::RequestEntry() =
        [](std::shared_ptr<engine::Path> p, bool front, bool use) { PathRequestCache::StartPath(p, front, use); };
}

// A road vehicle standing at a node of the graph.
GroundFollower* SpawnDriver(const char* name, const engine::Vector3& at) {
    auto go = engine::GameObject::Create(name);
    auto* unit = go->AddComponent<GroundFollower>();
    go->AddComponent<TaskExecuter>();
    go->AddComponent<engine::Seeker>();
    unit->Init();
    unit->taskExecuter->maxSpeed = 0.02f;
    unit->taskExecuter->acceleration = 0.05f;
    go->transform()->SetPosition(at);
    unit->SetAttachedToNode(at);
    return unit;
}

void BM_UnitsDrivingMonaco(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    RouteThroughTheCache();
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::vector<GroundFollower*> units;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) units.push_back(SpawnDriver("unit", nodes[pick(random)]->WorldPosition()));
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
    engine::Seeker::RequestEntry() = nullptr;
}
BENCHMARK(BM_UnitsDrivingMonaco)->Arg(200)->Unit(benchmark::kMillisecond);
// One request of the set: 0 uncached, 1 a cache miss (remembered, then
// searched), 2 a cache hit (answered with a copy).
void BM_PathRequest(benchmark::State& state) {
    const auto& nodes = MonacoRoadNodes();
    if (nodes.size() < 2) {
        state.SkipWithError("Monaco did not load");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs = RequestPairs();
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
    RequestTimes times;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = RequestTimes::Clock::now();
        auto p = request(i++ % pairs.size());
        if (mode == 0) {
            Paths().StartPath(p);
            Paths().Tick();
        } else if (mode == 1) {
            PathRequestCache::StartPath(p, false, true);
            Paths().Tick();
        } else {
            PathRequestCache::StartPath(p, false, true);
        }
        benchmark::DoNotOptimize(p);
        times.Add(RequestTimes::Clock::now() - start);
        if (mode == 1) {
            state.PauseTiming();
            PathRequestCache::ClearListAllPath();
            state.ResumeTiming();
        }
    }
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["hits"] = static_cast<double>(PathRequestCache::saveByAlredySearch);
    times.Report(state);
    PathRequestCache::ClearListAllPath();
}
BENCHMARK(BM_PathRequest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathRequestBoostAStar)->Unit(benchmark::kMicrosecond);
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
    RouteThroughTheCache();
    std::mt19937 random(13);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::vector<GroundFollower*> police;
    for (int i = 0; i < static_cast<int>(state.range(1)); ++i)
        police.push_back(SpawnDriver("police", nodes[pick(random)]->WorldPosition()));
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
    engine::Seeker::RequestEntry() = nullptr;
}
BENCHMARK(BM_FugitivesFleeingPolice)->Args({20, 50})->Unit(benchmark::kMillisecond);

}  // namespace
