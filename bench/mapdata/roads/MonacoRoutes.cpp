/*
 * Reads the drivable ways of the map extract and cuts them into routes at shared nodes and way
 * ends. One pass over the extract feeds the location index first and the way collector second, so
 * the collector sees ways whose nodes already carry coordinates. The collected ways are then
 * walked three times: to count node uses, to find the north-west corner, and to emit one route for
 * each stretch between two cuts. The list lives in a function static, so the work happens on the
 * first call and later calls return the same list.
 */
#include "bench/mapdata/roads/MonacoRoutes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/pbf_input.hpp>
#include <osmium/visitor.hpp>

#include "engine/log/Log.h"
#include "foundation/maths/MetricUnits.h"
#include "mapdata/tiles/OsmRoute.h"

namespace {

// The two lists run in parallel: locations[i] is the place of nodes[i]. The cutting step indexes
// both with the same number, so an entry must be added to or left out of both together.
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
    // A value missing from the table, such as "footway", gives -1000, which tells the collector to
    // drop the way.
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
            // A node without a known place is left out of both lists, which keeps their indexes in
            // step.
            if (!nr.location().valid()) continue;
            out.nodes.push_back(nr.ref());
            out.locations.push_back(nr.location());
        }
        // One point makes no stretch, so a way needs two placed nodes to be kept.
        if (out.nodes.size() >= 2) ways.push_back(std::move(out));
    }
};

double MercX(double lon) { return lon * 20037508.34 / 180.0; }
double MercY(double lat) {
    // Web Mercator northing in metres. Latitude 0 gives tan(45°) = 1, whose logarithm is 0, so the
    // equator maps to 0.
    return std::log(std::tan((90.0 + lat) * M_PI / 360.0)) / (M_PI / 180.0) * 20037508.34 / 180.0;
}
// Haversine distance over the ground. Mercator metres can't serve as lengths, because they grow by
// 1 / cos(latitude), about 1.38 times at 43.7 degrees.
double Metres(osmium::Location a, osmium::Location b) {
    const double r = 6371000.0, d2r = M_PI / 180.0;
    const double dlat = (b.lat() - a.lat()) * d2r, dlon = (b.lon() - a.lon()) * d2r;
    const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(a.lat() * d2r) * std::cos(b.lat() * d2r) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2 * r * std::asin(std::sqrt(h));
}

}  // namespace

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
        // Handlers run in argument order for each object: the location handler has to fill in a
        // way's nodes before the collector reads them.
        osmium::apply(reader, locations, collector);
        reader.close();
        std::unordered_map<std::int64_t, int> uses;
        // A way end counts 2 and an inner node 1, so a count of 2 or more marks a cut. An inner
        // node shared by two ways reaches 1 + 1 = 2, while one used once stays at 1 and is passed
        // over.
        for (const Way& w : collector.ways)
            for (std::size_t i = 0; i < w.nodes.size(); ++i) uses[w.nodes[i]] += (i == 0 || i + 1 == w.nodes.size()) ? 2 : 1;
        // Smallest easting and largest northing, the north-west corner of the kept ways. Measured
        // from it, world x runs from 0 upwards and z from 0 downwards.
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
                // For nodes A B C D with C shared, B is skipped and the way gives the routes A-B-C
                // and C-D.
                if (uses[w.nodes[i]] < 2 && i + 1 != w.nodes.size()) continue;
                auto r = std::make_shared<OsmRoute>();
                r->id = id++;
                r->source = w.nodes[begin];
                r->target = w.nodes[i];
                r->roadClass = w.roadClass;
                r->isOneWay = w.oneWay;
                r->name = w.name;
                double length = 0;
                // Both cut nodes are included, so consecutive routes of a way repeat the point
                // where they meet.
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

