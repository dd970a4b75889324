/*
 * Draws paths as line objects and keeps their width, tiling, colour and visibility up to date.
 * CreateLine builds a line, adds it to the factory's list and registers it with the current
 * PathLineHolder under its owner. ChangeLineWidth goes through the factory's list on a new camera
 * height, while colour changes and selection go through the holder's owner map. Both collections
 * share the lines, so removing one from the holder does not take it out of the factory's list. The
 * last part finds the nearest map points for targets.
 */
#include "mapdata/roads/PathLineFactory.h"

#include <algorithm>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "foundation/assets/TemplateDatabase.h"

namespace {
float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

struct FactoryState {
    std::vector<std::shared_ptr<PathLineFactory::PathLine>> lines;
    // Indexed by the number of the PathLineType, so a new type needs a longer array.
    std::shared_ptr<engine::Material> materials[4];
    float lastHeight = 0;
};
FactoryState& State() {
    static FactoryState state;
    return state;
}

const char* MaterialName(PathLineFactory::PathLineType type) {
    switch (type) {
        case PathLineFactory::PathLineType::TASK: return "Models/Materials/PathMaterialTask";
        case PathLineFactory::PathLineType::DRONE: return "Models/Materials/DronePathMaterial";
        case PathLineFactory::PathLineType::CLOSING_DRONE: return "Models/Materials/ClosingDronePathMaterial";
        default: return "Models/Materials/PathMaterial";
    }
}
const char* EndingTemplate(PathLineFactory::PathLineType type) {
    switch (type) {
        case PathLineFactory::PathLineType::OUTER: return "LineEnding";
        case PathLineFactory::PathLineType::TASK: return "TaskQueueLineEnding";
        case PathLineFactory::PathLineType::DRONE: return "DronePathLineEnding";
        default: return nullptr;
    }
}
bool Tiled(PathLineFactory::PathLineType type) { return type != PathLineFactory::PathLineType::OUTER; }

bool HidePath() { return Config::instance().playerConfig.options.gameplay.hidePath; }
float StopDrawHeight() { return DevSection<OptimizationConfig>().whenStopDrawLineCameraDistance; }

void SetTiling(engine::Material& m, float tiling) { m.properties.SetVector("_MainTex_ST", {tiling, 1, 0, 0}); }
}  // namespace

float PathLineFactory::LineWidth(float h) { return a1 + (a2 - a1) * Clamp01(h / a3); }
float PathLineFactory::TextureTiling(float h) { return a4 + (a5 - a4) * Clamp01(h / a3); }
float PathLineFactory::LastCameraHeight() { return State().lastHeight; }

std::shared_ptr<engine::Material> PathLineFactory::MaterialOf(PathLineType type) {
    auto& slot = State().materials[static_cast<int>(type)];
    if (!slot) {
        slot = std::make_shared<engine::Material>(MaterialName(type));
        // A material first asked for after the camera moved would miss that change, so it takes
        // the tiling of the last height at once.
        if (Tiled(type)) SetTiling(*slot, TextureTiling(State().lastHeight));
    }
    return slot;
}

engine::Handle<engine::GameObject> PathLineFactory::DrawLineEnding(engine::Vector3 position, engine::GameObject* parent,
                                                                   const std::string& templateId) {
    engine::Handle<engine::GameObject> marker;
    if (TemplateDatabase* db = TemplateDatabase::instance(); db && db->Exists(templateId))
        marker = db->Spawn(templateId);
    if (!marker.Get()) marker = engine::GameObject::Create(templateId);
    if (parent) marker->transform()->SetParent(parent->transform(), false);
    marker->transform()->SetPosition(position);
    marker->transform()->SetLocalScale(engine::Vector3::One());
    return marker;
}

