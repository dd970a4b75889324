/*
 * Turns the extract's tagged ways and relations into water bodies, beaches, river lines and the
 * sea. Areas go through AreasWhere, while coastlines and named rivers are first checked by
 * CompleteWays and then joined end to end by JoinWays. SeaInBox takes lines such as CoastlineLines
 * returns and closes them along the box's edge, and CarriedSea extends such a sea beyond the box.
 * Problems in the coastline are reported and give an empty sea, not an exception.
 */
#include "tools/citybake/Water.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tools/citybake/Areas.h"

namespace citybake {

// The first match wins, and an empty result means "not water", which WaterBodies uses as its test.
// natural=water with water=canal gives "riverbank", with water=lake gives "lake", and without a
// water tag gives "water".
std::string WaterType(const Tags& tags) {
    const std::string& natural = Tag(tags, "natural");
    const std::string& landuse = Tag(tags, "landuse");
    if (Tag(tags, "waterway") == "riverbank") return "riverbank";
    if (natural == "water") {
        const std::string& water = Tag(tags, "water");
        if (water == "river" || water == "canal" || water == "stream" || water == "oxbow") return "riverbank";
        if (water.empty()) return "water";
        return water;  // lake, reservoir, pond, basin, harbour, ...
    }
    if (natural == "bay") return "bay";
    if (landuse == "reservoir" || landuse == "basin") return landuse;
    if (Tag(tags, "leisure") == "marina") return "marina";
    if (landuse == "harbour" || Tag(tags, "harbour") == "basin") return "harbour";
    return {};
}

namespace {

bool IsIsland(const Tags& tags) {
    const std::string& natural = Tag(tags, "natural");
    const std::string& place = Tag(tags, "place");
    return natural == "island" || natural == "islet" || place == "island" || place == "islet";
}

struct TaggedArea {
    // The way's id, or the negated id of a relation, because the two are numbered separately and
    // could otherwise collide.
    int64_t id;
    // Points into the extract, which must outlive this entry.
    const Tags* tags;
    MultiPolygon area;
};

// Closed ways and multipolygon relations whose tags pass the test.
template <class Test>
std::vector<TaggedArea> AreasWhere(const Extract& extract, Report& report, Test test) {
    std::vector<TaggedArea> out;
    for (const auto& [id, way] : extract.ways) {
        // A way that is also a highway is left out, even if its other tags pass.
        if (way.tags.empty() || !test(way.tags) || !Tag(way.tags, "highway").empty()) continue;
        // Open ways of an area kind are pieces of a multipolygon.
        if (!IsClosed(way)) continue;
        if (std::optional<MultiPolygon> area = WayArea(extract, way, report)) out.push_back({id, &way.tags, *area});
    }
    for (const auto& [id, rel] : extract.relations) {
        if (Tag(rel.tags, "type") != "multipolygon" || !test(rel.tags)) continue;
        if (std::optional<MultiPolygon> area = RelationArea(extract, rel, "multipolygon", report))
            out.push_back({-id, &rel.tags, *area});
    }
    return out;
}

// Shared edges count as inside.
bool BoxInside(const Box& inner, const Box& outer) {
    return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin && inner.yMax <= outer.yMax;
}

}  // namespace

std::vector<WaterBody> WaterBodies(const Extract& extract, Report& report) {
    std::vector<TaggedArea> islands = AreasWhere(extract, report, IsIsland);
    std::vector<WaterBody> out;
    // The list is made for this loop alone, so its areas can be moved out; the tags belong to the
    // extract and are copied.
    for (TaggedArea& a : AreasWhere(extract, report, [](const Tags& t) { return !WaterType(t).empty(); })) {
        WaterBody body;
        body.id = a.id;
        body.name = Tag(*a.tags, "name");
        body.type = WaterType(*a.tags);
        body.tags = *a.tags;
        body.area = std::move(a.area);
        // An island mapped on its own inside the water is land; a lake on an
        // island (the island's box is larger) stays water.
        const Box waterBox = BoxOf(body.area);
        for (const TaggedArea& island : islands) {
            const Box islandBox = BoxOf(island.area);
            // An area tagged both as water and as island appears in both lists and must not cut
            // itself away.
            if (island.id == a.id || !BoxInside(islandBox, waterBox)) continue;
            // Tests the water as cut so far. If the same island is mapped twice, the second one
            // finds its inner point already on land and is passed over.
            if (Contains(body.area, InsidePoint(island.area))) body.area = Difference(body.area, island.area);
        }
        // Islands may have taken all of the water.
        if (!body.area.empty()) out.push_back(std::move(body));
    }
    return out;
}

std::vector<Beach> Beaches(const Extract& extract, Report& report) {
    std::vector<Beach> out;
    for (TaggedArea& a : AreasWhere(extract, report, [](const Tags& t) { return Tag(t, "natural") == "beach"; }))
        out.push_back({a.id, Tag(*a.tags, "name"), std::move(a.area), *a.tags});
    return out;
}

namespace {

// The ids of the joined ways in order, and their nodes with each joint listed once.
struct Chain {
    std::vector<int64_t> ways;
    std::vector<int64_t> nodes;
};

// Ways joined where exactly one way ends and exactly one starts at a node;
// heads first in way order, then whatever is left (rings) in way order.
std::vector<Chain> JoinWays(const Extract& extract, const std::vector<const Way*>& ways) {
    // Way indices by first and by last node. Each way needs at least one node; CompleteWays passes
    // on those with two or more.
    std::map<int64_t, std::vector<std::size_t>> starting, ending;
    for (std::size_t i = 0; i < ways.size(); ++i) {
        starting[ways[i]->refs.front()].push_back(i);
        ending[ways[i]->refs.back()].push_back(i);
    }
    std::vector<std::optional<std::size_t>> next(ways.size());
    std::vector<bool> hasPrevious(ways.size(), false);
    for (std::size_t i = 0; i < ways.size(); ++i) {
        const int64_t last = ways[i]->refs.back();
        auto s = starting.find(last);
        // Joins only where the continuation is unambiguous. If two ways end at a node and one
        // starts there, all three stay apart.
        if (s == starting.end() || s->second.size() != 1 || ending[last].size() != 1) continue;
        const std::size_t j = s->second.front();
        if (j == i) continue;  // a way closed on itself
        next[i] = j;
        hasPrevious[j] = true;
    }
    std::vector<bool> used(ways.size(), false);
    std::vector<Chain> chains;
    auto walk = [&](std::size_t head) {
        Chain c;
        // Stopping at a used way is what ends the walk around a ring.
        for (std::optional<std::size_t> k = head; k && !used[*k]; k = next[*k]) {
            used[*k] = true;
            c.ways.push_back(ways[*k]->id);
            const std::vector<int64_t>& refs = ways[*k]->refs;
            // Later ways leave out their first node, the previous way's last: 1,2,3 and 3,4 give
            // 1,2,3,4. A ring still ends on its starting node, by which SeaInBox knows it as
            // closed.
            c.nodes.insert(c.nodes.end(), refs.begin() + (c.nodes.empty() ? 0 : 1), refs.end());
        }
        chains.push_back(std::move(c));
    };
    // A way without a predecessor is the head of a chain. Starting anywhere else would split the
    // chain in two.
    for (std::size_t i = 0; i < ways.size(); ++i)
        if (!hasPrevious[i]) walk(i);
    // What is still unused has a predecessor but was not reached from a head, so it belongs to a
    // ring and any of its ways can start it.
    for (std::size_t i = 0; i < ways.size(); ++i)
        if (!used[i]) walk(i);
    (void)extract;
    return chains;
}

// Each node must be in the extract, as the lookup's result is used unchecked. The callers pass
// chains of ways that CompleteWays has kept.
std::vector<Vec2> Points(const Extract& extract, const std::vector<int64_t>& nodes) {
    std::vector<Vec2> points;
    points.reserve(nodes.size());
    for (int64_t ref : nodes) {
        const Node* n = extract.FindNode(ref);
        points.push_back(Project(n->lon, n->lat));
    }
    return points;
}

// Ways of the kind whose every node the extract has; the others are warned.
std::vector<const Way*> CompleteWays(const Extract& extract, Report& report, bool (*test)(const Tags&)) {
    // Pointers into the extract, valid as long as it is.
    std::vector<const Way*> out;
    for (const auto& [id, way] : extract.ways) {
        if (!test(way.tags)) continue;
        if (way.refs.size() < 2) continue;
        // Called for its check and its warning; the line itself is not used.
        if (!WayLine(extract, way, report)) continue;
        out.push_back(&way);
    }
    return out;
}

bool IsCoastline(const Tags& tags) { return Tag(tags, "natural") == "coastline"; }
bool IsNamedRiver(const Tags& tags) { return Tag(tags, "waterway") == "river" && !Tag(tags, "name").empty(); }

// A point on the edge is not inside, so a line that ends exactly on the edge counts as reaching
// it.
bool StrictlyInside(const Box& box, Vec2 p) {
    return p.x > box.xMin && p.x < box.xMax && p.y > box.yMin && p.y < box.yMax;
}

}  // namespace

std::vector<std::vector<Vec2>> CoastlineLines(const Extract& extract, Report& report) {
    std::vector<std::vector<Vec2>> lines;
    for (const Chain& c : JoinWays(extract, CompleteWays(extract, report, IsCoastline)))
        lines.push_back(Points(extract, c.nodes));
    return lines;
}

std::vector<RiverLine> RiversEnteringBox(const Extract& extract, const Box& box, Report& report) {
    // Grouped by name before joining, so that a chain does not run from one river into another.
    std::map<std::string, std::vector<const Way*>> byName;
    for (const Way* way : CompleteWays(extract, report, IsNamedRiver)) byName[Tag(way->tags, "name")].push_back(way);
    std::vector<RiverLine> all;
    for (const auto& [name, ways] : byName)
        for (const Chain& c : JoinWays(extract, ways)) {
            RiverLine line;
            // A joined line takes its id and tags from its first way.
            line.id = c.ways.front();
            line.name = name;
            line.points = Points(extract, c.nodes);
            line.tags = extract.FindWay(line.id)->tags;
            all.push_back(std::move(line));
        }
    // Lines that start outside and reach the box enter the map; lines
    // starting where a kept line ends continue it.
    std::vector<bool> kept(all.size(), false);
    for (std::size_t i = 0; i < all.size(); ++i)
        kept[i] = !StrictlyInside(box, all[i].points.front()) && LineMeetsBox(all[i].points, box);
    // Repeats until a round adds nothing, because a line may continue one that comes later in the
    // list. Each further round needs a newly kept line, so it ends. A river that rises inside the
    // box and continues no kept line is left out.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (kept[i] || !LineMeetsBox(all[i].points, box)) continue;
            // Exact comparison works here: both points are projected from the same node.
            for (std::size_t j = 0; j < all.size() && !kept[i]; ++j)
                if (kept[j] && all[j].points.back() == all[i].points.front()) kept[i] = grew = true;
        }
    }
    std::vector<RiverLine> out;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (kept[i]) out.push_back(std::move(all[i]));
    // The lines were gathered by name; from here on they are in id order.
    std::sort(out.begin(), out.end(), [](const RiverLine& a, const RiverLine& b) { return a.id < b.id; });
    return out;
}

