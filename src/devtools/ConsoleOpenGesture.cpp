/*
 * Restarts the clock on every frame unless this frame and the one before both have exactly four
 * touches.
 */
#include "devtools/ConsoleOpenGesture.h"

bool ConsoleOpenGesture::Step(int touchCount, float now) {
    constexpr int kFingers = 4;
    if (touchCountBefore != kFingers || touchCount != kFingers) startTime4Finger = now;
    touchCountBefore = touchCount;
    if (now - startTime4Finger > timeToOpenConsole) {
        startTime4Finger = now;
        return true;
    }
    return false;
}
