/*
 * Turns a tree of local positions, rotations and scales into world poses, computed when asked for
 * and then cached. World() and ToLocal() each climb to the nearest ancestor with a valid cache and
 * build down from it, and Invalidate() clears the caches below a change. Setters that take world
 * values convert them to the parent's space and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/detail/World.h"

namespace engine {

namespace {
// A scale of nearly 0 has no usable inverse; answering 0 keeps infinities and NaN out of the
// matrices.
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }
Vector3 InverseScale(Vector3 s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }

// The rotation matrix of q (no use of w*w, so it matches q * v for the
// unnormalised quaternions that q * v accepts too).
void RotationMatrix(Quaternion q, float r[3][3]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // A quarter turn about z (z = w = 0.7071) has zz = wz = 0.5, so r[0][0] = 0 and r[1][0] = 1:
    // column 0, the image of the x axis, points along y.
    r[0][0] = 1 - 2 * (yy + zz), r[0][1] = 2 * (xy - wz), r[0][2] = 2 * (xz + wy);
    r[1][0] = 2 * (xy + wz), r[1][1] = 1 - 2 * (xx + zz), r[1][2] = 2 * (yz - wx);
    r[2][0] = 2 * (xz - wy), r[2][1] = 2 * (yz + wx), r[2][2] = 1 - 2 * (xx + yy);
}

// out must not be a or b, because entries are written while later ones still read the inputs.
void Multiply(const float a[3][3], const float b[3][3], float out[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

Vector3 MultiplyVector(const float m[3][3], Vector3 v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
}  // namespace

void Transform::Invalidate() {
    // Filling a cache fills the same one in every ancestor first, so when both are invalid here,
    // none below is valid and the walk can stop. This holds only if an object given a new parent
    // is invalidated too.
    if (!worldValid_ && !toLocalValid_) return;
    worldValid_ = toLocalValid_ = false;
    // Skips 0 on wrapping, so a version is never 0 after a change.
    if (++worldVersion_ == 0) worldVersion_ = 1;
    for (Transform* child : children_) child->Invalidate();
}

const Transform::WorldPose& Transform::World() const {
    if (worldValid_) return world_;
    // Local matrix: rotation times scale (columns scaled).
    float local[3][3];
    RotationMatrix(localRotation_, local);
    for (int i = 0; i < 3; ++i) {
        local[i][0] *= localScale_.x;
        local[i][1] *= localScale_.y;
        local[i][2] *= localScale_.z;
    }
    if (parent_) {
        const WorldPose& p = parent_->World();
        Multiply(p.toWorld.m, local, world_.toWorld.m);
        world_.toWorld.t = p.toWorld.Apply(localPosition_);
        world_.rotation = p.rotation * localRotation_;
        // A per-axis product, which ignores rotation: under a parent scaled (2, 1, 1), a child
        // turned 90 degrees about z reports (2, 1, 1) although its own y axis is the one
        // stretched. The matrix holds the true shape.
        world_.scale = Vector3::Scale(p.scale, localScale_);
    } else {
        std::copy(&local[0][0], &local[0][0] + 9, &world_.toWorld.m[0][0]);
        world_.toWorld.t = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldValid_ = true;
    return world_;
}

const Transform::Affine& Transform::ToLocal() const {
    if (toLocalValid_) return toLocal_;
    // Inverse of the local step: unscale after unrotating (a zero scale maps to 0).
    float local[3][3];
    RotationMatrix(localRotation_.Inverse(), local);
    const Vector3 inv = InverseScale(localScale_);
    // The inverse unscales last, so it scales rows where World() scales columns.
    for (int j = 0; j < 3; ++j) {
        local[0][j] *= inv.x;
        local[1][j] *= inv.y;
        local[2][j] *= inv.z;
    }
    if (parent_) {
        const Affine& p = parent_->ToLocal();
        Multiply(local, p.m, toLocal_.m);
        // From local * (p.m * world + p.t - localPosition_): the parent's inverse runs first, then
        // this object's own step.
        toLocal_.t = MultiplyVector(local, p.t - localPosition_);
    } else {
        std::copy(&local[0][0], &local[0][0] + 9, &toLocal_.m[0][0]);
        toLocal_.t = MultiplyVector(local, -localPosition_);
    }
    toLocalValid_ = true;
    return toLocal_;
}

Vector3 Transform::position() const { return World().toWorld.t; }

void Transform::SetPosition(Vector3 world) {
    // A parent scaled 0 on x gives local x = 0, so the requested position is not reached on that
    // axis.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const { return World().scale; }

Vector3 Transform::TransformPoint(Vector3 local) const { return World().toWorld.Apply(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const { return ToLocal().Apply(world); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at the object itself, so it counts as its own child; a null ancestor gives false.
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

// Relies on MoveSibling taking an index past the end as the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
