#include "citybuilder/loading/BorderFog.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/MapMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderComponents.h"

namespace {

using Alpha = std::function<float(float x, float z)>;

// A horizontal piece over [x0, x1] x [z0, z1] (local), n x n vertices, white
// with the fog's opacity at each vertex.
std::shared_ptr<engine::Mesh> FogMesh(float x0, float x1, float z0, float z1, const Alpha& alpha, int n = 4) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "BorderFogPiece";
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = x0 + (x1 - x0) * i / (n - 1), z = z0 + (z1 - z0) * j / (n - 1);
            mesh->vertices.push_back({x, 0, z});
            const float a = std::clamp(alpha(x, z), 0.0f, 1.0f);
            mesh->colors.push_back({255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
            mesh->uv.push_back({static_cast<float>(i) / (n - 1), static_cast<float>(j) / (n - 1)});
        }
    std::vector<int> indices;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

engine::Transform* Piece(engine::Transform* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         const std::string& material, engine::MeshRenderer** rendererOut = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent).Get();
    auto* renderer = object->AddComponent<engine::MeshRendererComponent>();
    renderer->renderer->mesh = std::move(mesh);
    if (auto m = engine::MaterialLibrary::Instantiate(material)) renderer->renderer->SetMaterial(m);
    if (rendererOut) *rendererOut = renderer->renderer.get();
    return object->transform();
}

}  // namespace

BorderFog* BorderFog::Create(engine::Transform* parent) {
    engine::GameObject* root = parent ? engine::GameObject::Create("BorderFog", parent).Get()
                                      : engine::GameObject::Create("BorderFog").Get();
    auto* fog = root->AddComponent<BorderFog>();
    engine::Transform* t = root->transform();
    // The pieces fit the default tile of 4 units: an edge piece is one tile
    // square and clears towards the city; a corner piece is 6 units square
    // around its point, so it meets the edge pieces where they end.
    const std::string m = MapMaterials::kBorderFog;
    auto edge = [](const Alpha& a) { return FogMesh(-2, 2, -2, 2, a); };
    auto corner = [](const Alpha& a) { return FogMesh(-3, 3, -3, 3, a); };
    fog->topLeftBorder = Piece(t, "topLeftBorder", corner([](float x, float z) { return std::max(1 - x, 1 + z) / 4; }), m);
    fog->topBorder = Piece(t, "topBorder", edge([](float, float z) { return (z + 2) / 4; }), m);
    fog->topRightBorder =
        Piece(t, "topRightBorder", corner([](float x, float z) { return std::max(1 + x, 1 + z) / 4; }), m);
    fog->rightBorder = Piece(t, "rightBorder", edge([](float x, float) { return (x + 2) / 4; }), m);
    fog->botRightBorder =
        Piece(t, "botRightBorder", corner([](float x, float z) { return std::max(1 + x, 1 - z) / 4; }), m);
    fog->botBorder = Piece(t, "botBorder", edge([](float, float z) { return (2 - z) / 4; }), m);
    fog->botLeftBorder =
        Piece(t, "botLeftBorder", corner([](float x, float z) { return std::max(1 - x, 1 - z) / 4; }), m);
    fog->leftBorder = Piece(t, "leftBorder", edge([](float x, float) { return (2 - x) / 4; }), m);
    // The background is one tile square before its scale of ten per grid
    // tile: the management view puts the city in the screen's right half, a
    // whole grid width of world in view west of it, and that must be covered.
    fog->background = Piece(t, "background", FogMesh(-2, 2, -2, 2, [](float, float) { return 1.0f; }, 2),
                            MapMaterials::kBorderFogBackground, &fog->backgroundTile);
    return fog;
}

void BorderFog::Set(int gridW, int gridH) {
    const int q = DevSection<CityGeometryConfig>().quadSize;
    const int a = gridW * q, b = gridH * q;
    const float fa = static_cast<float>(a), fb = static_cast<float>(b);
    const float halfA = static_cast<float>(a / 2), halfB = static_cast<float>(b / 2);
    auto place = [](engine::Transform* t, engine::Vector3 position) {
        if (t) t->SetPosition(position);
    };
    auto scale = [](engine::Transform* t, engine::Vector3 s) {
        if (t) t->SetLocalScale(s);
    };
    place(topLeftBorder, {-1, 0, 1});
    place(topRightBorder, {fa + 1, 0, 1});
    place(botRightBorder, {fa + 1, 0, -fb - 1});
    place(botLeftBorder, {-1, 0, -fb - 1});
    place(topBorder, {halfA, 0, 2});
    scale(topBorder, {static_cast<float>(gridW - 1), 1, 1});
    place(botBorder, {halfA, 0, -fb - 2});
    scale(botBorder, {static_cast<float>(gridW - 1), 1, 1});
    place(rightBorder, {fa + 2, 0, -halfB});
    scale(rightBorder, {1, 1, static_cast<float>(gridH - 1)});
    place(leftBorder, {-2, 0, -halfB});
    scale(leftBorder, {1, 1, static_cast<float>(gridH - 1)});
    // The background lies under the grid's centre, below the pictures.
    place(background, {fa / 2, -0.1f, -fb / 2});
    scale(background, {10.0f * gridW, 1, 10.0f * gridH});
    if (backgroundTile)
        if (auto material = backgroundTile->material())
            material->SetMainTextureScale({20.0f * gridW, 20.0f * gridH});
}
