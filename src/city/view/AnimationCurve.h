#pragma once
// A curve over time whose value is the fraction of a way covered; its own
// header so that what only keeps a curve (the fire grid's tuning, a toggle's
// slide, the timeline's steps) need not see the map camera.
#include <vector>

#include "engine/core/Math.h"

struct AnimationCurve {
    std::vector<engine::Vector2> keys;  // (time, value), in increasing time; linear in between
    float Evaluate(float t) const;
    static AnimationCurve Linear(float duration) { return {{{0, 0}, {duration, 1}}}; }
    static AnimationCurve EaseInOut(float duration);
};
