/*
 * Passes a component's state changes and routine requests to SceneGraph, which runs the hooks, and
 * gives null or an empty name while no object is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Time.h"
#include "engine/core/detail/Guard.h"
#include "engine/core/detail/World.h"
#include "engine/log/Log.h"

namespace engine {

using detail::SceneGraph;

Component::~Component() = default;

// An override that calls this base body sets the flag too, and so drops out of the phase.
void Component::Update() { noUpdate_ = true; }
void Component::LateUpdate() { noLateUpdate_ = true; }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_) SceneGraph::UpdateComponentState(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !gameObject_ || !routine.Valid()) return {};
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + gameObject_->name + "' is inactive");
        return {};
    }
    auto slot = std::make_shared<detail::RoutineSlot>();
    slot->routine = std::move(routine);
    slot->owner = this;
    slot->ownerLife = life_;
    slot->startFrame = Time::frameCount();
    // Counted before the first step, because StopRoutinesOf returns at once when the count is
    // zero.
    ++routineCount_;
    detail::W().routines.push_back(slot);

    // While this is set, FinishRoutine only marks the slot, so a routine that stops itself does
    // not free the frame it is executing in; the call after the step frees it.
    slot->running = true;
    bool running = false;
    detail::Guarded("routine", [&] { running = slot->routine.Step(); });
    slot->running = false;
    if (!running || slot->finished) SceneGraph::FinishRoutine(slot);
    return RoutineHandle(slot);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto slot = handle.slot_.lock();
    if (slot && slot->owner == this) SceneGraph::FinishRoutine(slot);
}

void Component::StopAllRoutines() { SceneGraph::StopRoutinesOf(this); }

}  // namespace engine
