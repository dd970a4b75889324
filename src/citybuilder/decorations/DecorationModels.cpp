/*
 * Builds simple decoration models out of coloured boxes and registers them as templates by id.
 * EnsureTemplates gives the database one building function per model, and those functions assemble
 * child objects through Part and Box. Load and Instantiate run the registration first, so callers
 * need no setup beyond a template database that exists by then.
 */
#include "citybuilder/decorations/DecorationModels.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/assets/TemplateDatabase.h"

namespace DecorationModels {

namespace {
// The three bits of i choose the corner: i = 5 has bits 0 and 2 set and gives (0.5, 0, 0.5). The
// box is one unit in size, centred in x and z with its foot at y = 0, so a scaled part grows
// upwards from its position.
std::shared_ptr<engine::Mesh> Box(engine::Color32 colour) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "box";
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 1.f : 0.f, (i & 4) ? 0.5f : -0.5f});
    mesh->colors.assign(8, colour);
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    mesh->RecalculateBounds();
    return mesh;
}

// A box part of a model: `scale` wide, tall and deep, its foot at `at`.
void Part(engine::GameObject& root, const char* name, engine::Vector3 at, engine::Vector3 scale,
          engine::Color32 colour) {
    auto part = engine::GameObject::Create(name, root.transform());
    part->transform()->SetLocalPosition(at);
    part->transform()->SetLocalScale(scale);
    auto* renderer = part->AddComponent<engine::MeshRendererComponent>();
    (*renderer)->mesh = Box(colour);
}

const engine::Color32 kSteel{96, 104, 112, 255};
const engine::Color32 kCraneYellow{232, 176, 32, 255};
const engine::Color32 kConcrete{180, 176, 168, 255};
const engine::Color32 kCopper{88, 150, 130, 255};
}  // namespace

void EnsureTemplates() {
    TemplateDatabase* db = TemplateDatabase::instance();
    // Nothing is remembered when there is no database, so a later call can still register the
    // models.
    if (!db) return;
    // The check makes repeated calls harmless and leaves a template already stored under this id
    // in place.
    if (!db->Exists(CONSTRUCTION_CRANE))
        db->AddToDatabase(CONSTRUCTION_CRANE, [](engine::GameObject& root) {
            Part(root, "mast", {0, 0, 0}, {0.004f, 0.06f, 0.004f}, kCraneYellow);
            // Centred at x = 0.012 and 0.04 long, the jib reaches from -0.008 to 0.032, so it
            // sticks out further on one side of the mast.
            Part(root, "jib", {0.012f, 0.058f, 0}, {0.04f, 0.003f, 0.003f}, kCraneYellow);
        });
    if (!db->Exists(POWER_TOWER))
        db->AddToDatabase(POWER_TOWER, [](engine::GameObject& root) {
            Part(root, "pylon", {0, 0, 0}, {0.004f, 0.04f, 0.004f}, kSteel);
            Part(root, "arm", {0, 0.036f, 0}, {0.02f, 0.002f, 0.002f}, kSteel);
        });
    if (!db->Exists(BRIDGE_HANGING))
        db->AddToDatabase(BRIDGE_HANGING, [](engine::GameObject& root) {
            // Spans one unit forward (z), 0.016 wide, so the builder's scale
            // sets its length and width.
            Part(root, "deck", {0, 0, 0.5f * 0.116f}, {0.016f, 0.002f, 0.116f}, kConcrete);
            // The deck runs from z = 0 to 0.116, and each tower stands 0.02 from its end.
            // BridgeBuilder::buildBridge divides by the deck's 0.016 and 0.116 and relies on its
            // start being at z = 0, so change both places together.
            Part(root, "towerA", {0, 0, 0.02f}, {0.002f, 0.03f, 0.002f}, kSteel);
            Part(root, "towerB", {0, 0, 0.096f}, {0.002f, 0.03f, 0.002f}, kSteel);
        });
    if (!db->Exists(ROOF_DOME))
        db->AddToDatabase(ROOF_DOME, [](engine::GameObject& root) {
            // Unit size at the scale the roof builder gives (the nearest edge
            // distance times 24.4 / 0.2524086).
            Part(root, "dome", {0, 0, 0}, {0.0207f, 0.0103f, 0.0207f}, kCopper);
        });
}

engine::GameObject* Load(const std::string& id) {
    EnsureTemplates();
    TemplateDatabase* db = TemplateDatabase::instance();
    // The id is looked up before the template is requested, so an unknown id gives null.
    return db && db->GetItem(id) ? db->GetTemplate(id) : nullptr;
}

engine::Handle<engine::GameObject> Instantiate(const std::string& id) {
    // A successful Load also proves that the database exists, which lets the next line use the
    // instance without a check.
    if (!Load(id)) return {};
    return TemplateDatabase::instance()->Spawn(id);
}

}  // namespace DecorationModels
