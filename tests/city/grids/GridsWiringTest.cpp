// What the grids' install fills: the fire and search grids' keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "city/grids/GridsWiring.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/input/InputServices.h"

namespace {

using GridsWiringTest = engine::testing::EngineFixture;

// Every slot starts empty, so each one the install leaves empty is named.
TEST_F(GridsWiringTest, FillsEverySeamItOwns) {
    EmptiedSeams seams{
        InputServices::toggleFireGrid,
        InputServices::toggleSearchGrid
    };
    GridsWiring::Install();
    EXPECT_THAT(seams.LeftEmpty(), testing::IsEmpty());
}

}  // namespace
