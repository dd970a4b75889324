/*
 * Builds disc and plate meshes lying at y = 0 and gives an object a renderer that shows one in a
 * single colour. Both shapes wind their triangles so that the cross product of the first two edges
 * points along +Y.
 */
#include "engine/render/FlatShapes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"

namespace engine {

std::shared_ptr<Mesh> DiscMesh(std::string name, float radius, int sides) {
    sides = sides < 3 ? 3 : sides;
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->vertices.push_back({0, 0, 0});
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        m->vertices.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    }
    std::vector<int> indices;
    // The modulo closes the fan: with four sides the last triangle is 0, 1, 4.
    for (int i = 0; i < sides; ++i) indices.insert(indices.end(), {0, 1 + (i + 1) % sides, 1 + i});
    m->SetTriangles(std::move(indices));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> PlateMesh(std::string name, float halfWidth, float halfDepth) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->vertices = {{-halfWidth, 0, -halfDepth}, {halfWidth, 0, -halfDepth}, {halfWidth, 0, halfDepth},
                   {-halfWidth, 0, halfDepth}};
    m->SetTriangles({0, 2, 1, 0, 3, 2});
    m->RecalculateBounds();
    return m;
}

void DrawFlat(GameObject& object, const std::shared_ptr<Mesh>& mesh, Color color) {
    auto* renderer = object.AddComponent<MeshRendererComponent>();
    renderer->renderer->mesh = mesh;
    // Each call makes its own material, while the mesh stays shared; it must not be null, since
    // its name is read here.
    auto material = std::make_shared<Material>(mesh->name);
    material->renderQueue = Material::kTransparentQueue;
    material->SetColor(color);
    renderer->renderer->SetMaterial(material);
}

}  // namespace engine
