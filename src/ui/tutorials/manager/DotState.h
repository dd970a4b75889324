#pragma once
// One state of the tutorial overlay's dot: a circular or rectangular hole at
// a position (pixels from the screen's centre), blended between states.
#include <algorithm>

#include "engine/core/Math.h"

struct DotState {
    engine::Vector2 Position;
    float Radius = 2000;
    // 2 circle, 4 rectangle, 0 the closed screen.
    float Shape = 2;
    float InteriorX = 1, InteriorY = 1;

    void SetValues(engine::Vector2 position, float radius, float shape, float interiorX, float interiorY) {
        Position = position;
        Radius = radius;
        Shape = shape;
        InteriorX = interiorX;
        InteriorY = interiorY;
    }
    void SetValues(engine::Vector2 position, float radius) {
        Position = position;
        Radius = radius;
    }
    void SetValuesFrom(const DotState& other) { *this = other; }
    void LerpValues(const DotState& a, const DotState& b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        auto lerp = [t](float x, float y) { return x + (y - x) * t; };
        Position = {lerp(a.Position.x, b.Position.x), lerp(a.Position.y, b.Position.y)};
        Radius = lerp(a.Radius, b.Radius);
        Shape = lerp(a.Shape, b.Shape);
        InteriorX = lerp(a.InteriorX, b.InteriorX);
        InteriorY = lerp(a.InteriorY, b.InteriorY);
    }
};
