#pragma once
// A terrain height grid: rows along y, samples within a row along x.
#include <vector>

class Elevation {
public:
    static constexpr float DEFAULT_ELEVATION_SCALING_FACTOR = 1.0f / 350.0f;

    Elevation(std::vector<std::vector<double>> ele, float scalingFactor);

    // Bilinear height at fractions in [0, 1] of the sampled area, less the
    // baseline, times the scaling factor.
    double GetElevationByFraction(float fx, float fy) const;

    std::vector<std::vector<double>> ele;
    int terrainSamplesX = 0;
    int terrainSamplesY = 0;
    float baseline = 0;
    float scalingFactor;
};
