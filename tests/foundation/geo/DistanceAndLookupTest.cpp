/*
 * Checks great-circle distances between coordinates, and value lookup by key under a chosen string
 * comparison. The distance tests cover the units and the points where rounding can push the cosine
 * sum out of range. The lookup tests call the same TryToGetValue on a Dictionary and on a
 * std::map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "foundation/geo/CoordinatesDistanceExtensions.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/collections/Dictionary.h"

TEST(CoordinatesDistance, GreatCircleDistancesInEachUnit) {
    using CoordinatesDistanceExtensions::DistanceTo;
    GeoCoordinates origin(0, 0), east(0, 1);
    EXPECT_EQ(DistanceTo(origin, origin), 0.0);
    // One degree along the equator is 60 * 1.1515 = 69.09 miles, and times 1.609344 that is about
    // 111.19 km. Without a unit argument the result is in kilometres.
    EXPECT_NEAR(DistanceTo(origin, east), 111.2, 0.05);
    EXPECT_NEAR(DistanceTo(origin, east, UnitOfLength::Miles), 69.09, 0.01);
    EXPECT_NEAR(DistanceTo(origin, east, UnitOfLength::NauticalMiles), 60.0, 0.05);
    EXPECT_NEAR(UnitOfLength::Kilometers.ConvertFromMiles(10), 16.09344, 1e-9);
}

TEST(CoordinatesDistance, NearlyEqualAndAntipodalPointsGiveNumbers) {
    using CoordinatesDistanceExtensions::DistanceTo;
    // Distinct points whose rounded cosine sum lands outside [-1, 1].
    // (The first two sum to 1.0000001 in single precision.)
    for (auto [a, b] : {std::pair{GeoCoordinates(1.11f, 7), GeoCoordinates(1.11001f, 7)},
                        std::pair{GeoCoordinates(2.59f, 7), GeoCoordinates(2.5901422f, 7)},
                        std::pair{GeoCoordinates(0, 0), GeoCoordinates(0, 180)},
                        std::pair{GeoCoordinates(45, 10), GeoCoordinates(-45, -170)}}) {
        // The arc cosine of a value even slightly above 1 is NaN, which would carry through to d.
        double d = DistanceTo(a, b);
        EXPECT_FALSE(std::isnan(d));
        EXPECT_GE(d, 0.0);
    }
    // Half the way round the globe, about 20,014 km.
    EXPECT_NEAR(DistanceTo(GeoCoordinates(0, 0), GeoCoordinates(0, 180)), 180 * 60 * 1.1515 * 1.609344, 0.05);
}

TEST(DictionaryExtensions, LooksUpUnderTheChosenComparison) {
    Dictionary<std::string, std::shared_ptr<int>> templates;
    auto truck = std::make_shared<int>(1);
    templates.Add("Ve_Truck", truck);
    using DictionaryExtensions::TryToGetValue;
    EXPECT_EQ(TryToGetValue(templates, "ve_truck", StringComparison::OrdinalIgnoreCase), truck);
    EXPECT_EQ(TryToGetValue(templates, "ve_truck", StringComparison::Ordinal), nullptr);
    EXPECT_EQ(TryToGetValue(templates, "ve_car", StringComparison::OrdinalIgnoreCase), nullptr);

    // "B" sorts before "b", so ignoring case returns 2 even though the exact key "b" exists with
    // 3.
    std::map<std::string, int> plain{{"B", 2}, {"b", 3}};
    EXPECT_EQ(TryToGetValue(plain, "b", StringComparison::OrdinalIgnoreCase), 2);  // first in the map's order
}
