// The units' service colours: each service its own, any other value magenta.
#include <gtest/gtest.h>

#include "units/unit/UnitColors.h"

namespace {

using O = ManagementObject::ObjectType;

TEST(UnitColorsTest, ServicesHaveTheirColoursAndEveryOtherValueIsMagenta) {
    // Each service gets its own red value, so a mix-up between two services shows as a wrong
    // number.
    UnitColors colors;
    colors.policeColor = {0.1f, 0, 0, 1};
    colors.medicalColor = {0.2f, 0, 0, 1};
    colors.fireColor = {0.3f, 0, 0, 1};
    colors.armyColor = {0.4f, 0, 0, 1};
    const struct {
        O type;
        float r, g, b;
    } kCases[] = {{O::POLICE, 0.1f, 0, 0}, {O::MEDICAL, 0.2f, 0, 0},   {O::FIRE, 0.3f, 0, 0},
                  {O::ARMY, 0.4f, 0, 0},   {O::NONE, 1, 0, 1},         {O::DISPATCHER, 1, 0, 1},
                  {O::CIVILIAN, 1, 0, 1},  {static_cast<O>(42), 1, 0, 1}};
    // The values are passed through unchanged, so exact float comparison holds. The list ends with
    // 42, a number outside the named services, which must take the magenta branch just like NONE
    // or CIVILIAN.
    for (const auto& c : kCases) {
        const engine::Color got = UnitColors::GetColor(colors, c.type);
        EXPECT_EQ(got.r, c.r) << static_cast<int>(c.type);
        EXPECT_EQ(got.g, c.g) << static_cast<int>(c.type);
        EXPECT_EQ(got.b, c.b) << static_cast<int>(c.type);
    }
}

}  // namespace
