#pragma once
// A developer's marker that labels its own place on the map with the water
// district found there and the district's nearest address.
#include "devtools/overlays/WaterDebug.h"
#include "engine/core/Component.h"

class WaterAddressDebugger : public engine::Component {
public:
    DebugText3D* text = nullptr;

    void Update() override;
};
