#pragma once
// Flat shapes the map's markers are drawn with, in the XZ plane.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

// A filled disc around the origin: a fan of `sides` triangles facing up.
std::shared_ptr<Mesh> DiscMesh(std::string name, float radius, int sides);
// A filled rectangle around the origin, facing up.
std::shared_ptr<Mesh> PlateMesh(std::string name, float halfWidth, float halfDepth);
// Draws the object with the mesh in one see-through colour of its own.
void DrawFlat(GameObject& object, const std::shared_ptr<Mesh>& mesh, Color color);

}  // namespace engine
