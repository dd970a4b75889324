#pragma once
// A chart of one bar per value: each bar fills its image (or moves its
// pointer) to the value's place between the smallest and the largest value,
// carries an x label, a value label and an optional icon or wind arrow.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace engine {
class Sprite;
}

class BarChartBar : public engine::Widget {
public:
    explicit BarChartBar(std::string widgetName = "BarChartBar") : engine::Widget(std::move(widgetName)) { SetTicks(true); }

    std::shared_ptr<engine::Image> Bar;
    // Optional: a marker moved to the value's height instead of a fill.
    std::shared_ptr<engine::Widget> Pointer;
    std::shared_ptr<engine::Text> ValueXLabel, ValueYLabel;
    float fillRatio = 0;
    bool pristine = true;
    // Optional: the step's icon, or a wind arrow.
    std::shared_ptr<engine::Image> additionalImage;

    // A new bar shows no labels until its first values.
    void Awake();
    void SetValues(float ratio, const std::string& xValue, const std::string& yValue,
                   const std::shared_ptr<engine::Sprite>& sprite, float roundedFillRatio);
    // Turns the wind arrow to the direction the wind comes from.
    void SetWindDir(float degrees);
    void UpdateView();
    void Tick(float deltaTime) override;
};

class BarChart : public engine::Widget {
public:
    using XLabelMaker = std::function<std::string(int index)>;
    using YLabelMaker = std::function<std::string(float value)>;

    explicit BarChart(std::string widgetName = "BarChart") : engine::Widget(std::move(widgetName)) {}

    // Makes one bar (a BarChartBar at its root).
    WidgetTemplateBuilder BarTemplate;
    int initialSize = 0;
    float minFill = 0, maxFill = 1;
    // A positive smallest value counts as 0.
    bool startFromZero = false;
    std::vector<std::shared_ptr<BarChartBar>> bars;

    // Makes the initial bars.
    void Awake();
    // Nothing when the chart has `size` bars already, unless forced.
    void Resize(int size, bool force = false);
    // Sprites and directions may be empty; when given, one per value.
    void UpdateGraph(const std::vector<float>& values, const XLabelMaker& xLabelMaker, const YLabelMaker& yLabelMaker,
                     const std::vector<std::shared_ptr<engine::Sprite>>& sprites = {},
                     const std::vector<float>& windDir = {});
};
