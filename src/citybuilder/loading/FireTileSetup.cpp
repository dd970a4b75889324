/*
 * Copies plain float fields of a tile into the property block of the renderer found on or below
 * its object, so tiles can differ in values without a change to the material itself. Both kinds of
 * tile go through one read, change and write-back helper. Automatic fire tiles work in two steps:
 * Start pushes a tile's value into its neighbours' fields, and the first Update sends the
 * collected fields to the renderer.
 */
#include "citybuilder/loading/FireTileSetup.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"

namespace {

// The renderer's block, changed by `write` and given back.
template <class Write>
void EditBlock(engine::Component& component, Write write) {
    // The tile's renderer: on its object, else the first below it (a
    // template's picture child).
    auto* sprite = component.gameObject()->GetComponentInChildren<engine::SpriteRendererComponent>(true);
    // A sprite wins over a mesh; the mesh is looked up only when no sprite component turns up.
    auto* mesh = sprite ? nullptr : component.gameObject()->GetComponentInChildren<engine::MeshRendererComponent>(true);
    engine::Renderer* renderer = sprite ? static_cast<engine::Renderer*>(sprite->renderer.get())
                                        : mesh ? static_cast<engine::Renderer*>(mesh->renderer.get()) : nullptr;
    if (!renderer) return;
    // Works on a copy of the current block, so properties that others have set survive the
    // write-back.
    engine::MaterialPropertyBlock block = renderer->propertyBlock;
    write(block);
    renderer->SetPropertyBlock(block);
}

// "x_y" as two whole numbers; anything else is a fault of the scene.
std::pair<int, int> Coordinates(const std::string& name) {
    const std::size_t cut = name.find('_');
    std::size_t usedX = 0, usedY = 0;
    if (cut == std::string::npos) throw std::invalid_argument("fire tile name is not x_y: " + name);
    const std::string xs = name.substr(0, cut), ys = name.substr(cut + 1);
    const int x = std::stoi(xs, &usedX), y = std::stoi(ys, &usedY);
    // Rejects trailing characters that stoi would ignore: "3_4_5" splits into "3" and "4_5", where
    // only one of three characters is used.
    if (usedX != xs.size() || usedY != ys.size()) throw std::invalid_argument("fire tile name is not x_y: " + name);
    return {x, y};
}

}  // namespace

void FireTileSetup::Write(engine::MaterialPropertyBlock& block) const {
    block.SetFloat("_V", V);
    for (const auto& [names, value] : std::initializer_list<std::pair<std::pair<const char*, const char*>, float>>{
             {{"_EV_N", "_V_N"}, V_N},    {{"_EV_E", "_V_E"}, V_E},    {{"_EV_W", "_V_W"}, V_W},
             {{"_EV_S", "_V_S"}, V_S},    {{"_PV_NE", "_V_NE"}, P_NE}, {{"_PV_NW", "_V_NW"}, P_NW},
             {{"_PV_SE", "_V_SE"}, P_SE}, {{"_PV_SW", "_V_SW"}, P_SW}}) {
        block.SetFloat(names.first, value);
        block.SetFloat(names.second, value);
    }
}

void FireTileSetup::Apply() {
    EditBlock(*this, [this](engine::MaterialPropertyBlock& block) { Write(block); });
}

void FireTileAutoSetup::Start() {
    // The name is parsed before the parent check, so a malformed one throws even on a tile without
    // siblings.
    const auto [x, y] = Coordinates(gameObject()->name);
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    auto sibling = [parent](int sx, int sy) -> FireTileAutoSetup* {
        const std::string name = fmt::format("{0}_{1}", sx, sy);
        for (engine::Transform* child : parent->children())
            if (child->gameObject()->name == name) return child->gameObject()->GetComponent<FireTileAutoSetup>();
        return nullptr;
    };
    // Each field is named from the receiver's side: for tile 2_3, the sibling 3_3 lies east and
    // sees this tile in its west, hence V_W.
    const struct {
        int dx, dy;
        float FireTileSetup::*field;
    } neighbours[] = {{1, 0, &FireTileSetup::V_W},   {-1, 0, &FireTileSetup::V_E},  {0, 1, &FireTileSetup::V_N},
                      {0, -1, &FireTileSetup::V_S},  {1, 1, &FireTileSetup::P_NW},  {1, -1, &FireTileSetup::P_SW},
                      {-1, 1, &FireTileSetup::P_NE}, {-1, -1, &FireTileSetup::P_SE}};
    for (const auto& n : neighbours)
        if (FireTileAutoSetup* tile = sibling(x + n.dx, y + n.dy)) tile->*(n.field) = V;
}

void FireTileAutoSetup::Update() {
    if (wasSet) return;
    // Written here rather than in Start, since siblings that start later may still be filling this
    // tile's fields.
    Apply();
    wasSet = true;
}

void TrafficSetup::Write(engine::MaterialPropertyBlock& block) const {
    block.SetFloat("_MinV", V_MIN);
    block.SetFloat("_MaxV", V_MAX);
    block.SetFloat("_RampUp", _RampUp);
    block.SetFloat("_RampDown", _RampDown);
}

void TrafficSetup::Start() {
    EditBlock(*this, [this](engine::MaterialPropertyBlock& block) { Write(block); });
}
