#include "ui/toolkit/weather/WindArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.h"

void WindArrow::Draw(engine::UiDrawContext& context) const {
    const engine::Rect r = canvasRect();
    const engine::Color c = DrawColor();
    if (c.a <= 0) return;
    // The arrow points where the wind blows: the compass direction plus half
    // a turn, clockwise on the screen (y up).
    const float radians = (rotationDegrees + 180.0f) * 3.14159265f / 180.0f;
    const float dx = std::sin(radians), dy = std::cos(radians);
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    const float length = std::max(r.width, r.height) * 0.5f;
    const float dot = std::max(2.0f, r.width * 0.25f);
    for (int i = -4; i <= 4; ++i) {
        const float t = length * static_cast<float>(i) / 4.0f;
        context.FillRect({cx + dx * t - dot * 0.5f, cy + dy * t - dot * 0.5f, dot, dot}, c);
    }
    const float head = dot * 2.0f;
    context.FillRect({cx + dx * length - head * 0.5f, cy + dy * length - head * 0.5f, head, head}, c);
}
