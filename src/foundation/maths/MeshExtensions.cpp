/*
 * Picks random surface points and extracts outline edges from indexed triangle meshes. Point
 * picking weights triangles by the areas from GetTriSizes. For outlines, the edges from GetEdges
 * pass through FindBoundary, which relies on neighbouring triangles listing their shared edge in
 * opposite directions, and SortEdges then chains what remains.
 */
#include "foundation/maths/MeshExtensions.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"

namespace MeshExtensions {

using engine::Vector3;

std::vector<float> GetTriSizes(const std::vector<int>& tris, const std::vector<Vector3>& verts) {
    std::vector<float> sizes;
    // One or two leftover indices at the end form no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector3 q = verts.at(tris[i]), p = verts.at(tris[i + 1]), v = verts.at(tris[i + 2]);
        sizes.push_back(Vector3::Cross(p - q, v - q).Magnitude() / 2.0f);
    }
    return sizes;
}

Vector3 GetRandomPointOnMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    std::vector<float> sizes = GetTriSizes(triangles, vertices);
    std::vector<float> cumulative;
    float total = 0;
    for (float s : sizes) cumulative.push_back(total += s);
    IRandomSource& random = GameRandom::Shared();
    float target = total * random.Value();
    int triIndex = -1;
    for (std::size_t i = 0; i < cumulative.size(); ++i) {
        // The first running total to reach the target wins, so larger areas catch more targets:
        // areas 1 and 3 give totals 1 and 4, and a random value of 0.5 gives target 2, hence
        // triangle 1.
        if (cumulative[i] >= target) {
            triIndex = static_cast<int>(i);
            break;
        }
    }
    if (triIndex == -1) {
        engine::Log::Error("triIndex should never be -1");
        throw std::out_of_range("triIndex should never be -1");
    }
    auto t = static_cast<std::size_t>(triIndex) * 3;
    Vector3 a = vertices.at(triangles[t]), b = vertices.at(triangles[t + 1]), c = vertices.at(triangles[t + 2]);
    float u = random.Value(), v = random.Value();
    // The two values span a parallelogram; its far half is folded back onto the triangle, so
    // (0.75, 0.5) becomes (0.25, 0.5) and the spread stays even.
    if (u + v >= 1) {
        u = 1 - u;
        v = 1 - v;
    }
    return a + (b - a) * u + (c - a) * v;
}

std::vector<Edge> GetEdges(const std::vector<int>& t) {
    std::vector<Edge> edges;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        int start = static_cast<int>(i);
        edges.emplace_back(t[i], t[i + 1], start);
        edges.emplace_back(t[i + 1], t[i + 2], start);
        edges.emplace_back(t[i + 2], t[i], start);
    }
    return edges;
}

std::vector<Edge> FindBoundary(const std::vector<Edge>& input) {
    std::vector<Edge> edges = input;
    for (int i = static_cast<int>(edges.size()) - 1; i > 0;) {
        int found = -1;
        for (int n = i - 1; n >= 0; --n) {
            if (edges[n].v1 == edges[i].v2 && edges[n].v2 == edges[i].v1) {
                found = n;
                break;
            }
        }
        if (found >= 0) {
            // The higher index goes first, so that found still points at its partner. Both
            // removals leave the last unexamined edge at i - 2.
            edges.erase(edges.begin() + i);
            edges.erase(edges.begin() + found);
            i -= 2;
        } else {
            i -= 1;
        }
    }
    return edges;
}

std::vector<Edge> SortEdges(const std::vector<Edge>& input) {
    std::vector<Edge> edges = input;
    for (std::size_t i = 0; i + 2 < edges.size(); ++i) {
        for (std::size_t n = i + 1; n < edges.size(); ++n) {
            if (edges[n].v1 == edges[i].v2) {
                // Swapping brings the follower next to its predecessor: (0,1), (2,0), (1,2)
                // becomes (0,1), (1,2), (2,0). Without a follower the order stands and the chain
                // restarts at the next edge.
                if (n != i + 1) std::swap(edges[n], edges[i + 1]);
                break;
            }
        }
    }
    return edges;
}

}  // namespace MeshExtensions
