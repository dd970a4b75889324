/*
 * Shows and hides groups of map objects by their distance from the camera. BuildLodSystem sorts
 * proxies into squares and makes one LodSentinel for each occupied square; a sentinel subscribes
 * to the camera in Start and unsubscribes in OnDestroy. Camera moves are tested against two
 * margins, and crossing one starts the Show or Hide routine in place of the one before. Those
 * routines work on the proxies, which build or toggle the real objects.
 */
#include "citybuilder/lod/LodSentinel.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/Transform.h"

Seam<ILodCamera> LodSentinel::camera{"LodSentinel::camera"};

void BuildingObjectProxy::Activate() {
    if (!building && !attemptedConstruction) {
        // Set before the builder runs, so a nested Activate or an exception from the builder
        // cannot lead to a second build.
        attemptedConstruction = true;
        if (buildingBuilder)
            if (engine::GameObject* made = buildingBuilder()) building = engine::Handle<engine::GameObject>(made);
    }
    if (building) building->SetActive(true);
}

void BuildingObjectProxy::Deactivate() {
    if (building) building->SetActive(false);
}

SimpleObjectProxy::SimpleObjectProxy(engine::GameObject* object) {
    if (object) sceneObject = engine::Handle<engine::GameObject>(object);
}

void SimpleObjectProxy::Activate() {
    if (sceneObject) sceneObject->SetActive(true);
}

void SimpleObjectProxy::Deactivate() {
    if (sceneObject) sceneObject->SetActive(false);
}

engine::Vector3 SimpleObjectProxy::GetPosition() const {
    // A proxy without an object reports the origin, so BuildLodSystem files it in the square that
    // starts there.
    return sceneObject ? sceneObject->transform()->position() : engine::Vector3{};
}

void LodSentinel::Start() {
    // The callback keeps a handle instead of this and resolves it on each move, so a call that
    // arrives after the group is gone does nothing.
    engine::Handle<LodSentinel> self(this);
    subscription_ = camera.Get().Subscribe([self](engine::Vector3 position) {
        if (LodSentinel* group = self.Get()) group->OnCameraMoved(position);
    });
    subscribed_ = true;
}

void LodSentinel::OnDestroy() {
    // A group destroyed before its Start holds no key; the flag keeps the initial 0 from being
    // passed as one.
    if (subscribed_) camera.Get().Unsubscribe(subscription_);
    subscribed_ = false;
}

void LodSentinel::Switch(engine::Routine routine) {
    // Without the stop, a Show still spread over several frames would go on activating proxies
    // after a Hide had begun.
    if (lodChangeAnimation) StopRoutine(lodChangeAnimation);
    lodChangeAnimation = StartRoutine(std::move(routine));
}

void LodSentinel::OnCameraMoved(engine::Vector3 cameraPosition) {
    const float d = engine::Vector3::Distance(transform()->position(), cameraPosition);
    // With a Threshold of 6 and a Hysteresis of 0.2 the group hides beyond 6.2 and shows below
    // 5.8. In between it keeps its state, so a camera hovering near the border does not make it
    // flicker.
    if (d > Threshold + Hysteresis && activated) {
        Switch(Hide());
        activated = false;
    } else if (d < Threshold - Hysteresis && !activated) {
        Switch(Show());
        activated = true;
    }
}

engine::Routine LodSentinel::Hide() {
    for (const auto& proxy : Objects)
        if (proxy) proxy->Deactivate();
    co_yield nullptr;
}

engine::Routine LodSentinel::Show() {
    // At most one new object a frame.
    for (const auto& proxy : Objects) {
        if (!proxy) continue;
        proxy->Activate();
        // Proxies already marked cost no frame, so a repeated Show passes them at once. If the
        // routine is stopped at this yield, the mark stays false and the next Show waits a frame
        // for this proxy again.
        if (!proxy->IsSpawned()) {
            co_yield nullptr;
            proxy->SetIsSpawned(true);
        }
    }
    co_yield nullptr;
}

engine::Routine LodSentinel::BuildLodSystem(std::vector<std::shared_ptr<IObjectProxy>> objects, float step,
                                            engine::Transform* parent) {
    engine::FrameBudget budget(DevSection<CityGeometryConfig>().generationFrameTime);
    const bool named = DevSection<OptimizationConfig>().giveNameForObjectInCity;
    // Written as a negation so that a NaN step is refused along with zero and negative ones,
    // before anything is divided by it.
    if (!(step > 0)) co_return;
    std::int64_t minX = std::numeric_limits<std::int64_t>::max(), minY = minX;
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min(), maxY = maxX;
    for (const auto& proxy : objects) {
        if (!proxy) continue;
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
        const engine::Vector3 p = proxy->GetPosition();
        minX = std::min(minX, static_cast<std::int64_t>(std::floor(p.x / step)));
        minY = std::min(minY, static_cast<std::int64_t>(std::floor(p.z / step)));
        maxX = std::max(maxX, static_cast<std::int64_t>(std::ceil(p.x / step)));
        maxY = std::max(maxY, static_cast<std::int64_t>(std::ceil(p.z / step)));
    }
    // The limits start at opposite extremes, so this holds only when the list had no proxy to
    // measure.
    if (minX > maxX) co_return;
    // One bucket more per axis than the bounds' span, so a proxy on the upper
    // edge has a square of its own instead of indexing past the array.
    const std::int64_t width = maxX - minX + 1, height = maxY - minY + 1;
    std::vector<std::vector<std::shared_ptr<IObjectProxy>>> buckets(static_cast<std::size_t>(width * height));
    std::vector<bool> used(buckets.size(), false);
    for (const auto& proxy : objects) {
        if (!proxy) continue;
        const engine::Vector3 p = proxy->GetPosition();
        const std::int64_t i = static_cast<std::int64_t>(std::floor(p.x / step)) - minX;
        const std::int64_t j = static_cast<std::int64_t>(std::floor(p.z / step)) - minY;
        const std::size_t at = static_cast<std::size_t>(i * height + j);
        buckets[at].push_back(proxy);
        used[at] = true;
    }
    for (std::int64_t i = 0; i < width; ++i)
        for (std::int64_t j = 0; j < height; ++j) {
            const std::size_t at = static_cast<std::size_t>(i * height + j);
            if (!used[at]) continue;
            if (budget.Spent()) {
                co_yield nullptr;
                budget.Restart();
            }
            auto object = engine::GameObject::Create(
                named ? "lod-sentinel-" + std::to_string(i) + "-" + std::to_string(j) : std::string());
            auto* group = object->AddComponent<LodSentinel>();
            group->Objects = std::move(buckets[at]);
            group->Threshold = 6;
            object->transform()->SetParent(parent, false);
            // Places the group at the centre of its square, from where distances are measured.
            // With step 10, minX 2 and i 1 this is 20 + 15 = 35, the middle of 30 to 40.
            object->transform()->SetLocalPosition({step * static_cast<float>(minX) + step * (static_cast<float>(i) + 0.5f), 0,
                                                   step * static_cast<float>(minY) + step * (static_cast<float>(j) + 0.5f)});
        }
}
