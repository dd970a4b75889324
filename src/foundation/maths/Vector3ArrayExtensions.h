#pragma once
#include <iterator>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/collections/Generator.h"

namespace Vector3ArrayExtensions {

inline engine::Vector2 GetV2fromV3(engine::Vector3 p) { return {p.x, p.z}; }

inline std::vector<engine::Vector2> ToVector2ArrayWithoutY(const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector2> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(GetV2fromV3(p));
    return out;
}

// Each (x, y, z) becomes (x, newY, y), lazily; the collection must outlive the walks.
template <class C>
Lazy<engine::Vector3> SwitchYToZ(const C& points, float newY) {
    return LazySelect<engine::Vector3>(points, [newY](engine::Vector3 p) { return engine::Vector3{p.x, newY, p.y}; });
}

}  // namespace Vector3ArrayExtensions

namespace Vector2CollectionExtensions {

// Each map point (x, y') becomes (x, y, y'), lazily; the collection must outlive the walks.
template <class C>
Lazy<engine::Vector3> ToVector3ArrayXZ(const C& points, float y) {
    return LazySelect<engine::Vector3>(points, [y](engine::Vector2 p) { return engine::Vector3{p.x, y, p.y}; });
}

}  // namespace Vector2CollectionExtensions
