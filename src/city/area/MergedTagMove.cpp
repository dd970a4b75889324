/*
 * Moves a map tag between its owner and a merged marker. MergedTagCarrier holds the state of one
 * tag and starts the routines on the owner, stopping the previous one first so that two slides
 * never compete for the position. The routines in MergedTagMove change the parent and then yield
 * to Slide, which interpolates the local position. Take must have been called before a move has
 * any effect.
 */
#include "city/area/MergedTagMove.h"

#include <algorithm>
#include <utility>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

engine::Routine Slide(engine::Handle<engine::GameObject> carrier, engine::Vector3 to) {
    const float duration = DevSection<GameConfig>().TAG_MOVE_DURATION;
    if (!carrier) co_return;
    // Read after the caller has changed the parent, so the slide starts from where the tag is
    // seen, expressed in the new parent's space.
    const engine::Vector3 from = carrier->transform()->localPosition();
    float elapsed = 0;
    // A duration of zero or less skips the loop, which avoids dividing by zero, and the tag jumps
    // straight to its goal below.
    while (elapsed <= duration && duration > 0) {
        // Checked again on every pass, since the tag can be destroyed during the yielded frame.
        if (!carrier) co_return;
        elapsed += engine::Time::unscaledDeltaTime();
        const float a = MergedTagMove::Ease(elapsed / duration);
        carrier->transform()->SetLocalPosition(from + (to - from) * a);
        co_yield nullptr;
    }
    if (carrier) carrier->transform()->SetLocalPosition(to);
}

}  // namespace

void MergedTagCarrier::Take(engine::GameObject* carrier) {
    // The first carrier wins: on a later call it may already be away on a marker, and its position
    // would no longer be its home.
    if (carrier_ || !carrier) return;
    carrier_ = engine::Handle<engine::GameObject>(carrier);
    home_ = carrier->transform()->localPosition();
}

void MergedTagCarrier::Onto(engine::Component& owner, engine::Transform* marker, engine::Vector3 offset) {
    owner.StopRoutine(move_);
    if (!carrier_ || !marker || !marker->gameObject()) return;
    // Set when the move starts, so Merged() tells where the tag is heading, not whether it has
    // arrived.
    merged_ = true;
    move_ = owner.StartRoutine(
        MergedTagMove::Onto(carrier_, engine::Handle<engine::GameObject>(marker->gameObject()), offset));
}

void MergedTagCarrier::Back(engine::Component& owner, std::function<void()> arrived) {
    owner.StopRoutine(move_);
    if (!carrier_ || !owner.gameObject()) return;
    merged_ = false;
    move_ = owner.StartRoutine(MergedTagMove::Back(carrier_, engine::Handle<engine::GameObject>(owner.gameObject()),
                                                   home_, std::move(arrived)));
}

void MergedTagCarrier::Home(engine::Component& owner) {
    owner.StopRoutine(move_);
    merged_ = false;
    engine::GameObject* carrier = carrier_.Get();
    if (!carrier || !owner.gameObject()) return;
    // World position is not kept here, as the home position is set directly on the next line.
    carrier->transform()->SetParent(owner.gameObject()->transform(), false);
    carrier->transform()->SetLocalPosition(home_);
    carrier->SetActive(true);
}

void MergedTagCarrier::DestroyIfAway(engine::Component& owner) {
    engine::GameObject* carrier = carrier_.Get();
    // Only a tag under some other object is destroyed; one still under its owner, or without a
    // parent, is left alone.
    if (carrier && carrier->transform()->parent() && carrier->transform()->parent()->gameObject() != owner.gameObject())
        engine::Destroy(carrier);
}

float MergedTagMove::Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Smoothstep: slow at both ends and symmetric about the middle. For example 0.25 gives 0.0625
    // * 2.5 = 0.156, and 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

engine::Routine MergedTagMove::Onto(engine::Handle<engine::GameObject> carrier,
                                    engine::Handle<engine::GameObject> target, engine::Vector3 offset) {
    co_yield nullptr;
    if (!carrier || !target) co_return;
    carrier->transform()->SetParent(target->transform(), true);
    co_yield Slide(carrier, offset);
    if (!carrier) co_return;
    carrier->SetActive(false);
    carrier->transform()->SetLocalPosition(offset);
}

engine::Routine MergedTagMove::Back(engine::Handle<engine::GameObject> carrier, engine::Handle<engine::GameObject> home,
                                    engine::Vector3 place, std::function<void()> arrived) {
    if (!carrier || !home) co_return;
    carrier->transform()->SetParent(home->transform(), true);
    carrier->SetActive(true);
    co_yield Slide(carrier, place);
    // Stopping the routine earlier means this is never reached, so arrived must not be the only
    // place that frees something.
    if (carrier && arrived) arrived();
}
