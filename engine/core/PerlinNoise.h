#pragma once
// Two-dimensional gradient noise, kept out of Math.h so that few files see it.

namespace engine::Mathf {
// Smooth noise of about 0..1; the same point always gives the same value.
float PerlinNoise(float x, float y);
}  // namespace engine::Mathf
