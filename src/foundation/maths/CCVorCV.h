#pragma once
#include <vector>

namespace CCVorCV {

// The orientation test of a latitude/longitude ring by its shoelace sum; an
// empty ring gives false.
inline bool IsCV(const std::vector<float>& lat, const std::vector<float>& lon) {
    const std::size_t n = lat.size(), m = lon.size();
    if (n == 0 || m == 0) return false;
    float s = 0;
    for (std::size_t i = 0; i < n; ++i) s += (lat[(i + 1) % n] - lat[i]) * (lon[i % m] + lon[(i + 1) % m]);
    return s > 0;
}

}  // namespace CCVorCV
