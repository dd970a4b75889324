#pragma once
// One-finger swipes into four direction events and a continuous sweeping
// event. A swipe counts when the finger was still moving fast at its lift
// (over 200 pixels a second) and has covered over 200 pixels; a diagonal one
// is vertical. Positions are screen pixels with y up.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

class SwipeManager {
public:
    static constexpr float SwipeSpeedThreshold = 200;
    static constexpr float SwipeMagnitudeThreshold = 200;

    // The game's detector (the management wiring makes it), or none.
    static inline SwipeManager* detector = nullptr;
    static inline bool _blockNextSwipe = false;
    static void BlockNextSwipe() { _blockNextSwipe = true; }

    engine::Event<> OnSwipeLeft, OnSwipeRight, OnSwipeUp, OnSwipeDown;
    engine::Event<engine::Vector2, engine::Vector2> OnSweeping;
    engine::Vector2 startTouchPos, endTouchPos;
    bool isEnable = true;

    // Each frame, after the other per-frame updates.
    void Update();
};
