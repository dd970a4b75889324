#pragma once
#include <iterator>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Generator.h"

namespace Vector3ArrayExtensions {

inline engine::Vector2 GetV2fromV3(engine::Vector3 p) { return {p.x, p.z}; }

inline std::vector<engine::Vector2> ToVector2ArrayWithoutY(const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector2> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(GetV2fromV3(p));
    return out;
}

namespace detail {
template <class C>
Generator<engine::Vector3> SwitchYToZ(const C* points, float newY) {
    for (const engine::Vector3& p : *points) co_yield engine::Vector3{p.x, newY, p.y};
}
}  // namespace detail

// Each (x, y, z) becomes (x, newY, y), lazily; the collection must outlive the walks.
template <class C>
Lazy<engine::Vector3> SwitchYToZ(const C& points, float newY) {
    const C* p = &points;
    return Lazy<engine::Vector3>([p, newY] { return detail::SwitchYToZ(p, newY); });
}

}  // namespace Vector3ArrayExtensions

namespace Vector2CollectionExtensions {

namespace detail {
template <class C>
Generator<engine::Vector3> ToXZ(const C* points, float y) {
    for (const engine::Vector2& p : *points) co_yield engine::Vector3{p.x, y, p.y};
}
}  // namespace detail

// Each map point (x, y') becomes (x, y, y'), lazily; the collection must outlive the walks.
template <class C>
Lazy<engine::Vector3> ToVector3ArrayXZ(const C& points, float y) {
    const C* p = &points;
    return Lazy<engine::Vector3>([p, y] { return detail::ToXZ(p, y); });
}

}  // namespace Vector2CollectionExtensions
