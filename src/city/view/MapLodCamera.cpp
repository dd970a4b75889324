/*
 * Relays the main map camera's position events to detail groups, holding one subscription per key.
 */
#include "city/view/MapLodCamera.h"

#include <utility>

#include "app/CameraManager.h"
#include "city/view/MapCamera.h"

int MapLodCamera::Subscribe(std::function<void(engine::Vector3)> moved) {
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
    if (!camera || !moved) return 0;
    // Keys start at 1, which leaves 0 free to mean no subscription.
    const int key = ++nextKey_;
    subscriptions_[key] = camera->OnPositionChanged.Subscribe(
        [moved = std::move(moved)](engine::Rect, engine::Vector3 position, float) { moved(position); });
    return key;
}

// Erasing key 0 or an unknown key does nothing.
void MapLodCamera::Unsubscribe(int key) { subscriptions_.erase(key); }