std::shared_ptr<PathLineFactory::PathLine> PathLineFactory::CreateLine(const std::vector<engine::Vector3>& points,
                                                                       const std::string& name, PathLineType type,
                                                                       engine::GameObject* owner, bool airLine) {
    // The order is reversed, so points A, B, C are drawn as C, B, A and front() is the path's last
    // point, where the ending goes.
    std::vector<engine::Vector3> lifted(points.rbegin(), points.rend());
    for (auto& p : lifted) p.y += 0.01f;
    auto& holder = PathLineHolder::Current();
    engine::Handle<engine::GameObject> ownerHandle;
    if (owner) {
        ownerHandle = engine::Handle<engine::GameObject>(owner);
    } else {
        // Without an owner the line gets one of its own, which also serves as its key in the
        // holder.
        ownerHandle = engine::GameObject::Create("pathOwner");
        if (auto* h = holder.holderObject.Get()) ownerHandle->transform()->SetParent(h->transform(), false);
    }
    auto line = std::make_shared<PathLine>();
    line->pathLineType = type;
    line->owner = ownerHandle;
    line->lineObject = engine::GameObject::Create(name.empty() ? std::string("pathLine") : name);
    line->lineObject->transform()->SetParent(ownerHandle->transform(), false);
    if (const char* ending = EndingTemplate(type); ending && !lifted.empty()) {
        line->lineEnding = DrawLineEnding(lifted.front(), ownerHandle.Get(), ending);
        line->lineEnding->transform()->SetParent(line->lineObject->transform(), true);
    }
    auto* renderer = line->lineObject->AddComponent<engine::LineRendererComponent>()->renderer.get();
    line->lineRender = renderer;
    renderer->useWorldSpace = true;
    renderer->widthMultiplier = 0.2f;
    renderer->startWidth = renderer->endWidth = 1.0f;
    renderer->SetPositions(lifted);
    // Shared by lines of one type until SetColor gives a line its own copy.
    renderer->SetMaterial(MaterialOf(type));
    if (Tiled(type)) renderer->textureMode = engine::LineRenderer::TextureMode::Tile;
    holder.AddPathLine(line);
    State().lines.push_back(line);
    if (auto* ending = line->lineEnding.Get()) {
        // ChangeLineWidth ran before this ending existed, so the height rule is applied here; a
        // height equal to the limit still shows it.
        if (type == PathLineType::OUTER && HidePath()) ending->SetActive(State().lastHeight <= StopDrawHeight());
        if (airLine) {
            auto p = ending->transform()->position();
            p.y += DevSection<GameConfig>().units.additionalAirUnitLinesOffset;
            ending->transform()->SetPosition(p);
        }
    }
    return line;
}

void PathLineFactory::ChangeLineWidth(float h) {
    auto& state = State();
    state.lastHeight = h;
    if (HidePath()) {
        const bool show = h <= StopDrawHeight();
        for (const auto& line : state.lines) {
            if (auto* go = line->lineObject.Get()) go->SetActive(show);
            if (auto* ending = line->lineEnding.Get()) ending->SetActive(show);
        }
    }
    const float width = LineWidth(h);
    // lineRender is a plain pointer into the line object's component, so Exists is tested before
    // it is touched.
    for (const auto& line : state.lines)
        if (line->Exists() && line->lineRender) line->lineRender->startWidth = line->lineRender->endWidth = width;
    // OUTER is left out because its texture is not tiled. The materials are shared, so one change
    // per type reaches the lines that use them.
    for (PathLineType type : {PathLineType::TASK, PathLineType::DRONE, PathLineType::CLOSING_DRONE})
        SetTiling(*MaterialOf(type), TextureTiling(h));
}

// Drops the factory's references only; the game objects are not destroyed here, and lines still in
// the holder live on.
void PathLineFactory::listVectorLineClear() { State().lines.clear(); }
void PathLineFactory::CleanStatic() { State().lines = {}; }
const std::vector<std::shared_ptr<PathLineFactory::PathLine>>& PathLineFactory::allPathLineFromFactory() {
    return State().lines;
}

// True when c lies strictly between the planes through a and b that stand across the line a-b; c
// may be off the line itself. With a = 0 and b = 10 on an axis, c = 4 gives -1 for both products
// and passes, while c = 12 gives +1 for the first and fails. Points that nearly coincide have no
// direction, give 0 and fail.
bool PathLineFactory::IsCBetweenAB(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    const auto dir = [](engine::Vector3 v) { return v.Magnitude() <= 0.00001f ? engine::Vector3{} : v.Normalized(); };
    return engine::Vector3::Dot(dir(b - a), dir(c - b)) < 0 && engine::Vector3::Dot(dir(a - b), dir(c - a)) < 0;
}

void PathLineFactory::PathLine::SetColor(engine::Color color) {
    if (!Exists() || !lineRender) return;
    // The copy is made on the first colouring and kept, so the other lines of the type keep their
    // colour and later calls only recolour it.
    if (!ownMaterial) {
        auto shared = lineRender->material();
        ownMaterial = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
        lineRender->SetMaterial(ownMaterial);
    }
    ownMaterial->SetColor(color);
}

void PathLineFactory::PathLine::SetPosition(bool selected) {
    auto* go = lineObject.Get();
    if (!go) {
        engine::Log::Warning("Path line object does not exist");
        return;
    }
    go->transform()->SetLocalPosition({0, selected ? SELECTED_PATH_POSITION : 0.0f, 0});
}

// ---- holder ---------------------------------------------------------------

PathLineHolder& PathLineHolder::Current() {
    static PathLineHolder holder;
    return holder;
}

void PathLineHolder::AddPathLine(const std::shared_ptr<PathLineFactory::PathLine>& line) {
    if (!line) return;
    // try_emplace keeps an owner's first line: a second one is not entered while the first is
    // there, though CreateLine still lists it in the factory.
    toOuterPathLine.try_emplace(line->owner.Get(), line);
    auto* holder = holderObject.Get();
    auto* go = line->lineObject.Get();
    if (holder && go && go->transform()->parent() != holder->transform()->parent())
        go->transform()->SetParent(holder->transform(), true);
}

void PathLineHolder::DeletePathLine(const std::shared_ptr<PathLineFactory::PathLine>& line) {
    std::erase_if(toOuterPathLine, [&](const auto& entry) { return entry.second == line; });
}
void PathLineHolder::DeletePathLine(const engine::GameObject* owner) { toOuterPathLine.erase(owner); }

std::shared_ptr<PathLineFactory::PathLine> PathLineHolder::LineOf(const engine::GameObject* owner) const {
    const auto it = toOuterPathLine.find(owner);
    return it == toOuterPathLine.end() ? nullptr : it->second;
}

void PathLineHolder::ChangePathColor(const engine::GameObject* owner, engine::Color, engine::Color outer) {
    if (auto line = LineOf(owner)) line->SetColor(outer);
}

void PathLineHolder::ChangePathColor(const engine::GameObject* owner, bool selected) {
    ChangePathColor(owner, selected ? selectedInnerPathColor : standardInnerPathColor,
                    selected ? selectedOuterPathColor : standardOuterPathColor);
    if (auto line = LineOf(owner)) line->SetPosition(selected);
}

void PathLineHolder::ChangePathColorBaseMoveTAsk(const engine::GameObject* owner, bool selected) {
    ChangePathColor(owner, selected ? selectedInnerPathColor : standardInnerPathColor,
                    selected ? selectedOuterPathColor : standardOuterPathColorRoadMoveTask);
}

void PathLineHolder::ChangeAllPathColor(bool selected) {
    for (const auto& [owner, line] : toOuterPathLine) {
        line->SetColor(selected ? selectedOuterPathColor : standardOuterPathColor);
        // SetColor returns quietly for a vanished line, but SetPosition would log a warning, so
        // Exists is tested first.
        if (line->Exists()) line->SetPosition(selected);
    }
}

void PathLineHolder::CleanOldLine() {
    auto* holder = holderObject.Get();
    if (!holder) return;
    // The owner map is not touched, so entries may outlive their objects until DeletePathLine
    // drops them.
    for (engine::Transform* child : holder->transform()->children()) engine::Destroy(child->gameObject());
}

void PathLineHolder::StopRoutines() {
    auto* holder = holderObject.Get();
    if (!holder) return;
    for (engine::Component* component : holder->GetComponents<engine::Component>()) component->StopAllRoutines();
}

// ---- nearest points -------------------------------------------------------

engine::Vector3 PathfindingUtils::GetNearestPositionOnMap(engine::Vector3 point, unsigned tagMask) {
    engine::Pathfinder* facility = engine::Pathfinder::Active();
    if (!facility) return point;
    engine::NNConstraint constraint;
    constraint.tags = tagMask;
    const auto found = facility->GetNearest(point, constraint);
    return found ? found.position : point;
}

engine::Vector3 PathfindingUtils::ClampUnitTargetPoint(engine::Vector3 target, float roadPriority,
                                                       const NearestQuery& nearest) {
    const engine::Vector3 road = nearest(target, ROAD_MASK);
    const engine::Vector3 offroad = nearest(target, OFFROAD_MASK);
    // A roadPriority above 1 favours roads: with 2, a road 5 away beats offroad ground 3 away (5
    // <= 6) but loses to ground 2 away (5 > 4). A tie goes to the road.
    if ((road - target).Magnitude() > roadPriority * (offroad - target).Magnitude()) return offroad;
    return road;
}
