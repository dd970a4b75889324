// Weather values as shown: compass sectors and direction names, wind classes
// and arrow widths, rounding and units, the condition icons and names, and the
// weather drop panel's windless look.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/topbar/WeatherTooltip.h"
#include "ui/toolkit/weather/WeatherSprites.h"
#include "ui/toolkit/weather/WeatherUIHelper.h"

namespace {

using Dir = WeatherUIHelper::WindDirection;

// Texts are their keys, so each case names the key it must show.
class WeatherTexts : public ::testing::Test {
protected:
    // The key switch is static and the unit option sits in the Config singleton, so both outlive a
    // test. Each case therefore starts from shown keys and metric units, whatever ran before it.
    void SetUp() override {
        LEManager::debugShowKey = true;
        Imperial(false);
    }
    // Runs after a failed ASSERT too, so a case that stopped while in imperial units does not pass
    // them on to the next test.
    void TearDown() override {
        LEManager::debugShowKey = false;
        Imperial(false);
    }
    static void Imperial(bool on) { Config::instance().playerConfig.options.gameplay.useImperialUnitsInWeather = on; }
};

// Sixteen sectors of 22.5 degrees, each centred on its heading and owning its lower bound: N runs
// from 348.75 up to but not including 11.25. So 191.25 gives (191.25 + 11.25) / 22.5 = 9, the
// ninth sector after N, SSW. Degrees outside 0 to 360 wrap round. The sector is where the wind
// comes from, the text names the opposite side: E is shown as West.
TEST_F(WeatherTexts, CompassSectorsAndTheDirectionTheWindBlowsTowards) {
    const struct {
        float degrees;
        Dir sector;
        const char* towards;
    } kCases[] = {
        {11.24f, Dir::N, "text.descriptions.South"},
        {11.25f, Dir::NNE, "text.descriptions.South-Southwest"},
        {-5.0f, Dir::N, "text.descriptions.South"},
        {365.0f, Dir::N, "text.descriptions.South"},
        {348.74f, Dir::NNW, "text.descriptions.South-Southeast"},
        {348.75f, Dir::N, "text.descriptions.South"},
        {90.0f, Dir::E, "text.descriptions.West"},
        {191.25f, Dir::SSW, "text.descriptions.North-Northeast"},
        {258.74f, Dir::WSW, "text.descriptions.East-Northeast"},
    };
    // Speed 3 is below the strong range, so the description is the direction's key with nothing in
    // front of it.
    for (const auto& c : kCases) {
        EXPECT_EQ(WeatherUIHelper::GetWindDirection(c.degrees), c.sector) << c.degrees;
        EXPECT_EQ(WeatherUIHelper::GetWindDescription(3, c.degrees), c.towards) << c.degrees;
    }
    EXPECT_EQ(WeatherUIHelper::GetWindDirectionDescription(11.25f), "NNE");
    // NaN compares false with every number and has no place on the compass, so it needs a sector
    // of its own rather than falling into one of the sixteen.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(WeatherUIHelper::GetWindDirection(nan), Dir::UNKNOWN);
    EXPECT_EQ(WeatherUIHelper::GetWindDescription(12, nan), "text.descriptions.Strong") << "the prefix alone";
}

// A bound belongs to the class below it: 10 is still light, 10.01 is strong. The arrow is 9 wide
// up to 5, 12 up to 10 and 15 beyond, so it stops growing before the wind class does. A storm
// replaces the class text at any speed, while prefix and width, whose calls take no storm flag,
// still follow the speed: a storm at 2 keeps width 9.
TEST_F(WeatherTexts, WindClassesPrefixAndArrowWidthsAtTheirBounds) {
    const struct {
        float speed;
        bool storm;
        const char* windClass;
        bool strongPrefix;
        float arrowWidth;
    } kCases[] = {
        {5.0f, false, "text.descriptions.Light Wind", false, 9},
        {5.01f, false, "text.descriptions.Light Wind", false, 12},
        {10.0f, false, "text.descriptions.Light Wind", false, 12},
        {10.01f, false, "text.descriptions.Strong Wind", true, 15},
        {15.0f, false, "text.descriptions.Strong Wind", true, 15},
        {15.01f, false, "text.descriptions.Very Strong Wind", true, 15},
        {2.0f, true, "text.descriptions.Storm", false, 9},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(InGameUI::GetWindTextBasedOnSpeed(c.speed, c.storm), c.windClass) << c.speed;
        const std::string description = WeatherUIHelper::GetWindDescription(c.speed, 0);
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. The direction's text follows the prefix and is left out of the
        // comparison.
        EXPECT_EQ(description.rfind("text.descriptions.Strong", 0) == 0, c.strongPrefix) << c.speed;
        engine::Widget arrow;
        // Width 1 is none of the expected widths, so an arrow that was never resized fails the
        // check.
        arrow.SetSizeDelta({1, 40});
        WeatherUIHelper::UpdateWindArrowSize(arrow, c.speed);
        EXPECT_EQ(arrow.sizeDelta.x, c.arrowWidth) << c.speed;
        EXPECT_EQ(arrow.sizeDelta.y, 40) << "the height is kept";
    }
}

// Halves go to the even neighbour: 21.5 and 22.5 both give 22, where rounding halves up would give
// 23 for the second. Temperatures show no decimals, wind and precipitation one.
TEST_F(WeatherTexts, ValuesRoundHalvesToEvenAndConvertToImperialUnits) {
    EXPECT_EQ(WeatherUIHelper::GetTemperature(21.5f), "22°C");
    EXPECT_EQ(WeatherUIHelper::GetTemperature(22.5f), "22°C");
    EXPECT_EQ(WeatherUIHelper::GetTemperature(-2.5f), "-2°C");
    // Rounding -0.4 gives a floating-point negative zero, which would print with its sign unless
    // that is removed.
    EXPECT_EQ(WeatherUIHelper::GetTemperature(-0.4f), "0°C") << "no minus zero";
    EXPECT_EQ(WeatherUIHelper::GetWindSpeed(0), "0.0 m/s");
    EXPECT_EQ(WeatherUIHelper::GetPrecipitation(2.54f), "2.5 mm/h");
    // The option is switched between calls and takes effect at once. Then 0 * 9 / 5 + 32 = 32, 10
    // m/s is about 22.37 miles an hour, shown as 22.4, and 25.4 mm make one inch.
    Imperial(true);
    EXPECT_EQ(WeatherUIHelper::GetTemperature(0), "32°F");
    EXPECT_EQ(WeatherUIHelper::GetWindSpeed(10), "22.4 Mph");
    EXPECT_EQ(WeatherUIHelper::GetPrecipitation(25.4f), "1.0 in/h");
}

// The value is judged as it looks with two decimals: 0.004 becomes 0.00 and counts as nothing,
// 0.01 stays above zero. Negative values count as nothing too.
TEST_F(WeatherTexts, TwoDecimalRoundingDecidesWhetherThereIsWindOrRain) {
    EXPECT_FALSE(WeatherUIHelper::AboveZeroAtTwoDecimals(0.004f));
    EXPECT_FALSE(WeatherUIHelper::AboveZeroAtTwoDecimals(0.0f));
    EXPECT_FALSE(WeatherUIHelper::AboveZeroAtTwoDecimals(-1.0f));
    EXPECT_TRUE(WeatherUIHelper::AboveZeroAtTwoDecimals(0.01f));
}

// The share of the icon's pixels that are mostly opaque.
float OpaqueShare(const engine::Sprite& sprite) {
    // The cast gives null for a missing texture as well as for one of another kind. The share is
    // then 0, which fails the caller's minimum instead of crashing.
    auto* texture = dynamic_cast<engine::Texture2D*>(sprite.texture.get());
    if (!texture) return 0;
    int opaque = 0;
    for (const engine::Color32& p : texture->GetPixels32()) opaque += p.a > 128 ? 1 : 0;
    return static_cast<float>(opaque) / static_cast<float>(texture->width() * texture->height());
}

TEST_F(WeatherTexts, EveryConditionHasAnIconAndItsName) {
    using Clouds = WeatherIcon::CloudsType;
    using Precipitation = WeatherIcon::PrecipitationType;
    const WeatherSprites sprites = FlatIcons::WeatherSet();
    // Keyed by the sprite's address, so an icon used for several conditions counts once.
    std::set<const engine::Sprite*> seen;
    for (bool day : {true, false})
        for (Clouds clouds : {Clouds::CLOUDY, Clouds::OVERCAST})
            for (Precipitation p :
                 {Precipitation::NONE, Precipitation::SNOW, Precipitation::RAIN, Precipitation::STORM}) {
                WeatherIcon icon;
                icon.day = day;
                icon.clouds = clouds;
                icon.precipitation = p;
                const WeatherUIInfo info = sprites.GetWeatherUIInfo(icon);
                // Has to stop the test here, because the icon is dereferenced just below.
                ASSERT_TRUE(info.icon) << WeatherSprites::NameKey(icon);
                EXPECT_EQ(info.text, WeatherSprites::NameKey(icon));
                EXPECT_GT(OpaqueShare(*info.icon), 0.1f) << WeatherSprites::NameKey(icon) << " is drawn";
                seen.insert(info.icon.get());
            }
    // Only the day flag is set; the default clouds and precipitation stand for a clear sky.
    WeatherIcon clear;
    clear.day = true;
    EXPECT_EQ(sprites.GetWeatherUIInfo(clear).icon, sprites.dayClear);
    clear.day = false;
    EXPECT_EQ(sprites.GetWeatherUIInfo(clear).icon, sprites.nightClear);
    seen.insert(sprites.dayClear.get());
    seen.insert(sprites.nightClear.get());
    // The loop makes 2 * 2 * 4 = 16 combinations, but overcast reuses the cloudy pictures, which
    // leaves 8; the two clear icons make 10.
    EXPECT_EQ(seen.size(), 10u) << "ten distinct icons, overcast sharing the cloudy ones";

    // The day flag keeps its default, which counts as day. Overcast has its own name although it
    // shares the cloudy picture.
    WeatherIcon overcast;
    overcast.clouds = Clouds::OVERCAST;
    EXPECT_EQ(sprites.GetWeatherUIInfo(overcast).text, "text.descriptions.Overcast day");
    EXPECT_EQ(sprites.GetWeatherUIInfo(overcast).icon, sprites.dayCloudy);
}

TEST_F(WeatherTexts, AClearSkyWithPrecipitationWarnsAndShowsTheClearIcon) {
    const WeatherSprites sprites = FlatIcons::WeatherSet();
    WeatherIcon icon;
    icon.day = false;
    icon.clouds = WeatherIcon::CloudsType::NONE;
    icon.precipitation = WeatherIcon::PrecipitationType::RAIN;
    // Has to exist before the lookup, since the warning is written during that call.
    engine::LogCapture log;
    const WeatherUIInfo info = sprites.GetWeatherUIInfo(icon);
    EXPECT_EQ(info.icon, sprites.nightClear);
    EXPECT_EQ(info.text, "text.descriptions.Cloudless night");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "NONE-CLOUD WEATHER WITH PRECIPITATION ABOVE ZERO, THAT SHOULD NOT HAPPEN"));
}

