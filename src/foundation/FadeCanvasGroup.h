#pragma once
// Fading a UI group's opacity towards a target, one step per frame.
#include <functional>

// The fade's state machine. Each Step moves the opacity by the accumulated
// fraction t (t grows by frame time × speed) and returns true (wait a frame);
// the step that finds t ≥ 1 calls onEnd and returns false.
class FadeProgress {
public:
    FadeProgress(float target, float speed, std::function<void()> onEnd = nullptr)
        : target_(target), speed_(speed), onEnd_(std::move(onEnd)) {}
    bool Step(float& opacity, float frameTime);

private:
    float target_;
    float speed_;
    std::function<void()> onEnd_;
    float t_ = 0.0f;
    bool stepped_ = false;
};
