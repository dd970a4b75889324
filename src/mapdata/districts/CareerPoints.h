#pragma once
// Career-point prices of districts.
#include <algorithm>
#include <cmath>

#include "foundation/collections/Nullable.h"

namespace CareerPoints {

// The price of one district from its area (the root is taken here) and its
// road figure, between 2 and 25.
inline int CalculateCost(float sqrtDistriq, float roadsDistriq) {
    const float raw = std::sqrt(sqrtDistriq) * (roadsDistriq / 4000.0f) + 1.0f;
    // Clamped before the conversion: a negative area gives NaN and a huge one
    // would overflow the integer.
    if (raw >= 25.0f) return 25;
    if (!(raw > 2.0f)) return 2;
    return static_cast<int>(raw);
}

// The summed price of districts (objects, or pointers to objects, with CareerPoints()).
template <class Range>
int CalculateCost(const Range& districBounds) {
    int sum = 0;
    for (const auto& d : districBounds) {
        if constexpr (kNullable<std::remove_cvref_t<decltype(d)>>)
            sum += d->CareerPoints();
        else
            sum += d.CareerPoints();
    }
    return sum;
}

}  // namespace CareerPoints
