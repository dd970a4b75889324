/*
 * Builds the weather tab from three current values, an alert banner and three bar charts. Build
 * places the widgets in the frame, hands them to the tab's info and current members, and wakes
 * those two only when the widgets are in place. After that the tab listens for the weather panel
 * being opened and passes it on to info. Describe puts what the tab shows into one line of text.
 */
#include "ui/management/nextduty/WeatherTab.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "engine/ui/LayoutGroup.h"
#include "model/duty/WeatherForecast.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/toolkit/looks/ShineOverlay.h"
#include "ui/toolkit/weather/WindArrow.h"

namespace {
using engine::Color;
using RowWidgets::PlaceInert;
using RowWidgets::RowText;

constexpr float kWidth = 268;
constexpr float kChartHeight = 96;

// One bar: the step's icon (or wind arrow) at the top, the value under it,
// the filled column and the hour at the bottom.
std::shared_ptr<engine::Widget> MakeBar(Color fill, bool windArrow) {
    auto bar = std::make_shared<BarChartBar>();
    bar->raycastTarget = false;
    auto column = bar->AddChild<engine::Panel>("Column");
    column->raycastTarget = false;
    column->color = Color{1, 1, 1, 0.06f};
    column->SetAnchors({0, 0}, {1, 0});
    column->SetPivot({0.5f, 0});
    // From the bottom up a bar stacks the hour at 0 to 12, this column at 14 to 58, the value at
    // 60 to 72 and the icon from 74. An icon 18 high ends at 92, inside the chart's 96, so a
    // change to one of these heights moves the others.
    column->SetSizeDelta({-8, 44});
    column->SetAnchoredPosition({0, 14});
    bar->Bar = column->AddChild<engine::Image>("Bar");
    bar->Bar->raycastTarget = false;
    bar->Bar->color = fill;
    bar->Bar->Stretch();
    // Captures bar by reference, which holds because the helper is used only inside this function.
    auto label = [&bar](const char* name, float y) {
        auto t = bar->AddChild<engine::Text>(name);
        t->raycastTarget = false;
        t->SetFontSize(8);
        t->color = RowWidgets::kTextColor;
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->SetAnchors({0, 0}, {1, 0});
        t->SetPivot({0.5f, 0});
        t->SetSizeDelta({4, 12});
        t->SetAnchoredPosition({0, y});
        return t;
    };
    bar->ValueXLabel = label("Hour", 0);
    bar->ValueYLabel = label("Value", 60);
    std::shared_ptr<engine::Image> icon;
    if (windArrow) {
        // Kept as an Image like the plain icon, so the bar holds either one in the same field.
        icon = bar->AddChild<WindArrow>();
        icon->color = RowWidgets::kTextColor;
    } else {
        icon = bar->AddChild<engine::Image>("Icon");
        icon->preserveAspect = true;
    }
    icon->raycastTarget = false;
    icon->SetAnchors({0.5f, 0}, {0.5f, 0});
    icon->SetPivot({0.5f, 0});
    icon->SetSizeDelta(windArrow ? engine::Vector2{8, 16} : engine::Vector2{18, 18});
    icon->SetAnchoredPosition({0, 74});
    bar->additionalImage = icon;
    return bar;
}

std::shared_ptr<BarChart> Chart(engine::Widget& frame, const char* name, const char* titleKey, float top, Color fill,
                                bool windArrow) {
    // The title takes 16 and the chart 96 below it. For temperature that is -108 for the title,
    // -124 for the chart and -220 for its lower edge, which leaves 4 before the next title at
    // -224.
    auto title = RowText(frame, "ChartTitle", 12, {kWidth, 16}, {8, top});
    title->SetText(LEManager::Get(titleKey));
    auto chart = PlaceInert<BarChart>(frame, name, {kWidth, kChartHeight}, {8, top - 16});
    // The group sizes the bars itself, so they share the chart's width however many there are.
    auto& row = chart->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.SetChildControlHeight(true);
    row.SetChildControlWidth(true);
    row.SetChildForceExpandHeight(true);
    row.SetChildForceExpandWidth(true);
    // Captured by value, because the chart keeps the template after this function has returned.
    chart->BarTemplate = [fill, windArrow] { return MakeBar(fill, windArrow); };
    // One bar for each sample of the forecast.
    chart->initialSize = static_cast<int>(WeatherForecast::kSamples);
    chart->minFill = 0.1f;
    chart->startFromZero = true;
    // Called by hand once the template and settings above are in place, so that it finds them.
    chart->Awake();
    return chart;
}
}  // namespace

