#pragma once
// A small fire on the stage: 6 x 6 tiles whose strength falls with the
// distance from the fire's middle (the outer ring stays dark).
#include <array>

#include "engine/core/Component.h"

class OnsiteFire : public engine::Component {
public:
    static constexpr int RESOLUTION = 6;
    static constexpr const char* TEMPLATE_NAME = "FireWorkTile";
    std::array<std::array<float, RESOLUTION>, RESOLUTION> fire{};

    void Start() override;
    // The strength of cell (x, y).
    static float Strength(int x, int y);
};
