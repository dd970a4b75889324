/*
 * Applies one operation below a node: destroying and despawning are called on the direct children
 * only, while the layer change walks the whole subtree.
 */
#include "foundation/maths/TransformExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/assets/TemplateDatabase.h"

namespace TransformExtensions {

void RemoveAllChildren(engine::Transform* node) {
    // Copy first: destruction may change the child list while it is walked.
    std::vector<engine::Transform*> children = node->children();
    for (engine::Transform* child : children) engine::Object::Destroy(child->gameObject());
}

void DespawnAllChildren(engine::Transform* node) {
    // Walks a copy, so that despawning may detach children without upsetting the loop.
    std::vector<engine::Transform*> children = node->children();
    for (engine::Transform* child : children) TemplateDatabase::Despawn(child->gameObject());
}

void SetLayerRecursively(engine::Transform* node, int layer) {
    node->gameObject()->layer = layer;
    // Only layers change here, so the child list needs no copy.
    for (engine::Transform* child : node->children()) SetLayerRecursively(child, layer);
}

}  // namespace TransformExtensions
