#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

std::vector<Handle<PlaneCollider>>& Registry() {
    static std::vector<Handle<PlaneCollider>> colliders;
    return colliders;
}

std::vector<Handle<TriggerArea>>& TriggerRegistry() {
    static std::vector<Handle<TriggerArea>> triggers;
    return triggers;
}

// The frame of the last pass over every trigger; forgotten when the last
// trigger goes (an engine reset starts the frame count again).
long& TriggersCheckedFrame() {
    static long frame = -1;
    return frame;
}

std::vector<Handle<MeshCollider>>& MeshRegistry() {
    static std::vector<Handle<MeshCollider>> colliders;
    return colliders;
}

// Moeller-Trumbore, both faces.
std::optional<float> RayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Vector3::Cross(ray.direction, e2);
    const float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const Vector3 s = ray.origin - a;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1) return std::nullopt;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(ray.direction, q) * inv;
    if (v < 0 || u + v > 1) return std::nullopt;
    const float t = Vector3::Dot(e2, q) * inv;
    if (t < 0) return std::nullopt;
    return t;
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

int MeshCollider::Layer() const { return gameObject() ? gameObject()->layer : 0; }

void MeshCollider::OnEnable() { MeshRegistry().push_back(Handle<MeshCollider>(this)); }

void MeshCollider::OnDisable() {
    auto& all = MeshRegistry();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Handle<MeshCollider>& h) { return !h.Get() || h.Get() == this; }),
              all.end());
}

std::optional<float> MeshCollider::Raycast(const Ray& ray) const {
    if (!sharedMesh || !transform()) return std::nullopt;
    std::vector<Vector3> world;
    world.reserve(sharedMesh->vertices.size());
    for (const Vector3& v : sharedMesh->vertices) world.push_back(transform()->TransformPoint(v));
    const std::vector<int> idx = sharedMesh->triangles();
    std::optional<float> best;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto at = [&](std::size_t k) -> const Vector3* {
            const int n = idx[k];
            return n >= 0 && static_cast<std::size_t>(n) < world.size() ? &world[static_cast<std::size_t>(n)] : nullptr;
        };
        const Vector3 *a = at(i), *b = at(i + 1), *c = at(i + 2);
        if (!a || !b || !c) continue;
        if (auto t = RayTriangle(ray, *a, *b, *c); t && (!best || *t < *best)) best = t;
    }
    return best;
}

std::optional<MeshRaycastHit> Physics::RaycastMeshes(const Ray& ray, int layerMask, float maxDistance) {
    std::optional<MeshRaycastHit> best;
    for (const auto& h : MeshRegistry()) {
        MeshCollider* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !(Mask(c->Layer()) & layerMask)) continue;
        const auto t = c->Raycast(ray);
        if (!t || *t > maxDistance) continue;
        if (!best || *t < best->distance) best = MeshRaycastHit{c, ray.GetPoint(*t), *t};
    }
    return best;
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

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, std::size_t maxHits, int layerMask, float maxDistance) {
    std::vector<RaycastHit> hits;
    if (std::fabs(ray.direction.y) < 1e-12f) return hits;
    for (const auto& h : Registry()) {
        PlaneCollider* c = h.Get();
        if (!c || !c->isActiveAndEnabled() || !(Mask(c->Layer()) & layerMask)) continue;
        // One read of the pose for the plane and the rectangle: the player's
        // pointer is cast against every collider each frame.
        const Vector3 at = c->transform()->position();
        const float t = (at.y - ray.origin.y) / ray.direction.y;
        if (!(t >= 0) || t > maxDistance) continue;
        const Vector3 p = ray.GetPoint(t);
        if (Inside(Normalised(Offset(c->area, at)), p.x, p.z)) hits.push_back(RaycastHit{c, p, t});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (hits.size() > maxHits) hits.resize(maxHits);
    return hits;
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
    // "Onsite": the side view's stage objects, drawn only by the on-site camera;
    // "MenuRoom" and "MenuGlobe": the menu room and the globe its wall screen
    // shows, each drawn only by its own camera.
    static constexpr std::array<std::string_view, 14> kNames{
        "Default",      "TransparentFX", "Ignore Raycast", "Tag",       "Water",     "UI",      "CityGeometry",
        "ViewportOnly", "DistrictArea",  "SelectBox",      "Bloomable", "Onsite",    "MenuRoom", "MenuGlobe"};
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
    ApplyOverlaps(now);
}

void TriggerArea::ApplyOverlaps(const std::vector<PlaneCollider*>& now) {
    // The usual check: the same colliders as last time, in the same order;
    // nothing entered or left and the list stays as it is.
    if (now.size() == inside_.size() &&
        std::equal(now.begin(), now.end(), inside_.begin(),
                   [](PlaneCollider* c, const Handle<PlaneCollider>& h) { return h.Get() == c; }))
        return;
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

namespace {

struct Entry {
    Rect rect;
    int mask;
    const GameObject* object;
    Handle<PlaneCollider> collider;
};

// The broad phase of a pass with many triggers: the colliders' rectangles
// sorted by their left edge, so a trigger looks only at those whose left edge
// lies between its own left edge less the widest such rectangle and its right
// edge. Rectangles far wider than the usual (a map-wide picking plane) would
// widen every window: they are kept apart and compared with every trigger.
// Built anew from each pass's snapshot, so it follows the colliders as they
// move; with few triggers the sort costs more than it saves. What the exact
// test reads is copied beside each left edge: the window is scanned in order
// instead of reaching into the snapshot for each candidate.
class SweepIndex {
public:
    static bool PaysOff(std::size_t triggers, std::size_t colliders) {
        std::size_t log2 = 1;
        while ((std::size_t{1} << log2) < colliders) ++log2;
        return triggers > 2 * log2;
    }

    explicit SweepIndex(const std::vector<Entry>& entries) {
        std::vector<float> widths;
        widths.reserve(entries.size());
        for (const Entry& e : entries)
            if (std::isfinite(e.rect.x) && std::isfinite(e.rect.width)) widths.push_back(e.rect.width);
        float limit = 0;
        if (!widths.empty()) {
            auto middle = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2);
            std::nth_element(widths.begin(), middle, widths.end());
            limit = *middle * 8;
        }
        sorted_.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const Slot slot{e.rect, e.mask, i, e.object};
            // A rectangle off the number line cannot be sorted; the exact test decides it.
            if (!std::isfinite(e.rect.x) || !std::isfinite(e.rect.width) || e.rect.width > limit) {
                wide_.push_back(slot);
            } else {
                sorted_.push_back(slot);
                widest_ = std::max(widest_, e.rect.width);
            }
        }
        std::sort(sorted_.begin(), sorted_.end(), [](const Slot& a, const Slot& b) {
            return a.rect.x < b.rect.x || (a.rect.x == b.rect.x && a.index < b.index);
        });
    }

    // The indices of the entries that overlaps(rect, mask, object) keeps
    // among those whose rectangles may meet r, in no order.
    template <class Overlaps>
    void Overlapping(const Rect& r, Overlaps&& overlaps, std::vector<std::size_t>& out) const {
        out.clear();
        // A little wider than the widest, so rounding never drops one the exact test keeps.
        const float reach = widest_ + (std::fabs(r.x) + widest_) * 1e-5f;
        const auto byLeft = [](const Slot& e, float x) { return e.rect.x < x; };
        const auto from = std::lower_bound(sorted_.begin(), sorted_.end(), r.x - reach, byLeft);
        for (auto it = from; it != sorted_.end() && !(it->rect.x > r.xMax()); ++it)
            if (overlaps(it->rect, it->mask, it->object)) out.push_back(it->index);
        for (const Slot& e : wide_)
            if (overlaps(e.rect, e.mask, e.object)) out.push_back(e.index);
    }

private:
    struct Slot {
        Rect rect;
        int mask;
        std::size_t index;
        const GameObject* object;
    };
    std::vector<Slot> sorted_;
    std::vector<Slot> wide_;
    float widest_ = 0;
};

}  // namespace

