/*
 * Destroy marks an object at once and queues it with its life block, the flags handles read, so
 * those flags outlast the memory they describe.
 */
#include "engine/core/Object.h"

#include "engine/core/detail/World.h"

namespace engine {

Object::Object() : life_(std::make_shared<detail::LifeBlock>()) {}

Object::~Object() {
    life_->alive = false;
    life_->destroying = true;
    ++detail::W().objectsGone;
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    detail::SceneGraph::MarkDestroyed(obj);
    detail::W().pendingDestroy.push_back({obj, obj->life_});
}

void Destroy(Object* obj) { Object::Destroy(obj); }

}  // namespace engine
