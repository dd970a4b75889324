/*
 * Buckets node positions into a grid on x and z and searches it outward from the query's cell in
 * square rings. The constructor copies the positions and sorts their list numbers into cells;
 * Query tracks the plain nearest and the nearest accepted point side by side and stops once a
 * lower bound on the unvisited cells rules out both. The bound ignores height, which can only add
 * to the true distance, so it does not cut off a better point.
 */
#include "engine/path/PointIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/path/GraphNode.h"

namespace engine {

namespace {
float SqrDistance(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }
}  // namespace

PointIndex::PointIndex(const std::vector<GraphNode*>& nodes) {
    points_.reserve(nodes.size());
    float maxX = -std::numeric_limits<float>::infinity(), maxZ = maxX;
    minX_ = std::numeric_limits<float>::infinity();
    minZ_ = minX_;
    for (const GraphNode* n : nodes) {
        // A null entry still gets a point, so the numbers in points_ keep matching the caller's
        // list.
        Vector3 p = n ? n->WorldPosition() : Vector3{};
        points_.push_back(p);
        minX_ = std::min(minX_, p.x);
        minZ_ = std::min(minZ_, p.z);
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
    }
    if (points_.empty()) {
        minX_ = minZ_ = 0;
        cellStart_ = {0, 0};
        return;
    }
    // About four points per cell over the bounding rectangle.
    const double w = std::max(1e-3, static_cast<double>(maxX) - minX_);
    const double h = std::max(1e-3, static_cast<double>(maxZ) - minZ_);
    // Solves side * side = area * 4 / count: 100 points over 50 by 50 give a side of 10, hence 5
    // by 5 cells. The 1e-3 floors above keep the area positive when all points share an x or a z.
    const double side = std::sqrt(w * h * 4.0 / static_cast<double>(points_.size()));
    const double maxCells = 1 << 11;
    cols_ = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, maxCells));
    rows_ = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, maxCells));
    // Cells are square, so the axis that needs the larger size decides, and both counts are worked
    // out again for it.
    cell_ = static_cast<float>(std::max(w / cols_, h / rows_));
    cols_ = std::max(1, static_cast<int>(std::ceil(w / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(h / cell_)));

    auto cellOf = [&](Vector3 p) {
        // A point on the far edge would land one past the last column: with 5 columns of 10, x =
        // 50 gives 5 and is clamped to 4.
        int cx = std::clamp(static_cast<int>((p.x - minX_) / cell_), 0, cols_ - 1);
        int cz = std::clamp(static_cast<int>((p.z - minZ_) / cell_), 0, rows_ - 1);
        return cz * cols_ + cx;
    };
    cellStart_.assign(static_cast<std::size_t>(cols_) * rows_ + 1, 0);
    // A counting sort: counts are stored one slot up so that the running sum turns them into
    // starts. Counts 2, 0, 3 become 0, 2, 2, 5.
    for (const Vector3& p : points_) ++cellStart_[static_cast<std::size_t>(cellOf(p)) + 1];
    for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellItems_.resize(points_.size());
    std::vector<std::int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    // Ascending list order inside every cell.
    for (std::size_t i = 0; i < points_.size(); ++i)
        cellItems_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf(points_[i]))]++)] =
            static_cast<std::int32_t>(i);
}

PointIndex::Answer PointIndex::Query(Vector3 q, const std::function<bool(std::int32_t)>& accept,
                                     float limitSqr) const {
    Answer a;
    if (points_.empty()) return a;
    const float inf = std::numeric_limits<float>::infinity();
    float bestD = inf, bestC = inf;
    std::int32_t best = -1, bestCon = -1;
    bool constrainedOpen = true;  // the constrained search may still improve

    // A query outside the grid starts from the nearest border cell.
    const int cx = std::clamp(static_cast<int>(std::floor((q.x - minX_) / cell_)), 0, cols_ - 1);
    const int cz = std::clamp(static_cast<int>(std::floor((q.z - minZ_) / cell_)), 0, rows_ - 1);
    auto visitCell = [&](int x, int z) {
        const std::size_t c = static_cast<std::size_t>(z) * cols_ + x;
        for (std::int32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const std::int32_t i = cellItems_[static_cast<std::size_t>(k)];
            const float d = SqrDistance(q, points_[static_cast<std::size_t>(i)]);
            // Rings do not visit points in list order, so the tie on the lower number has to be
            // settled here.
            if (d < bestD || (d == bestD && i < best)) {
                bestD = d;
                best = i;
            }
            // accept is called last, just for points that would win, which keeps the number of
            // calls down.
            if (constrainedOpen && d < limitSqr && (d < bestC || (d == bestC && i < bestCon)) &&
                (!accept || accept(i))) {
                bestC = d;
                bestCon = i;
            }
        }
    };
    // The distance in cells to the farthest border, so the last ring still reaches every corner of
    // the grid.
    const int maxRing = std::max({cx, cols_ - 1 - cx, cz, rows_ - 1 - cz});
    // The grid's rectangle: a query outside it is at least that far from
    // every cell, which bounds the rings of a far query after a few.
    const double gx0 = minX_, gx1 = minX_ + static_cast<double>(cols_) * cell_;
    const double gz0 = minZ_, gz1 = minZ_ + static_cast<double>(rows_) * cell_;
    const auto toRect = [&q](double x0, double x1, double z0, double z1) {
        const double dx = std::max({x0 - q.x, 0.0, q.x - x1});
        const double dz = std::max({z0 - q.z, 0.0, q.z - z1});
        return dx * dx + dz * dz;
    };
    for (int r = 0; r <= maxRing; ++r) {
        if (r > 0) {
            // Points not yet visited lie in the grid outside the square of
            // cells within r - 1 of the start cell: in one of the strips on
            // its four sides, which bound their distance.
            const double sx0 = minX_ + static_cast<double>(cx - (r - 1)) * cell_;
            // For r = 1 the square is the start cell alone: with cx = 2, cells of 10 and minX_ = 0
            // it spans 20 to 30.
            const double sx1 = minX_ + static_cast<double>(cx + r) * cell_;
            const double sz0 = minZ_ + static_cast<double>(cz - (r - 1)) * cell_;
            const double sz1 = minZ_ + static_cast<double>(cz + r) * cell_;
            double lb = std::numeric_limits<double>::infinity();
            if (cx - (r - 1) > 0) lb = std::min(lb, toRect(gx0, sx0, gz0, gz1));
            if (cx + r < cols_) lb = std::min(lb, toRect(sx1, gx1, gz0, gz1));
            if (cz - (r - 1) > 0) lb = std::min(lb, toRect(gx0, gx1, gz0, sz0));
            if (cz + r < rows_) lb = std::min(lb, toRect(gx0, gx1, sz1, gz1));
            // Slack for float rounding; equal distances must still be seen.
            const double lb2 = lb * (1.0 - 1e-5) - 1e-9;
            // The limit is strict, so a bound that equals it ends the constrained search; a bound
            // equal to bestC does not, since a tie may carry a lower list number.
            if (lb2 > bestC || lb2 >= limitSqr) constrainedOpen = false;
            if (lb2 > bestD && !constrainedOpen) break;
        }
        // Only cells within the distance still of interest of the query
        // (per axis, with a cell's margin for rounding) may hold a better point.
        int xa = 0, xb = cols_ - 1, za = 0, zb = rows_ - 1;
        // The larger of the radii still open. It stays infinite while either search has neither a
        // hit nor a limit, and then the ring is visited whole.
        const float need = constrainedOpen ? std::max(bestD, std::min(bestC, limitSqr)) : bestD;
        if (need < inf) {
            const double reach = std::sqrt(static_cast<double>(need)) * (1.0 + 1e-5) + 1e-6;
            const auto column = [&](double x) {
                // Clamped before the cast because converting an out-of-range double to int is
                // undefined. The bounds lie beyond the grid, so a range wholly outside it comes
                // out empty even after the one-cell margin.
                return static_cast<int>(std::clamp(std::floor((x - minX_) / cell_), -2.0, static_cast<double>(cols_) + 1));
            };
            const auto row = [&](double z) {
                return static_cast<int>(std::clamp(std::floor((z - minZ_) / cell_), -2.0, static_cast<double>(rows_) + 1));
            };
            xa = std::max(xa, column(q.x - reach) - 1);
            xb = std::min(xb, column(q.x + reach) + 1);
            za = std::max(za, row(q.z - reach) - 1);
            zb = std::min(zb, row(q.z + reach) + 1);
        }
        const int x0 = cx - r, x1 = cx + r, z0 = cz - r, z1 = cz + r;
        for (int z = std::max(z0, za); z <= std::min(z1, zb); ++z) {
            // The first and last rows of a ring are walked across; rows between them add just
            // their two end cells, the inner ones having belonged to smaller rings.
            if (z == z0 || z == z1) {
                for (int x = std::max(x0, xa); x <= std::min(x1, xb); ++x) visitCell(x, z);
            } else {
                if (x0 >= xa && x0 <= xb) visitCell(x0, z);
                if (x1 <= xb && x1 >= xa && x1 != x0) visitCell(x1, z);
            }
        }
    }
    a.nearest = best;
    a.nearestSqr = bestD;
    // Stays -1, with an infinite distance, when no point was accepted under the limit.
    a.constrained = bestCon;
    a.constrainedSqr = bestC;
    return a;
}

}  // namespace engine
