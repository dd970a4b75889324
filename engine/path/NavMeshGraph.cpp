/*
 * Builds triangle nodes from an indexed mesh, links those that share an edge, and answers
 * geometric questions about them on the ground plane. Nodes store vertex indices and read the
 * positions from the mesh at each call, so the mesh must outlive them and its vertices must still
 * fit their indices. Portal finds shared edges by vertex index as the scan does: corners at equal
 * positions but with different indices do not join triangles.
 */
#include "engine/path/NavMeshGraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

namespace {

float Cross2(Vector3 a, Vector3 b) { return a.x * b.z - a.z * b.x; }

// Finds t from x and z only, then applies it to the height too: for a (0,0,0), b (4,2,0) and p
// (1,9,3), t is 4/16 and the answer (1,0.5,0). A segment without ground length gives a.
Vector3 ClosestOnSegmentXZ(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    const float len2 = ab.x * ab.x + ab.z * ab.z;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.z - a.z) * ab.z) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return a + ab * t;
}

}  // namespace

TriangleNode::TriangleNode(Pathfinder* active, const NavMeshGraph& mesh, std::array<int, 3> vertices)
    : GraphNode(active), v(vertices), mesh_(&mesh) {
    const Vector3 c = (Vertex(0) + Vertex(1) + Vertex(2)) / 3.0f;
    position = ToIntPosition(c);
}

Vector3 TriangleNode::Vertex(int i) const { return mesh_->Vertices()[static_cast<std::size_t>(v[static_cast<std::size_t>(i)])]; }

bool TriangleNode::ContainsXZ(Vector3 p) const {
    const Vector3 a = Vertex(0), b = Vertex(1), c = Vertex(2);
    const float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    // Mixed signs mean p is outside. This works for either winding, and a point on an edge, with a
    // zero, counts as inside.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

Vector3 TriangleNode::ClosestPointOnNode(Vector3 p) const {
    const Vector3 a = Vertex(0), b = Vertex(1), c = Vertex(2);
    if (ContainsXZ(p)) {
        // Height from the triangle's plane.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        float y = a.y;
        // Solves the plane equation for y. With a (0,0,0), b (4,0,0), c (0,2,4), n is (0,-16,8),
        // so p at x 1, z 2 gets height 1. A vertical triangle has n.y near 0 and keeps a's height
        // instead of dividing by it.
        if (std::fabs(n.y) > 1e-12f) y = a.y - (n.x * (p.x - a.x) + n.z * (p.z - a.z)) / n.y;
        return {p.x, y, p.z};
    }
    Vector3 best = ClosestOnSegmentXZ(p, a, b);
    for (Vector3 q : {ClosestOnSegmentXZ(p, b, c), ClosestOnSegmentXZ(p, c, a)}) {
        auto d = [&](Vector3 x) { return (x.x - p.x) * (x.x - p.x) + (x.z - p.z) * (x.z - p.z); };
        if (d(q) < d(best)) best = q;
    }
    return best;
}

NavMeshGraph::NavMeshGraph() {
    // Connections cost the rounded distance between triangle centres.
    costPerDistance = 0.99f;
}

void NavMeshGraph::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
}

ScanSequence NavMeshGraph::ScanInternal() {
    nodes_.clear();
    const int vcount = static_cast<int>(vertices_.size());
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        std::array<int, 3> t{triangles_[i], triangles_[i + 1], triangles_[i + 2]};
        if (std::any_of(t.begin(), t.end(), [&](int k) { return k < 0 || k >= vcount; })) {
            Log::Warning("Navigation mesh triangle with a vertex index out of range left out");
            continue;
        }
        nodes_.push_back(std::make_unique<TriangleNode>(active, *this, t));
    }
    std::vector<GraphNode*> list;
    list.reserve(nodes_.size());
    for (auto& n : nodes_) list.push_back(n.get());
    // The base class needs the list before the first yield, while this class keeps owning the
    // nodes.
    SetSearchNodes(std::move(list));
    co_yield ScanProgress{0.5f, "triangles"};

    // Triangles sharing an edge (two vertices) are neighbours.
    std::map<std::pair<int, int>, std::vector<TriangleNode*>> byEdge;
    for (auto& n : nodes_)
        for (int k = 0; k < 3; ++k) {
            int a = n->v[static_cast<std::size_t>(k)], b = n->v[static_cast<std::size_t>((k + 1) % 3)];
            if (a == b) continue;
            // Ordering the pair lets both directions meet: 7 to 3 and 3 to 7 are both filed under
            // {3, 7}.
            byEdge[{std::min(a, b), std::max(a, b)}].push_back(n.get());
        }
    for (auto& [edge, tris] : byEdge)
        for (TriangleNode* a : tris)
            for (TriangleNode* b : tris) {
                if (a == b) continue;
                const double d = std::sqrt(static_cast<double>((a->WorldPosition() - b->WorldPosition()).SqrMagnitude()));
                // The loops meet each pair in both orders, so links run both ways. Centres 1.5
                // apart cost 1500.
                a->connections.push_back({b, static_cast<std::uint32_t>(std::lround(d * kPositionScale))});
            }
    co_yield ScanProgress{1.0f, "done"};
}

bool NavMeshGraph::Portal(const TriangleNode& a, const TriangleNode& b, Vector3& left, Vector3& right) {
    int shared[2], n = 0;
    for (int i : a.v)
        if (n < 2 && std::find(b.v.begin(), b.v.end(), i) != b.v.end() &&
            (n == 0 || shared[0] != i))
            shared[n++] = i;
    if (n < 2) return false;
    int sa = 0, sb = 0;
    for (int k = 0; k < 3; ++k) {
        if (a.v[static_cast<std::size_t>(k)] == shared[0]) sa = k;
        if (a.v[static_cast<std::size_t>(k)] == shared[1]) sb = k;
    }
    const Vector3 p = a.Vertex(sa), q = a.Vertex(sb);
    const Vector3 dir = b.WorldPosition() - a.WorldPosition();
    // Travelling along +x, a corner towards +z gives a positive product and is left, the same
    // sense as Side in the funnel.
    if (Cross2(dir, p - a.WorldPosition()) > 0) {
        left = p;
        right = q;
    } else {
        left = q;
        right = p;
    }
    return true;
}

}  // namespace engine
