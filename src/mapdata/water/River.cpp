/*
 * Joins map lines end to start into rivers and then samples points along them. CreateRivers picks
 * the lines to start from, and CreateRiver gives each start a table of its own that AddNextRivers
 * fills with one part per line reached. The parts link to each other by raw pointer, so
 * CreateRiver moves their ownership into the river before the table goes away. GetFloodPoints
 * later follows those links from the starting part with one walker per part.
 */
#include "mapdata/water/River.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "foundation/random/RandomSource.h"

using engine::Vector3;

namespace {

// Gives a reference into the line's own points, without a copy; the part must have its line set.
const std::vector<Vector3>& Points(const RiverPart& part) { return part.OsmRiver->worldCoordinates; }

}  // namespace

namespace {

// Lines by the cell of their first point, cells as wide as the join distance
// (0.1): the lines that may continue a part are found in the 27 cells around
// its last point instead of by testing every line for every part.
class LineStarts {
public:
    // Null and empty lines are left out, so Near may take the first point of whatever it finds.
    // Only indexes are stored: Near must be given the same vector.
    explicit LineStarts(const std::vector<std::shared_ptr<OsmNamedPolygon>>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] && !lines[i]->worldCoordinates.empty())
                cells_[Key(lines[i]->worldCoordinates.front(), 0, 0, 0)].push_back(i);
    }
    // Indexes of lines starting within 0.1 of the point, from the last to the first.
    std::vector<std::size_t> Near(const std::vector<std::shared_ptr<OsmNamedPolygon>>& lines, Vector3 point) const {
        std::vector<std::size_t> found;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto it = cells_.find(Key(point, dx, dy, dz));
                    if (it == cells_.end()) continue;
                    // The squared distance is compared with 0.1 squared: a gap of 0.09 gives
                    // 0.0081 and joins, a gap of 0.12 gives 0.0144 and does not, though its cell
                    // may be a neighbour.
                    for (std::size_t i : it->second)
                        if ((lines[i]->worldCoordinates.front() - point).SqrMagnitude() < 0.01f) found.push_back(i);
                }
        // Hits arrive in the order the cells are visited, so the order by index has to be restored
        // here.
        std::sort(found.begin(), found.end(), std::greater<>());
        return found;
    }

private:
    using CellKey = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    // Rounds down instead of towards zero, so -0.05 falls in cell -1 and 0.05 in cell 0;
    // truncation would make cell 0 twice as wide. A value that is not finite goes to cell 0, where
    // the distance test rejects it. The clamp keeps the cast defined and leaves room for the
    // offsets of Key.
    static std::int64_t Cell(float v) {
        const double c = std::floor(static_cast<double>(v) / 0.1);
        return std::isfinite(c) ? static_cast<std::int64_t>(std::clamp(c, -1e15, 1e15)) : 0;
    }
    static CellKey Key(Vector3 p, int dx, int dy, int dz) { return {Cell(p.x) + dx, Cell(p.y) + dy, Cell(p.z) + dz}; }
    std::map<CellKey, std::vector<std::size_t>> cells_;
};

}  // namespace

void RiverPart::AddNextRivers(const std::vector<std::shared_ptr<OsmNamedPolygon>>& allRivers, PartTable& parts,
                              int& length) {
    const LineStarts starts(allRivers);
    struct Frame {
        RiverPart* part;
        std::vector<std::size_t> candidates;  // lines that continue it, from the last to the first
        std::size_t next = 0;
    };
    const auto frameFor = [&](RiverPart* part) {
        const auto& own = Points(*part);
        return Frame{part, own.empty() ? std::vector<std::size_t>{} : starts.Near(allRivers, own.back())};
    };
    NextRivers.clear();
    std::vector<Frame> stack{frameFor(this)};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        RiverPart* part = frame.part;
        bool descended = false;
        // `frame` dangles once a new part is pushed: test `descended` first.
        while (!descended && frame.next < frame.candidates.size()) {
            // The index moves on before any descent, so the frame resumes with its following
            // candidate once the new part is finished.
            const std::shared_ptr<OsmNamedPolygon>& line = allRivers[frame.candidates[frame.next++]];
            // A closed line starts where it ends and so finds itself; it must not become its own
            // continuation.
            if (line.get() == part->OsmRiver.get()) continue;
            auto found = parts.find(line.get());
            // A line met before is only linked: its points are not counted again and it is not
            // entered again, which is what ends loops.
            if (found != parts.end()) {
                part->NextRivers.push_back(found->second.get());
                continue;
            }
            auto next = std::make_shared<RiverPart>();
            next->OsmRiver = line;
            parts.emplace(line.get(), next);
            length += static_cast<int>(line->worldCoordinates.size());
            part->NextRivers.push_back(next.get());
            // The new part finds its own next parts before this one goes on.
            stack.push_back(frameFor(next.get()));
            descended = true;
        }
        if (!descended) stack.pop_back();
    }
}

std::vector<std::shared_ptr<River>> River::CreateRivers(const std::vector<std::shared_ptr<OsmNamedPolygon>>& rivers,
                                                        float mapWidth, float mapHeight) {
    std::vector<std::shared_ptr<River>> result;
    for (const auto& line : rivers) {
        if (!line || line->worldCoordinates.empty()) continue;
        // Only the first point decides, and the border counts as inside: a line that starts inside
        // and flows out begins no river.
        const Vector3 first = line->worldCoordinates.front();
        const bool inside = first.x >= 0 && first.x <= mapWidth && first.z >= -mapHeight && first.z <= 0;
        // Each start has its own table, so two rivers that merge each hold their own part for the
        // shared lines.
        if (!inside) result.push_back(CreateRiver(rivers, line));
    }
    return result;
}

