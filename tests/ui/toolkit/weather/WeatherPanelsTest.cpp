// The bar chart's fills, rounded ends, pointers and bar counts; the weather
// panel's labels, icons, wind arrows and alert banner, and both panels
// following the game state's forecast and step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Texture.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/toolkit/weather/BarChart.h"
#include "ui/toolkit/weather/WeatherInfo.h"
#include "ui/toolkit/weather/WindArrow.h"

namespace {

// A bar with a fill image, both labels and an icon; with `pointer` a marker
// instead of the fill; with `arrow` a wind arrow for its icon.
std::shared_ptr<engine::Widget> MakeBar(bool pointer, bool arrow) {
    auto bar = std::make_shared<BarChartBar>();
    bar->Bar = bar->AddChild<engine::Image>("Bar");
    bar->Bar->SetSizeDelta({20, 100});
    if (pointer) bar->Pointer = bar->AddChild<engine::Widget>("Pointer");
    bar->ValueXLabel = bar->AddChild<engine::Text>("X");
    bar->ValueYLabel = bar->AddChild<engine::Text>("Y");
    // The labels start with text of their own, so a test can see that the chart clears them on
    // bars that have no value yet.
    bar->ValueXLabel->SetText("template x");
    bar->ValueYLabel->SetText("template y");
    if (arrow)
        bar->additionalImage = bar->AddChild<WindArrow>();
    else
        bar->additionalImage = bar->AddChild<engine::Image>("Icon");
    return bar;
}

std::shared_ptr<BarChart> Chart(bool pointer = false, bool arrow = false) {
    auto chart = std::make_shared<BarChart>();
    // The chart calls this for each bar it makes, long after Chart has returned, so both flags are
    // captured by value.
    chart->BarTemplate = [pointer, arrow] { return MakeBar(pointer, arrow); };
    return chart;
}

// Reads what is drawn at this moment, while Ratios below reads the value each bar will draw on its
// next Tick. The two differ between UpdateGraph and the first Tick.
std::vector<float> Fills(const BarChart& chart) {
    std::vector<float> out;
    for (const auto& bar : chart.bars) out.push_back(bar->Bar->fillAmount);
    return out;
}
std::vector<float> Ratios(const BarChart& chart) {
    std::vector<float> out;
    for (const auto& bar : chart.bars) out.push_back(bar->fillRatio);
    return out;
}

// A bar gets two values from one update. The first fill places the value between the floor and the
// top and scales it into minFill..maxFill. The end ratio is taken against the top alone and
// rounded, whatever startFromZero says.
TEST(BarChartTest, BarsFillBetweenTheExtremesThenEndAtTheRoundedRatio) {
    // For 5, 13, 25 from zero the fills are 5/25 = 0.2, 13/25 = 0.52 and 1, and 0.52 ends at 0.5.
    // With 5 as the floor the middle fill is (13 - 5) / (25 - 5) = 0.4, yet it ends at 0.5 as
    // well. Equal values would divide by zero, so the range becomes 0.01 and they start at
    // minFill. In the scaled case the value 0 starts at 0.2 but ends at 0, so minFill does not
    // bound the end ratio, while maxFill does.
    const struct {
        const char* what;
        std::vector<float> values;
        bool startFromZero;
        float minFill, maxFill;
        std::vector<float> firstFill;  // drawn by SetValues
        std::vector<float> endRatio;   // drawn from the next frame on
    } kCases[] = {
        {"equal values: the range is a hundredth", {12, 12, 12}, false, 0.1f, 1, {0.1f, 0.1f, 0.1f}, {1, 1, 1}},
        {"start from zero", {5, 13, 25}, true, 0, 1, {0.2f, 0.52f, 1}, {0.2f, 0.5f, 1}},
        {"the lowest value is the floor", {5, 13, 25}, false, 0, 1, {0, 0.4f, 1}, {0.2f, 0.5f, 1}},
        {"fills scaled into min..max", {0, 10}, false, 0.2f, 0.8f, {0.2f, 0.8f}, {0, 0.8f}},
        {"top is at least one", {0.2f, 0.4f}, false, 0, 1, {0, 1}, {0, 0}},
    };
    for (const auto& c : kCases) {
        auto chart = Chart();
        chart->startFromZero = c.startFromZero;
        chart->minFill = c.minFill;
        chart->maxFill = c.maxFill;
        chart->UpdateGraph(c.values, nullptr, nullptr);
        ASSERT_EQ(chart->bars.size(), c.values.size()) << c.what;
        // Both are read before any Tick, because Tick overwrites the first fill.
        const std::vector<float> first = Fills(*chart), end = Ratios(*chart);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_NEAR(first[i], c.firstFill[i], 1e-4f) << c.what << " bar " << i;
            EXPECT_NEAR(end[i], c.endRatio[i], 1e-4f) << c.what << " bar " << i;
        }
        // One short tick is enough to land on the end ratio, so the change is a redraw and not an
        // animation over several frames.
        for (const auto& bar : chart->bars) bar->Tick(0.016f);
        const std::vector<float> redrawn = Fills(*chart);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(redrawn[i], c.endRatio[i], 1e-4f) << c.what << " bar " << i << " after a frame";
    }
}

