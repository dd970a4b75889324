#pragma once
// Fire-grid cells given to events by story modules and the console.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace EventCells {
// A cell coordinate from outside input, truncated toward zero: one that is not
// finite or lies outside the 32-bit range is outside the map.
inline std::optional<int32_t> CellCoordinate(float v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double t = std::trunc(static_cast<double>(v));
    if (t < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        t > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(t);
}
}  // namespace EventCells
