// Meshes every building and area outline of Monaco, read from the packaged
// OpenStreetMap extract (closed ways; multipolygon relations are left out).
#include <benchmark/benchmark.h>

#include <cmath>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/pbf_input.hpp>
#include <osmium/visitor.hpp>
#include <string>
#include <vector>

#include "citybuilder/geometry/MeshAddOns.h"

namespace {

using Index = osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;

// The key alone decides; its value is not read.
bool IsArea(const osmium::TagList& tags) {
    for (const char* key : {"building", "landuse", "leisure", "natural", "amenity", "area"})
        if (tags.has_key(key)) return true;
    return false;
}

// osmium::apply calls way() for each way in the file. The node locations must already be filled in
// by a handler that runs earlier in the same apply call.
struct Outlines : osmium::handler::Handler {
    std::vector<Polygon::Ptr> polygons;
    void way(const osmium::Way& way) {
        const auto& nodes = way.nodes();
        // A closed way repeats its first node at the end, so a triangle has four nodes and
        // anything shorter encloses no area.
        if (nodes.size() < 4 || !way.is_closed() || !IsArea(way.tags())) return;
        std::vector<engine::Vector2> ring;
        // Stopping one short drops that closing repeat: four nodes give a ring of three points.
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            const osmium::Location l = nodes[i].location();
            // One unknown node drops the whole way, since leaving out just that corner would
            // change the outline's shape.
            if (!l.valid()) return;
            // Metres east and north of Monaco's harbour (plane coordinates the game uses are of this scale).
            const double x = (l.lon() - 7.42) * 111320.0 * std::cos(43.73 * 3.14159265 / 180);
            // 0.01 degrees north gives 1105.4. The longitude scale above shrinks by the cosine of
            // the latitude to about 80,440 per degree, because meridians draw together away from
            // the equator.
            const double y = (l.lat() - 43.73) * 110540.0;
            // The origin is subtracted in double first, so the narrowing to float acts on small
            // offsets and keeps more of their precision.
            ring.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
        if (auto p = Polygon::PolygonWithPoints(ring)) polygons.push_back(std::move(p));
    }
};

const std::vector<Polygon::Ptr>& Monaco() {
    // A function-local static is built on the first call, so the benchmarks share one load, and
    // each makes the call ahead of its timed loop.
    static const std::vector<Polygon::Ptr> polygons = [] {
        osmium::io::Reader reader(std::string(CONTROLROOM_DATA_DIR) + "/osm/monaco.osm.pbf",
                                  osmium::osm_entity_bits::node | osmium::osm_entity_bits::way);
        Index index;
        osmium::handler::NodeLocationsForWays<Index> locations(index);
        Outlines outlines;
        // Handlers run in argument order for each object, so locations must come before outlines:
        // it stores node positions and writes them into a way before Outlines sees it.
        osmium::apply(reader, locations, outlines);
        // An explicit close lets a late read error throw; the destructor would swallow it.
        reader.close();
        return outlines.polygons;
    }();
    return polygons;
}

void BM_MeshMonacoBuildingsAndAreas(benchmark::State& state) {
    const auto& polygons = Monaco();
    std::size_t triangles = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one pass over the city and not a sum over
        // iterations.
        triangles = 0;
        for (const auto& p : polygons)
            if (auto mesh = PolygonMesher::Build(p, {})) triangles += mesh->m_indices.size() / 3;
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["polygons"] = static_cast<double>(polygons.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_MeshMonacoBuildingsAndAreas)->Unit(benchmark::kMillisecond);

void BM_ContainsPointMonaco(benchmark::State& state) {
    const auto& polygons = Monaco();
    std::size_t inside = 0;
    for (auto _ : state) {
        // The hits add up across iterations; the sum just keeps the calls from being optimised
        // away.
        for (const auto& p : polygons) inside += p->ContainsPoint(p->centroid());
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_ContainsPointMonaco)->Unit(benchmark::kMicrosecond);

void BM_OffsetMonaco(benchmark::State& state) {
    const auto& polygons = Monaco();
    for (auto _ : state)
        for (const auto& p : polygons) benchmark::DoNotOptimize(p->OffsetPolygon(-0.35f));
}
BENCHMARK(BM_OffsetMonaco)->Unit(benchmark::kMillisecond);

}  // namespace
