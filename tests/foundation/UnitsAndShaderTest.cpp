/*
 * Checks the metric conversions against a fixed tile size and the shader helpers against small
 * grids with known cell values. MetricUnits keeps its ratio in static state, so a new provider
 * counts only after CleanStatic, whereas the shader helpers fill the array passed to them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Array2D.h"
#include "foundation/MetricUnits.h"
#include "foundation/ShaderUtils.h"

TEST(MetricUnits, ConversionsThroughTheConfiguredTileSize) {
    MetricUnits::SetQuadSizeProvider([] { return 4.0f; });
    MetricUnits::CleanStatic();
    EXPECT_NEAR(MetricUnits::METERS_PER_UNIT(), 611.4962f, 1e-3f);
    EXPECT_NEAR(MetricUnits::KmH(36), 10.0f / 611.4962f, 1e-6f);
    EXPECT_NEAR(MetricUnits::M(611.4962f), 1.0f, 1e-5f);
    EXPECT_NEAR(MetricUnits::ToNormalKmH(MetricUnits::KmH(50)), 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(MetricUnits::KmhToMs(36), 10);
    // The tile side is 4 units * 611.4962 = 2445.985 metres, and 0.5 is the cosine of -60 degrees.
    EXPECT_NEAR(MetricUnits::SqMetersTileSize(-60, 14), 2445.9849f * 2445.9849f * 0.5f, 1.0f);

    // Fixed at first use: a later configuration change is not seen until the clean-up.
    MetricUnits::SetQuadSizeProvider([] { return 8.0f; });
    EXPECT_NEAR(MetricUnits::METERS_PER_UNIT(), 611.4962f, 1e-3f);
    MetricUnits::CleanStatic();
    EXPECT_NEAR(MetricUnits::METERS_PER_UNIT(), 305.7481f, 1e-3f);
    // Leaves neither this provider nor the cached ratio to other tests.
    MetricUnits::SetQuadSizeProvider(nullptr);
    MetricUnits::CleanStatic();
}

TEST(ShaderUtils, NineValueArraysFromGrids) {
    Array2D<double> grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid(r, c) = r * 10 + c + 1;
    ShaderUtils::ValuesArray values{};
    auto asFloat = [](double v) { return static_cast<float>(v); };

    // Order of the nine: the centre, (r-1,c), (r,c-1), (r,c+1), (r+1,c), then the four diagonals.
    // For cell (1,1), 12 is followed by 2, 11, 13, 22 and then 1, 3, 21, 23.
    ShaderUtils::SetMaterialPropsInTiledShader(grid, asFloat, 1, 1, values);
    EXPECT_EQ(values, (ShaderUtils::ValuesArray{12, 2, 11, 13, 22, 1, 3, 21, 23}));

    // The corner cell: neighbours outside the grid give 0.
    ShaderUtils::SetMaterialPropsInTiledShader(grid, asFloat, 0, 0, values);
    EXPECT_EQ(values, (ShaderUtils::ValuesArray{1, 0, 0, 2, 11, 0, 0, 0, 12}));

    std::vector<std::pair<int, int>> asked;
    ShaderUtils::SetMaterialPropsInTiledShader(
        [&asked](int x, int y) {
            asked.emplace_back(x, y);
            return static_cast<float>(x * 100 + y);
        },
        5, 7, values);
    EXPECT_EQ(values, (ShaderUtils::ValuesArray{507, 407, 506, 508, 607, 406, 408, 606, 608}));
    EXPECT_EQ(asked.at(1), std::make_pair(5, 6));  // position 2 is asked second
    EXPECT_EQ(asked.at(2), std::make_pair(4, 7));
}

TEST(ShaderUtils, ClampFire) {
    struct Case {
        double v;
        float expected;
    };
    // The result does not rise steadily: 0.4 gives 1 + 1.1 * 0.4 = 1.44, but 0.5 gives 1.1 * 0.5 =
    // 0.55.
    for (Case c : {Case{0, 0}, Case{0.2, 1.22f}, Case{0.9, 0.99f}, Case{30, 2.9f}, Case{0.4, 1.44f}, Case{0.5, 0.55f}, Case{2, 1.2f}})
        EXPECT_FLOAT_EQ(ShaderUtils::ClampFire(c.v), c.expected) << c.v;
}
