#pragma once
// Helpers on world points; a world point (x, y, z) has the map point (x, z).
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace Vector3Extensions {

inline engine::Vector2 ToVector2WithoutY(engine::Vector3 p) { return {p.x, p.z}; }
inline engine::Vector3 ToVector3WithoutY(engine::Vector3 p) { return {p.x, 0, p.z}; }
inline float ManhattanDistanceTo(engine::Vector3 v1, engine::Vector3 v2) {
    return std::fabs(v1.x - v2.x) + std::fabs(v1.y - v2.y) + std::fabs(v1.z - v2.z);
}
inline engine::Vector3 MoveVectorBy(engine::Vector3 p, float x, float y, float z) { return {p.x + x, p.y + y, p.z + z}; }
inline engine::Vector3 Set(engine::Vector3 p, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                           std::optional<float> z = std::nullopt) {
    return {x.value_or(p.x), y.value_or(p.y), z.value_or(p.z)};
}
inline engine::Vector3 SetX(engine::Vector3 p, float x) { return {x, p.y, p.z}; }

// Moves p on the ground plane in a random direction by a random distance in
// [min, max]; the height stays.
engine::Vector3 OffsetInRandomRangeXZ(engine::Vector3 p, float min, float max);

// A uniformly random point inside the unit circle, from the shared random source.
engine::Vector2 RandomInsideUnitCircle();

}  // namespace Vector3Extensions
