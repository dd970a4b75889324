#include "tools/citybake/Baker.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "foundation/geo/GeoTiling.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/serialization/Json.h"
#include "mapdata/districts/DistrictsData.h"
#include "tools/citybake/Areas.h"
#include "tools/citybake/BakeParts.h"
#include "tools/citybake/DistrictsFile.h"
#include "tools/citybake/Water.h"

namespace citybake {

using namespace bake;

std::optional<int16_t> RoadClass(const std::string& highway) {
    static const std::map<std::string, int16_t> table = {
        {"motorway", 20},      {"motorway_link", 19}, {"trunk", 18},         {"trunk_link", 17},
        {"primary", 16},       {"primary_link", 15},  {"secondary", 14},     {"secondary_link", 13},
        {"tertiary", 12},      {"tertiary_link", 11}, {"unclassified", 10},  {"residential", 8},
        {"road", 7},           {"living_street", 6},  {"service", 4},        {"pedestrian", -10},
        {"track", -60},        {"footway", -50},      {"path", -50},         {"steps", -50},
        {"cycleway", -50},     {"bridleway", -50},
    };
    auto it = table.find(highway);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::string PoiType(const Tags& tags) {
    static const std::set<std::string> amenities = {"police", "fire_station", "hospital", "school", "bank",
                                                    "restaurant", "bar",        "pub",      "cafe"};
    const std::string& amenity = Tag(tags, "amenity");
    if (amenities.count(amenity)) return amenity;
    if (Tag(tags, "leisure") == "park") return "park";
    const std::string& aeroway = Tag(tags, "aeroway");
    if (aeroway == "aerodrome" || aeroway == "heliport") return "airport";
    const std::string& railway = Tag(tags, "railway");
    if (railway == "level_crossing" || railway == "crossing") return "rail_crossing";
    if (Tag(tags, "natural") == "coastline") return "coastline";
    return {};
}

namespace {
constexpr double kOrigin = std::numbers::pi * kEarthRadius;
const double kTileSize = 2.0 * kOrigin / static_cast<double>(int64_t{1} << kZoom);
}  // namespace

TileId TileOf(Vec2 p) {
    return {static_cast<int64_t>(std::floor((p.x + kOrigin) / kTileSize)),
            static_cast<int64_t>(std::floor((kOrigin - p.y) / kTileSize))};
}

Box TileBoxAt(TileId t, int zoom) {
    const double side = 2.0 * kOrigin / static_cast<double>(int64_t{1} << zoom);
    return {static_cast<double>(t.tx) * side - kOrigin, kOrigin - static_cast<double>(t.ty + 1) * side,
            static_cast<double>(t.tx + 1) * side - kOrigin, kOrigin - static_cast<double>(t.ty) * side};
}

DistrictViewTiles DistrictViewTilesOf(const DistrictsData& districts) {
    // As the view works it out, in single precision.
    constexpr float kMargin = 20000.0f;
    DistrictViewTiles view;
    const Bbox& box = districts.bbox;
    GeoTiling tiling;
    const GeoTile start = tiling.tileForLatLon(MercatorProjection::metersToLat(box.yMax + kMargin),
                                               MercatorProjection::metersToLon(box.xMin - kMargin), view.zoom);
    const GeoTile end = tiling.tileForLatLon(MercatorProjection::metersToLat(box.yMin - kMargin),
                                             MercatorProjection::metersToLon(box.xMax + kMargin), view.zoom);
    view.topLeft = {start.tx, start.ty};
    view.bottomRight = {end.tx, end.ty};
    return view;
}

Box TileBox(TileId t) {
    return {static_cast<double>(t.tx) * kTileSize - kOrigin, kOrigin - static_cast<double>(t.ty + 1) * kTileSize,
            static_cast<double>(t.tx + 1) * kTileSize - kOrigin, kOrigin - static_cast<double>(t.ty) * kTileSize};
}

namespace {

// Fire figures of a land cover: fuel and the energy a fire needs to light it.
// Bare ground, roads and water have neither: the fire grid counts them safe.
// Buildings are the city's fire load in the cells around them (FireMinigrid).
struct FireFigures {
    double fuel, ignition;
};
constexpr FireFigures kFire[] = {{0, 0}, {0, 0}, {20, 10}, {60, 20}, {100, 50}, {0, 0}};

struct Shape {
    int64_t id;
    Polygon polygon;  // outer ring only for lines and points
    std::vector<int> tri;
    Tags tags;
};

struct Poi {
    int64_t id;
    std::string type, name;
    bool isBuilding = false;
    Polygon polygon;
    std::vector<int> tri;
    std::vector<std::string> meta;
};

// The raster of land cover over the whole grid, `sub` samples per cell side.
class CoverRaster {
public:
    CoverRaster(Box box, int64_t cellsX, int64_t cellsY, double cellSize)
        : box(box), w(cellsX), h(cellsY), cell(cellSize), data(static_cast<std::size_t>(cellsX * cellsY), 0) {}

    // Paints the polygon's samples (even-odd over all rings) where the cover
    // outranks what is there.
    void Fill(const Polygon& polygon, Cover cover) {
        const Box b = BoxOf(polygon.outer);
        int64_t r0 = Row(b.yMax), r1 = Row(b.yMin);
        r0 = std::max<int64_t>(r0, 0);
        r1 = std::min<int64_t>(r1, h - 1);
        std::vector<const Ring*> rings{&polygon.outer};
        for (const Ring& hole : polygon.holes) rings.push_back(&hole);
        std::vector<double> xs;
        for (int64_t r = r0; r <= r1; ++r) {
            const double y = box.yMax - (static_cast<double>(r) + 0.5) * cell;
            xs.clear();
            for (const Ring* ring : rings)
                for (std::size_t i = 0, n = ring->size(), j = n - 1; i < n; j = i++) {
                    const Vec2& a = (*ring)[i];
                    const Vec2& c = (*ring)[j];
                    if ((a.y > y) != (c.y > y)) xs.push_back(a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y));
                }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                int64_t c0 = static_cast<int64_t>(std::ceil((xs[k] - box.xMin) / cell - 0.5));
                int64_t c1 = static_cast<int64_t>(std::floor((xs[k + 1] - box.xMin) / cell - 0.5));
                c0 = std::max<int64_t>(c0, 0);
                c1 = std::min<int64_t>(c1, w - 1);
                for (int64_t c = c0; c <= c1; ++c) Raise(c, r, cover);
            }
        }
    }

    void Line(const std::vector<Vec2>& line, Cover cover) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vec2 a = line[i - 1], b = line[i];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const int steps = static_cast<int>(std::ceil(length / (cell / 2))) + 1;
            for (int s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                const Vec2 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                const int64_t c = static_cast<int64_t>(std::floor((p.x - box.xMin) / cell));
                const int64_t r = Row(p.y);
                if (c >= 0 && c < w && r >= 0 && r < h) Raise(c, r, cover);
            }
        }
    }

    Cover At(int64_t c, int64_t r) const { return static_cast<Cover>(data[static_cast<std::size_t>(r * w + c)]); }

