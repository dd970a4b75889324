/*
 * Checks the step from forecast values to what the player sees: icons, converted units and labels,
 * along with the weather limits for units stuck in snow. The functions are called directly with
 * small hand-made forecasts, so no fixture is needed. Most values sit on or just beside a limit,
 * which makes the tests pin down which side a limit belongs to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "city/weather/WeatherDisplay.h"
#include "city/weather/UnitInSnowManager.h"
#include "model/duty/WeatherForecast.h"

namespace {

using Clouds = WeatherIcon::CloudsType;
using Precipitation = WeatherIcon::PrecipitationType;

TEST(WeatherIcon, ClassificationTable) {
    // The limits 33 and 66 belong to the higher class: 32.9 is still NONE, 33 is CLOUDY. Values
    // below 0 or above 100 fall into the end classes and are not rejected.
    const std::pair<float, Clouds> clouds[] = {
        {-5, Clouds::NONE}, {0, Clouds::NONE}, {32.9f, Clouds::NONE}, {33, Clouds::CLOUDY},
        {65.9f, Clouds::CLOUDY}, {66, Clouds::OVERCAST}, {140, Clouds::OVERCAST},
    };
    for (auto [cover, type] : clouds) EXPECT_EQ(WeatherIcon::GetCloudsType(cover), type) << cover;
    // A storm wins over everything, even with no precipitation. The snow flag matters only if
    // something falls, so 0 with the flag set is NONE.
    struct Case {
        bool storm;
        float precipitation;
        bool snow;
        Precipitation type;
    } cases[] = {
        {true, 0, false, Precipitation::STORM}, {true, 5, true, Precipitation::STORM},
        {false, 0.1f, false, Precipitation::RAIN}, {false, 0.1f, true, Precipitation::SNOW},
        {false, 0, true, Precipitation::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeatherIcon::GetPrecipitationType(c.storm, c.precipitation, c.snow), c.type)
            << c.storm << " " << c.precipitation << " " << c.snow;
}

TEST(WeatherIcon, OneIconPerSample) {
    WeatherForecast f;
    // Three samples instead of twelve: the number of icons follows the forecast and is not fixed.
    f.clouds = {10, 50, 90};
    f.precipitation = {0, 2, 0};
    f.storm = {false, false, true};
    const std::vector<WeatherIcon> icons = WeatherIcon::GetWeatherIcons(f);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].clouds, Clouds::NONE);
    EXPECT_EQ(icons[1].precipitation, Precipitation::RAIN);
    EXPECT_EQ(icons[2].precipitation, Precipitation::STORM);
    EXPECT_TRUE(icons[0].day);  // no game state: day
}

TEST(WeatherConverter, Conversions) {
    EXPECT_FLOAT_EQ(WeatherConverter::CelsiusToFahrenheit({0}), 32.0f);
    EXPECT_FLOAT_EQ(WeatherConverter::CelsiusToFahrenheit({-40}), -40.0f);
    // The tolerance is tight enough to fix the factor at 2.2369. With 2.23694 the result would be
    // 22.3694, off by 0.0004, and the test would fail.
    EXPECT_NEAR(WeatherConverter::MetersPerSecondToMilesPerHour(10), 22.369f, 1e-4f);
    EXPECT_FLOAT_EQ(WeatherConverter::MillimetersPerHourToInchesPerHour(25.4f), 1.0f);
}

TEST(WeatherStaticTranslate, LabelsSwitchOnlyWithImperialUnits) {
    // The temperature unit appears twice, so replacing only its first occurrence would fail.
    const std::string label = "Temperature [°C], wind [m/s], rain [mm/h], [°C]";
    EXPECT_EQ(WeatherStaticTranslate::Translate(label, false), label);
    EXPECT_EQ(WeatherStaticTranslate::Translate(label, true), "Temperature [°F], wind [mph], rain [in/h], [°F]");
    EXPECT_EQ(WeatherStaticTranslate::Translate(label), label);  // the option is off by default
}

TEST(UnitInSnowManager, HoldsOnlyDuringADutyInDeepColdAndHeavySnow) {
    WeatherForecast f;
    // Read by column: temperature must be below -6 and precipitation at least 6. Sample 0 with
    // -6.1 and 6.0 just meets both, while samples 1 and 2 each miss one of them.
    f.temperature = {-6.1f, -6.0f, -10.0f, -10.0f};
    f.precipitation = {6.0f, 10.0f, 5.9f, 6.0f};
    EXPECT_TRUE(UnitInSnowManager::UnitInSnowActive(f, 0, true));
    EXPECT_FALSE(UnitInSnowManager::UnitInSnowActive(f, 0, false));  // not in a duty
    EXPECT_FALSE(UnitInSnowManager::UnitInSnowActive(f, 1, true));   // -6 is not below -6
    EXPECT_FALSE(UnitInSnowManager::UnitInSnowActive(f, 2, true));   // too little snow
    EXPECT_TRUE(UnitInSnowManager::UnitInSnowActive(f, 3, true));
    EXPECT_FALSE(UnitInSnowManager::UnitInSnowActive(f, 4, true));   // outside the forecast
}

}  // namespace
