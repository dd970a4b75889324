#pragma once
// Career-point prices of districts.
#include <algorithm>
#include <cmath>

#include "foundation/Nullable.h"

namespace CareerPoints {

// The price of one district from its area (the root is taken here) and its
// road figure, between 2 and 25.
inline int CalculateCost(float sqrtDistriq, float roadsDistriq) {
    int cost = static_cast<int>(std::sqrt(sqrtDistriq) * (roadsDistriq / 4000.0f) + 1.0f);
    return std::max(std::min(cost, 25), 2);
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