namespace {

// Position along the box's edge, clockwise from the top-left corner (y grows
// northward).
double EdgePosition(const Box& box, Vec2 p) {
    // For a box 10 wide and 6 high at the origin, (10, 4) lies at 10 + 2 = 12 and (0, 4) at 2 * 10
    // + 6 + 4 = 30, out of a perimeter of 32.
    const double w = box.xMax - box.xMin, h = box.yMax - box.yMin;
    const double d[4] = {std::fabs(p.y - box.yMax), std::fabs(p.x - box.xMax), std::fabs(p.y - box.yMin),
                         std::fabs(p.x - box.xMin)};
    // Takes the nearest edge, since a clipped point may miss it by a rounding error. On a tie the
    // first edge wins, so the top-left corner is 0 and not the full perimeter.
    const int edge = static_cast<int>(std::min_element(d, d + 4) - d);
    switch (edge) {
        case 0: return std::clamp(p.x - box.xMin, 0.0, w);
        case 1: return w + std::clamp(box.yMax - p.y, 0.0, h);
        case 2: return w + h + std::clamp(box.xMax - p.x, 0.0, w);
        default: return 2 * w + h + std::clamp(p.y - box.yMin, 0.0, h);
    }
}

// One run of a coastline through the box, with the edge positions where it comes in and goes out.
struct Piece {
    std::vector<Vec2> points;
    double entry = 0, exit = 0;
};

}  // namespace

