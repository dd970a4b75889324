#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<Handle<PlaneCollider>>& Registry() {
    static std::vector<Handle<PlaneCollider>> colliders;
    return colliders;
}

Rect Offset(const Rect& local, Vector3 at) { return {local.x + at.x, local.y + at.z, local.width, local.height}; }

// A rectangle given with a negative size covers the same ground as its mirror.
Rect Normalised(Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

bool Inside(const Rect& r, float x, float z) { return x >= r.x && x <= r.xMax() && z >= r.y && z <= r.yMax(); }

}  // namespace

Rect PlaneCollider::WorldRect() const { return Normalised(Offset(area, transform()->position())); }

int PlaneCollider::Layer() const { return gameObject() ? gameObject()->layer : 0; }

void PlaneCollider::OnEnable() { Registry().push_back(Handle<PlaneCollider>(this)); }

void PlaneCollider::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Handle<PlaneCollider>& h) { return !h.Get() || h.Get() == this; }),
              all.end());
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, int layerMask, float maxDistance) {
    std::optional<RaycastHit> best;
    for (const auto& h : Registry()) {
        PlaneCollider* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !(Mask(c->Layer()) & layerMask)) continue;
        const float planeY = c->transform()->position().y;
        if (std::fabs(ray.direction.y) < 1e-12f) continue;
        const float t = (planeY - ray.origin.y) / ray.direction.y;
        if (!(t >= 0) || t > maxDistance) continue;
        const Vector3 p = ray.GetPoint(t);
        if (!Inside(c->WorldRect(), p.x, p.z)) continue;
        if (!best || t < best->distance) best = RaycastHit{c, p, t};
    }
    return best;
}

std::vector<PlaneCollider*> Physics::OverlapRect(const Rect& worldRect, int layerMask) {
    const Rect r = Normalised(worldRect);
    std::vector<PlaneCollider*> found;
    for (const auto& h : Registry()) {
        PlaneCollider* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !(Mask(c->Layer()) & layerMask)) continue;
        const Rect cr = c->WorldRect();
        if (cr.x <= r.xMax() && cr.xMax() >= r.x && cr.y <= r.yMax() && cr.yMax() >= r.y) found.push_back(c);
    }
    return found;
}

int Physics::NameToLayer(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kNames{"Default", "TransparentFX", "Ignore Raycast",
                                                            "Tag",     "Water",         "UI",
                                                            "CityGeometry", "ViewportOnly", "Bloomable"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

Rect TriggerArea::WorldRect() const { return Normalised(Offset(area, transform()->position())); }

void TriggerArea::CheckOverlaps() {
    std::vector<PlaneCollider*> now = Physics::OverlapRect(WorldRect(), layerMask);
    now.erase(std::remove_if(now.begin(), now.end(),
                             [this](PlaneCollider* c) { return c->gameObject() == gameObject(); }),
              now.end());
    std::vector<Handle<PlaneCollider>> left;
    for (const auto& h : inside_)
        if (PlaneCollider* c = h.Get(); !c || std::find(now.begin(), now.end(), c) == now.end()) left.push_back(h);
    std::vector<PlaneCollider*> entered;
    for (PlaneCollider* c : now) {
        const bool known = std::any_of(inside_.begin(), inside_.end(),
                                       [c](const Handle<PlaneCollider>& h) { return h.Get() == c; });
        if (!known) entered.push_back(c);
    }
    inside_.clear();
    for (PlaneCollider* c : now) inside_.push_back(Handle<PlaneCollider>(c));
    for (const auto& h : left)
        if (PlaneCollider* c = h.Get()) Exited.Invoke(c);
    for (PlaneCollider* c : entered) Entered.Invoke(c);
}

void TriggerArea::OnDisable() { inside_.clear(); }

}  // namespace engine
