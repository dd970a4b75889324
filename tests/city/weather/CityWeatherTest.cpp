/*
 * Follows weather from a city's climate to the game state and its readers. The area generates
 * forecasts, the model services pass them on and turn a sample into tag strengths, and the set-up
 * stage decides whether a saved forecast is published or replaced. The fixture shares one area and
 * one game state between these, so a test steers them by calling Init on the area and by writing
 * to the game state.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/CityModelServices.h"
#include "city/weather/WeatherForecastGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServicesSwap.h"
#include "model/story/ScriptedWeather.h"

namespace {

// A flat climate with the same value in all twelve months, so a test can pass whichever month it
// likes. Frost days are the exception at zero.
CityClimate Climate() {
    CityClimate c;
    const std::vector<float> months(12, 5.0f);
    c.temperature.avgMin = c.temperature.avgMax = c.temperature.avg = months;
    c.temperature.absMin = c.temperature.absMax = c.temperature.dailyAmp = months;
    c.temperature.frostDays = std::vector<float>(12, 0.0f);
    c.precipitation.normP = c.precipitation.maxP = c.precipitation.minP = c.precipitation.wetDays = months;
    c.windSpeed = c.clouds = months;
    return c;
}

// A city area, with or without a climate, answering the game state's weather questions.
class CityWeatherTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root = engine::GameObject::Create("city");
        area = root->AddComponent<CityArea>();
        game = std::make_shared<LevelData>();
        // The provider reads the member at the time of the call, so changes a test makes to the
        // game state are seen at once.
        LevelDataHelper::levelDataProvider() = [this] { return game; };
    }
    void TearDown() override {
        // The provider captured this fixture, so it must be gone before the fixture is destroyed.
        LevelDataHelper::levelDataProvider() = nullptr;
        EngineFixture::TearDown();
    }
    CityModelServices Services() {
        // Hands over a callback instead of the pointer, so the area is looked up through the
        // fixture when it is needed.
        return CityModelServices([this] { return area; });
    }
    engine::Handle<engine::GameObject> root;
    CityArea* area = nullptr;
    std::shared_ptr<LevelData> game;
};

TEST_F(CityWeatherTest, CityWithoutClimateGivesNoForecast) {
    // With no climate there is no generator, and the plain, the scripted and the service route
    // each answer null, so callers have to check for it.
    area->Init({}, std::nullopt, {}, {});
    EXPECT_EQ(area->WeatherForecastGenerator(), nullptr);
    EXPECT_EQ(area->GetNewWeather(3, true), nullptr);
    EXPECT_EQ(area->GetNewWeather(ScriptedWeather{}, 3), nullptr);
    EXPECT_EQ(Services().NewWeather(3, false), nullptr);
}

TEST_F(CityWeatherTest, CityWithClimateGivesTwelveSampleForecasts) {
    area->Init({}, Climate(), {}, {});
    ASSERT_NE(area->WeatherForecastGenerator(), nullptr);
    std::shared_ptr<WeatherForecast> f = Services().NewWeather(3, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->WrongSizedSeries(), "");
    ScriptedWeather scripted;
    // 77 cannot be mistaken for the climate's 5, so finding it in all twelve samples shows that
    // the scripted series replaces the generated one.
    scripted.clouds = std::make_shared<std::vector<float>>(12, 77.0f);
    game->isNight = true;
    f = area->GetNewWeather(scripted, 8);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->clouds, std::vector<float>(12, 77.0f));
}

// The story modules' weather tags are the strengths the incidents read: a
// hot day is "Hot" (so the heat wave and the wildfire can be drawn), a dry
// day is not "Rain", a calm one not "Wind".
TEST_F(CityWeatherTest, ConditionsAreTheTagStrengthsOfTheGameStatesForecast) {
    CityModelServices services = Services();
    // Asked before the test has put a forecast into the game state: the answer is an empty list.
    EXPECT_TRUE(services.WeatherConditions(0).empty());
    using Tags = std::vector<std::pair<std::string, float>>;
    // The expected tags are compared position by position, so their order matters: Day or Night
    // comes first with strength 1, the weather tags follow.
    struct Case {
        const char* what;
        float temperature, precipitation, wind;
        bool snow, night;
        Tags expected;
    };
    const Case cases[] = {
        {"a dry calm mild day", 15, 0, 4, false, false, {{"Day", 1.0f}}},
        {"a hot day", 27, 0, 4, false, false, {{"Day", 1.0f}, {"Hot", 0.7f}}},
        {"a rainy windy night", 10, 6.25f, 12.5f, false, true, {{"Night", 1.0f}, {"Rain", 0.5f}, {"Wind", 0.5f}}},
        {"drizzle is not rain", 10, 2, 4, false, false, {{"Day", 1.0f}}},
        {"a snowy frosty day", -5, 1.25f, 4, true, false, {{"Day", 1.0f}, {"Cold", 0.5f}, {"Snow", 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_shared<WeatherForecast>();
        // The other eleven samples stay mild, dry and calm. If the wrong sample were read, the
        // weather tags would be missing: in the hot case 27 degrees stands at index 2 and 15
        // everywhere else.
        f->temperature.assign(12, 15.0f);
        f->precipitation.assign(12, 0.0f);
        f->windSpeed.assign(12, 4.0f);
        f->temperature[2] = c.temperature;
        f->precipitation[2] = c.precipitation;
        f->windSpeed[2] = c.wind;
        f->changeRainToSnow = c.snow;
        game->weatherData = f;
        game->isNight = c.night;
        const Tags tags = services.WeatherConditions(2);
        ASSERT_EQ(tags.size(), c.expected.size());
        for (std::size_t i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i].first, c.expected[i].first);
            EXPECT_NEAR(tags[i].second, c.expected[i].second, 1e-5f);
        }
        // Index 12 is one past the last sample and gives no tags, not even Day or Night.
        EXPECT_TRUE(services.WeatherConditions(12).empty());
    }
}

// The city set-up's weather stage: a saved forecast is kept only when every
// series has twelve samples.
TEST_F(CityWeatherTest, SavedForecastIsUsedOnlyWithTwelveSamplesPerSeries) {
    area->Init({}, Climate(), {}, {});
    // PublishWeather is not handed the area, so the swap installs services that lead to it.
    ModelServicesSwap swap(std::make_shared<CityModelServices>([this] { return area; }));
    std::vector<std::shared_ptr<WeatherForecast>> published;
    auto subscription = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [&](const std::shared_ptr<WeatherForecast>& f) { published.push_back(f); });
    ICitySetUp setUp;

    std::shared_ptr<WeatherForecast> good = area->GetNewWeather(1, true);
    game->weatherData = good;
    setUp.PublishWeather(game, nullptr, 1, true);
    ASSERT_EQ(published.size(), 1u);
    // Compares pointers: the saved object itself is published, not a newly generated forecast with
    // similar values.
    EXPECT_EQ(published.back(), good);

    // Works on a copy so the good forecast keeps its twelve samples. One series cut to eleven is
    // enough to have the whole save replaced, and the warning names that series.
    auto shortSave = std::make_shared<WeatherForecast>(*good);
    shortSave->windSpeed.resize(11);
    game->weatherData = shortSave;
    engine::LogCapture log;
    setUp.PublishWeather(game, nullptr, 1, true);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_NE(published.back(), shortSave);
    EXPECT_EQ(published.back()->WrongSizedSeries(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "windSpeed"));

    // Without a climate and without a save there is nothing to publish.
    area->Init({}, std::nullopt, {}, {});
    game->weatherData = nullptr;
    setUp.PublishWeather(game, nullptr, 1, true);
    // The count stays at two, so listeners are not called with a null forecast.
    EXPECT_EQ(published.size(), 2u);
}

}  // namespace
