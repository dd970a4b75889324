/*
 * Follows the first touch from its start to its lift, reporting each move as a sweep and judging
 * the whole gesture only at the end.
 */
#include "ui/toolkit/input/SwipeManager.h"

#include <cmath>

#include "engine/core/Input.h"

namespace {
// Window pixels have y down; swipes read them with y up.
engine::Vector2 Up(engine::Vector2 p) { return {p.x, -p.y}; }
}  // namespace

void SwipeManager::Update() {
    if (!isEnable || engine::Input::TouchCount() < 1) return;
    const engine::Touch t = engine::Input::GetTouch(0);
    switch (t.phase) {
        case engine::TouchPhase::Began: startTouchPos = Up(t.position); break;
        case engine::TouchPhase::Moved: OnSweeping.Invoke(startTouchPos, Up(t.position)); break;
        case engine::TouchPhase::Ended: {
            // The block is used up by the next lift, whether or not that gesture was a swipe;
            // sweeping events still go out meanwhile.
            if (_blockNextSwipe) {
                _blockNextSwipe = false;
                return;
            }
            endTouchPos = Up(t.position);
            const float moved = std::sqrt(t.deltaPosition.x * t.deltaPosition.x + t.deltaPosition.y * t.deltaPosition.y);
            // Speed comes from the touch's last step alone: (3, 4) pixels in 0.02 s is 5 / 0.02 =
            // 250 a second, which passes. A zero time step counts as no speed.
            const float speed = t.deltaTime > 0 ? moved / t.deltaTime : 0.0f;
            const engine::Vector2 d{endTouchPos.x - startTouchPos.x, endTouchPos.y - startTouchPos.y};
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            if (speed <= SwipeSpeedThreshold || distance <= SwipeMagnitudeThreshold) return;
            // A path of (180, 100) is about 206 pixels long and goes right.
            if (std::abs(d.x) > std::abs(d.y)) {
                if (d.x > 0)
                    OnSwipeRight.Invoke();
                else if (d.x < 0)
                    OnSwipeLeft.Invoke();
            } else if (d.y > 0) {
                OnSwipeUp.Invoke();
            } else {
                OnSwipeDown.Invoke();
            }
            break;
        }
        default: break;
    }
}