void TriggerArea::CheckAllOnce() {
    // Each trigger against the colliders: with the rectangles worked out once,
    // a pair costs a few comparisons instead of two transform walks, and with
    // many triggers the far colliders cost nothing.
    const long frame = Time::frameCount();
    if (frame == TriggersCheckedFrame()) return;
    TriggersCheckedFrame() = frame;
    const std::vector<Handle<TriggerArea>> triggers = TriggerRegistry();
    // Only a collider on a layer some trigger looks at can enter one: on the
    // map most colliders are picking areas no trigger asks for, and the
    // on-site stages' wide ones would be compared with every trigger.
    int wanted = 0;
    for (const auto& t : triggers)
        if (const TriggerArea* trigger = t.Get()) wanted |= trigger->layerMask;
    std::vector<Entry> colliders;
    colliders.reserve(Registry().size());
    for (const auto& h : Registry()) {
        PlaneCollider* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const int mask = Physics::Mask(c->Layer());
        if (mask & wanted) colliders.push_back({c->WorldRect(), mask, c->gameObject(), h});
    }
    std::optional<SweepIndex> index;
    if (SweepIndex::PaysOff(triggers.size(), colliders.size())) index.emplace(colliders);
    std::vector<PlaneCollider*> now;
    std::vector<std::size_t> near;
    for (const auto& t : triggers) {
        TriggerArea* trigger = t.Get();
        // An event earlier in this pass may have switched it off.
        if (!trigger || !trigger->isActiveAndEnabled()) continue;
        const Rect r = trigger->WorldRect();
        now.clear();
        const GameObject* own = trigger->gameObject();
        const int mask = trigger->layerMask;
        const auto overlaps = [&](const Rect& e, int eMask, const GameObject* object) {
            if (!(eMask & mask) || object == own) return false;
            return !(e.x > r.xMax() || e.xMax() < r.x || e.y > r.yMax() || e.yMax() < r.y);
        };
        const auto take = [&](const Entry& e) {
            if (PlaneCollider* c = e.collider.Get(); c && c->isActiveAndEnabled()) now.push_back(c);
        };
        if (index) {
            // Only the few that overlap are put in order: events come in the
            // registry's order, as a scan of every collider gives them.
            index->Overlapping(r, overlaps, near);
            std::sort(near.begin(), near.end());
            for (std::size_t i : near) take(colliders[i]);
        } else {
            for (const Entry& e : colliders)
                if (overlaps(e.rect, e.mask, e.object)) take(e);
        }
        trigger->ApplyOverlaps(now);
    }
}

void TriggerArea::OnEnable() { TriggerRegistry().push_back(Handle<TriggerArea>(this)); }

void TriggerArea::OnDisable() {
    inside_.clear();
    auto& all = TriggerRegistry();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Handle<TriggerArea>& h) { return !h.Get() || h.Get() == this; }),
              all.end());
    if (all.empty()) TriggersCheckedFrame() = -1;
}

}  // namespace engine
