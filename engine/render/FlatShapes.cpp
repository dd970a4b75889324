#include "engine/render/FlatShapes.h"

#include <cmath>
#include <utility>
#include <vector>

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
    for (int i = 0; i < sides; ++i) indices.insert(indices.end(), {0, 1 + (i + 1) % sides, 1 + i});
    m->SetTriangles(std::move(indices));
    m->RecalculateBounds();
    return m;
}

}  // namespace engine
