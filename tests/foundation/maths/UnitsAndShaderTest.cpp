/*
 * Tests the conversion between metres and world units and the helpers that fill shader properties
 * from a grid. Both rest on global state: the unit factor is stored at first use, and wind and
 * tutorial values go to the global shader properties. The grid helpers gather a cell and its eight
 * neighbours into nine values in a fixed position order, then write these to nine named
 * properties. A change to that order would have to be made for values and names together.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "foundation/maths/Array2D.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/assets/ShaderUtils.h"

TEST(MetricUnits, ConversionsThroughTheConfiguredTileSize) {
    MetricUnits::SetQuadSizeProvider([] { return 4.0f; });
    // The factor may already be stored from earlier use, so it has to be cleared before the new
    // provider counts.
    MetricUnits::CleanStatic();
    EXPECT_NEAR(MetricUnits::METERS_PER_UNIT(), 611.4962f, 1e-3f);
    // 36 km/h is 10 m/s, which is then divided by the metres per unit.
    EXPECT_NEAR(MetricUnits::KmH(36), 10.0f / 611.4962f, 1e-6f);
    EXPECT_NEAR(MetricUnits::M(611.4962f), 1.0f, 1e-5f);
    EXPECT_NEAR(MetricUnits::ToNormalKmH(MetricUnits::KmH(50)), 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(MetricUnits::KmhToMs(36), 10);
    // The cosine of -60 degrees is 0.5. The expected area is the squared side length times that
    // factor, taken once.
    EXPECT_NEAR(MetricUnits::SqMetersTileSize(-60, 14), 2445.9849f * 2445.9849f * 0.5f, 1.0f);

    // Fixed at first use: a later configuration change is not seen until the clean-up.
    MetricUnits::SetQuadSizeProvider([] { return 8.0f; });
    EXPECT_NEAR(MetricUnits::METERS_PER_UNIT(), 611.4962f, 1e-3f);
    MetricUnits::CleanStatic();
    // Doubling the tile size from 4 to 8 units halves the metres in one unit.
    EXPECT_NEAR(MetricUnits::METERS_PER_UNIT(), 305.7481f, 1e-3f);
    // The provider and the stored factor are static and outlive the test, so both are reset for
    // whatever runs next.
    MetricUnits::SetQuadSizeProvider(nullptr);
    MetricUnits::CleanStatic();
}

TEST(ShaderUtils, NineValueArraysFromGrids) {
    Array2D<double> grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid(r, c) = r * 10 + c + 1;
    ShaderUtils::ValuesArray values{};
    auto asFloat = [](double v) { return static_cast<float>(v); };

    ShaderUtils::SetMaterialPropsInTiledShader(grid, asFloat, 1, 1, values);
    // The order is the cell, row - 1, column - 1, column + 1, row + 1, and then the four diagonals
    // from (0, 0) to (2, 2).
    EXPECT_EQ(values, (ShaderUtils::ValuesArray{12, 2, 11, 13, 22, 1, 3, 21, 23}));

    // The corner cell: neighbours outside the grid give 0.
    ShaderUtils::SetMaterialPropsInTiledShader(grid, asFloat, 0, 0, values);
    EXPECT_EQ(values, (ShaderUtils::ValuesArray{1, 0, 0, 2, 11, 0, 0, 0, 12}));

    // Records the order of the calls, which differs from the order of the values: (5, 6) is asked
    // before (4, 7) but stored after it. This matters for a function that keeps state.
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
    // The result does not rise steadily. 0.2 and 0.4 give 1.1 * v + 1, while 0.5 and 0.9 give 1.1
    // * v, so it falls from 1.44 to 0.55 between 0.4 and 0.5.
    for (Case c : {Case{0, 0}, Case{0.2, 1.22f}, Case{0.9, 0.99f}, Case{30, 2.9f}, Case{0.4, 1.44f}, Case{0.5, 0.55f}, Case{2, 1.2f}})
        EXPECT_FLOAT_EQ(ShaderUtils::ClampFire(c.v), c.expected) << c.v;
}

// The grid forms mark cells above 0; neighbours outside the grid and a cell
// outside the grid read 0. Grid of 3 x 3, first index = row.
TEST(ShaderUtils, GridFormsMarkPositiveCellsOnTheBlock) {
    Array2D<double> grid(3, 3, 0.0);
    grid(0, 0) = 0.3;    // counts as 1
    grid(0, 1) = -2;     // negative counts as 0
    grid(1, 0) = 5;
    grid(1, 1) = 1;
    auto marks = [](const engine::MaterialPropertyBlock& block) {
        std::map<std::string, float> m;
        for (const char* name : ShaderUtils::kPositionProperties) {
            // Has tells a property that was written as 0 from one that was not written.
            EXPECT_TRUE(block.Has(name)) << name;
            m[name] = block.GetFloat(name);
        }
        return m;
    };
    engine::MaterialPropertyBlock corner;
    ShaderUtils::SetMaterialPropsInTiledShader(grid, 0, 0, corner);
    // The cell (0, 0) holds 0.3 and gives 1, (1, 0) gives _V_S and (1, 1) gives _V_SW. The -2 at
    // (0, 1) is why _V_W stays 0.
    EXPECT_EQ(marks(corner), (std::map<std::string, float>{{"_V", 1}, {"_V_N", 0}, {"_V_E", 0}, {"_V_W", 0},
                                                            {"_V_S", 1}, {"_V_NE", 0}, {"_V_NW", 0}, {"_V_SE", 0},
                                                            {"_V_SW", 1}}));
    Array2D<float> single(3, 3, 0.0f);
    single(1, 1) = 2;
    single(2, 2) = 1;
    engine::MaterialPropertyBlock outside;
    ShaderUtils::SetMaterialPropsInTiledShader(single, 3, 3, outside);  // only (2, 2) lies in the grid
    EXPECT_EQ(marks(outside)["_V"], 0);
    EXPECT_EQ(marks(outside)["_V_NE"], 1);
}

TEST(ShaderUtils, ValueArraysGoToTheirPropertiesAndChangeFlagsPickPositions) {
    const ShaderUtils::ValuesArray values{10, 11, 12, 13, 14, 15, 16, 17, 18};
    engine::MaterialPropertyBlock all;
    ShaderUtils::SetMaterialPropsInTiledShader(values, all);
    for (int p = 0; p < 9; ++p) EXPECT_EQ(all.GetFloat(ShaderUtils::kPositionProperties[p]), 10 + p);

    engine::MaterialPropertyBlock some;
    // The braces set all flags to false. Positions without a flag are not written, not even as 0,
    // so a block keeps what it held for them.
    ShaderUtils::ChangeFlags change{};
    change[2] = change[8] = true;
    ShaderUtils::SetMaterialPropsInTiledShader(values, some, change);
    EXPECT_EQ(some.GetFloat("_V_E"), 12);
    EXPECT_EQ(some.GetFloat("_V_SW"), 18);
    EXPECT_FALSE(some.Has("_V"));
    EXPECT_FALSE(some.Has("_V_N"));
}

TEST(ShaderUtils, GlobalWindAndTutorialDot) {
    ShaderUtils::SetWindDirection({-2, 0.5f, 1});
    // The wind has three components; the fourth is filled with 0.
    EXPECT_EQ(engine::Shader::Globals().FindVector("_NoiseVector"), (engine::Vector4{-2, 0.5f, 1, 0}));
    ShaderUtils::SetTutorialDot({0.25f, 0.75f}, 3, 1, 0.5f, 0.6f, true);
    // This refers to the live global block, so the second SetTutorialDot call below is seen
    // through it.
    const engine::MaterialPropertyBlock& g = engine::Shader::Globals();
    EXPECT_EQ(g.FindVector("_TutorialDotPosition"), (engine::Vector4{0.25f, 0.75f, 0, 0}));
    EXPECT_EQ(g.GetFloat("_TutorialDotRadius"), 3);
    EXPECT_EQ(g.GetFloat("_TutorialDotShape"), 1);
    // Properties are found by their text, so the spelling of these two names has to stay the same
    // wherever they are written or read.
    EXPECT_EQ(g.GetFloat("_TurorialDotInteriorX"), 0.5f);
    EXPECT_EQ(g.GetFloat("_TurorialDotInteriorY"), 0.6f);
    EXPECT_EQ(g.GetFloat("_TutorialShowPulse"), 1);
    ShaderUtils::SetTutorialDot({}, 0, 0, 0, 0, false);
    EXPECT_EQ(g.GetFloat("_TutorialShowPulse"), 0);
}