MultiPolygon SeaInBox(const std::vector<std::vector<Vec2>>& coastlines, const Box& box, Report& report) {
    // Gives up on the sea as a whole: a partly closed coastline could flood land.
    auto fail = [&](const std::string& why) {
        report.Skip("coastline not closed", why + "; the map gets no sea");
        return MultiPolygon{};
    };
    std::vector<Ring> rings;            // closed coastlines inside the box
    // These point into the caller's lines, not into the working copy made for each line, which
    // does not outlive its turn of the loop.
    std::vector<const std::vector<Vec2>*> around;  // closed coastlines around it
    std::vector<Piece> pieces;
    for (const std::vector<Vec2>& source : coastlines) {
        if (source.size() < 2) continue;
        // Three distinct points and the repeated first one are the least that enclose an area.
        const bool closed = source.size() >= 4 && source.front() == source.back();
        std::vector<Vec2> line = source;
        if (closed) {
            // The last point repeats the first and is left out of the search; reaching it means
            // that no point lies outside.
            auto outside = std::find_if(line.begin(), line.end() - 1, [&](Vec2 p) {
                return p.x < box.xMin || p.x > box.xMax || p.y < box.yMin || p.y > box.yMax;
            });
            if (outside == line.end() - 1) {
                rings.push_back(Ring(line.begin(), line.end() - 1));
                continue;
            }
            // Start the ring outside the box so that it reads as a line.
            std::vector<Vec2> rotated(outside, line.end() - 1);
            // With C the first point outside, A B C D A becomes C D A B C: still closed, but now
            // beginning and ending outside.
            rotated.insert(rotated.end(), line.begin(), outside + 1);
            line = std::move(rotated);
        } else if (StrictlyInside(box, line.front()) || StrictlyInside(box, line.back())) {
            // An open line must run from edge to edge. With a loose end inside there is no telling
            // where the sea stops.
            const Vec2 end = StrictlyInside(box, line.front()) ? line.front() : line.back();
            return fail("a coastline ends inside the map at " + std::to_string(LonOf(end.x)) + "," +
                        std::to_string(LatOf(end.y)));
        }
        bool open = false, crossed = false;
        Piece piece;
        for (std::size_t i = 1; i < line.size(); ++i) {
            double t0, t1;
            if (!ClipSegment(line[i - 1], line[i], box, t0, t1)) continue;
            const Vec2 a = line[i - 1], b = line[i];
            // t0 and t1 are the fractions of the segment where it enters and leaves the box. From
            // x = -5 to x = 15 in a box from 0 to 10 they are 0.25 and 0.75, giving x = 0 and x =
            // 10.
            const Vec2 p0{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)};
            const Vec2 p1{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)};
            if (!open) {
                piece = Piece{{p0}, EdgePosition(box, p0), 0};
                open = true;
            }
            // Skips a repeated point, as when a segment touches the box at a single spot.
            if (!(piece.points.back() == p1)) piece.points.push_back(p1);
            // Below 1 the segment leaves the box before its end, so the piece is complete;
            // otherwise it goes on with the next segment.
            if (t1 < 1 || i + 1 == line.size()) {
                piece.exit = EdgePosition(box, p1);
                // A mere touch leaves one point and is no crossing.
                if (piece.points.size() >= 2) {
                    pieces.push_back(std::move(piece));
                    crossed = true;
                }
                open = false;
            }
        }
        const Vec2 centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
        // A closed line that leaves no piece in the box either surrounds it or lies elsewhere; the
        // centre tells which.
        if (closed && !crossed && RingContains(Ring(source.begin(), source.end() - 1), centre)) around.push_back(&source);
    }

    const double w = box.xMax - box.xMin, h = box.yMax - box.yMin;
    std::vector<Ring> seaRings;
    if (pieces.empty()) {
        // Nothing crosses: the box is all sea or all land, said by the
        // smallest coastline around it, else by the largest inside it.
        bool sea = false;
        // The smallest surrounding ring is the nearest one, so it alone decides what the box lies
        // in.
        const std::vector<Vec2>* smallest = nullptr;
        for (const std::vector<Vec2>* ring : around)
            if (!smallest || std::fabs(SignedArea(*ring)) < std::fabs(SignedArea(*smallest))) smallest = ring;
        if (smallest) {
            // Coastlines keep land on their left, so a ring with negative area has the sea inside
            // it.
            sea = SignedArea(*smallest) < 0;
        } else if (!rings.empty()) {
            const Ring* largest = &rings.front();
            for (const Ring& r : rings)
                if (std::fabs(SignedArea(r)) > std::fabs(SignedArea(*largest))) largest = &r;
            // A positive area is an island, so what surrounds it is sea.
            sea = SignedArea(*largest) > 0;
        }
        if (sea) seaRings.push_back({{box.xMin, box.yMax}, {box.xMax, box.yMax}, {box.xMax, box.yMin}, {box.xMin, box.yMin}});
    } else {
        // Around the edge, a coastline leaving the box must be followed by
        // one entering it: otherwise land and sea sides disagree.
        struct Event {
            double at;
            bool entry;
            std::size_t piece;
        };
        std::vector<Event> events;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            events.push_back({pieces[i].entry, true, i});
            events.push_back({pieces[i].exit, false, i});
        }
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            if (a.at != b.at) return a.at < b.at;
            return !a.entry && b.entry;  // at one point, leave before entering
        });
        std::vector<std::size_t> exitIndex(pieces.size());
        for (std::size_t k = 0; k < events.size(); ++k) {
            if (events[k].entry) continue;
            // Remembers where each exit stands in the sorted order, so that the walk below can
            // step to the event after it.
            exitIndex[events[k].piece] = k;
            // The order is circular: after the last event comes the first.
            if (!events[(k + 1) % events.size()].entry)
                return fail("the coastline's land and sea sides disagree along the map's edge");
        }
        // The corners' positions in the numbering of EdgePosition, in the same clockwise order as
        // the points below.
        const double corners[4] = {0, w, w + h, 2 * w + h};
        const Vec2 cornerPoints[4] = {{box.xMin, box.yMax}, {box.xMax, box.yMax}, {box.xMax, box.yMin}, {box.xMin, box.yMin}};
        const double perimeter = 2 * (w + h);
        std::vector<bool> used(pieces.size(), false);
        for (std::size_t start = 0; start < pieces.size(); ++start) {
            if (used[start]) continue;
            Ring ring;
            std::size_t current = start;
            // A ring can take each piece once at most, so this bound is enough.
            for (std::size_t guard = 0; guard <= pieces.size(); ++guard) {
                used[current] = true;
                ring.insert(ring.end(), pieces[current].points.begin(), pieces[current].points.end());
                // The check above made sure that this is an entry. With the sea on the right of
                // the coastline, going clockwise from an exit follows the sea's side of the edge.
                const Event& next = events[(exitIndex[current] + 1) % events.size()];
                // Corners passed going clockwise from the exit to the next entry.
                const double from = pieces[current].exit;
                double span = next.at - from;
                if (span < 0) span += perimeter;
                // The second round of corners covers a stretch that passes position 0. With a
                // perimeter of 32, an exit at 30 and an entry at 2 the span is 4, and the top-left
                // corner is 0 - 30 + 32 = 2 along it, so it is added.
                for (int c = 0; c < 8; ++c) {
                    double d = corners[c % 4] - from + (c >= 4 ? perimeter : 0);
                    if (d > 0 && d < span) ring.push_back(cornerPoints[c % 4]);
                }
                current = next.piece;
                if (current == start) break;
                // Back at the start the ring is closed; meeting any other used piece means that it
                // never will be.
                if (used[current]) return fail("the coastline's pieces do not close into rings");
            }
            seaRings.push_back(std::move(ring));
        }
    }
    if (seaRings.empty() && rings.empty()) return {};
    if (seaRings.empty()) {
        // Inlets without open sea around them are still sea.
        bool anyInlet = false;
        // Negative rings hold sea inside them. If there are only islands here, the box is land.
        for (const Ring& r : rings) anyInlet = anyInlet || SignedArea(r) < 0;
        if (!anyInlet) return {};
    }
    // Even-odd filling sorts out the nesting: open sea lies in one ring, and an island in it lies
    // in two and so becomes land.
    std::vector<Ring> all = seaRings;
    all.insert(all.end(), rings.begin(), rings.end());
    return ClipToBox(FillEvenOdd(all), box);
}

