#include "incidents/marker/SceneMarkerTemplate.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "app/CameraManager.h"
#include "city/area/EmergencyBlinker.h"
#include "city/view/ConstantScreenSize.h"
#include "city/view/MapCamera.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/assets/TemplateDatabase.h"
#include "incidents/marker/ISceneMarkerTexts.h"
#include "incidents/marker/IncidentTimeToReactRestorer.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/marker/SceneTagName.h"
#include "units/tags/Billboard.h"

namespace {

// Our own flat icons: a round dot on the spot, a thin pin up to the tag, and
// the tag, a rounded plate with a light symbol in its middle.
void Draw(engine::GameObject& object, const std::shared_ptr<engine::Mesh>& mesh, engine::Color color, float height) {
    object.transform()->SetLocalPosition({object.transform()->localPosition().x, height, object.transform()->localPosition().z});
    engine::DrawFlat(object, mesh, color);
}

// Between a fixed world size and a fixed screen size: zoomed in four times a
// marker shows 2.3 times larger, zoomed out twice 0.66 times, where a fixed
// world size would go to 4 and 0.5.
constexpr float kScreenSizeAttenuation = 0.6f;

// Scale 1 at the duty's idle view, so the marker keeps its size there; none
// without a duty camera (tests building markers alone).
void KeepScreenSize(engine::GameObject& root) {
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr;
    if (!camera || camera->idleDutyHeight <= 0) return;
    auto* size = root.AddComponent<ConstantScreenSize>();
    size->ScaleAttenuation = kScreenSizeAttenuation;
    size->ScaleFactor = ConstantScreenSize::FactorForScaleOne(camera->idleDutyHeight, kScreenSizeAttenuation);
}

// A red and a blue light over the plate's top corners, hidden while merged.
void AddLights(engine::GameObject& tag) {
    static const std::shared_ptr<engine::Mesh> light = engine::DiscMesh("IncidentLight", 0.012f, 12);
    auto* blinker = tag.AddComponent<EmergencyBlinker>();
    for (const auto& [name, x, color] : {std::tuple{"lightLeft", -0.04f, engine::Color{1, 0.15f, 0.15f, 1}},
                                         std::tuple{"lightRight", 0.04f, engine::Color{0.15f, 0.4f, 1, 1}}}) {
        engine::GameObject* object = engine::GameObject::Create(name, tag.transform()).Get();
        object->transform()->SetLocalPosition({x, 0, 0.052f});
        Draw(*object, light, color, 0.001f);
        (x < 0 ? blinker->left : blinker->right) = object;
    }
}

}  // namespace

void SceneMarkerTemplate::Build(engine::GameObject& root) {
    static const std::shared_ptr<engine::Mesh> dot = engine::DiscMesh("IncidentDot", 0.035f, 20);
    static const std::shared_ptr<engine::Mesh> pin = engine::PlateMesh("IncidentPin", 0.004f, 0.04f);
    static const std::shared_ptr<engine::Mesh> plate = engine::PlateMesh("IncidentTag", 0.055f, 0.04f);
    static const std::shared_ptr<engine::Mesh> symbol = engine::DiscMesh("IncidentSymbol", 0.018f, 20);
    static const std::shared_ptr<engine::Mesh> glow = engine::DiscMesh("IncidentGlow", 0.06f, 24);
    auto* scene = root.AddComponent<Scene>();
    for (const char* part : {kGlowName, "dot", "arrowPin", "tag", "nameLabel", "points"}) {
        engine::GameObject* child = engine::GameObject::Create(part, root.transform()).Get();
        const std::string_view name(part);
        if (name == kGlowName) {
            // Under the dot; shown while the incident panel shows the scene.
            Draw(*child, glow, {1, 0.85f, 0.2f, 0.45f}, 0.029f);
            child->SetActive(false);
        } else if (name == "dot") {
            child->tag = kDotTag;
            // Met by hordes' dots; out of the player's picking.
            child->layer = 2;
            child->AddComponent<engine::PlaneCollider>()->area = {-0.035f, -0.035f, 0.07f, 0.07f};
            Draw(*child, dot, {0.95f, 0.45f, 0.05f, 1}, 0.03f);
        } else if (name == "nameLabel") {
            child->transform()->SetLocalPosition({0, 0, 0.18f});
            scene->nameLabel = engine::Handle<SceneTagName>(child->AddComponent<SceneTagName>());
        } else if (name == "arrowPin") {
            child->transform()->SetLocalPosition({0, 0, 0.04f});
            Draw(*child, pin, {0.95f, 0.45f, 0.05f, 1}, 0.031f);
        } else if (name == "tag") {
            child->transform()->SetLocalPosition({0, 0, 0.12f});
            auto* tag = child->AddComponent<SceneTag>();
            // Turned to the game camera with the map's other billboards.
            child->AddComponent<Billboard>();
            tag->scene = engine::Handle<Scene>(scene);
            // The plate is what the map input picks.
            child->AddComponent<engine::PlaneCollider>()->area = {-0.055f, -0.04f, 0.11f, 0.08f};
            Draw(*child, plate, {0.75f, 0.1f, 0.08f, 1}, 0.032f);
            engine::GameObject* mark = engine::GameObject::Create("symbol", child->transform()).Get();
            Draw(*mark, symbol, {1, 1, 1, 1}, 0.001f);
            tag->plainMark = mark;
            // The services' symbols across the plate.
            tag->BuildSymbolSlots(0.1f);
            AddLights(*child);
        } else if (name == "points") {
            // Over the label, clear of the tag.
            child->transform()->SetLocalPosition({0, 0, 0.26f});
        }
    }
    // Units driving by come upon the scene.
    IncidentTimeToReactRestorer::AddTo(*engine::GameObject::Create("timeToReactRestorer", root.transform()).Get(),
                                       *scene);
    SceneMarkerTexts::drawing.Get().Attach(*scene);
    KeepScreenSize(root);
}

engine::Handle<engine::GameObject> SceneMarkerTemplate::Spawn(engine::Transform* parent) {
    engine::Handle<engine::GameObject> object;
    if (TemplateDatabase* db = TemplateDatabase::instance()) {
        if (!db->Exists(kName)) db->AddToDatabase(kName, Build);
        object = db->Spawn(kName);
    }
    if (!object.Get()) {
        object = engine::GameObject::Create(kName);
        Build(*object.Get());
    }
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}
