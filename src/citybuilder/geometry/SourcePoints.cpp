/*
 * Puts a labelled child object with a small octahedron at each vertex of the mesh on the same
 * object. All marks share one mesh, built on first use.
 */
#include "citybuilder/geometry/SourcePoints.h"

#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"

namespace Source {
namespace {

// A unit-diameter octahedron: enough of a sphere for a debug mark.
std::shared_ptr<engine::Mesh> MarkMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "Sphere";
        m->vertices = {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
        // Eight faces, one per octant: the first four meet at vertex 4 (+z), the last four at
        // vertex 5 (-z).
        m->SetTriangles({0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5});
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

}  // namespace

// Does nothing without a mesh. Earlier marks are not removed, so a second call adds a second set.
void Points::Create() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    int n = 0;
    for (const engine::Vector3& v : filter->sharedMesh->vertices) {
        char label[32];
        std::snprintf(label, sizeof label, "Point %02d", ++n);
        auto go = engine::GameObject::Create(label, transform());
        // Mesh vertices are in the object's own space, so the local position is set.
        go->transform()->SetLocalPosition(v);
        go->transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
        go->AddComponent<engine::MeshFilter>()->sharedMesh = MarkMesh();
        go->AddComponent<engine::MeshRendererComponent>();
    }
}

}  // namespace Source