// The place is (13 - 5) / (25 - 5) = 0.4 of the way up. The image is 100 high, so the pointer sits
// at y = 40.
TEST(BarChartTest, APointerBarKeepsItsImageAndMovesThePointerToTheExactPlace) {
    auto chart = Chart(true);
    chart->UpdateGraph({5, 13, 25}, nullptr, nullptr);
    for (const auto& bar : chart->bars) bar->Tick(0.016f);
    const BarChartBar& middle = *chart->bars[1];
    EXPECT_NEAR(middle.fillRatio, 0.4f, 1e-4f) << "no rounding with a pointer";
    EXPECT_EQ(middle.Bar->fillAmount, 1) << "the image is not filled";
    EXPECT_NEAR(middle.Pointer->anchoredPosition.y, 40, 1e-3f);
}

TEST(BarChartTest, TheChartHasOneBarPerValueAndNewBarsShowNoLabels) {
    auto chart = Chart();
    // Awake makes this many bars before there is any data. They count as pristine until an update
    // gives them a value.
    chart->initialSize = 3;
    chart->Awake();
    ASSERT_EQ(chart->childCount(), 3);
    for (const auto& bar : chart->bars) {
        EXPECT_TRUE(bar->pristine);
        EXPECT_EQ(bar->ValueXLabel->text, "");
        EXPECT_EQ(bar->ValueYLabel->text, "");
    }
    BarChartBar* kept = chart->bars[0].get();
    chart->Resize(3);
    EXPECT_EQ(chart->bars[0].get(), kept) << "the same size keeps the bars";
    chart->Resize(3, true);
    EXPECT_NE(chart->bars[0].get(), kept) << "forced: made anew";
    EXPECT_EQ(chart->childCount(), 3);

    // The first function gets the bar's index and the second gets its value, so the fourth bar
    // reads "x3" and "y4". The chart grows from three bars to four to hold the series.
    chart->UpdateGraph({1, 2, 3, 4}, [](int i) { return "x" + std::to_string(i); },
                       [](float v) { return "y" + std::to_string(static_cast<int>(v)); });
    ASSERT_EQ(chart->childCount(), 4);
    EXPECT_FALSE(chart->bars[3]->pristine);
    EXPECT_EQ(chart->bars[3]->ValueXLabel->text, "x3");
    EXPECT_EQ(chart->bars[3]->ValueYLabel->text, "y4");

    // Each bar is held both in the list and as a child of the chart, so both have to be emptied,
    // or a removed bar would still be drawn.
    chart->UpdateGraph({}, nullptr, nullptr);
    EXPECT_TRUE(chart->bars.empty());
    EXPECT_EQ(chart->childCount(), 0) << "an empty series removes every bar";
}

// Icons and directions are matched to the bars by index, and the direction reaches the arrow
// unchanged, in degrees.
TEST(BarChartTest, IconsGoToTheBarsAndWindArrowsTurnToTheirDirections) {
    auto icons = Chart();
    auto a = std::make_shared<engine::Sprite>(), b = std::make_shared<engine::Sprite>();
    icons->UpdateGraph({1, 2}, nullptr, nullptr, {a, b});
    EXPECT_EQ(icons->bars[0]->additionalImage->sprite, a);
    EXPECT_EQ(icons->bars[1]->additionalImage->sprite, b);

    auto wind = Chart(false, true);
    wind->UpdateGraph({3, 4}, nullptr, nullptr, {}, {90, 275});
    // The cast is valid only because this chart was made with arrows, so each bar's additional
    // image is a WindArrow.
    EXPECT_EQ(static_cast<WindArrow&>(*wind->bars[0]->additionalImage).rotationDegrees, 90);
    EXPECT_EQ(static_cast<WindArrow&>(*wind->bars[1]->additionalImage).rotationDegrees, 275);
}

