#pragma once
// The markers the developer overlays and diagnostics put on the map: a flat
// disc and a flat square, each mesh shared by every marker that uses it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace DebugMarkers {

// A disc of diameter 1 and a square of side 1 around the origin.
const std::shared_ptr<engine::Mesh>& SphereMesh();
const std::shared_ptr<engine::Mesh>& CubeMesh();

// A new object at a world point, scaled on each axis, drawn with the mesh in
// the colour; under parent, or at the scene's root without one.
engine::Handle<engine::GameObject> Put(const std::string& name, engine::Transform* parent,
                                       const std::shared_ptr<engine::Mesh>& mesh, engine::Vector3 at, float scale,
                                       engine::Color colour);

}  // namespace DebugMarkers