void WeatherTab::Awake() {
    SceneSingleton<WeatherTab>::Awake();
    shown_ = ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        if (type == InfoType::WEATHER) OnShown();
    });
}

void WeatherTab::OnDestroy() {
    // Dropped before the base class is torn down, so no toggle reaches a tab that is going away;
    // the handler holds a raw this.
    shown_ = {};
    SceneSingleton<WeatherTab>::OnDestroy();
}

void WeatherTab::OnShown() { info.OnEnable(); }

// Missing parts still give a complete line: a text that is not there reads "-", a chart that is
// not there counts 0 bars, and a hidden or absent banner reads "none".
std::string WeatherTab::Describe() const {
    auto text = [](const std::shared_ptr<engine::Text>& t) { return t ? t->text : std::string("-"); };
    const bool alert = info.alertPanel && info.alertPanel->activeSelf();
    // The banner's wind line on the same log line.
    std::string banner = alert ? text(info.alertText) : std::string("none");
    for (char& c : banner)
        if (c == '\n') c = '|';
    const auto bars = [](const std::shared_ptr<BarChart>& c) { return c ? c->bars.size() : 0; };
    return fmt::format("temperature={} precipitation={} wind={} bars={}/{}/{} alert={}",
                       text(current.values.TemperatureValue), text(current.values.PrecipitationValue),
                       text(current.values.WindValue), bars(info.TemperatureGraph), bars(info.PrecipitationGraph),
                       bars(info.WindGraph), banner);
}

WeatherTab* WeatherTab::Build(engine::GameObject& host, engine::Widget& frame) {
    auto* tab = host.AddComponent<WeatherTab>();
    // The step's values under the frame's title.
    const char* names[] = {"TemperatureValue", "PrecipitationValue", "WindValue"};
    // Points at the tab's own fields, so the loop below fills them in place, in the same order as
    // the names.
    std::shared_ptr<engine::Text>* labels[] = {&tab->current.values.TemperatureValue,
                                               &tab->current.values.PrecipitationValue, &tab->current.values.WindValue};
    // The labels start at 8, 98 and 188 and are 88 wide, so the last ends at 276, level with the
    // right edge of the charts (8 + 268).
    for (int i = 0; i < 3; ++i) {
        *labels[i] = RowText(frame, names[i], 16, {88, 22}, {8 + 90.0f * static_cast<float>(i), -38});
        (*labels[i])->alignment = engine::TextAnchor::MiddleCenter;
    }
    // The alert banner, hidden while the forecast calls for none.
    auto banner = PlaceInert<engine::Panel>(frame, "WeatherAlert", {kWidth, 40}, {8, -64});
    banner->color = Color{0.70f, 0.22f, 0.12f, 0.9f};
    tab->info.alertIcon = PlaceInert<engine::Image>(*banner, "AlertIcon", {32, 32}, {4, -4});
    // Starts to the right of the icon, which ends at 36, and is 268 - 44 = 224 wide, so it stops 4
    // short of the banner's edge.
    tab->info.alertText = RowText(*banner, "AlertText", 12, {kWidth - 44, 40}, {40, 0});
    tab->info.alertText->alignment = engine::TextAnchor::MiddleLeft;
    tab->info.alertPanel = banner;
    // The shine on the banner when the tab opens.
    tab->info.ShineTemplate = [] { return std::make_shared<ShineOverlay>("Shine", Color{1, 1, 1, 0.4f}); };
    tab->info.weatherSprites = FlatIcons::WeatherSet();
    tab->info.TemperatureGraph = Chart(frame, "TemperatureGraph", "text.descriptions.Temperature", -108,
                                       Color{0.93f, 0.55f, 0.20f, 1}, false);
    tab->info.PrecipitationGraph = Chart(frame, "PrecipitationGraph", "text.descriptions.Precipitation", -224,
                                         Color{0.30f, 0.60f, 0.95f, 1}, false);
    tab->info.WindGraph =
        Chart(frame, "WindGraph", "text.descriptions.wind", -340, Color{0.75f, 0.80f, 0.86f, 1}, true);
    // Both are woken last, when the labels, banner, sprites and charts they hold have been
    // assigned.
    tab->info.Awake();
    tab->current.Awake();
    return tab;
}
