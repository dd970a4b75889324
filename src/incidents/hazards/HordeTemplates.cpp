/*
 * Builds the horde's two kinds of game object and hands them out, through the template database
 * when there is one and directly otherwise. The build functions put components on a bare root and
 * link them by handles, but the dot belongs to no horde yet: SceneHorde places it and calls
 * HordeDot::Init after the spawn. Dots share one mesh, while each build makes its own material.
 */
#include "incidents/hazards/HordeTemplates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/assets/TemplateDatabase.h"
#include "incidents/hazards/HordeTargetSeeker.h"
#include "incidents/hazards/SceneHorde.h"

namespace {

// A dot's radius in map units at size 1.
constexpr float kDotRadius = 0.03f;
// The main dot's reach for targets (half its width).
constexpr float kSeekerRange = 0.4f;

std::shared_ptr<engine::Mesh> DotMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::DiscMesh("HordeDot", kDotRadius, 24);
    return mesh;
}

// The build function is registered under a name once, then the database makes the object. The
// second test catches both a missing database and a spawn that came back empty, so the caller gets
// a built object either way.
engine::Handle<engine::GameObject> Spawn(const char* name, void (*build)(engine::GameObject&)) {
    engine::Handle<engine::GameObject> object;
    if (TemplateDatabase* db = TemplateDatabase::instance()) {
        if (!db->Exists(name)) db->AddToDatabase(name, build);
        object = db->Spawn(name);
    }
    if (!object.Get()) {
        object = engine::GameObject::Create(name);
        build(*object.Get());
    }
    return object;
}

}  // namespace

void HordeTemplates::BuildScene(engine::GameObject& root) { root.AddComponent<SceneHorde>(); }

void HordeTemplates::BuildDot(engine::GameObject& root) {
    auto* dot = root.AddComponent<HordeDot>();
    auto* trigger = root.AddComponent<engine::TriggerArea>();
    // Corner and size, centred on the root: from -0.03 to 0.03, so 0.06 on a side.
    trigger->area = {-kDotRadius, -kDotRadius, 2 * kDotRadius, 2 * kDotRadius};
    dot->col = engine::Handle<engine::TriggerArea>(trigger);
    engine::GameObject* visual = engine::GameObject::Create("dot", root.transform()).Get();
    auto* renderer = visual->AddComponent<engine::MeshRendererComponent>();
    renderer->renderer->mesh = DotMesh();
    auto material = std::make_shared<engine::Material>("HordeDot");
    material->renderQueue = engine::Material::kTransparentQueue;
    material->SetColor({0.45f, 0.05f, 0.08f, 0.85f});
    renderer->renderer->SetMaterial(material);
    dot->dotObject = engine::Handle<engine::GameObject>(visual);
    engine::GameObject* reach = engine::GameObject::Create("targetSeeker", root.transform()).Get();
    auto* seekerTrigger = reach->AddComponent<engine::TriggerArea>();
    // Centred likewise, 0.8 wide. It sits on a child object so that HordeDot::Init can switch the
    // seeker off without touching the dot's contact area.
    seekerTrigger->area = {-kSeekerRange, -kSeekerRange, 2 * kSeekerRange, 2 * kSeekerRange};
    auto* seeker = reach->AddComponent<HordeTargetSeeker>();
    seeker->col = engine::Handle<engine::TriggerArea>(seekerTrigger);
    dot->targetSeeker = engine::Handle<HordeTargetSeeker>(seeker);
}

engine::Handle<engine::GameObject> HordeTemplates::SpawnScene() { return Spawn(kSceneName, BuildScene); }

engine::Handle<engine::GameObject> HordeTemplates::SpawnDot(std::string_view name) {
    (void)name;  // one packaged dot look
    return Spawn(kDotName, BuildDot);
}
