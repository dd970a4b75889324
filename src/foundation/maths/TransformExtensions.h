#pragma once
#include "engine/core/Transform.h"

namespace TransformExtensions {

// Destroys the object of every child of the node.
void RemoveAllChildren(engine::Transform* node);
// Hands the object of every child back to the template registry.
void DespawnAllChildren(engine::Transform* node);
// Sets the rendering layer of the node's object and, depth first, of every descendant's.
void SetLayerRecursively(engine::Transform* node, int layer);

}  // namespace TransformExtensions
