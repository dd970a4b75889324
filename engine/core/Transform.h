#pragma once
// Position, rotation and scale of a game object relative to its parent, and
// the object's place among its siblings. Every GameObject has exactly one.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

namespace detail {
struct SceneGraph;
}

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    // Setting the value an object already has keeps the world poses below it.
    void SetLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Invalidate();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        Invalidate();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        Invalidate();
    }

    // Changes whenever the world pose may have changed since it was last
    // read, so a reader that keeps something built from it (a renderer's
    // matrix) rebuilds only then. Never 0.
    std::uint32_t worldVersion() const { return worldVersion_; }

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // World scale as the product of the local scales (exact without rotated,
    // non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves this object under `parent` (nullptr: to the root of its scene),
    // as its last child. With worldPositionStays the world pose is kept,
    // otherwise the local values are. Parenting under itself or one of its own
    // children is refused with an error. The object joins the parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr out of range
    const std::vector<Transform*>& children() const { return children_; }

    // Position among the siblings (among the scene's root objects for a root).
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend struct detail::SceneGraph;

    // The world pose is read far more often than it changes (every frame,
    // for every unit, marker and sprite, through chains of parents), so it is
    // kept, built from the parent's, and dropped for this object and all
    // below it when a local value or the parent changes. A dirty object's
    // children are all dirty too (a child is only built after its parent),
    // so dropping stops at the first one that already is.
    struct Affine {
        float m[3][3];  // world = m * local + t
        Vector3 t;
        Vector3 Apply(Vector3 v) const {
            return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + t.x,
                    m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + t.y,
                    m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + t.z};
        }
    };
    struct WorldPose {
        Affine toWorld;
        Quaternion rotation;
        Vector3 scale;
    };
    void Invalidate();
    const WorldPose& World() const;
    const Affine& ToLocal() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    mutable WorldPose world_{};
    mutable Affine toLocal_{};
    std::uint32_t worldVersion_ = 1;
    mutable bool worldValid_ = false;
    mutable bool toLocalValid_ = false;
};

}  // namespace engine
