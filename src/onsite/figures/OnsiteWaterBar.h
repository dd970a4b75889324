#pragma once
// A fire vehicle's water gauge: the mask cuts off the share of water used.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class OnsiteCar;

class OnsiteWaterBar : public engine::Component {
public:
    OnsiteCar* car = nullptr;
    // The gauge's fill (child "Fill"), scaled along its height.
    engine::GameObject* mask = nullptr;
    float maskCutoff = 0;

    void Start() override;
    void OnDestroy() override { subscription_.Disconnect(); }
    void UpdateWaterBar(float fraction);

private:
    engine::Subscription subscription_;
};
