// The road graph of the packaged city (Monaco): how long building it takes
// (linking, transform, indexes) and how long a point-to-point request between
// random road points takes, snapping of both ends included. The graph is
// built here from the map extract (data/osm) with libosmium, the way the map
// service cuts ways into routes between junctions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/pbf_input.hpp>
#include <osmium/visitor.hpp>

#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "foundation/maths/MetricUnits.h"
#include "mapdata/roads/RoadGraph.h"
#include "mapdata/tiles/OsmRoute.h"

namespace {

struct Way {
    std::vector<std::int64_t> nodes;
    std::vector<osmium::Location> locations;
    std::int16_t roadClass = 0;
    bool oneWay = false;
    std::string name;
};

// Drivable ways and the road class this fixture gives them (larger roads,
// larger classes; all below the class the road graph leaves out).
int RoadClassOf(const char* highway) {
    static const std::unordered_map<std::string, int> classes = {
        {"motorway", 40},     {"motorway_link", 39}, {"trunk", 35},       {"trunk_link", 34},
        {"primary", 30},      {"primary_link", 29},  {"secondary", 25},   {"secondary_link", 24},
        {"tertiary", 20},     {"tertiary_link", 19}, {"unclassified", 12}, {"residential", 10},
        {"living_street", 8}, {"service", 5}};
    auto it = classes.find(highway);
    return it == classes.end() ? -1000 : it->second;
}

struct WayCollector : osmium::handler::Handler {
    std::vector<Way> ways;
    void way(const osmium::Way& w) {
        const char* highway = w.tags()["highway"];
        if (!highway) return;
        const int c = RoadClassOf(highway);
        if (c == -1000) return;
        Way out;
        out.roadClass = static_cast<std::int16_t>(c);
        const char* oneway = w.tags()["oneway"];
        out.oneWay = oneway && (!std::strcmp(oneway, "yes") || !std::strcmp(oneway, "1"));
        if (const char* name = w.tags()["name"]) out.name = name;
        for (const auto& nr : w.nodes()) {
            if (!nr.location().valid()) continue;
            out.nodes.push_back(nr.ref());
            out.locations.push_back(nr.location());
        }
        if (out.nodes.size() >= 2) ways.push_back(std::move(out));
    }
};

double MercX(double lon) { return lon * 20037508.34 / 180.0; }
double MercY(double lat) {
    return std::log(std::tan((90.0 + lat) * M_PI / 360.0)) / (M_PI / 180.0) * 20037508.34 / 180.0;
}
double Metres(osmium::Location a, osmium::Location b) {
    const double r = 6371000.0, d2r = M_PI / 180.0;
    const double dlat = (b.lat() - a.lat()) * d2r, dlon = (b.lon() - a.lon()) * d2r;
    const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(a.lat() * d2r) * std::cos(b.lat() * d2r) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * r * std::asin(std::sqrt(h));
}

// Routes between junctions (nodes shared by ways) and way ends.
const RouteList& MonacoRoutes() {
    static RouteList routes = [] {
        engine::Log::SetStdoutEnabled(false);
        using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
        Index index;
        osmium::handler::NodeLocationsForWays<Index> locations{index};
        WayCollector collector;
        osmium::io::Reader reader{std::string(CONTROLROOM_DATA_DIR) + "/osm/monaco.osm.pbf",
                                  osmium::osm_entity_bits::node | osmium::osm_entity_bits::way};
        osmium::apply(reader, locations, collector);
        reader.close();
        std::unordered_map<std::int64_t, int> uses;
        for (const Way& w : collector.ways)
            for (std::size_t i = 0; i < w.nodes.size(); ++i) uses[w.nodes[i]] += (i == 0 || i + 1 == w.nodes.size()) ? 2 : 1;
        double ox = 1e300, oy = -1e300;
        for (const Way& w : collector.ways)
            for (auto l : w.locations) {
                ox = std::min(ox, MercX(l.lon()));
                oy = std::max(oy, MercY(l.lat()));
            }
        const double mpu = MetricUnits::METERS_PER_UNIT();
        RouteList out;
        std::int64_t id = 1;
        for (const Way& w : collector.ways) {
            std::size_t begin = 0;
            for (std::size_t i = 1; i < w.nodes.size(); ++i) {
                if (uses[w.nodes[i]] < 2 && i + 1 != w.nodes.size()) continue;
                auto r = std::make_shared<OsmRoute>();
                r->id = id++;
                r->source = w.nodes[begin];
                r->target = w.nodes[i];
                r->roadClass = w.roadClass;
                r->isOneWay = w.oneWay;
                r->name = w.name;
                double length = 0;
                for (std::size_t k = begin; k <= i; ++k) {
                    const auto l = w.locations[k];
                    r->worldCoordinates.push_back({static_cast<float>((MercX(l.lon()) - ox) / mpu), 0,
                                                   static_cast<float>((MercY(l.lat()) - oy) / mpu)});
                    if (k > begin) length += Metres(w.locations[k - 1], l);
                }
                r->lengthM = static_cast<float>(length);
                out.push_back(std::move(r));
                begin = i;
            }
        }
        return out;
    }();
    return routes;
}

// The routes as a tile brings them: the scan slims the routes it links
// (their names go to the shared table), so every build gets fresh copies.
RouteList FreshCopy(const RouteList& routes) {
    RouteList copy;
    copy.reserve(routes.size());
    for (const auto& r : routes) copy.push_back(std::make_shared<OsmRoute>(*r));
    return copy;
}

void BM_BuildMonacoRoadGraph(benchmark::State& state) {
    const RouteList& routes = MonacoRoutes();
    std::size_t points = 0, junctions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RouteList fresh = FreshCopy(routes);
        state.ResumeTiming();
        engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
        auto graph = std::make_unique<RoadGraph>();
        RoadGraph* g = graph.get();
        g->routes = std::move(fresh);
        pf.AddGraph(std::move(graph));
        pf.Scan();
        points = g->graphNodes.size();
        junctions = g->navNodes.size();
        benchmark::DoNotOptimize(g->Index());
        state.PauseTiming();
        pf.ClearGraphs();
        NavNode::CleanStatic();
        Navigation::CleanStatic();
        OsmRoute::CleanStatic2();
        state.ResumeTiming();
    }
    state.counters["routes"] = static_cast<double>(routes.size());
    state.counters["junctions"] = static_cast<double>(junctions);
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_BuildMonacoRoadGraph)->Unit(benchmark::kMillisecond);

