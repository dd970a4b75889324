#include "foundation/ui/FadeCanvasGroup.h"

#include <algorithm>

bool FadeProgress::Step(float& opacity, float frameTime) {
    if (stepped_ && t_ >= 1.0f) {
        if (onEnd_) onEnd_();
        return false;
    }
    stepped_ = true;
    t_ += frameTime * speed_;
    // The last change lands on the target exactly, free of rounding.
    opacity = t_ >= 1.0f ? target_ : opacity + (target_ - opacity) * std::clamp(t_, 0.0f, 1.0f);
    return true;
}
