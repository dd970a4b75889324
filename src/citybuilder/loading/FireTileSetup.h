#pragma once
// Fixed shader values on single tiles of authored scenes: a fire tile's own
// value and its neighbours' (by hand, or fed by the neighbouring tiles from
// their names), and a traffic tile's ramp. Each reads its renderer's property
// block, sets its values and writes the block back.
#include "engine/core/Component.h"

namespace engine {
class MaterialPropertyBlock;
}

class FireTileSetup : public engine::Component {
public:
    float V = 0, V_N = 0, V_E = 0, V_W = 0, V_S = 0, P_NW = 0, P_NE = 0, P_SW = 0, P_SE = 0;
    // The values into the block, each neighbour under both of its names.
    void Write(engine::MaterialPropertyBlock& block) const;
    void Apply();
    void Start() override { Apply(); }
};

// A tile named "x_y" (y growing southward) gives its value to its eight
// neighbouring siblings at start, and writes its own block in its first frame.
class FireTileAutoSetup : public FireTileSetup {
public:
    bool wasSet = false;
    void Start() override;
    void Update() override;
};

class TrafficSetup : public engine::Component {
public:
    float V_MIN = 0, V_MAX = 1, _RampUp = 0, _RampDown = 0;
    // "_MinV", "_MaxV", "_RampUp" and "_RampDown" into the block.
    void Write(engine::MaterialPropertyBlock& block) const;
    void Start() override;
};
