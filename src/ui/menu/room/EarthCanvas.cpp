/*
 * Showing and hiding both run Resize, which takes size and opacity linearly from their present
 * values to the target, so turning back halfway causes no jump.
 */
#include "ui/menu/room/EarthCanvas.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Widget.h"

void EarthCanvas::Init(std::shared_ptr<engine::Widget> picture) {
    rect = std::move(picture);
    if (!rect) return;
    showSize = rect->sizeDelta;
    rect->SetSizeDelta(hideSize);
}

void EarthCanvas::ShowEarth() {
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(Resize(showSize, 1));
}

void EarthCanvas::HideEarth() {
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(Resize(hideSize, 0));
}

engine::Routine EarthCanvas::Resize(engine::Vector2 target, float alpha) {
    if (!rect) co_return;
    const engine::Vector2 startSize = rect->sizeDelta;
    const float startAlpha = rect->alpha;
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * speed;
        // At speed 2 a frame of 0.25 seconds adds 0.5, so two steps finish the way; the clamp
        // keeps a long frame from overshooting.
        const float k = std::clamp(t, 0.0f, 1.0f);
        rect->SetSizeDelta(engine::Vector2::Lerp(startSize, target, k));
        rect->alpha = startAlpha + (alpha - startAlpha) * k;
        if (t < 1) co_yield nullptr;
    }
    rect->SetSizeDelta(target);
}
