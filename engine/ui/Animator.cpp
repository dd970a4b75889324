/*
 * Stores named boolean and integer parameters and turns one boolean into a fade. Update moves
 * openness_ towards 0 or 1 as openParameter says, then writes it to the owner's alpha.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    // A first write is stored and announced even when it equals the getter's default.
    if (it != bools_.end() && it->second == value) return;
    bools_[name] = value;
    onParameterChanged.Invoke(name);
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
    auto it = ints_.find(name);
    if (it != ints_.end() && it->second == value) return;
    ints_[name] = value;
    onParameterChanged.Invoke(name);
}

bool Animator::HasParameter(const std::string& name) const { return bools_.count(name) || ints_.count(name); }

bool Animator::isAnimating() const {
    if (openParameter.empty() || openness_ < 0) return false;
    const float target = GetBool(openParameter) ? 1.0f : 0.0f;
    return openness_ != target;
}

void Animator::Update(float dt, Widget& owner) {
    if (openParameter.empty()) return;
    const float target = GetBool(openParameter) ? 1.0f : 0.0f;
    // The first update takes the target at once, without a fade.
    if (openness_ < 0) openness_ = target;
    // With fadeSeconds 0.25 and dt 0.05 openness_ moves by 0.2; a fadeSeconds of zero jumps,
    // avoiding the division.
    openness_ = fadeSeconds > 0 ? Mathf::MoveTowards(openness_, target, dt / fadeSeconds) : target;
    owner.alpha = openness_;
    // Hidden panels take no pointer input even while they fade out.
    owner.blocksRaycasts = target > 0;
}

}  // namespace engine