std::shared_ptr<River> River::CreateRiver(const std::vector<std::shared_ptr<OsmNamedPolygon>>& allRivers,
                                          const std::shared_ptr<OsmNamedPolygon>& startingRiver) {
    auto river = std::make_shared<River>();
    auto root = std::make_shared<RiverPart>();
    root->OsmRiver = startingRiver;
    RiverPart::PartTable table{{startingRiver.get(), root}};
    int length = static_cast<int>(startingRiver->worldCoordinates.size());
    root->AddNextRivers(allRivers, table, length);
    river->StartingPart = root.get();
    river->Length = length;
    river->parts.push_back(root);
    // The table is keyed by address; keep the parts in the order they were met.
    std::vector<RiverPart*> order{root.get()};
    // The list grows while it is read, which makes this a breadth-first walk; the search keeps a
    // part with several predecessors from being listed twice.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (RiverPart* next : order[i]->NextRivers)
            if (std::find(order.begin(), order.end(), next) == order.end()) order.push_back(next);
    for (std::size_t i = 1; i < order.size(); ++i) river->parts.push_back(table.at(order[i]->OsmRiver.get()));
    return river;
}

std::vector<Vector3> River::GetFloodPoints(float distance) const {
    std::vector<Vector3> result;
    // Written as a negation so that NaN is refused as well. With a distance of 0 a walker would
    // return its current point forever.
    if (!StartingPart || !(distance > 0)) return result;
    std::set<const RiverPart*> visited{StartingPart};
    std::vector<RiverPartFloodPoints> walkers{RiverPartFloodPoints(StartingPart, 1)};
    while (!walkers.empty()) {
        // Each round takes one point from every walker, so points of parallel branches alternate
        // in the result. A finished walker is replaced by walkers appended at the end, which still
        // get their turn in the same round; the index stays, since the erase moved the next walker
        // into its place.
        std::size_t i = 0;
        while (i < walkers.size()) {
            if (auto point = walkers[i].NextPoint(distance)) {
                result.push_back(*point);
                ++i;
                continue;
            }
            const RiverPart* done = walkers[i].river;
            walkers.erase(walkers.begin() + static_cast<std::ptrdiff_t>(i));
            // The first walker to reach a part claims it, so merged branches are sampled once and
            // loops end. The new walker starts at the part's first point; distance left over from
            // the previous part is not carried on.
            for (const RiverPart* next : done->NextRivers)
                if (visited.insert(next).second) walkers.emplace_back(next, 0);
        }
    }
    return result;
}

RiverPartFloodPoints::RiverPartFloodPoints(const RiverPart* river_, int startingIndex, IRandomSource* random)
    : river(river_), currentIndex(startingIndex) {
    IRandomSource& source = random ? *random : GameRandom::Shared();
    rotation = source.Value() < 0.5f ? 90 : -90;
    const auto& points = Points(*river);
    if (points.empty())
        currentPoint = {};
    else
        currentPoint = startingIndex >= 0 && static_cast<std::size_t>(startingIndex) < points.size()
                           ? points[static_cast<std::size_t>(startingIndex)]
                           : points.front();
}

// With points at x = 0, 4 and 10 and a distance of 5, the first segment leaves 1, the second
// brings it to -5, and stepping back 5 from 10 gives x = 5. A remainder of exactly 0 moves on to
// the next segment, so no point falls on the very end of the line.
std::optional<Vector3> RiverPartFloodPoints::NextPoint(float distance) {
    const auto& points = Points(*river);
    const int last = static_cast<int>(points.size()) - 1;
    if (currentIndex < 0) currentIndex = 0;
    float remaining = distance;
    while (currentIndex < last) {
        const Vector3 start = points[static_cast<std::size_t>(currentIndex)];
        const Vector3 next = points[static_cast<std::size_t>(currentIndex) + 1];
        remaining -= Vector3::Distance(currentPoint, next);
        if (remaining < 0) {
            const Vector3 back = currentPoint - next;
            const float length = back.Magnitude();
            const Vector3 direction = length >= 0.00001f ? back / length : Vector3{};
            const Vector3 point = next + direction * -remaining;
            // The unshifted point is kept, so the next step is measured along the line and
            // sideways offsets do not add up.
            currentPoint = point;
            // A point that lands on the segment's start has no direction of its
            // own from it: take the segment's, so it still goes to the side.
            const Vector3 previous = (point - start).Magnitude() >= 0.00001f ? start : point - (next - start);
            return GetPointWithOffset(point, previous);
        }
        ++currentIndex;
        currentPoint = next;
    }
    return std::nullopt;
}

// Turns the direction about the vertical axis and ignores its height. A direction along +x with
// rotation 90 gives (0, 0, -1), with -90 (0, 0, 1). Without a direction the point stays where it
// is.
Vector3 RiverPartFloodPoints::GetPointWithOffset(Vector3 current, Vector3 previous) {
    const Vector3 d = current - previous;
    const double theta = rotation * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
    Vector3 turned{d.x * c + d.z * s, 0, -d.x * s + d.z * c};
    const float length = turned.Magnitude();
    turned = length >= 0.00001f ? turned / length : Vector3{};
    const float offset = DevSection<EventConfig>().floodEventConfig.riverLeftRightOffset;
    rotation = -rotation;
    return current + turned * offset;
}
