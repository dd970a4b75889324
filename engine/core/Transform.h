#pragma once
// Position, rotation and scale of a game object relative to its parent, and
// the object's place among its siblings. Every GameObject has exactly one.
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
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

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
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
