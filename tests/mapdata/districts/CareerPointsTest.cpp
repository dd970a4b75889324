#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mapdata/districts/CareerPoints.h"

namespace {
struct District {
    int points;
    int CareerPoints() const { return points; }
};
}  // namespace

TEST(CareerPoints, PricesStayBetweenTwoAndTwentyFive) {
    EXPECT_EQ(CareerPoints::CalculateCost(0.0f, 123456.0f), 2);
    EXPECT_EQ(CareerPoints::CalculateCost(1e8f, 1e6f), 25);
    EXPECT_EQ(CareerPoints::CalculateCost(100.0f, 2000.0f), 6);  // trunc(10 * 0.5 + 1)
    // Figures past the integer range or without a root are clamped, not
    // converted (the conversion is undefined; volatile keeps it at run time).
    volatile float huge = 1e30f, negative = -4.0f;
    EXPECT_EQ(CareerPoints::CalculateCost(huge, 4000.0f), 25);
    EXPECT_EQ(CareerPoints::CalculateCost(1e8f, -huge), 2);
    EXPECT_EQ(CareerPoints::CalculateCost(negative, 4000.0f), 2);
    std::vector<District> chosen{{3}, {4}};
    EXPECT_EQ(CareerPoints::CalculateCost(chosen), 7);
    std::vector<std::shared_ptr<District>> shared{std::make_shared<District>(District{5})};
    EXPECT_EQ(CareerPoints::CalculateCost(shared), 5);
}
