/*
 * Moves a tinted band across the widget and then destroys the widget. Tick turns elapsed time into
 * ShineLocation and writes it to the material; Draw reads the same location to place the visible
 * part of the band.
 */
#include "ui/toolkit/looks/ShineOverlay.h"

#include <algorithm>

#include "engine/ui/UiDrawContext.h"

ShineOverlay::ShineOverlay(std::string widgetName, engine::Color tint, float sweepDuration)
    : engine::Image(std::move(widgetName)), duration(sweepDuration) {
    SetTicks(true);
    raycastTarget = false;
    color = tint;
    Stretch();
}

void ShineOverlay::StartOnce() {
    if (started_) return;
    started_ = true;
    // Several shines never share one material.
    material = material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>("Shine");
}

void ShineOverlay::Tick(float deltaTime) {
    engine::Image::Tick(deltaTime);
    StartOnce();
    // The flag set at the end of the sweep is acted on in the next tick.
    if (shouldBeDestroyed) {
        Destroy();
        return;
    }
    // The sweep's animation: the band crosses from beyond the left edge to
    // beyond the right one, then ends.
    elapsed_ += deltaTime;
    // A duration of zero or less counts as finished at once. With width 0.25 the location runs
    // from -0.25 to 1.25 and is 0.5 halfway.
    const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    ShineLocation = -ShineWidth + t * (1 + 2 * ShineWidth);
    material->properties.SetFloat(LocPropertyID, ShineLocation);
    material->properties.SetFloat(LocWidthID, ShineWidth);
    if (t >= 1.0f) AnimationEnded();
}

void ShineOverlay::Draw(engine::UiDrawContext& ctx) const {
    const engine::Rect r = canvasRect();
    // Clipped to the image: at location 0 and width 0.25 only 0 to 0.125 is drawn.
    const float from = std::clamp(ShineLocation - ShineWidth * 0.5f, 0.0f, 1.0f);
    const float to = std::clamp(ShineLocation + ShineWidth * 0.5f, 0.0f, 1.0f);
    if (to <= from || color.a <= 0) return;
    ctx.Image({r.x + r.width * from, r.y, r.width * (to - from), r.height}, nullptr, color, {0, 0}, {1, 1});
}