private:
    int64_t Row(double y) const { return static_cast<int64_t>(std::floor((box.yMax - y) / cell)); }
    void Raise(int64_t c, int64_t r, Cover cover) {
        uint8_t& v = data[static_cast<std::size_t>(r * w + c)];
        v = std::max(v, static_cast<uint8_t>(cover));
    }

    Box box;
    int64_t w, h;
    double cell;
    std::vector<uint8_t> data;
};

constexpr int kSamples = 4;

std::string TileName(TileId t) {
    return "tile_tx" + std::to_string(t.tx) + "_ty" + std::to_string(t.ty) + "_z" + std::to_string(kZoom);
}

}  // namespace

namespace {

struct OuterSea {
    MultiPolygon sea;
    std::string drawnFrom;
};

// The sea around the grid out to `reach`: closed from the coastline in the
// largest box that works (the extract's, the ring's, else the grid's own sea),
// and carried on beyond that box's sides. A box works when its coastline
// closes without a warning, its sea floods no more roads than the grid's check
// allows, and it agrees with the grid's sea inside the grid.
OuterSea SeaBeyondGrid(const std::vector<std::vector<Vec2>>& coastlines, const Box& gridBox,
                       const MultiPolygon& gridSea, const Box& extractBox, const Box& reach,
                       const std::function<int64_t(const MultiPolygon&, const Box&)>& floodedRoads) {
    const double farAway = std::max(reach.xMax - reach.xMin, reach.yMax - reach.yMin);
    // Kept off the extract's very edge, where its ways are cut.
    constexpr double kInset = 100.0;
    const Box inner{extractBox.xMin + kInset, extractBox.yMin + kInset, extractBox.xMax - kInset,
                    extractBox.yMax - kInset};
    const double tile = TileBox({0, 0}).xMax - TileBox({0, 0}).xMin;
    const Box ring{gridBox.xMin - tile, gridBox.yMin - tile, gridBox.xMax + tile, gridBox.yMax + tile};
    auto within = [](const Box& a, const Box& b) {
        return Box{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
    };
    // The grid may reach a little past the extract: its own sea was closed there.
    auto withGrid = [&](const Box& b) {
        return Box{std::min(b.xMin, gridBox.xMin), std::min(b.yMin, gridBox.yMin), std::max(b.xMax, gridBox.xMax),
                   std::max(b.yMax, gridBox.yMax)};
    };
    const double gridArea = gridBox.Area();
    const std::pair<const char*, Box> boxes[] = {{"extract", withGrid(within(inner, reach))},
                                                 {"ring", withGrid(within(inner, ring))}};
    for (const auto& [name, box] : boxes) {
        Report quiet;
        MultiPolygon sea = SeaInBox(coastlines, box, quiet);
        if (quiet.Total() > 0 || floodedRoads(sea, box) > 10) continue;
        if (std::abs(Area(ClipToBox(sea, gridBox)) - Area(gridSea)) > gridArea * 0.001) continue;
        return {CarriedSea(sea, box, farAway), name};
    }
    return {CarriedSea(gridSea, gridBox, farAway), "grid"};
}

// A tile's fire grid: per cell of `res` a side, the mean fuel, the mean
// ignition energy of what burns and whether water covers at least half, from
// the raster's samples starting at column c0, row r0. A cell that buildings
// cover at least half of holds neither fuel nor ignition energy: the area fire
// runs along the streets, yards and green between the buildings, and the fire
// grid evacuates a building it comes near, which it marks only on a fire-safe
// cell; with fuel there no building would ever be evacuated.
Json FireMinigrid(const CoverRaster& raster, int64_t c0, int64_t r0, int64_t res) {
    Json minigrid = Json::object();
    minigrid["resolution"] = res;
    Json fuel = Json::array(), ignition = Json::array(), water = Json::array();
    for (int64_t row = 0; row < res; ++row) {
        Json fr = Json::array(), ir = Json::array(), wr = Json::array();
        for (int64_t col = 0; col < res; ++col) {
            double f = 0, ig = 0;
            int burning = 0, wet = 0, built = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Cover c = raster.At(c0 + col * kSamples + sx, r0 + row * kSamples + sy);
                    const FireFigures& fig = kFire[static_cast<int>(c)];
                    f += fig.fuel;
                    if (fig.fuel > 0) {
                        ig += fig.ignition;
                        ++burning;
                    }
                    if (c == Cover::WATER) ++wet;
                    if (c == Cover::BUILDING) ++built;
                }
            const bool building = built * 2 >= kSamples * kSamples;
            fr.push_back(building ? 0.0 : f / (kSamples * kSamples));
            ir.push_back(building || !burning ? 0.0 : ig / burning);
            wr.push_back(wet * 2 >= kSamples * kSamples ? 1 : 0);
        }
        fuel.push_back(std::move(fr));
        ignition.push_back(std::move(ir));
        water.push_back(std::move(wr));
    }
    minigrid["fireFuel"] = std::move(fuel);
    minigrid["fireInitEnergy"] = std::move(ignition);
    minigrid["hasWater"] = std::move(water);
    return minigrid;
}

// Routes: highway ways split wherever another route (or the way itself)
// passes through the same node, so that every route joins others only at its
// ends.
std::vector<Route> SplitRoutes(const Extract& extract, Report& report) {
    std::unordered_map<int64_t, int> nodeUse;
    std::vector<std::pair<const Way*, int16_t>> roadWays;
    for (const auto& [id, way] : extract.ways) {
        std::optional<int16_t> roadClass = RoadClass(Tag(way.tags, "highway"));
        if (!roadClass || Tag(way.tags, "area") == "yes") continue;
        if (way.refs.size() < 2) {
            report.Skip("ways with missing nodes", "way " + std::to_string(id) + " has fewer than two nodes");
            continue;
        }
        bool complete = true;
        for (int64_t ref : way.refs)
            if (!extract.FindNode(ref)) complete = false;
        if (!complete) {
            WayLine(extract, way, report);  // warns
            continue;
        }
        roadWays.push_back({&way, *roadClass});
        for (int64_t ref : way.refs) ++nodeUse[ref];
    }
    std::vector<Route> routes;
    for (const auto& [way, roadClass] : roadWays) {
        const std::vector<Vec2> line = *WayLine(extract, *way, report);
        std::size_t start = 0;
        int piece = 0;
        for (std::size_t i = 1; i < way->refs.size(); ++i) {
            if (i + 1 != way->refs.size() && nodeUse[way->refs[i]] < 2) continue;
            Route r;
            r.id = way->id * 10000 + piece++;
            r.source = way->refs[start];
            r.target = way->refs[i];
            r.roadClass = roadClass;
            const std::string& bridge = Tag(way->tags, "bridge");
            r.bridge = !bridge.empty() && bridge != "no";
            r.name = Tag(way->tags, "name");
            r.meta = Meta(way->tags);
            r.points.assign(line.begin() + static_cast<std::ptrdiff_t>(start),
                            line.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            routes.push_back(std::move(r));
            start = i;
        }
    }
    return routes;
}

// Districts from the chosen administrative boundaries, clipped to the
// extract; those mostly outside it, broken or without roads are left out.
std::vector<District> MakeDistricts(const CityDescription& description, const Extract& extract, const Box& extractBox,
                                    const std::vector<Route>& routes, Report& report) {
    std::vector<District> districts;
    for (const auto& [id, rel] : extract.relations) {
        if (Tag(rel.tags, "boundary") != "administrative") continue;
        const std::string& level = Tag(rel.tags, "admin_level");
        if (std::find(description.adminLevels.begin(), description.adminLevels.end(), level) ==
            description.adminLevels.end())
            continue;
        if (std::find(description.exclude.begin(), description.exclude.end(), id) != description.exclude.end()) continue;
        std::optional<MultiPolygon> area = RelationArea(extract, rel, "boundary", report);
        if (!area) continue;
        const double whole = Area(*area);
        MultiPolygon inside = ClipToBox(*area, extractBox);
        const double share = whole > 0 ? Area(inside) / whole : 0;
        const std::string name = Tag(rel.tags, "name");
        if (share < description.minInsideShare) {
            report.Skip("districts mostly outside the extract",
                        name + " (" + std::to_string(id) + ") has " + std::to_string(static_cast<int>(share * 100)) +
                            "% inside");
            continue;
        }
        District d;
        d.id = id;
        d.name = name;
        d.intName = Tag(rel.tags, "int_name");
        if (std::optional<double> pop = Number(Tag(rel.tags, "population")))
            d.population = static_cast<int32_t>(std::min(*pop, 2e9));
        d.outline = std::move(inside);
        bool triangulated = true;
        for (const Polygon& p : d.outline) {
            std::string error;
            d.tris.push_back(Triangulate(p, &error));
            if (d.tris.back().empty()) triangulated = false;
        }
        if (!triangulated) {
            report.Skip("broken boundaries", name + " (" + std::to_string(id) + ") cannot be triangulated");
            continue;
        }
        districts.push_back(std::move(d));
    }
    // A district's road figure is its road length in ground metres: the game
    // prices a district (and so its starting squads and its incidents) by it,
    // so a large district with many roads must weigh more than a small one.
    std::vector<double> metres(districts.size(), 0.0);
    for (const Route& r : routes) {
        if (r.roadClass < 0) continue;
        const Vec2 centre = MeanVertex(r.points);
        for (std::size_t k = 0; k < districts.size(); ++k)
            if (Contains(districts[k].outline, centre)) {
                metres[k] += Length(r.points) * GroundScale(LatOf(centre.y));
                break;
            }
    }
    for (std::size_t k = 0; k < districts.size(); ++k)
        districts[k].roads = static_cast<int32_t>(std::min(std::round(metres[k]), 2e9));
    std::erase_if(districts, [&](const District& d) {
        if (d.roads > 0) return false;
        report.Skip("districts without roads", d.name + " (" + std::to_string(d.id) + ")");
        return true;
    });
    if (districts.empty()) throw std::runtime_error(
            "no district could be made from the extract: \"adminLevels\" names no level of its boundaries with roads");
    return districts;

}

Grid GridOf(const std::vector<District>& districts) {
    Grid grid;
    Box& all = grid.districts;
    all = {1e300, 1e300, -1e300, -1e300};
    for (const District& d : districts) {
        const Box b = BoxOf(d.outline);
        all = {std::min(all.xMin, b.xMin), std::min(all.yMin, b.yMin), std::max(all.xMax, b.xMax),
               std::max(all.yMax, b.yMax)};
    }
    GeoTiling tiling;
    const float lonMin = MercatorProjection::metersToLon(static_cast<float>(all.xMin));
    const float lonMax = MercatorProjection::metersToLon(static_cast<float>(all.xMax));
    const float latMin = MercatorProjection::metersToLat(static_cast<float>(all.yMin));
    const float latMax = MercatorProjection::metersToLat(static_cast<float>(all.yMax));
    const GeoTile tl = tiling.tileForLatLon(latMax, lonMin, kZoom);
    const GeoTile br = tiling.tileForLatLon(latMin, lonMax, kZoom);
    grid.topLeft = {tl.tx, tl.ty};
    grid.bottomRight = {br.tx, br.ty};
    grid.w = grid.bottomRight.tx - grid.topLeft.tx + 1;
    grid.h = grid.bottomRight.ty - grid.topLeft.ty + 1;
    if (grid.w < 1 || grid.h < 1 || grid.w * grid.h > 4096) throw std::runtime_error("the districts give no usable grid");
    grid.box = {TileBox(grid.topLeft).xMin, TileBox(grid.bottomRight).yMin, TileBox(grid.bottomRight).xMax,
                TileBox(grid.topLeft).yMax};
    return grid;
}

// The roads, each in the tile of its centre, and where one leaves the map a
// border point on the grid's edge.
void PlaceRoads(const std::vector<Route>& routes, const Grid& grid, Tiles& tiles, Summary& summary) {
    for (const Route& r : routes) {
        std::optional<TileId> t = grid.Place(r.points);
        if (!t) continue;
        Json j = Json::object();
        j["source"] = r.source;
        j["target"] = r.target;
        j["isBridge"] = r.bridge;
        j["roadClass"] = r.roadClass;
        j["name"] = r.name.empty() ? Json(nullptr) : Json(r.name);
        j["meta"] = r.meta;
        j.update(ShapeJson(r.id, r.points, {}, false));
        tiles[*t].highways.push_back(std::move(j));
        ++summary.roads;
        if (r.roadClass < 0) continue;
        // Where the road leaves the map, a border point on the grid's edge.
        int crossing = 0;
        for (std::size_t i = 1; i < r.points.size(); ++i)
            for (const Vec2& p : EdgeCrossings(r.points[i - 1], r.points[i], grid.box)) {
                const Vec2 inside = grid.box.Contains(r.points[i - 1]) ? r.points[i - 1] : r.points[i];
                const double len = std::hypot(inside.x - p.x, inside.y - p.y);
                const Vec2 nudged = len > 0 ? Vec2{p.x + (inside.x - p.x) * 0.01 / len, p.y + (inside.y - p.y) * 0.01 / len} : p;
                tiles[grid.Clamped(TileOf(nudged))].poi.push_back(
                    MarkerJson(r.id * 10 + crossing++, r.name, "border_road", p, nullptr));
                ++summary.borderPoints;
            }
    }
}

// An extract cut at a border ends its roads there, inside the grid: a
// road that leads on nowhere (a dead end, or a small loop at a road's
// end) near the districts' outer edge or beyond it goes out of the map,
// as a road crossing the grid's edge does.
void CutRoadEnds(const CityDescription& description, const std::vector<District>& districts,
                 const std::vector<Route>& routes, const Grid& grid, Tiles& tiles, Summary& summary) {
    if (description.cutRoadsWithin <= 0) return;
    std::vector<MultiPolygon> outlines;
    for (const District& d : districts) outlines.push_back(d.outline);
    const MultiPolygon land = Union(outlines);
    std::map<int64_t, std::set<int64_t>> neighbours;
    std::map<int64_t, Vec2> at;
    std::map<int64_t, const Route*> endingRoute;
    for (const Route& r : routes) {
        if (r.roadClass < 0) continue;
        neighbours[r.source].insert(r.target);
        neighbours[r.target].insert(r.source);
        at[r.source] = r.points.front();
        at[r.target] = r.points.back();
        for (int64_t n : {r.source, r.target})
            if (!endingRoute.count(n)) endingRoute[n] = &r;
    }
    auto ground = [](Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) * GroundScale(LatOf(a.y)); };
    // The roads within this reach of the end are its pocket; the pocket
    // leads on nowhere when only one road leaves it.
    constexpr double kPocket = 150.0;
    auto leadsNowhere = [&](int64_t end) {
        std::set<int64_t> seen{end};
        std::set<std::pair<int64_t, int64_t>> exits;
        std::vector<int64_t> open{end};
        while (!open.empty() && exits.size() <= 1) {
            const int64_t u = open.back();
            open.pop_back();
            for (int64_t v : neighbours[u]) {
                if (ground(at[v], at[end]) > kPocket) exits.insert({std::min(u, v), std::max(u, v)});
                else if (seen.insert(v).second) open.push_back(v);
            }
        }
        return exits.size() == 1;
    };
    struct Cut {
        double beyond;  // metres past the districts' edge, negative inside
        int64_t node;
    };
    std::vector<Cut> cuts;
    for (const auto& [node, p] : at) {
        if (!grid.Contains(TileOf(p))) continue;
        const double edge = DistanceToEdge(land, p) * GroundScale(LatOf(p.y));
        const double beyond = Contains(land, p) ? -edge : edge;
        if (beyond < -description.cutRoadsWithin || !leadsNowhere(node)) continue;
        cuts.push_back({beyond, node});
    }
    // One point per pocket: the end farthest out.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) {
        return a.beyond != b.beyond ? a.beyond > b.beyond : a.node < b.node;
    });
    std::vector<Vec2> placed;
    for (const Cut& c : cuts) {
        const Vec2 p = at[c.node];
        if (std::any_of(placed.begin(), placed.end(), [&](Vec2 q) { return ground(p, q) <= kPocket; })) continue;
        placed.push_back(p);
        const Route& r = *endingRoute.at(c.node);
        tiles[TileOf(p)].poi.push_back(MarkerJson(r.id * 10 + (r.source == c.node ? 8 : 9), r.name, "border_road", p, nullptr));
        ++summary.borderPoints;
        ++summary.cutRoads;
    }
}

