#pragma once
// The detail groups' view of the main map camera: every position change the
// game camera announces reaches the groups subscribed at that time.
#include <functional>
#include <map>

#include "citybuilder/lod/LodSentinel.h"
#include "engine/core/Event.h"

class MapLodCamera : public ILodCamera {
public:
    // Subscribes to the camera that is the main game camera now; with none
    // there is nothing to follow and the answer is key 0.
    int Subscribe(std::function<void(engine::Vector3)> moved) override;
    // A group may go after the camera: its subscription then is already gone.
    void Unsubscribe(int key) override;

private:
    std::map<int, engine::Subscription> subscriptions_;
    int nextKey_ = 0;
};
