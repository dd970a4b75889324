#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/detail/World.h"

namespace engine {

namespace {
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }
Vector3 InverseScale(Vector3 s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }
}  // namespace

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = parent_ ? parent_->InverseTransformPoint(world) : world;
    v = localRotation_.Inverse() * (v - localPosition_);
    return Vector3::Scale(InverseScale(localScale_), v);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    detail::SceneGraph::Reparent(this, parent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const { return detail::SceneGraph::SiblingIndex(this); }

void Transform::SetSiblingIndex(int index) { detail::SceneGraph::MoveSibling(this, index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