// Every sample of a series holds the same value, so what a panel shows does not depend on the time
// it stands at. A test that needs a difference changes single samples afterwards.
std::shared_ptr<WeatherForecast> Forecast(float wind) {
    auto f = std::make_shared<WeatherForecast>();
    f->temperature.assign(WeatherForecast::kSamples, 12);
    f->precipitation.assign(WeatherForecast::kSamples, 0);
    f->windSpeed.assign(WeatherForecast::kSamples, wind);
    f->windDir.assign(WeatherForecast::kSamples, 100);
    f->clouds.assign(WeatherForecast::kSamples, 50);
    f->storm.assign(WeatherForecast::kSamples, false);
    return f;
}

struct Tooltip {
    WeatherTooltip t;
    Tooltip() {
        t.weatherSprites = FlatIcons::WeatherSet();
        t.windArrow = std::make_shared<WindArrow>();
        t.windlessArrow = std::make_shared<engine::Widget>();
        // The loop goes over the addresses of the pointers, so each new label lands in the tooltip
        // itself and not in a copy.
        for (auto* label : {&t.windSpeed, &t.windDirection, &t.temperature, &t.weatherDescription, &t.precipitation,
                            &t.precipitationType})
            *label = std::make_shared<engine::Text>();
        t.weatherIcon = std::make_shared<engine::Image>();
    }
};

