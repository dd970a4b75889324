/*
 * Turns a list of numbers into bars and keeps one bar per value. UpdateGraph matches the bar count
 * to the data, works out an exact and a rounded fill for each value and hands both to the bar.
 * Each bar stores its ratio and applies it again on every tick, so a changed ratio or bar height
 * shows without another call.
 */
#include "ui/toolkit/weather/BarChart.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "ui/toolkit/weather/WeatherUIHelper.h"
#include "ui/toolkit/weather/WindArrow.h"

namespace {
void SetText(const std::shared_ptr<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

void BarChartBar::Awake() {
    // Values set before Awake clear `pristine`, so their labels are not wiped here.
    if (!pristine) return;
    SetText(ValueXLabel, "");
    SetText(ValueYLabel, "");
}

void BarChartBar::SetValues(float ratio, const std::string& xValue, const std::string& yValue,
                            const std::shared_ptr<engine::Sprite>& sprite, float roundedFillRatio) {
    pristine = false;
    fillRatio = ratio;
    UpdateView();
    SetText(ValueXLabel, xValue);
    SetText(ValueYLabel, yValue);
    // A null sprite leaves the image already there, which may be a wind arrow.
    if (sprite && additionalImage) additionalImage->SetSprite(sprite);
    // A filled bar ends at the rounded ratio from its next redraw on; a
    // pointer keeps the exact place.
    if (!Pointer) fillRatio = roundedFillRatio;
}

void BarChartBar::SetWindDir(float degrees) {
    // The cast gives null for a missing image or an ordinary icon, and the call then does nothing.
    if (auto* arrow = dynamic_cast<WindArrow*>(additionalImage.get())) arrow->rotationDegrees = degrees;
}

void BarChartBar::UpdateView() {
    if (!Bar) return;
    if (!Pointer) {
        Bar->type = engine::ImageType::Filled;
        Bar->fillMethod = engine::FillMethod::Vertical;
        Bar->fillOrigin = 0;
        Bar->fillAmount = fillRatio;
        return;
    }
    // The pointer sits at the value's height within the bar, from the bottom.
    const float height = Bar->canvasRect().height > 0 ? Bar->canvasRect().height : Bar->sizeDelta.y;
    Pointer->SetAnchoredPosition({Pointer->anchoredPosition.x, height * fillRatio});
}

void BarChartBar::Tick(float deltaTime) {
    engine::Widget::Tick(deltaTime);
    UpdateView();
}

void BarChart::Awake() { Resize(initialSize); }

void BarChart::Resize(int size, bool force) {
    if (static_cast<int>(bars.size()) == size && !force) return;
    // Bars are rebuilt from the template, not reused, so pointers to the old ones must not be kept
    // across a resize.
    for (const auto& bar : bars) bar->Destroy();
    bars.clear();
    for (int i = 0; i < size; ++i) {
        std::shared_ptr<engine::Widget> made = BarTemplate ? BarTemplate() : nullptr;
        auto bar = std::dynamic_pointer_cast<BarChartBar>(made);
        if (!bar) {
            engine::Log::Error("BarChart: the bar template made no bar");
            // Stopping here leaves fewer bars than asked for; UpdateGraph notices the mismatch,
            // draws nothing and tries the resize again on its next call.
            return;
        }
        Attach(bar);
        bar->Awake();
        bars.push_back(std::move(bar));
    }
}

void BarChart::UpdateGraph(const std::vector<float>& values, const XLabelMaker& xLabelMaker,
                           const YLabelMaker& yLabelMaker, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                           const std::vector<float>& windDir) {
    if (bars.size() != values.size()) Resize(static_cast<int>(values.size()));
    if (values.empty() || bars.size() != values.size()) return;
    float low = *std::min_element(values.begin(), values.end());
    const float high = *std::max_element(values.begin(), values.end());
    if (startFromZero && low > 0) low = 0;
    // The floor of 1 keeps the division below valid when the largest value rounds to zero or less.
    const double top = std::max(1.0, WeatherUIHelper::RoundHalfEven(high));
    // With equal values and `low` unchanged the range would be zero; the floor avoids that
    // division and every bar gets `minFill`.
    const float range = std::max(0.01f, high - low);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float v = values[i];
        const float ratio = minFill + (v - low) / range * (maxFill - minFill);
        // For values 9 and 25 counted from zero, with fills from 0 to 1, the 9 has an exact ratio
        // of 0.36; 9 / 25 * 10 is 3.6, which rounds to 4 tenths, so its rounded fill is 0.4.
        const double tenths = WeatherUIHelper::RoundHalfEven(WeatherUIHelper::RoundHalfEven(v) / top * 10.0);
        const float rounded = static_cast<float>(tenths / 10.0) * maxFill;
        const int index = static_cast<int>(i);
        bars[i]->SetValues(ratio, xLabelMaker ? xLabelMaker(index) : std::string(),
                           yLabelMaker ? yLabelMaker(v) : std::string(), i < sprites.size() ? sprites[i] : nullptr,
                           rounded);
        if (i < windDir.size()) bars[i]->SetWindDir(windDir[i]);
    }
}
