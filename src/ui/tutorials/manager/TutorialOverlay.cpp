/*
 * Turns the dot state held in shown into flat rectangles on the canvas. Tick advances a one-second
 * beat, and Draw combines it with that state to fill the area around the hole and put a frame on
 * it. Drawing changes nothing, so the state has to be written beforehand. Clicks are claimed by
 * HandlesEvent and passed on through onClick.
 */
#include "ui/tutorials/manager/TutorialOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.h"

void TutorialOverlay::OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) {
    engine::Image::OnPointerEvent(type, data);
    if (type == engine::PointerEventType::Click && onClick) onClick(data);
}

bool TutorialOverlay::HandlesEvent(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Click || engine::Image::HandlesEvent(type);
}

void TutorialOverlay::Tick(float deltaTime) {
    engine::Image::Tick(deltaTime);
    beat_ = std::fmod(beat_ + deltaTime, 1.0f);
}

void TutorialOverlay::Draw(engine::UiDrawContext& context) const {
    const engine::Rect& r = canvasRect();
    const float scale = canvasScale() > 0 ? canvasScale() : 1.0f;
    // The dot's position and sizes are screen pixels from the screen's centre.
    const engine::Vector2 c{r.x + r.width * 0.5f + shown.Position.x / scale, r.y + r.height * 0.5f + shown.Position.y / scale};
    float halfW = shown.Radius / scale, halfH = shown.Radius / scale;
    // An interior of 60 and a radius of 10 at scale 2 reach 35 units to that side; a lower shape
    // with radius 10 reaches 5.
    if (shown.Shape > 3) {
        halfW = (shown.InteriorX + shown.Radius) / scale;
        halfH = (shown.InteriorY + shown.Radius) / scale;
    }
    const engine::Rect hole{c.x - halfW, c.y - halfH, halfW * 2, halfH * 2};
    if (color.a > 0) {
        if (shown.Shape < 1 || shown.Radius <= 0) {
            context.FillRect(r, color);
        } else {
            // With the edges clamped to the canvas the four strips never overlap, which would
            // darken a see-through colour twice. For a hole wholly off the right side the left
            // strip covers everything.
            const float left = std::clamp(hole.xMin(), r.xMin(), r.xMax());
            const float right = std::clamp(hole.xMax(), r.xMin(), r.xMax());
            const float bottom = std::clamp(hole.yMin(), r.yMin(), r.yMax());
            const float top = std::clamp(hole.yMax(), r.yMin(), r.yMax());
            context.FillRect({r.x, r.y, left - r.x, r.height}, color);
            context.FillRect({right, r.y, r.xMax() - right, r.height}, color);
            context.FillRect({left, r.y, right - left, bottom - r.y}, color);
            context.FillRect({left, top, right - left, r.yMax() - top}, color);
        }
    }
    if (pulse && shown.Shape >= 1 && shown.Radius > 0 && hole.width < r.width * 2) {
        // Grows from 4 to 10 and back within one beat; the sine is about 0 at both ends, so the
        // wrap doesn't show.
        const float grow = 4 + 6 * std::sin(beat_ * 3.14159f);
        const engine::Rect f{hole.x - grow, hole.y - grow, hole.width + grow * 2, hole.height + grow * 2};
        const engine::Color amber{0.98f, 0.71f, 0.20f, 0.9f};
        const float t = 3;
        context.FillRect({f.x, f.y, f.width, t}, amber);
        context.FillRect({f.x, f.yMax() - t, f.width, t}, amber);
        context.FillRect({f.x, f.y, t, f.height}, amber);
        context.FillRect({f.xMax() - t, f.y, t, f.height}, amber);
    }
}
