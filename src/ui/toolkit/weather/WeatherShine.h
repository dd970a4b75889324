#pragma once
#include <algorithm>
#include <string>

#include "engine/ui/Image.h"

// The shine over a weather display after a change: it covers its parent,
// takes no clicks, fades out over a second of real time and removes itself.
class WeatherShine : public engine::Panel {
public:
    WeatherShine(std::string widgetName, engine::Color tint) : engine::Panel(std::move(widgetName)) {
        raycastTarget = false;
        color = tint;
        Stretch();
    }
    void Tick(float deltaTime) override {
        engine::Panel::Tick(deltaTime);
        elapsed_ += deltaTime;
        alpha = std::max(0.0f, 1.0f - elapsed_);
        if (elapsed_ >= 1.0f) Destroy();
    }

private:
    float elapsed_ = 0;
};