// Finds a point well inside the largest polygon by cutting it at five heights and taking the
// middle of the widest stretch. An empty area gives a default point, so callers should pass one
// with polygons.
Vec2 InsidePoint(const MultiPolygon& area) {
    const Polygon* largest = nullptr;
    for (const Polygon& p : area)
        if (!largest || Area(p) > Area(*largest)) largest = &p;
    if (!largest) return {};
    const Box b = BoxOf(largest->outer);
    std::vector<const Ring*> rings{&largest->outer};
    for (const Ring& hole : largest->holes) rings.push_back(&hole);
    double bestWidth = 0;
    // Used only if no cut finds a stretch with any width.
    Vec2 best = MeanVertex(largest->outer);
    // The middle height comes first, and a later one must be strictly wider to replace it.
    for (double f : {0.5, 0.3, 0.7, 0.15, 0.85}) {
        const double y = b.yMin + f * (b.yMax - b.yMin);
        std::vector<double> xs;
        for (const Ring* ring : rings)
            for (std::size_t i = 0, n = ring->size(), j = n - 1; i < n; j = i++) {
                const Vec2& p = (*ring)[i];
                const Vec2& q = (*ring)[j];
                // The uneven comparison counts a corner on the line once and passes over level
                // edges, so there is no division by zero and the crossings of a closed ring come
                // in pairs.
                if ((p.y > y) != (q.y > y)) xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
            }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings alternate between going in and coming out, holes included. With 0, 4, 6
        // and 12 the stretches are 4 and 6 wide, and the point is at 9.
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            if (xs[k + 1] - xs[k] > bestWidth) {
                bestWidth = xs[k + 1] - xs[k];
                best = {(xs[k] + xs[k + 1]) / 2, y};
            }
    }
    return best;
}

