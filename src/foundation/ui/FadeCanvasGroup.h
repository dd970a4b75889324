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

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace FadeCanvasGroup {

// Fades the group's `alpha` (a UI widget's group opacity) towards `target` (see FadeProgress), one step per
// frame of engine time; onEnd runs one frame after the target is reached. The
// routine ends quietly, without onEnd, when the group goes away.
template <class Group>
engine::Routine Fade(std::weak_ptr<Group> canvasGroup, float target, float speed,
                     std::function<void()> onEnd = nullptr) {
    FadeProgress progress(target, speed, std::move(onEnd));
    for (;;) {
        std::shared_ptr<Group> group = canvasGroup.lock();
        if (!group) co_return;
        float opacity = group->alpha;
        if (!progress.Step(opacity, engine::Time::deltaTime())) co_return;
        group->alpha = opacity;
        group.reset();
        co_yield nullptr;
    }
}

template <class Group>
engine::Routine Fade(const std::shared_ptr<Group>& canvasGroup, float target, float speed,
                     std::function<void()> onEnd = nullptr) {
    return Fade(std::weak_ptr<Group>(canvasGroup), target, speed, std::move(onEnd));
}

}  // namespace FadeCanvasGroup
