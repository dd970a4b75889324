#pragma once
#include <string>

#include "engine/ui/Image.h"

// An arrow drawn along its rotation (degrees, clockwise for growing values
// of the wind direction, as the screen shows a compass).
class WindArrow : public engine::Image {
public:
    explicit WindArrow(std::string widgetName = "WindArrow") : engine::Image(std::move(widgetName)) {}
    float rotationDegrees = 0;
    void Draw(engine::UiDrawContext& context) const override;
};