TEST_F(WeatherTexts, TheDropPanelShowsWindlessBelowAHundredthAndFollowsTheGameStatesEvents) {
    const struct {
        float wind;
        bool windy;
    } kCases[] = {{0.004f, false}, {0.01f, true}, {7.0f, true}};
    // A new panel for each wind, so no case can pass on what an earlier one left shown.
    for (const auto& c : kCases) {
        Tooltip panel;
        // The drop panel listens from its creation on.
        LevelDataHelper::WeatherForecastChanged.Invoke(Forecast(c.wind));
        WeatherTooltip& t = panel.t;
        EXPECT_EQ(t.windArrow->activeSelf(), c.windy) << c.wind;
        EXPECT_EQ(t.windDirection->activeSelf(), c.windy) << c.wind;
        EXPECT_EQ(t.windlessArrow->activeSelf(), !c.windy) << c.wind;
        // The arrow is turned to the wind's direction in the windless case too, while it is
        // hidden.
        EXPECT_EQ(t.windArrow->rotationDegrees, 100);
        EXPECT_EQ(t.temperature->text, "12°C");
        EXPECT_EQ(t.precipitationType->text, "text.descriptions.Rain") << "shown also without precipitation";
        ASSERT_TRUE(t.weatherIcon->sprite);
    }
    Tooltip panel;
    LevelDataHelper::WeatherForecastChanged.Invoke(Forecast(0.004f));
    EXPECT_EQ(panel.t.windSpeed->text, "0.0 m/s");
    auto later = Forecast(3);
    // The other samples stay at 12, so reading -3 shows that the panel moved to sample 4.
    later->temperature[4] = -3;
    // Changes the kind shown even though this forecast has no precipitation at all.
    later->changeRainToSnow = true;
    LevelDataHelper::WeatherForecastChanged.Invoke(later);
    LevelDataHelper::WeatherTimeChanged.Invoke(4);
    EXPECT_EQ(panel.t.temperature->text, "-3°C");
    EXPECT_EQ(panel.t.precipitationType->text, "text.descriptions.snow");
    LevelDataHelper::WeatherTimeChanged.Invoke(40);  // outside the forecast: the panel keeps what it shows
    EXPECT_EQ(panel.t.temperature->text, "-3°C");
}

}  // namespace
