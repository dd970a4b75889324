/*
 * Measures a height grid once on construction and then answers bilinear height queries, which
 * trust those stored sizes and index without checks of their own.
 */
#include "foundation/geo/Elevation.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

Elevation::Elevation(std::vector<std::vector<double>> samples, float scaling)
    : ele(std::move(samples)), scalingFactor(scaling) {
    if (ele.empty()) throw std::invalid_argument("an elevation grid needs at least one row");
    terrainSamplesY = static_cast<int>(ele.size());
    std::size_t shortest = std::numeric_limits<std::size_t>::max();
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& row : ele) {
        shortest = std::min(shortest, row.size());
        for (double v : row) lowest = std::min(lowest, v);
    }
    if (shortest == 0) throw std::invalid_argument("an elevation grid needs samples in every row");
    // Rows may differ in length, and the shortest sets the width so that each column index exists
    // in every row: rows of 5 and 4 samples count as 4 wide.
    terrainSamplesX = static_cast<int>(shortest);
    baseline = static_cast<float>(lowest);
}

double Elevation::GetElevationByFraction(float fx, float fy) const {
    const int X = terrainSamplesX, Y = terrainSamplesY;
    float u = static_cast<float>(X - 1) * fx;
    float v = static_cast<float>(Y - 1) * fy;
    int ix = static_cast<int>(u), iy = static_cast<int>(v);
    float dx = u - static_cast<float>(ix), dy = v - static_cast<float>(iy);
    // At fraction 1 the index lands on the last sample and has no neighbour. With X = 5 and fx =
    // 1, ix is 4 and dx is 0, so the 0.0 used instead carries no weight.
    bool right = ix < X - 1, below = iy < Y - 1;
    double a = ele[iy][ix];
    double b = right ? ele[iy][ix + 1] : 0.0;
    double c = below ? ele[iy + 1][ix] : 0.0;
    double d = right && below ? ele[iy + 1][ix + 1] : 0.0;
    float wa = (1 - dx) * (1 - dy), wb = dx * (1 - dy), wc = (1 - dx) * dy, wd = dx * dy;
    return ((a * wa + b * wb + c * wc + d * wd) / (wa + wc + wb + wd) - baseline) * scalingFactor;
}
