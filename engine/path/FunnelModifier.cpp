/*
 * Turns the triangles of an answered path into corner points by moving a funnel, an apex with a
 * left and a right side, through the edges between them. The edges come from NavMeshGraph::Portal,
 * whose left and right must agree with the sign of Side here. The result replaces path.vectorPath
 * only at the end, so an early return leaves the earlier points untouched.
 */
#include "engine/path/FunnelModifier.h"

#include <vector>

#include "engine/path/NavMeshGraph.h"
#include "engine/path/Path.h"

namespace engine {

namespace {
// Positive when c lies left of the line a -> b (ground plane).
float Side(Vector3 a, Vector3 b, Vector3 c) { return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x); }
bool Same(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }
}  // namespace

void FunnelModifier::Apply(Path& path) {
    if (path.path.empty()) return;
    std::vector<const TriangleNode*> tris;
    for (GraphNode* n : path.path) {
        auto* t = dynamic_cast<const TriangleNode*>(n);
        if (!t) return;
        tris.push_back(t);
    }
    const Vector3 start = tris.front()->ClosestPointOnNode(path.originalStartPoint);
    const Vector3 end = tris.back()->ClosestPointOnNode(path.originalEndPoint);
    // Start and end act as portals of zero width: 3 triangles give start, 2 shared edges and end,
    // so n is 4.
    std::vector<Vector3> lefts{start}, rights{start};
    for (std::size_t i = 0; i + 1 < tris.size(); ++i) {
        Vector3 l, r;
        if (!NavMeshGraph::Portal(*tris[i], *tris[i + 1], l, r)) return;
        lefts.push_back(l);
        rights.push_back(r);
    }
    lefts.push_back(end);
    rights.push_back(end);

    std::vector<Vector3> out{start};
    Vector3 apex = start, left = lefts[0], right = rights[0];
    std::size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    const std::size_t n = lefts.size();
    // Each restart moves the apex forward; the bound only guards bad input.
    std::size_t guard = 4 * n * n + 16;
    for (std::size_t i = 1; i < n && guard-- > 0; ++i) {
        const Vector3 l = lefts[i], r = rights[i];
        // The right side narrows when r is left of apex -> right.
        if (Side(apex, right, r) >= 0) {
            // A side equal to the apex has no direction yet, so it takes the new point whatever
            // the other side says.
            if (Same(apex, right) || Side(apex, left, r) < 0) {
                right = r;
                rightIndex = i;
            } else {
                // The right side has crossed the left one, so the line must bend at left, which
                // becomes the new apex.
                if (!Same(out.back(), left)) out.push_back(left);
                apex = left;
                apexIndex = leftIndex;
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                // The loop's ++i resumes at the portal after the corner: a corner from portal 2,
                // found at portal 5, restarts at 3, because portals 3 to 5 were judged from the
                // old apex.
                i = apexIndex;
                continue;
            }
        }
        if (Side(apex, left, l) <= 0) {
            if (Same(apex, left) || Side(apex, right, l) > 0) {
                left = l;
                leftIndex = i;
            } else {
                if (!Same(out.back(), right)) out.push_back(right);
                apex = right;
                apexIndex = rightIndex;
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    if (!Same(out.back(), end)) out.push_back(end);
    path.vectorPath = std::move(out);
}

}  // namespace engine