// Each iteration answers the same 2,000 requests; the counters give the
// median and 99th percentile of one request in microseconds.
void BM_MonacoRequest(benchmark::State& state) {
    engine::Pathfinder pf(engine::Pathfinder::Mode::Synchronous);
    auto graph = std::make_unique<RoadGraph>();
    RoadGraph* g = graph.get();
    g->routes = FreshCopy(MonacoRoutes());
    pf.AddGraph(std::move(graph));
    pf.Scan();
    std::mt19937 rng(42);
    std::vector<std::pair<engine::Vector3, engine::Vector3>> pairs;
    for (int i = 0; i < 2000; ++i)
        pairs.push_back({g->graphNodes[rng() % g->graphNodes.size()]->WorldPosition(),
                         g->graphNodes[rng() % g->graphNodes.size()]->WorldPosition()});
    std::vector<double> us;
    int failed = 0;
    double expanded = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (const auto& [a, b] : pairs) {
            const auto t0 = Clock::now();
            auto p = engine::Path::Create(a, b);
            pf.StartPath(p);
            pf.Tick();
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            failed += p->error;
            expanded += p->searchedNodes;
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["failed"] = failed;
    state.counters["expanded_avg"] = expanded / static_cast<double>(us.size());
    state.counters["core_nodes"] = static_cast<double>(g->Index()->CoreCount());
    pf.ClearGraphs();
    NavNode::CleanStatic();
    Navigation::CleanStatic();
    OsmRoute::CleanStatic2();
}
BENCHMARK(BM_MonacoRequest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
