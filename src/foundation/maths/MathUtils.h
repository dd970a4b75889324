#pragma once
#include <string>

#include "engine/core/Math.h"

namespace MathUtils {

inline bool CompareFloat(float a, float b, float precision) { return std::fabs(a - b) < precision; }
// The precision is compared with the squared distance.
inline bool CompareVector3(engine::Vector3 a, engine::Vector3 b, float precision) {
    return (a - b).SqrMagnitude() < precision;
}
// Linear remap without clamping; equal original bounds divide by zero.
inline float Remap(float value, float originalMin, float originalMax, float newMin, float newMax) {
    return (value - originalMin) * (newMax - newMin) / (originalMax - originalMin) + newMin;
}
// Greedy Roman numeral; empty below 1, "MMMM" for 4000.
std::string ToRomanNumber(int number);
// Keeps the leading digit and zeroes the rest, at least 10 (3456 -> 3000, 5 -> 10).
int RoundToBiggestNumber(int number);

}  // namespace MathUtils
