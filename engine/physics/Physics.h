#pragma once
// Picking and trigger volumes on the map. Everything of the map lies on
// horizontal planes seen from above, so a collider is a rectangle in its
// object's plane (x along world x, y along world z, at the object's height),
// a ray cast is where a ray meets those rectangles, and a trigger area reports
// the colliders that start and stop overlapping it.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class PlaneCollider : public Component {
public:
    // Relative to the object's world position.
    Rect area{-0.5f, -0.5f, 1, 1};

    Rect WorldRect() const;
    int Layer() const;

    void OnEnable() override;
    void OnDisable() override;
};

class Mesh;

// A collider shaped as a triangle mesh in its object's space (the filled
// district outlines): picked by the mesh ray cast below, not by the plane one.
class MeshCollider : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    int Layer() const;
    // Distance along the ray to the nearest triangle it meets in front of its origin.
    std::optional<float> Raycast(const Ray& ray) const;

    void OnEnable() override;
    void OnDisable() override;
};

struct MeshRaycastHit {
    MeshCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

struct RaycastHit {
    PlaneCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    static constexpr int kAllLayers = ~0;
    // Every layer but "Ignore Raycast" (layer 2): what a ray cast meets
    // unless it names its layers; trigger volumes on that layer stay out of
    // the player's picking.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    // The nearest collider the ray meets in front of its origin; colliders
    // whose object's layer is not in the mask are passed through.
    static std::optional<RaycastHit> Raycast(const Ray& ray, int layerMask = kDefaultRaycastLayers,
                                             float maxDistance = 1e30f);
    // The colliders the ray meets, nearest first, at most maxHits of them.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, std::size_t maxHits, int layerMask = kDefaultRaycastLayers,
                                              float maxDistance = 1e30f);
    // The nearest mesh collider the ray meets, under the same rules.
    static std::optional<MeshRaycastHit> RaycastMeshes(const Ray& ray, int layerMask = kAllLayers,
                                                       float maxDistance = 1e30f);
    // Colliders whose rectangle overlaps the world rectangle (x, z).
    static std::vector<PlaneCollider*> OverlapRect(const Rect& worldRect, int layerMask = kAllLayers);

    // Layer numbers by name: a fixed table the game's layers are drawn from.
    static int NameToLayer(std::string_view name);
    static int Mask(int layer) { return layer < 0 ? 0 : 1 << layer; }
};

// A trigger volume: after each frame's updates it compares the colliders it
// overlaps with those of the last check and raises one event per change.
// The late phase checks every trigger at once, against one snapshot of the
// colliders' rectangles taken when the first trigger's late update runs
// (a collider moved later in that phase, or a layer a trigger's mask takes
// up in it, is seen in the next frame).
class TriggerArea : public Component {
public:
    Rect area{0, 0, 1, 1};  // relative to the object's world position
    int layerMask = Physics::kAllLayers;

    Event<PlaneCollider*> Entered;
    Event<PlaneCollider*> Exited;

    Rect WorldRect() const;
    // One trigger's check against the colliders as they stand now; public so
    // tests and tools can drive it between frames.
    void CheckOverlaps();
    // Every enabled trigger's check, once per frame (later calls in the same
    // frame do nothing).
    static void CheckAllOnce();
    const std::vector<Handle<PlaneCollider>>& Inside() const { return inside_; }

    void LateUpdate() override { CheckAllOnce(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // Raises the events for the colliders overlapping now.
    void ApplyOverlaps(const std::vector<PlaneCollider*>& now);
    std::vector<Handle<PlaneCollider>> inside_;
};

}  // namespace engine
