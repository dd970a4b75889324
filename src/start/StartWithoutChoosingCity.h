/*
 * Answers the base class's questions with constants, so this start adds no state of its own to an
 * object.
 */
#pragma once
// Developer start: a free game on one district of the packaged campaign city.
#include <string>
#include <vector>

#include "start/FixedCityStart.h"

class StartWithoutChoosingCity : public FixedCityStart {
public:
    static constexpr const char* TEST_CITY_NAME = "Monaco";
    static constexpr const char* TEST_CITY_DISTRICT = "Monaco-Ville";
    static const std::vector<std::string> TEST_VEHICLES;

protected:
    const char* StrategyName() const override { return "StartWithoutChoosingCity"; }
    std::string CityName() const override { return TEST_CITY_NAME; }
    // The one name is wrapped in a list because the base class asks for a vector.
    std::vector<std::string> DistrictNames() const override { return {TEST_CITY_DISTRICT}; }
    const std::vector<std::string>& Vehicles() const override { return TEST_VEHICLES; }
    bool ReportMissingMail() const override { return true; }
};
