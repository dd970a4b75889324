#pragma once
// The two lights of a map marker, hidden while the city shows its markers merged.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

class EmergencyBlinker : public engine::Component {
public:
    engine::GameObject *left = nullptr, *right = nullptr;
    void Start() override;
    void OnMerged(bool merged);
    void OnDestroy() override { merged_.Disconnect(); }

private:
    engine::Subscription merged_;
};
