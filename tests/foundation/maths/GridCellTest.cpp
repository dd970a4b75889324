// The overlay cells' gliding values and the debug colour scale.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/assets/ShaderUtils.h"
#include "foundation/maths/GridCell.h"
#include "foundation/maths/Heatmap.h"

namespace {

TEST(GridCellTest, ValuesGlideTowardsTheirTargetsAndSnapWhenClose) {
    MpbTransform cell;
    cell.Init();
    cell.targetValues[0] = 1;
    cell.targetValues[4] = 2;
    EXPECT_TRUE(cell.SetShaderProps(0.1f));
    EXPECT_FLOAT_EQ(cell.currentValues[0], 0.2f) << "2 x 0.1 s of the distance";
    EXPECT_FLOAT_EQ(cell.currentValues[4], 0.4f);
    const engine::MaterialPropertyBlock& block = cell.Block();
    ASSERT_TRUE(block.Has("_V"));
    EXPECT_FLOAT_EQ(block.GetFloat("_V"), 0.2f);
    EXPECT_TRUE(block.Has(ShaderUtils::kPositionProperties[4]));
    EXPECT_FALSE(block.Has(ShaderUtils::kPositionProperties[1])) << "unchanged positions are not written";
    // Half a second or more reaches the target at once (or overshoots it).
    MpbTransform fast;
    fast.Init();
    fast.targetValues[0] = 1;
    fast.SetShaderProps(0.5f);
    EXPECT_FLOAT_EQ(fast.currentValues[0], 1);
    // A step whose total change is below the epsilon snaps to the target.
    MpbTransform near;
    near.Init();
    near.targetValues[0] = 0.004f;
    near.SetShaderProps(0.01f);
    EXPECT_FLOAT_EQ(near.currentValues[0], 0.004f);
    EXPECT_FLOAT_EQ(near.drawnValues[0], 0.004f);
}

TEST(GridCellTest, ATargetEqualToTheValuesWritesNothing) {
    MpbTransform cell;
    cell.Init();
    EXPECT_FALSE(cell.SetShaderProps(0.1f));
    EXPECT_TRUE(cell.Block().empty());
}

TEST(GridCellTest, ChildLayersAreInitialisedWithTheirCell) {
    MpbTransform cell;
    MpbTransform& child = cell.AddChild(std::make_unique<MpbTransform>());
    EXPECT_FALSE(child.wasInit);
    cell.Init();
    EXPECT_TRUE(child.wasInit);
    ASSERT_EQ(cell.Childs().size(), 1u);
    EXPECT_EQ(cell.Childs()[0], &child);
}

TEST(GridCellTest, ASaturatedSwapCellKeepsTheLookItHadBeforeTheThreshold) {
    MpbTransformSwap cell;
    cell.threshold = 0.5f;
    cell.Init();
    cell.targetValues.fill(1);
    cell.SetShaderProps(0.1f);  // 0.2 everywhere: written
    EXPECT_FLOAT_EQ(cell.drawnValues[0], 0.2f);
    cell.SetShaderProps(1.0f);  // all at 1: saturated, not written
    EXPECT_TRUE(cell.isStatic);
    EXPECT_FLOAT_EQ(cell.drawnValues[0], 0.2f);
    EXPECT_FLOAT_EQ(cell.Block().GetFloat("_V"), 0.2f);
    cell.targetValues[3] = 0;
    cell.SetShaderProps(1.0f);  // one value falls below: written again from the next step
    EXPECT_FALSE(cell.isStatic);
    cell.SetShaderProps(0.1f);
    EXPECT_LT(cell.drawnValues[3], 0.5f);
}

// Cells over a shared layer of values see their own slot only, and the
// layer refuses a slot past its capacity rather than move the others.
TEST(GridCellTest, CellsOverSharedValuesStepTheirOwnSlotsAndTheLayerKeepsItsCapacity) {
    MpbValues values(2);
    MpbTransform a(values, values.Add());
    MpbTransform b(values, values.Add());
    a.Init();
    b.Init();
    b.targetValues[2] = 1;
    EXPECT_TRUE(values.AtRest(0));
    EXPECT_FALSE(b.AtRest());
    EXPECT_FALSE(a.SetShaderProps(0.1f));
    EXPECT_TRUE(b.SetShaderProps(0.1f));
    EXPECT_FLOAT_EQ(values.drawn[1][2], 0.2f);
    EXPECT_EQ(values.drawn[0], ShaderUtils::ValuesArray{});
    EXPECT_TRUE(b.Block().Has(ShaderUtils::kPositionProperties[2]));
    EXPECT_TRUE(a.Block().empty());
    EXPECT_THROW(values.Add(), std::length_error);
    EXPECT_EQ(values.Size(), 2u);
}

TEST(HeatmapTest, FractionsRunFromDarkGreenToWhite) {
    struct Case {
        float f, a;
        engine::Color expected;
    };
    const Case cases[] = {
        {0.1f, 1, {0, 0.7f, 0, 1}},   {0.3f, 0.5f, {0.2f, 1, 0, 0.5f}}, {0.6f, 1, {1, 0.6f, 0, 1}},
        {0.8f, 1, {1, 0.2f, 0.2f, 1}}, {1, 0.3f, {1, 1, 1, 1}},           {2, 0, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const engine::Color got = Heatmap::fractionToColor(c.f, c.a);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.f;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.f;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.f;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.f;
    }
}

}  // namespace
