/*
 * Supplies the city, districts, vehicles and strategy name that the base class asks for through
 * its virtual methods.
 */
#pragma once
// Developer start: a free game on five districts of the packaged campaign city.
#include <string>
#include <vector>

#include "start/FixedCityStart.h"

class StartWithMultipleDistricts : public FixedCityStart {
public:
    static constexpr const char* TEST_CITY_NAME = "monaco";
    static const std::vector<std::string> TEST_VEHICLES;

    StartWithMultipleDistricts();

    // Held per object, unlike the static vehicle list, so changing one start's districts leaves
    // other starts alone.
    std::vector<std::string> TEST_CITY_DISTRICTS;

protected:
    const char* StrategyName() const override { return "StartWithMultipleDistricts"; }
    std::string CityName() const override { return TEST_CITY_NAME; }
    std::vector<std::string> DistrictNames() const override { return TEST_CITY_DISTRICTS; }
    const std::vector<std::string>& Vehicles() const override { return TEST_VEHICLES; }
};