// A calm forecast that raises no alert: 20 degrees, few clouds, no storm and no wind. Each series
// has its full length, so a test can overwrite a single sample and know that anything else it sees
// comes from that one.
std::shared_ptr<WeatherForecast> Forecast() {
    auto f = std::make_shared<WeatherForecast>();
    f->temperature.assign(WeatherForecast::kSamples, 20);
    f->precipitation.assign(WeatherForecast::kSamples, 0);
    f->windSpeed.assign(WeatherForecast::kSamples, 0);
    f->windDir.assign(WeatherForecast::kSamples, 0);
    f->clouds.assign(WeatherForecast::kSamples, 10);
    f->storm.assign(WeatherForecast::kSamples, false);
    return f;
}

// A panel with every part, under a game state whose night flag each case
// sets; texts are their keys.
class WeatherPanels : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Texts come out as their keys, so the expected strings do not depend on a language or its
        // translations.
        LEManager::debugShowKey = true;
        Imperial(false);
        game = std::make_shared<LevelData>();
        // The provider hands out the same object that the fixture holds, so a test that sets
        // game->isNight changes what the panel reads next.
        LevelDataHelper::levelDataProvider() = [held = game] { return held; };
        // Each slot gets a sprite of its own, because the tests tell the icons apart by pointer.
        for (auto* s : {&sprites.nightClear, &sprites.nightCloudy, &sprites.nightRain, &sprites.nightStorm,
                        &sprites.nightSnow, &sprites.dayClear, &sprites.dayCloudy, &sprites.dayRain, &sprites.dayStorm,
                        &sprites.daySnow})
            *s = std::make_shared<engine::Sprite>();
    }
    // The key display, the units and the provider are static and outlive the fixture. They are put
    // back here, and the provider's replacement also lets go of the level data it held.
    void TearDown() override {
        LEManager::debugShowKey = false;
        Imperial(false);
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        EngineFixture::TearDown();
    }
    static void Imperial(bool on) { Config::instance().playerConfig.options.gameplay.useImperialUnitsInWeather = on; }

    // The labels, charts, sprites and banner are set before Awake, because Awake may already draw
    // a forecast into them. The caller owns the panel, and destroying it ends its subscriptions.
    std::unique_ptr<WeatherInfo> Panel() {
        auto info = std::make_unique<WeatherInfo>();
        info->weatherSprites = sprites;
        info->values.TemperatureValue = std::make_shared<engine::Text>();
        info->values.PrecipitationValue = std::make_shared<engine::Text>();
        info->values.WindValue = std::make_shared<engine::Text>();
        info->TemperatureGraph = Chart();
        info->PrecipitationGraph = Chart();
        // The wind chart needs arrows in its bars, since it passes directions to them where the
        // other two charts pass icons.
        info->WindGraph = Chart(false, true);
        info->alertPanel = std::make_shared<engine::Widget>();
        info->alertIcon = info->alertPanel->AddChild<engine::Image>();
        info->alertText = info->alertPanel->AddChild<engine::Text>();
        info->ShineTemplate = [] { return std::make_shared<engine::Widget>("Shine"); };
        info->Awake();
        return info;
    }
    std::shared_ptr<LevelData> game;
    WeatherSprites sprites;
};

