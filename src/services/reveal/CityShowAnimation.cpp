/*
 * Reveals a map by growing a circle around a centre point and turning on the buildings it reaches.
 * StartAnimationOnEpicenter collects and sorts the buildings, closes the shaders' circle and hands
 * the list to the Show routine, which waits for StartIt and then walks the list with index as
 * Radius grows. Update sends Radius to the shaders each frame, so whoever drives the reveal needs
 * to change just StartIt and Radius. RevealAtFirstLoad builds such a reveal without a building
 * root and lets CityRevealDriver grow the circle and release it at the end.
 */
#include "services/reveal/CityShowAnimation.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderEffects.h"

namespace {

constexpr const char* kGlobalCenter = engine::ShaderProperty::GlobalCenter;
constexpr const char* kGlobalExtent = engine::ShaderProperty::GlobalExtent;
constexpr float kStepSeconds = 0.1f;

engine::Vector4 Centre(engine::Vector3 p) { return {p.x, p.y, p.z, 1}; }

}  // namespace

// A fixed seed: the same city thins the same way on every machine.
SeamFn<float()> ObjectExtensions::random{"ObjectExtensions::random", [] {
    // The generator is static, so its sequence goes on from one reveal to the next: a second
    // reveal in the same run gets later draws than the first.
    static std::mt19937 engine{20240611u};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
}};

std::function<engine::GameObject*()> ObjectExtensions::Resample(std::function<engine::GameObject*()> source,
                                                                float factor) {
    return [source = std::move(source), factor]() -> engine::GameObject* {
        // Runs past rejected objects until one is kept, so null means that the source has ended.
        // With a factor of 1 nothing is dropped, as no draw exceeds 1. Rejected objects stay out
        // of the list that Show later turns on.
        while (engine::GameObject* object = source()) {
            if (random() <= factor) return object;
            object->SetActive(false);
        }
        return nullptr;
    };
}

std::function<engine::GameObject*()> CityShowAnimation::Children(engine::GameObject* parent) {
    // The sequence may be read long after it was made; the handle lets it end with null if the
    // parent has been destroyed by then.
    engine::Handle<engine::GameObject> root(parent);
    return [root, next = 0, count = -1]() mutable -> engine::GameObject* {
        engine::GameObject* live = root.Get();
        if (!live) return nullptr;
        // The -1 marks a count not yet taken, so a parent with 0 children is not counted again.
        if (count < 0) count = live->transform()->childCount();
        if (next >= count) return nullptr;
        engine::Transform* child = live->transform()->GetChild(next++);
        return child ? child->gameObject() : nullptr;
    };
}

int CityShowAnimation::CompareByDist(const engine::GameObject* a, const engine::GameObject* b,
                                     engine::Vector3 epicenter) {
    const float da = engine::Vector3::Distance(a->transform()->position(), epicenter);
    const float db = engine::Vector3::Distance(b->transform()->position(), epicenter);
    return da < db ? -1 : (da > db ? 1 : 0);
}

void CityShowAnimation::Start() {
    if (ActivateOnStart) StartAnimation();
}

void CityShowAnimation::StartAnimation() {
    StartAnimationOnEpicenter(Epicenter ? Epicenter->position() : engine::Vector3{});
}

// The epicenter passed here sets the order and the distances of the buildings, while the shaders'
// centre comes from the Epicenter transform.
void CityShowAnimation::StartAnimationOnEpicenter(engine::Vector3 epicenter) {
    // Stays empty without a building root, and then no routine starts; a root without children
    // still starts one, with an empty list.
    std::optional<std::vector<engine::GameObject*>> list;
    if (BuidlingRoot) {
        // The parent has to be active for its children to show when Show turns them on one at a
        // time.
        BuidlingRoot->gameObject()->SetActive(true);
        std::function<engine::GameObject*()> kept =
            ObjectExtensions::Resample(Children(BuidlingRoot->gameObject()), ResampleFactor);
        list.emplace();
        while (engine::GameObject* building = kept()) list->push_back(building);
        // The stable sort leaves buildings at equal distance in child order, so the order of the
        // reveal is repeatable.
        std::stable_sort(list->begin(), list->end(), [epicenter](engine::GameObject* a, engine::GameObject* b) {
            return CompareByDist(a, b, epicenter) < 0;
        });
    }
    // Closes the circle at once, without waiting for the next Update to send Radius.
    engine::Shader::SetGlobalFloat(kGlobalExtent, 0);
    // The transform's centre, whatever point was passed.
    engine::Shader::SetGlobalVector(kGlobalCenter, Centre(Epicenter ? Epicenter->position() : engine::Vector3{}));
    if (list) StartRoutine(Show(std::move(*list), epicenter));
}

// Both parameters are taken by value because the routine outlives the call that starts it. It
// hides the buildings, waits for StartIt, then shows them in steps of kStepSeconds.
engine::Routine CityShowAnimation::Show(std::vector<engine::GameObject*> list, engine::Vector3 epicenter) {
    // Buildings can be destroyed between two steps, so the routine reaches them through handles
    // after its first wait.
    std::vector<engine::Handle<engine::GameObject>> handles(list.begin(), list.end());
    for (engine::GameObject* building : list) {
        if (auto* animator = building->GetComponent<BuildingAnimator>()) animator->animator.SetBool("isShown", false);
        building->SetActive(false);
    }
    buildings_ = list;
    co_yield engine::WaitUntil([this] { return StartIt; });
    index = 0;
    co_yield engine::WaitForSeconds(kStepSeconds);
    while (index < static_cast<int32_t>(handles.size())) {
        while (index < static_cast<int32_t>(handles.size())) {
            engine::GameObject* building = handles[index].Get();
            // The list is sorted by distance, so the first building not inside the circle ends
            // this step. With buildings at 3, 7 and 12 and a Radius of 8, two come on and index
            // stops at 2; a building exactly at Radius still waits.
            if (building && !(Radius > engine::Vector3::Distance(building->transform()->position(), epicenter))) break;
            if (building) {
                building->SetActive(true);
                if (auto* animator = building->GetComponent<BuildingAnimator>())
                    animator->animator.SetBool("isShown", true);
            }
            // Destroyed buildings are counted too, so index can reach the size of the list and the
            // reveal can end.
            ++index;
        }
        co_yield engine::WaitForSeconds(kStepSeconds);
    }
    engine::Log::Info(fmt::format("City reveal: {0} buildings shown", handles.size()));
}