// Pictures beyond the grid, packaged as single files: the ring of tiles
// the map lays around the grid (both styles) and the main menu's district
// view at its own zoom, so that a packaged city never downloads one.
// Where the extract covers them they are drawn from it; beyond, the sea
// goes on outward from the drawn box's sides that are sea.
// Answers which box the sea beyond was drawn from.
std::string PicturesBeyondGrid(const Grid& grid, const DistrictsData& districtsFile, const Water& water,
                               const MapLayers& layers, const Box& extractBox, const std::vector<Route>& routes,
                               std::map<std::string, std::string>& pictures, Report& report) {
    const int64_t ringW = grid.w + 2, ringH = grid.h + 2;
    const Box ringBox{grid.box.xMin - kTileSize, grid.box.yMin - kTileSize, grid.box.xMax + kTileSize,
                      grid.box.yMax + kTileSize};
    const DistrictViewTiles view = DistrictViewTilesOf(districtsFile);
    const Box viewBox{TileBoxAt(view.topLeft, view.zoom).xMin, TileBoxAt(view.bottomRight, view.zoom).yMin,
                      TileBoxAt(view.bottomRight, view.zoom).xMax, TileBoxAt(view.topLeft, view.zoom).yMax};
    const Box reach{std::min(ringBox.xMin, viewBox.xMin), std::min(ringBox.yMin, viewBox.yMin),
                    std::max(ringBox.xMax, viewBox.xMax), std::max(ringBox.yMax, viewBox.yMax)};
    const OuterSea outer =
        SeaBeyondGrid(water.coastlines, grid.box, water.sea, extractBox, reach,
                      [&](const MultiPolygon& sea, const Box& box) { return FloodedRoads(routes, sea, box); });
    MapLayers beyond = layers;
    {
        std::vector<MultiPolygon> parts;
        for (const WaterBody& b : water.bodies) parts.push_back(b.area);
        parts.push_back(outer.sea);
        beyond.water = Union(parts);
    }
    for (int64_t ix = -1; ix < ringW - 1; ++ix)
        for (int64_t iy = -1; iy < ringH - 1; ++iy) {
            if (ix >= 0 && ix < grid.w && iy >= 0 && iy < grid.h) continue;
            const TileId t{grid.topLeft.tx + ix, grid.topLeft.ty + iy};
            const std::string suffix = "_tx" + std::to_string(t.tx) + "_ty" + std::to_string(t.ty) + "_z" +
                                       std::to_string(kZoom) + "_v1.0.png";
            pictures["tile" + suffix] =
                TilePictureOrPlain(beyond, TileBox(t), PictureStyle::Look, "tile" + suffix, report);
            pictures["shader" + suffix] =
                TilePictureOrPlain(beyond, TileBox(t), PictureStyle::Data, "shader" + suffix, report);
        }
    // The district view draws the look style (the device has no shader for
    // the data style's channels); the data style stays for a device that has.
    for (int64_t tx = view.topLeft.tx; tx <= view.bottomRight.tx; ++tx)
        for (int64_t ty = view.topLeft.ty; ty <= view.bottomRight.ty; ++ty) {
            const std::string suffix = "_tx" + std::to_string(tx) + "_ty" + std::to_string(ty) + "_z" +
                                       std::to_string(view.zoom) + "_v1.0.png";
            const Box box = TileBoxAt({tx, ty}, view.zoom);
            pictures["tile" + suffix] = TilePictureOrPlain(beyond, box, PictureStyle::Look, "tile" + suffix, report);
            pictures["shader" + suffix] =
                TilePictureOrPlain(beyond, box, PictureStyle::Data, "shader" + suffix, report);
        }
    return outer.drawnFrom;
}

}  // namespace

