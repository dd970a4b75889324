/*
 * Loads the packaged Monaco once and derives from it the road nodes and path requests that the
 * benchmarks share. RequestPairs asks MonacoRoadNodes, which loads the city and probes its roads
 * through Paths. Each result is a function static built on first use, and an empty one is kept
 * just the same, so callers must check for it. The nodes are plain pointers into the facility's
 * road graph.
 */
#include "bench/units/MonacoRoads.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "city/area/CityArea.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/path/NavGraph.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "model/duty/GameManager.h"
#include "model/game/SpawnedPois.h"
#include "start/StartSteps.h"

engine::Pathfinder& Paths() {
    static engine::Pathfinder paths(engine::Pathfinder::Mode::Synchronous);
    return paths;
}
const std::vector<engine::GraphNode*>& MonacoRoadNodes() {
    static std::vector<engine::GraphNode*> nodes = [] {
        engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
        const std::string scratch = (std::filesystem::temp_directory_path() / "controlroom_units_bench").string();
        std::filesystem::create_directories(scratch);
        engine::Paths::Configure(scratch, CONTROLROOM_DATA_DIR);
        MessagePackOptions::InstallDefault();
        // Creates the facility ahead of the load; the city's roads are read from it as graph 0
        // further down.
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
        // The load advances with the engine's frames. The limit ends the wait if the map never
        // reports that it is loaded.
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
        // Thins out the candidates, as each costs up to two searches: 4000 nodes give a step of 5
        // and 800 probes, while 500 nodes give a step of 1 and are all probed.
        const std::size_t step = std::max<std::size_t>(1, all.size() / 800);
        engine::GraphNode* hub = all.empty() ? nullptr : all[all.size() / 2];
        // A node is kept if it has a route from the hub and one back to it. Any two kept nodes are
        // then connected by way of the hub. With no candidates the hub is null and the loop does
        // not run.
        for (std::size_t i = 0; hub && i < all.size(); i += step)
            if (routed(hub->WorldPosition(), all[i]->WorldPosition()) &&
                routed(all[i]->WorldPosition(), hub->WorldPosition()))
                out.push_back(all[i]);
        return out;
    }();
    return nodes;
}
const std::vector<std::pair<engine::Vector3, engine::Vector3>>& RequestPairs() {
    static const std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs = [] {
        std::vector<std::pair<engine::Vector3, engine::Vector3>> out;
        const auto& nodes = MonacoRoadNodes();
        // Also protects the range below, where size() - 1 would wrap round for an empty list.
        if (nodes.size() < 2) return out;
        // The fixed seed gives the same sequence of random numbers in each run.
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        while (out.size() < 256) {
            const engine::Vector3 a = nodes[pick(random)]->WorldPosition();
            const float t = angle(random);
            // Cosine and sine give a direction of length 1 in the ground plane, so angle 0 puts
            // the far end at a + (11, 0, 0).
            out.emplace_back(a, a + engine::Vector3{std::cos(t), 0, std::sin(t)} * 11.0f);
        }
        return out;
    }();
    return pairs;
}