// Storm and heat are looked for in the whole forecast, while the wind line depends on the current
// step alone. That is why the cases change three different steps.
TEST_F(WeatherPanels, TheAlertNamesTheHeaviestConditionWithItsIconAndTheWindOfTheStep) {
    // The icon is a pointer to a member, so the table can name a slot and the check looks it up in
    // the fixture's sprites. Heat must be above 30, so 30.5 warns and 30 does not, and its icon is
    // the clear day even at night. A wind of 12.4 is shown as 12.0: it is rounded to a whole
    // number before the decimal is written.
    const struct {
        const char* what;
        bool stormStep, night;
        float hottest, wind;
        bool shown;
        std::string text;
        std::shared_ptr<engine::Sprite> WeatherSprites::*icon;
    } kCases[] = {
        {"storm wins over heat, by day", true, false, 31, 0, true,
         "text.descriptions.Storm text.descriptions.WARNING ", &WeatherSprites::dayStorm},
        {"storm at night", true, true, 31, 0, true, "text.descriptions.Storm text.descriptions.WARNING ",
         &WeatherSprites::nightStorm},
        {"heat alone", false, true, 30.5f, 0, true, "text.descriptions.Heat text.descriptions.WARNING ",
         &WeatherSprites::dayClear},
        {"30 degrees is not heat", false, false, 30, 0, false, "", nullptr},
        {"windy step adds the wind line", true, false, 20, 12.4f, true,
         "text.descriptions.Storm text.descriptions.WARNING \ntext.descriptions.Strongtext.descriptions.West "
         "text.descriptions.wind 12.0 m/s",
         &WeatherSprites::dayStorm},
    };
    for (const auto& c : kCases) {
        // The flag is set before the forecast arrives, because the icon is chosen at that point.
        game->isNight = c.night;
        auto info = Panel();
        auto f = Forecast();
        f->temperature[7] = c.hottest;
        f->storm[9] = c.stormStep;
        f->windSpeed[2] = c.wind;
        f->windDir[2] = 90;
        // The step chosen here is the one whose wind is set above. At any other step the wind is 0
        // and the banner would have no second line.
        info->UpdateWeatherTime(2);
        info->UpdateWeatherForecast(f);
        EXPECT_EQ(info->alertPanel->activeSelf(), c.shown) << c.what;
        if (!c.shown) {
            // With no condition the banner is hidden. Its text and icon are not checked then, and
            // the table's null icon must not be followed.
            EXPECT_EQ(info->GetWeatherCondition(), nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(info->alertText->text, c.text) << c.what;
        EXPECT_EQ(info->alertIcon->sprite, sprites.*c.icon) << c.what;
    }
}

TEST_F(WeatherPanels, ChartsLabelTheShiftsHoursAndTheValuesInTheChosenUnits) {
    // Each changed sample aims at one formatting rule: 0.125 is a tie at two decimals and goes to
    // the even 0.12, -3.5 is a tie that goes away from zero to -4, and a wind of 5 is padded to
    // "05". The line under the charts uses one decimal instead, so the same 0.125 reads 0.1 there.
    auto f = Forecast();
    f->precipitation[0] = 0.125f;
    f->precipitation[1] = 2.5f;
    f->windSpeed[0] = 5;
    f->windSpeed[1] = 12.6f;
    f->windDir[1] = 200;
    f->temperature[1] = -3.5f;
    f->clouds[1] = 80;  // overcast with rain: the rainy icon
    auto info = Panel();
    info->UpdateWeatherForecast(f);
    const auto y = [](const BarChart& chart, int i) { return chart.bars[static_cast<std::size_t>(i)]->ValueYLabel->text; };
    const auto x = [](const BarChart& chart, int i) { return chart.bars[static_cast<std::size_t>(i)]->ValueXLabel->text; };
    ASSERT_EQ(info->TemperatureGraph->bars.size(), WeatherForecast::kSamples);
    // The day shift starts at 8, so bar 11 stands for 8 + 11 = 19 hours.
    EXPECT_EQ(x(*info->TemperatureGraph, 0), "08:00");
    EXPECT_EQ(x(*info->WindGraph, 11), "19:00");
    EXPECT_EQ(y(*info->TemperatureGraph, 0), "20");
    EXPECT_EQ(y(*info->TemperatureGraph, 1), "-4") << "whole degrees, halves away from zero";
    EXPECT_EQ(y(*info->PrecipitationGraph, 0), "0.12") << "two decimals, halves to even";
    EXPECT_EQ(y(*info->PrecipitationGraph, 1), "2.5");
    EXPECT_EQ(y(*info->PrecipitationGraph, 2), "0");
    EXPECT_EQ(y(*info->WindGraph, 0), "05");
    EXPECT_EQ(y(*info->WindGraph, 1), "13");
    EXPECT_EQ(static_cast<WindArrow&>(*info->WindGraph->bars[1]->additionalImage).rotationDegrees, 200);
    EXPECT_EQ(info->TemperatureGraph->bars[0]->additionalImage->sprite, sprites.dayClear);
    EXPECT_EQ(info->PrecipitationGraph->bars[1]->additionalImage->sprite, sprites.dayRain);
    EXPECT_EQ(info->values.TemperatureValue->text, "20°C");
    EXPECT_EQ(info->values.PrecipitationValue->text, "0.1 mm/h");
    EXPECT_EQ(info->values.WindValue->text, "5.0 m/s");

    // Neither the night flag nor the units announce a change, so the panel is told to redraw. It
    // does so from the forecast it already has.
    game->isNight = true;
    Imperial(true);
    info->UpdateWeatherData();
    // The night shift starts at 20 and the hour wraps at midnight: bar 4 is 24, shown as 00, and
    // bar 11 is 31 - 24 = 7.
    EXPECT_EQ(x(*info->TemperatureGraph, 0), "20:00");
    EXPECT_EQ(x(*info->TemperatureGraph, 4), "00:00");
    EXPECT_EQ(x(*info->TemperatureGraph, 11), "07:00");
    // 20 °C is 20 * 9 / 5 + 32 = 68 °F, 2.5 mm is 2.5 / 25.4 = 0.098 inches, shown as 0.1, and 5
    // m/s is about 11.2 miles per hour, shown as 11.
    EXPECT_EQ(y(*info->TemperatureGraph, 0), "68");
    EXPECT_EQ(y(*info->PrecipitationGraph, 1), "0.1") << "inches per hour";
    EXPECT_EQ(y(*info->WindGraph, 0), "11") << "miles per hour";
    EXPECT_EQ(info->TemperatureGraph->bars[0]->additionalImage->sprite, sprites.nightClear);
    EXPECT_EQ(info->values.TemperatureValue->text, "68°F");
}

// The forecast is announced before either panel exists, so what they show on creation has to come
// from the game state and not from the event.
TEST_F(WeatherPanels, BothPanelsFollowTheGameStateFromCreationToDestruction) {
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto f = Forecast();
    f->temperature[3] = 7;
    LevelDataHelper::WeatherForecastChanged.Invoke(f);
    // Counted once the game manager exists and before the panels are made, so any difference at
    // the end is a subscription that a panel left behind.
    const std::size_t before = LevelDataHelper::WeatherForecastChanged.SubscriberCount();
    {
        // Both panels live in this inner block, so that they are destroyed before the count is
        // compared. The compact one is given no precipitation label, so it has to manage without
        // it.
        auto info = Panel();
        WeatherInfoPanel compact;
        compact.values.TemperatureValue = std::make_shared<engine::Text>();
        compact.values.WindValue = std::make_shared<engine::Text>();
        compact.Awake();
        EXPECT_EQ(info->values.TemperatureValue->text, "20°C") << "the duty's forecast at creation";
        EXPECT_EQ(compact.values.TemperatureValue->text, "20°C");
        EXPECT_EQ(info->TemperatureGraph->bars.size(), WeatherForecast::kSamples);

        LevelDataHelper::WeatherTimeChanged.Invoke(3);
        EXPECT_EQ(info->values.TemperatureValue->text, "7°C");
        EXPECT_EQ(compact.values.TemperatureValue->text, "7°C");
        // The step is still 3 from the event above, so the new forecast is read there and the wind
        // shows 4. The storm is at step 0, and the banner appears all the same.
        auto stormy = Forecast();
        stormy->storm[0] = true;
        stormy->windSpeed[3] = 4;
        LevelDataHelper::WeatherForecastChanged.Invoke(stormy);
        EXPECT_EQ(compact.values.WindValue->text, "4.0 m/s");
        EXPECT_TRUE(info->alertPanel->activeSelf());
        // The panels must check the step against the length of the series, as reading sample 40
        // would run past its end.
        LevelDataHelper::WeatherTimeChanged.Invoke(40);
        EXPECT_EQ(compact.values.WindValue->text, "4.0 m/s") << "a step outside the forecast changes nothing";

        // Shown while it warns: a shine goes on the banner, first.
        info->OnEnable();
        // The banner already holds its icon and text, so finding the shine at index 0 shows that
        // it was put in front of them. The check comes first because GetChild needs a child to
        // return.
        ASSERT_GT(info->alertPanel->childCount(), 0);
        EXPECT_EQ(info->alertPanel->GetChild(0)->name, "Shine");
        // A calm forecast ends the alert. The children are compared with the count taken just
        // after it and not with zero, since the icon and the text stay on the banner.
        LevelDataHelper::WeatherForecastChanged.Invoke(Forecast());
        const int children = info->alertPanel->childCount();
        info->OnEnable();
        EXPECT_EQ(info->alertPanel->childCount(), children) << "no alert, no shine";
        LevelDataHelper::WeatherTimeChanged.Invoke(0);
    }
    // A panel that stayed subscribed would be called after its destruction by the next forecast.
    EXPECT_EQ(LevelDataHelper::WeatherForecastChanged.SubscriberCount(), before);
}

}  // namespace