BakedCity Bake(const CityDescription& description, const Extract& extract, const BakeSettings& settings,
               Report& report) {
    if (!extract.bounds.valid) throw std::runtime_error("the extract has no bounds");
    const Vec2 sw = Project(extract.bounds.lonMin, extract.bounds.latMin);
    const Vec2 ne = Project(extract.bounds.lonMax, extract.bounds.latMax);
    const Box extractBox{sw.x, sw.y, ne.x, ne.y};

    std::vector<Route> routes = SplitRoutes(extract, report);

    const std::vector<District> districts = MakeDistricts(description, extract, extractBox, routes, report);

    const Grid grid = GridOf(districts);
    const TileId topLeft = grid.topLeft, bottomRight = grid.bottomRight;
    const int64_t gridW = grid.w, gridH = grid.h;
    const Box& gridBox = grid.box;

    Tiles tiles;
    for (int64_t ty = topLeft.ty; ty <= bottomRight.ty; ++ty)
        for (int64_t tx = topLeft.tx; tx <= bottomRight.tx; ++tx) tiles[{tx, ty}];
    Summary summary;

    PlaceRoads(routes, grid, tiles, summary);

    CutRoadEnds(description, districts, routes, grid, tiles, summary);

    Areas areas = PlaceAreas(description, extract, grid, tiles, summary, report);
    std::vector<Feature>& cover = areas.cover;
    const std::map<Use, std::vector<MultiPolygon>>& uses = areas.uses;

    Water water = BakeWater(extract, routes, grid, report);
    for (const Polygon& p : water.sea) cover.push_back({p, Cover::WATER});

    // The pictures, drawn from the same shapes.
    MapLayers layers;
    for (const Feature& f : cover) {
        if (f.cover == Cover::GRASS) layers.green.push_back(f.polygon);
        else if (f.cover == Cover::WOOD) layers.woods.push_back(f.polygon);
        else if (f.cover == Cover::BUILDING) layers.buildings.push_back(f.polygon);
    }
    layers.water = water.all;
    for (const Route& r : routes) layers.roads.push_back({r.points, r.roadClass});

    // The fire grid: one raster over the whole grid, cut into tiles.
    const int64_t res = description.gridResolution;
    const int64_t per = res * kSamples;
    CoverRaster raster(gridBox, gridW * per, gridH * per, kTileSize / static_cast<double>(per));
    for (const Route& r : routes)
        if (r.roadClass >= 0) raster.Line(r.points, Cover::ROAD);
    for (const Feature& f : cover) raster.Fill(f.polygon, f.cover);

    const std::shared_ptr<DistrictsData> data = DistrictsFile(description, districts, uses, grid.districts);

    if (summary.roads < settings.minRoadsCount)
        throw std::runtime_error("the city has " + std::to_string(summary.roads) + " roads, fewer than the " +
                                 std::to_string(settings.minRoadsCount) + " a map needs");

    BakedCity baked;
    baked.districtsJson = DistrictsJson(*data);
    baked.topLeft = topLeft;
    baked.bottomRight = bottomRight;
    for (auto& [tile, content] : tiles) {
        const Box tb = TileBox(tile);
        const int64_t c0 = (tile.tx - topLeft.tx) * per, r0 = (tile.ty - topLeft.ty) * per;
        Json minigrid = FireMinigrid(raster, c0, r0, res);
        Json areas = Json::array();
        for (const District& d : districts)
            if (BoxOf(d.outline).Intersects(tb) && !ClipToBox(d.outline, tb).empty()) areas.push_back(d.id);
        Json j = Json::object();
        j["buildings"] = std::move(content.buildings);
        j["highways"] = std::move(content.highways);
        j["constructionAreas"] = std::move(content.construction);
        j["poi"] = std::move(content.poi);
        j["minigridData"] = std::move(minigrid);
        j["intersectingAreas"] = std::move(areas);
        baked.tilesJson[TileName(tile)] = j.dump();
    }
    for (auto& [tile, w] : water.tiles) {
        summary.waterPolygons += static_cast<int64_t>(w.water.size());
        summary.seaPolygons += static_cast<int64_t>(w.sea.size());
        summary.riverLines += static_cast<int64_t>(w.rivers.size());
        summary.beaches += static_cast<int64_t>(w.beaches.size());
        summary.waterMarkers += static_cast<int64_t>(w.poi.size());
        auto orNull = [](Json& a) { return a.empty() ? Json(nullptr) : std::move(a); };
        Json j = Json::object();
        j["water"] = orNull(w.water);
        j["beaches"] = orNull(w.beaches);
        j["poi"] = orNull(w.poi);
        j["sea"] = orNull(w.sea);
        j["rivers"] = orNull(w.rivers);
        baked.waterJson[TileName(tile)] = j.dump();
        const std::string suffix = "_tx" + std::to_string(tile.tx) + "_ty" + std::to_string(tile.ty) + "_z" +
                                   std::to_string(kZoom) + "_v1.0.png";
        baked.pictures["tile" + suffix] = TilePictureOrPlain(layers, TileBox(tile), PictureStyle::Look, "tile" + suffix, report);
        baked.pictures["shader" + suffix] =
            TilePictureOrPlain(layers, TileBox(tile), PictureStyle::Data, "shader" + suffix, report);
    }

    summary.outerSeaFrom =
        PicturesBeyondGrid(grid, *data, water, layers, extractBox, routes, baked.packagedPictures, report);
    summary.pictures = static_cast<int64_t>(baked.pictures.size() + baked.packagedPictures.size());
    summary.districts = static_cast<int64_t>(districts.size());
    summary.tiles = static_cast<int64_t>(tiles.size());
    summary.pois += summary.borderPoints;
    summary.skipped = report.Total();
    baked.summary = summary;
    return baked;
}

}  // namespace citybake
