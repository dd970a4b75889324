#pragma once
// A map point (x, y) stands for the ground point (x, 0, y) of the world.
#include "engine/core/Math.h"

namespace Vector2Extensions {

inline engine::Vector2 SetX(engine::Vector2 p, float x) { return {x, p.y}; }
inline engine::Vector3 ToVector3WithoutY(engine::Vector2 p) { return {p.x, 0, p.y}; }
inline engine::Vector3 ToVector3(engine::Vector2 p) { return {p.x, p.y, 0}; }

}  // namespace Vector2Extensions
