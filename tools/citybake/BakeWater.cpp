/*
 * Turns the extract's water into per-tile JSON, plus the merged shapes that the baker's later
 * steps draw and rasterise. The sea is settled first, because the merged water, the tile pieces
 * and the named-place test all build on it. The tile loop then creates an entry for each grid
 * tile, and markers, beaches and rivers are added to those entries. FloodedRoads is the
 * plausibility test for a sea, used here for the grid and in Baker.cpp for larger boxes.
 */
#include <string>

#include "tools/citybake/BakeParts.h"

namespace citybake::bake {

// The share, in percent, of the road points in the box (bridges aside)
// that would lie in the water.
int64_t FloodedRoads(const std::vector<Route>& routes, const MultiPolygon& water, const Box& box) {
    int64_t points = 0, wet = 0;
    for (const Route& r : routes) {
        // Negative classes are footways, tracks and the like; a bridge over water is no sign of a
        // wrong sea.
        if (r.roadClass < 0 || r.bridge) continue;
        for (const Vec2& p : r.points)
            if (box.Contains(p)) {
                ++points;
                wet += Contains(water, p);
            }
    }
    // Whole percent, rounded down: 21 wet points of 200 give 10, which still passes the caller's
    // "> 10" test. With no road points the share is 0, so the sea stays.
    return points > 0 ? wet * 100 / points : 0;
}

Water BakeWater(const Extract& extract, const std::vector<Route>& routes, const Grid& grid, Report& report) {
    std::vector<WaterBody> bodies = WaterBodies(extract, report);
    std::vector<std::vector<Vec2>> coastlines = CoastlineLines(extract, report);
    MultiPolygon sea = SeaInBox(coastlines, grid.box, report);
    if (!sea.empty()) {
        const int64_t flooded = FloodedRoads(routes, sea, grid.box);
        if (flooded > 10) {
            report.Skip("coastline not closed",
                        std::to_string(flooded) + "% of the road points would lie in the sea; the map gets no sea");
            sea.clear();
        }
    }
    std::vector<MultiPolygon> waterParts;
    for (const WaterBody& b : bodies) waterParts.push_back(b.area);
    waterParts.push_back(sea);
    // The union keeps overlapping bodies and sea from being written twice in a tile.
    MultiPolygon allWater = ClipToBox(Union(waterParts), grid.box);

    std::map<TileId, WaterContent> waterTiles;
    auto polygonJson = [&](int64_t id, const Polygon& p, const Json& meta) {
        Json j = Json::object();
        std::string error;
        j["meta"] = meta;
        j["holes"] = HolesJson(p);
        j.update(ShapeJson(id, p.outer, Triangulate(p, &error), true));
        return j;
    };
    for (int64_t ty = grid.topLeft.ty; ty <= grid.bottomRight.ty; ++ty)
        for (int64_t tx = grid.topLeft.tx; tx <= grid.bottomRight.tx; ++tx) {
            const TileId t{tx, ty};
            const Box tb = TileBox(t);
            WaterContent& w = waterTiles[t];
            // Clipped pieces have no map id of their own: numbered per tile.
            const int64_t base = ((tx - grid.topLeft.tx) * 1000 + (ty - grid.topLeft.ty)) * 10000;
            // Runs on through both loops below, so water and sea pieces of a tile never share an
            // id. Second column, third row: base is (1 * 1000 + 2) * 10000 = 10020000, and the
            // first piece gets -10020001.
            int64_t k = 0;
            for (const Polygon& p : ClipToBox(allWater, tb)) w.water.push_back(polygonJson(-(base + ++k), p, nullptr));
            for (const Polygon& p : ClipToBox(sea, tb)) {
                const int64_t id = -(base + ++k);
                w.sea.push_back(polygonJson(id, p, nullptr));
                w.poi.push_back(MarkerJson(id, "", "sea", InsidePoint({p}), nullptr));
            }
        }
    for (const WaterBody& b : bodies) {
        // Clipped first, so that the marker of a lake reaching past the grid is picked from the
        // part inside it.
        const MultiPolygon inside = ClipToBox(b.area, grid.box);
        if (inside.empty()) continue;
        const Vec2 at = InsidePoint(inside);
        // Indexing the map with a tile outside the grid would add an extra tile to the output.
        if (!grid.Contains(TileOf(at))) continue;
        waterTiles[TileOf(at)].poi.push_back(MarkerJson(b.id, b.name, b.type, at, Meta(b.tags)));
    }
    for (const auto& [id, tags] : extract.nodeTags) {
        // Named places on the water: harbours, marinas, bays.
        std::string type = WaterType(tags);
        if (type.empty() && Tag(tags, "seamark:type") == "harbour") type = "harbour";
        if (type.empty() || Tag(tags, "name").empty()) continue;
        const Node* node = extract.FindNode(id);
        const Vec2 p = Project(node->lon, node->lat);
        if (!grid.Contains(TileOf(p)) || !Contains(allWater, p)) continue;
        waterTiles[TileOf(p)].poi.push_back(MarkerJson(id, Tag(tags, "name"), type, p, Meta(tags)));
    }
    for (const Beach& b : Beaches(extract, report))
        for (std::size_t k = 0; k < b.area.size(); ++k) {
            std::optional<TileId> t = grid.Place(b.area[k].outer);
            if (!t) continue;
            // Parts need ids of their own: beach 57 in two parts gives 5700 and 5701, while a
            // single part keeps 57.
            Json j = polygonJson(b.area.size() == 1 ? b.id : b.id * 100 + static_cast<int64_t>(k), b.area[k], Meta(b.tags));
            j["name"] = b.name.empty() ? Json(nullptr) : Json(b.name);
            j["type"] = "beach";
            j["isBuilding"] = false;
            waterTiles[*t].beaches.push_back(std::move(j));
        }
    // A river line goes whole (its start outside the map included) into
    // every tile it passes through.
    for (const RiverLine& r : RiversEnteringBox(extract, grid.box, report)) {
        Json j = Json::object();
        j["name"] = r.name;
        j["meta"] = Meta(r.tags);
        j["holes"] = nullptr;
        j.update(ShapeJson(r.id, r.points, {}, false));
        // Only grid tiles are in the map by now; each one met gets its own copy of the line.
        for (auto& [t, w] : waterTiles)
            if (LineMeetsBox(r.points, TileBox(t))) w.rivers.push_back(j);
    }
    // Follows the member order of Water; sea and allWater share a type, so swapping them would
    // still compile.
    return {std::move(bodies), std::move(coastlines), std::move(sea), std::move(allWater), std::move(waterTiles)};
}

}  // namespace citybake::bake