MultiPolygon CarriedSea(const MultiPolygon& seaInBox, const Box& box, double reach) {
    // A side is read along a strip this thin just inside it.
    constexpr double kStrip = 1.0;
    // Starts with the sea itself; the parts added below lie outside the box and touch its edge.
    std::vector<MultiPolygon> parts{seaInBox};
    auto square = [&](double x0, double y0, double x1, double y1) {
        parts.push_back({Polygon{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {}}});
    };
    auto stretches = [&](const Box& strip) {
        std::vector<Box> out;
        // Each piece of sea in the strip counts as its bounding box, so a coast slanting through
        // the strip is carried at its widest.
        for (const Polygon& p : ClipToBox(seaInBox, strip)) out.push_back(BoxOf(p.outer));
        return out;
    };
    // Top, bottom, left and right in turn: each stretch of sea along a side is continued straight
    // outwards for the whole reach.
    for (const Box& b : stretches({box.xMin, box.yMax - kStrip, box.xMax, box.yMax}))
        square(b.xMin, box.yMax, b.xMax, box.yMax + reach);
    for (const Box& b : stretches({box.xMin, box.yMin, box.xMax, box.yMin + kStrip}))
        square(b.xMin, box.yMin - reach, b.xMax, box.yMin);
    for (const Box& b : stretches({box.xMin, box.yMin, box.xMin + kStrip, box.yMax}))
        square(box.xMin - reach, b.yMin, box.xMin, b.yMax);
    for (const Box& b : stretches({box.xMax - kStrip, box.yMin, box.xMax, box.yMax}))
        square(box.xMax, b.yMin, box.xMax + reach, b.yMax);
    // The side stretches leave the four corner squares empty. Each is filled if there is sea half
    // a strip, 0.5, inside that corner both ways.
    const double in = kStrip / 2;
    if (Contains(seaInBox, {box.xMin + in, box.yMin + in})) square(box.xMin - reach, box.yMin - reach, box.xMin, box.yMin);
    if (Contains(seaInBox, {box.xMax - in, box.yMin + in})) square(box.xMax, box.yMin - reach, box.xMax + reach, box.yMin);
    if (Contains(seaInBox, {box.xMin + in, box.yMax - in})) square(box.xMin - reach, box.yMax, box.xMin, box.yMax + reach);
    if (Contains(seaInBox, {box.xMax - in, box.yMax - in})) square(box.xMax, box.yMax, box.xMax + reach, box.yMax + reach);
    // Merges the touching parts, so that the box's edge does not remain as a seam.
    return Union(parts);
}

}  // namespace citybake
