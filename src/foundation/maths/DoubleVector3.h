/*
 * Provides value-type vector arithmetic in double precision, so that long chains of mesh
 * calculations gather less rounding error. Single-precision engine vectors enter by implicit
 * conversion and leave through an explicit ToSingleVector call. Operations return new vectors and
 * leave their operands unchanged.
 */
#pragma once
// A double-precision 3D vector for mesh building.
#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Math.h"

struct DoubleVector3 {
    double x = 0, y = 0, z = 0;

    static constexpr const char* StringFormat = "{0},{1},{2}";

    constexpr DoubleVector3() = default;
    constexpr DoubleVector3(double X, double Y, double Z) : x(X), y(Y), z(Z) {}
    // Deliberately not explicit: an engine vector can be passed wherever a DoubleVector3 is
    // expected, and no precision is lost.
    constexpr DoubleVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // widening

    static constexpr DoubleVector3 zero() { return {0, 0, 0}; }
    static constexpr DoubleVector3 one() { return {1, 1, 1}; }

    double magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Enough for comparing lengths, as it spares the square root.
    constexpr double sqrMagnitude() const { return x * x + y * y + z * z; }
    // No zero test: the zero vector gives NaN components.
    DoubleVector3 normalized() const {
        double m = magnitude();
        return {x / m, y / m, z / m};
    }

    constexpr DoubleVector3 operator+(DoubleVector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr DoubleVector3 operator-(DoubleVector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr DoubleVector3 operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr DoubleVector3 operator/(double s) const { return {x / s, y / s, z / s}; }
    // Exact comparison, so a NaN component makes a vector unequal even to itself. For calculated
    // values use AreEqualToTolerance.
    constexpr bool operator==(const DoubleVector3&) const = default;
    bool Equals(const DoubleVector3& o) const { return *this == o; }

    // Works per axis, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2, 0).
    // Folding it over points yields a bounding box corner.
    static DoubleVector3 Min(DoubleVector3 a, DoubleVector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static DoubleVector3 Max(DoubleVector3 a, DoubleVector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static constexpr double Dot(DoubleVector3 a, DoubleVector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b negates the result: x cross y is (0, 0, 1). Parallel
    // inputs give the zero vector, which must not go on to normalized().
    static constexpr DoubleVector3 Cross(DoubleVector3 a, DoubleVector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // The time is not clamped: from 0 to 10, a time of 1.5 gives 15.
    static constexpr DoubleVector3 Lerp(DoubleVector3 from, DoubleVector3 to, double time) {
        return from + (to - from) * time;
    }

    std::string ToString() const { return fmt::format(fmt::runtime(StringFormat), x, y, z); }
};
constexpr DoubleVector3 operator*(double s, DoubleVector3 v) { return v * s; }

namespace DoubleVector3Extensions {

// Rounds each component to the nearest float, so 1.000000001 becomes 1.
inline engine::Vector3 ToSingleVector(DoubleVector3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
// b - tolerance <= a < b + tolerance.
inline bool EqualToTolerance(double a, double b, double tolerance) { return b - tolerance <= a && a < b + tolerance; }
// All three axes must match. The upper bound is exclusive, so a tolerance of 0 rejects even
// identical vectors.
inline bool AreEqualToTolerance(DoubleVector3 vectorA, DoubleVector3 vectorB, double tolerance) {
    return EqualToTolerance(vectorA.x, vectorB.x, tolerance) && EqualToTolerance(vectorA.y, vectorB.y, tolerance) &&
           EqualToTolerance(vectorA.z, vectorB.z, tolerance);
}

}  // namespace DoubleVector3Extensions