void CityShowAnimation::RevealAtFirstLoad(engine::Transform* mapRoot) {
    engine::Transform* grid = nullptr;
    for (engine::Transform* child : mapRoot ? mapRoot->children() : std::vector<engine::Transform*>{})
        if (child->gameObject()->name == kTileGridName) grid = child;
    // Without tiles there is nothing to reveal, and the mean below would divide by zero.
    if (!grid || grid->childCount() == 0) return;
    // The reveal grows from the middle of the map's tiles to its farthest one.
    engine::Vector3 centre;
    for (engine::Transform* tile : grid->children()) centre = centre + tile->position();
    // The mean of the tile positions: tiles at x = 0, 10 and 50 give a centre at x = 20 and a
    // farthest distance of 30.
    centre = centre * (1.0f / static_cast<float>(grid->childCount()));
    float farthest = 0;
    for (engine::Transform* tile : grid->children())
        farthest = std::max(farthest, engine::Vector3::Distance(tile->position(), centre));
    auto object = engine::GameObject::Create("CityReveal", mapRoot);
    object->transform()->SetPosition(centre);
    auto* reveal = object->AddComponent<CityShowAnimation>();
    // BuidlingRoot stays null, so buildings() is empty and the driver has no building to wait for
    // once the circle is full.
    reveal->Epicenter = object->transform();
    // Only the shaders' circle: the tiles (and their colliders) stay on, so
    // the map takes clicks while it comes into view.
    auto* driver = object->AddComponent<CityRevealDriver>();
    driver->reveal = reveal;
    // The extra unit takes the circle past the farthest tile's position and keeps maxRadius above
    // 0 for a single tile, which the driver needs in order to end.
    driver->maxRadius = farthest + 1;
    // With the farthest tile at 59, maxRadius is 60 and the speed 40 units a second, so the circle
    // is full after 1.5 seconds.
    driver->speed = driver->maxRadius / kRevealSeconds;
    engine::Log::Info(fmt::format("City reveal starts: {0} tiles", grid->childCount()));
    reveal->StartAnimation();
}

// Keeps sending Radius after the driver has turned itself off, which is how the unbounded value
// reaches the shaders.
void CityShowAnimation::Update() {
    for (const auto& material : {RevealMaterial, RevealMaterial2})
        if (material) material->properties.SetFloat(engine::ShaderProperty::Extent, Radius);
    engine::Shader::SetGlobalFloat(kGlobalExtent, Radius);
}

void RevealShaderController::Update() {
    // The engine steps no physics by itself, so there is no automatic simulation to switch off.
    if (StartPos) {
        const engine::Vector3 p = StartPos->position();
        // Moves shorter than about 0.00001 units are not sent. The comparison is with the last
        // position sent, so a slow drift adds up until it counts.
        if (!sentStartPos_ || (*sentStartPos_ - p).SqrMagnitude() >= 1e-10f) {
            sentStartPos_ = p;
            engine::Shader::SetGlobalVector(kGlobalCenter, Centre(p));
        }
    }
    if (!sentRadius_ || *sentRadius_ != Radius) {
        sentRadius_ = Radius;
        engine::Shader::SetGlobalFloat(kGlobalExtent, Radius);
    }
    // The same global: in a frame where both change, the extrude value stays.
    if (!sentExtrude_ || *sentExtrude_ != Extrude) {
        sentExtrude_ = Extrude;
        engine::Shader::SetGlobalFloat(kGlobalExtent, Extrude);
    }
}

void CityRevealDriver::Update() {
    if (!reveal) return;
    // Releases the wait at the start of Show; setting it again on later frames changes nothing.
    reveal->StartIt = true;
    // Unscaled: the management screen may hold the game's clock still.
    reveal->Radius += speed * engine::Time::unscaledDeltaTime();
    // With a maxRadius of 0 the circle grows without a limit and the driver does not end by
    // itself.
    if (maxRadius > 0 && reveal->Radius > maxRadius) {
        // Holds the circle at its full size while Show is still turning on the last buildings.
        reveal->Radius = maxRadius;
        // Once every tile is on, the circle lets go: the tiles' corners past
        // it show, and so does every later map.
        if (reveal->index >= static_cast<int32_t>(reveal->buildings().size())) {
            reveal->Radius = engine::kUnbounded;
            // Being disabled also marks the reveal as finished for OnDestroy, which then leaves
            // the global extent alone.
            SetEnabled(false);
            // Scripts wait for this line before a picture of the whole map.
            engine::Log::Info("City reveal ends");
        }
    }
}

void CityRevealDriver::OnDestroy() {
    // A scene left during the reveal leaves no circle behind.
    if (enabled()) engine::Shader::SetGlobalFloat(kGlobalExtent, engine::kUnbounded);
}
