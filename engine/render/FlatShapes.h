#pragma once
// Flat shapes the map's markers are drawn with, in the XZ plane.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// A filled disc around the origin: a fan of `sides` triangles facing up.
std::shared_ptr<Mesh> DiscMesh(std::string name, float radius, int sides);

}  // namespace engine
