/*
 * Turns ways and relations of map data into polygons in projected coordinates. A single closed way
 * becomes one polygon without holes, while a relation first has its member ways chained into rings
 * by shared node ids, after which each hole is placed in an outer ring. Points are projected only
 * once the nodes are known to exist. Input that cannot give an area ends in an empty optional and
 * an entry in the report, so callers need only test the result.
 */
#include "tools/citybake/Areas.h"

#include <algorithm>
#include <cmath>

namespace citybake {

// All or nothing: the first missing node discards the points gathered so far. A closed way keeps
// its first point repeated at the end, which WayArea removes.
std::optional<std::vector<Vec2>> WayLine(const Extract& extract, const Way& way, Report& report) {
    std::vector<Vec2> points;
    points.reserve(way.refs.size());
    for (int64_t ref : way.refs) {
        const Node* node = extract.FindNode(ref);
        if (!node) {
            report.Skip("ways with missing nodes", "way " + std::to_string(way.id) + " lacks node " + std::to_string(ref));
            return std::nullopt;
        }
        points.push_back(Project(node->lon, node->lat));
    }
    return points;
}

// Compares node ids, not coordinates. The smallest closed way is a triangle, whose refs a, b, c, a
// make four.
bool IsClosed(const Way& way) { return way.refs.size() >= 4 && way.refs.front() == way.refs.back(); }

namespace {
// Expects a ring without the repeated last point. The absolute value is taken because the sign of
// the area depends on the winding, and either direction is accepted.
bool UsableRing(const Ring& ring) { return ring.size() >= 3 && std::fabs(SignedArea(ring)) > 0.01; }

// Outer rings each take the holes that lie in them; a hole in no outer ring
// is dropped.
MultiPolygon Nest(std::vector<Ring> outers, std::vector<Ring> inners) {
    MultiPolygon out;
    for (Ring& outer : outers) out.push_back(Polygon{std::move(outer), {}});
    // A hole is located by one point, its mean vertex. If several outer rings contain that point
    // the smallest takes the hole: with areas of 100 and 20 it goes to the 20. The pointer stays
    // valid because no polygon is added to the list after this loop starts.
    for (Ring& inner : inners) {
        Polygon* best = nullptr;
        for (Polygon& p : out)
            if (RingContains(p.outer, MeanVertex(inner)) &&
                (!best || std::fabs(SignedArea(p.outer)) < std::fabs(SignedArea(best->outer))))
                best = &p;
        if (best) best->holes.push_back(std::move(inner));
    }
    return out;
}
}  // namespace

std::optional<MultiPolygon> WayArea(const Extract& extract, const Way& way, Report& report) {
    if (!IsClosed(way)) {
        report.Skip("unclosed rings", "way " + std::to_string(way.id) + " does not close");
        return std::nullopt;
    }
    std::optional<std::vector<Vec2>> line = WayLine(extract, way, report);
    if (!line) return std::nullopt;
    // The last point repeats the first, as IsClosed has established. Rings are kept without it.
    line->pop_back();
    if (!UsableRing(*line)) {
        report.Skip("unclosed rings", "way " + std::to_string(way.id) + " encloses no area");
        return std::nullopt;
    }
    return MultiPolygon{Polygon{std::move(*line), {}}};
}

std::optional<MultiPolygon> RelationArea(const Extract& extract, const Relation& relation, const std::string& what,
                                         Report& report) {
    const std::string name = what + " " + std::to_string(relation.id);
    // Builds the report's category: "boundary" gives "broken boundaries", "multipolygon" gives
    // "broken multipolygons".
    const std::string broken = what == "boundary" ? "broken boundaries" : "broken " + what + "s";
    struct Piece {
        const Way* way;
        bool inner;
    };
    std::vector<Piece> pieces;
    for (const Member& m : relation.members) {
        if (m.type != 'w') continue;
        // An empty role is accepted and later treated as outer, since only "inner" sets the flag.
        // Members with other roles are ignored without a warning.
        if (m.role != "outer" && m.role != "inner" && !m.role.empty()) continue;
        const Way* way = extract.FindWay(m.ref);
        if (!way) {
            report.Skip(broken, name + " lacks member way " + std::to_string(m.ref));
            return std::nullopt;
        }
        // A way with one ref would look like a closed ring below, and an empty one has no front or
        // back to compare.
        if (way->refs.size() < 2) continue;
        // Checked for the whole way now, so that the nodes looked up for the finished chain can be
        // used without a test.
        for (int64_t ref : way->refs)
            if (!extract.FindNode(ref)) {
                report.Skip(broken, name + ": way " + std::to_string(way->id) + " lacks node " +
                                                        std::to_string(ref));
                return std::nullopt;
            }
        pieces.push_back({way, m.role == "inner"});
    }
    if (pieces.empty()) {
        report.Skip(broken, name + " has no member ways");
        return std::nullopt;
    }

    // Index 0 holds the outer rings, index 1 the inner ones.
    std::vector<Ring> rings[2];
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t start = 0; start < pieces.size(); ++start) {
        if (used[start]) continue;
        used[start] = true;
        const bool inner = pieces[start].inner;
        std::vector<int64_t> chain = pieces[start].way->refs;
        // Join member ways end to end (either direction) until the ring closes.
        while (chain.front() != chain.back()) {
            bool extended = false;
            for (std::size_t k = 0; k < pieces.size() && !extended; ++k) {
                // Outer and inner ways are never joined, even where they share a node.
                if (used[k] || pieces[k].inner != inner) continue;
                const std::vector<int64_t>& refs = pieces[k].way->refs;
                // The shared node is left out when joining: chain 1 2 3 with refs 3 4 1 becomes 1
                // 2 3 4 1. Refs 1 4 3 give the same chain through the reversed branch.
                if (refs.front() == chain.back()) {
                    chain.insert(chain.end(), refs.begin() + 1, refs.end());
                    extended = true;
                } else if (refs.back() == chain.back()) {
                    chain.insert(chain.end(), refs.rbegin() + 1, refs.rend());
                    extended = true;
                }
                if (extended) used[k] = true;
            }
            if (!extended) {
                report.Skip("unclosed rings", name + ": the ring through way " + std::to_string(pieces[start].way->id) +
                                                  " does not close");
                return std::nullopt;
            }
        }
        Ring ring;
        // Stops before the last id, which repeats the first.
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const Node* node = extract.FindNode(chain[i]);
            ring.push_back(Project(node->lon, node->lat));
        }
        // A ring with no usable area is left out quietly; the relation fails only if no outer ring
        // remains.
        if (UsableRing(ring)) rings[inner ? 1 : 0].push_back(std::move(ring));
    }
    if (rings[0].empty()) {
        report.Skip(broken, name + " has no outer ring");
        return std::nullopt;
    }
    return Nest(std::move(rings[0]), std::move(rings[1]));
}

}  // namespace citybake
