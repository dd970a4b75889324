#pragma once
// At start gives the map camera beside it this transparency sort mode and
// axis (for the transparent draws that share an order).
#include "engine/core/Component.h"
#include "engine/render/TransparencySort.h"

class CameraSortingSettings : public engine::Component {
public:
    engine::TransparencySortMode InstanceTransparencySortMode = engine::TransparencySortMode::Default;
    engine::Vector3 InstanceTransparencySortAxis{0, 1, 0};
    void Start() override;
};
