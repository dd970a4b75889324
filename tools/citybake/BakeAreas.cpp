/*
 * Sorts the extract's areas and points of interest into the tiles of the city grid. Closed ways
 * and multipolygon relations become polygons and pass through one shared step, which writes
 * buildings, construction sites and points of interest as JSON; coastlines and tagged nodes are
 * written directly, as they have no area. On the way it gathers ground cover and land use for the
 * whole extract, which are returned to the caller instead of being put in tiles. The summary
 * counts what was written.
 */
#include <cmath>
#include <string>

#include "tools/citybake/Areas.h"
#include "tools/citybake/BakeParts.h"

namespace citybake::bake {

namespace {

// The first match wins, so an area tagged both natural=water and leisure=park is WATER. BARE means
// that no tag matched, and callers treat it as nothing to record.
Cover CoverOf(const Tags& tags) {
    const std::string& natural = Tag(tags, "natural");
    const std::string& landuse = Tag(tags, "landuse");
    const std::string& leisure = Tag(tags, "leisure");
    if (natural == "water" || Tag(tags, "waterway") == "riverbank" || landuse == "reservoir" || landuse == "basin" ||
        natural == "bay")
        return Cover::WATER;
    if (landuse == "forest" || natural == "wood" || natural == "scrub") return Cover::WOOD;
    if (leisure == "park" || leisure == "garden" || landuse == "grass" || landuse == "meadow" ||
        landuse == "recreation_ground" || landuse == "farmland" || landuse == "orchard" || landuse == "vineyard" ||
        natural == "grassland" || natural == "heath")
        return Cover::GRASS;
    return Cover::BARE;
}

// Judged apart from the cover, and the two can differ: a cemetery is PARK here but BARE as cover,
// while a reservoir is WATER as cover and NONE here. Business, industrial and residential land use
// come before a park tag on the same area.
Use UseOf(const Tags& tags) {
    const std::string& landuse = Tag(tags, "landuse");
    if (landuse == "commercial" || landuse == "retail") return Use::BUSINESS;
    if (landuse == "industrial" || landuse == "port" || landuse == "railway") return Use::INDUSTRIAL;
    if (landuse == "residential") return Use::RESIDENTIAL;
    const std::string& leisure = Tag(tags, "leisure");
    if (leisure == "park" || leisure == "garden" || landuse == "forest" || landuse == "grass" ||
        landuse == "recreation_ground" || landuse == "cemetery" || Tag(tags, "natural") == "wood")
        return Use::PARK;
    return Use::NONE;
}

// A park is also a lattice of park points inside it, one every
// kParkPointSpacing Mercator metres: the big area fire looks for a park by
// how densely its points lie, which one point per park never shows.
constexpr double kParkPointSpacing = 60;

// Spaces out the ids of lattice points: part 7 numbers its points from 7001 to at most 7999 and so
// stays clear of the range of part 8.
constexpr int64_t kParkPointsPerPart = 1000;

void AddParkPoints(int64_t partId, const std::string& name, const Json& meta, const Polygon& park, const Grid& grid,
                   Tiles& tiles, Summary& summary) {
    const Box box = BoxOf(park.outer);
    int64_t n = 0;
    // The lattice is fixed to multiples of the spacing, not to the park's corner: with yMin 130
    // and yMax 300 the rows lie at 180 and 240. Neighbouring parks therefore share one lattice.
    for (double y = std::ceil(box.yMin / kParkPointSpacing) * kParkPointSpacing; y < box.yMax; y += kParkPointSpacing)
        for (double x = std::ceil(box.xMin / kParkPointSpacing) * kParkPointSpacing; x < box.xMax;
             x += kParkPointSpacing) {
            const Vec2 at{x, y};
            // The number advances only for points that are kept. Once 999 are placed, the rest of
            // the lattice is skipped. A point goes to the tile it lies in, which need not be the
            // tile that holds the park.
            if (n + 1 >= kParkPointsPerPart || !PolygonContains(park, at) || !grid.Contains(TileOf(at))) continue;
            tiles[TileOf(at)].poi.push_back(MarkerJson(partId * kParkPointsPerPart + ++n, name, "park", at, meta));
            ++summary.pois;
        }
}

}  // namespace

Areas PlaceAreas(const CityDescription& description, const Extract& extract, const Grid& grid, Tiles& tiles,
                 Summary& summary, Report& report) {
    std::vector<Feature> cover;
    std::map<Use, std::vector<MultiPolygon>> uses;
    // Takes an area from either source, with its id already negated if it came from a relation.
    // One area can add to several outputs: cover, land use, a building and a point of interest.
    auto addArea = [&](int64_t id, const Tags& tags, const MultiPolygon& area) {
        const std::string& building = Tag(tags, "building");
        // The value "no" states that there is no building, so it counts the same as a missing tag.
        const bool isBuilding = !building.empty() && building != "no";
        const std::string poiType = PoiType(tags);
        const bool construction = Tag(tags, "landuse") == "construction";
        const Cover c = isBuilding ? Cover::BUILDING : CoverOf(tags);
        const Use use = UseOf(tags);
        // Cover and use are recorded before the grid is consulted, so they also include areas that
        // get no tile. Cover is stored polygon by polygon, use as the whole multipolygon.
        if (c != Cover::BARE)
            for (const Polygon& p : area) cover.push_back({p, c});
        if (use != Use::NONE) uses[use].push_back(area);
        // Areas that matter only for their cover or use end here and leave nothing in a tile.
        if (!isBuilding && poiType.empty() && !construction) return;
        // Parts are placed one by one, so a part without a tile or triangles does not stop the
        // others. Two parts of way 12 get the ids 1200 and 1201; two parts of relation 12, passed
        // as -12, get -1200 and -1199.
        for (std::size_t k = 0; k < area.size(); ++k) {
            const Polygon& p = area[k];
            std::optional<TileId> t = grid.Place(p.outer);
            if (!t) continue;
            std::string error;
            std::vector<int> tri = Triangulate(p, &error);
            if (tri.empty()) {
                report.Skip("polygons that cannot be triangulated", "area " + std::to_string(id) + ": " + error);
                continue;
            }
            // Parts of one multipolygon share its id only when there is one.
            const int64_t partId = area.size() == 1 ? id : id * 100 + static_cast<int64_t>(k);
            TileContent& tile = tiles[*t];
            if (isBuilding) {
                Json j = Json::object();
                double height = description.defaultBuildingHeight;
                // An explicit height wins, then the number of levels times the level height, then
                // the city's default. Four levels at a level height of 3 give 12. Tags that do not
                // parse as numbers fall through to the next choice.
                if (std::optional<double> h = Number(Tag(tags, "height"))) height = *h;
                else if (std::optional<double> levels = Number(Tag(tags, "building:levels")))
                    height = *levels * description.levelHeight;
                // The detour through float stores the value at single precision: 3.2 is written as
                // about 3.20000005.
                j["height"] = static_cast<double>(static_cast<float>(height));
                // A copy, as the house number is appended to it. A house number without a street
                // gives no address.
                std::string address = Tag(tags, "addr:street");
                if (!address.empty() && !Tag(tags, "addr:housenumber").empty())
                    address += " " + Tag(tags, "addr:housenumber");
                j["address"] = address.empty() ? Json(nullptr) : Json(address);
                const std::string& amenity = Tag(tags, "amenity");
                j["amenity"] = amenity.empty() ? Json(nullptr) : Json(amenity);
                j["meta"] = Meta(tags);
                j["holes"] = HolesJson(p);
                j.update(ShapeJson(partId, p.outer, tri, true));
                tile.buildings.push_back(std::move(j));
                ++summary.buildings;
            } else if (construction) {
                Json j = Json::object();
                j["meta"] = Meta(tags);
                j["holes"] = HolesJson(p);
                j.update(ShapeJson(partId, p.outer, tri, true));
                tile.construction.push_back(std::move(j));
                ++summary.constructionAreas;
            }
            // Not an alternative to the branches above: a building that is also a point of
            // interest is written to both lists, with the same id.
            if (!poiType.empty()) {
                Json j = Json::object();
                j["name"] = Tag(tags, "name").empty() ? Json(nullptr) : Json(Tag(tags, "name"));
                j["type"] = poiType;
                j["isBuilding"] = isBuilding;
                j["meta"] = Meta(tags);
                j["holes"] = HolesJson(p);
                j.update(ShapeJson(partId, p.outer, tri, true));
                tile.poi.push_back(std::move(j));
                ++summary.pois;
                if (poiType == "park") AddParkPoints(partId, Tag(tags, "name"), Meta(tags), p, grid, tiles, summary);
            }
        }
    };
    for (const auto& [id, way] : extract.ways) {
        if (way.tags.empty()) continue;
        const std::string poiType = PoiType(way.tags);
        // A coastline is a line, so it is handled before the test for closed ways and gets neither
        // holes nor triangles.
        if (poiType == "coastline") {
            std::optional<std::vector<Vec2>> line = WayLine(extract, way, report);
            if (!line) continue;
            std::optional<TileId> t = grid.Place(*line);
            if (!t) continue;
            Json j = Json::object();
            j["name"] = nullptr;
            j["type"] = poiType;
            j["isBuilding"] = false;
            j["meta"] = Meta(way.tags);
            j["holes"] = nullptr;
            j.update(ShapeJson(id, *line, {}, false));
            tiles[*t].poi.push_back(std::move(j));
            ++summary.pois;
            continue;
        }
        // Filtered before the polygon is built, so that ways of no interest cause no warnings
        // about their geometry.
        const bool wanted = !Tag(way.tags, "building").empty() || !poiType.empty() ||
                            Tag(way.tags, "landuse") == "construction" || CoverOf(way.tags) != Cover::BARE ||
                            UseOf(way.tags) != Use::NONE;
        // A way with a highway tag is not baked as an area, even if it is closed and has other
        // matching tags.
        if (!wanted || !Tag(way.tags, "highway").empty()) continue;
        // WayArea makes the same test but would report the way as an unclosed ring. Leaving here
        // keeps ordinary multipolygon pieces out of the warnings.
        if (!IsClosed(way)) {
            // Open ways of an area kind are pieces of a multipolygon.
            continue;
        }
        if (std::optional<MultiPolygon> area = WayArea(extract, way, report)) addArea(id, way.tags, *area);
    }
    for (const auto& [id, rel] : extract.relations) {
        // Boundary relations and other types are passed over here.
        if (Tag(rel.tags, "type") != "multipolygon") continue;
        const bool wanted = !Tag(rel.tags, "building").empty() || !PoiType(rel.tags).empty() ||
                            Tag(rel.tags, "landuse") == "construction" || CoverOf(rel.tags) != Cover::BARE ||
                            UseOf(rel.tags) != Use::NONE;
        if (!wanted) continue;
        // Relation ids share their numbers with way ids: they are stored negated.
        if (std::optional<MultiPolygon> area = RelationArea(extract, rel, "multipolygon", report))
            addArea(-id, rel.tags, *area);
    }
    // Nodes become point markers under their own id. A coastline tag is ignored on a node, since a
    // single point has no line to draw.
    for (const auto& [id, tags] : extract.nodeTags) {
        const std::string type = PoiType(tags);
        if (type.empty() || type == "coastline") continue;
        const Node* node = extract.FindNode(id);
        const Vec2 p = Project(node->lon, node->lat);
        if (!grid.Contains(TileOf(p))) continue;
        tiles[TileOf(p)].poi.push_back(MarkerJson(id, Tag(tags, "name"), type, p, Meta(tags)));
        ++summary.pois;
    }
    return {std::move(cover), std::move(uses)};
}

}  // namespace citybake::bake
