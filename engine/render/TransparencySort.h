#pragma once
// How a camera orders the transparent draws that share a render order and a
// sorting order: as added (the default), farthest from the camera first, by
// depth along its view, or highest along an axis first (the axis points
// away from the viewer). Kept beside the camera rather than in it so that
// setting it touches only the renderer's sort.
#include <memory>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Camera;

enum class TransparencySortMode { Default, Perspective, Orthographic, CustomAxis };

struct TransparencySort {
    TransparencySortMode mode = TransparencySortMode::Default;
    Vector3 axis{0, 1, 0};
};

// Held weakly: a camera gone takes its setting with it.
void SetTransparencySort(const std::shared_ptr<Camera>& camera, TransparencySort sort);
std::optional<TransparencySort> TransparencySortOf(const Camera& camera);

}  // namespace engine
