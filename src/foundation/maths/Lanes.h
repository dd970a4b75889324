#pragma once
// Four floats (or 32-bit masks) worked on as one value, for loops over a few
// fixed positions that the compiler would otherwise do one at a time.
#include <cstdint>
#include <cstring>

using Lanes = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16)));

inline Lanes LoadLanes(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void StoreLanes(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }
inline bool AnyLane(Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }
