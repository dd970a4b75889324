#pragma once
// The move of a scene's or a unit's map tag onto its district's merged
// marker and back: the carrier slides in real time over the configured tag
// move time, eased at both ends, under its new parent; moved onto a merged
// marker it is hidden at the end, moved back it is shown from the start.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

// One map tag's moves, run on its owner (a scene marker or a unit): found on
// the first move while it is still the owner's, held from then on.
class MergedTagCarrier {
public:
    // Remembers the carrier and its place at home, once.
    void Take(engine::GameObject* carrier);
    engine::GameObject* Get() const { return carrier_.Get(); }
    bool Merged() const { return merged_; }
    void Onto(engine::Component& owner, engine::Transform* marker, engine::Vector3 offset);
    // arrived runs once the tag is home (not when the move is stopped).
    void Back(engine::Component& owner, std::function<void()> arrived = {});
    // Stops a move and puts the tag home at once, shown.
    void Home(engine::Component& owner);
    // A tag left on a merged marker, destroyed with its owner.
    void DestroyIfAway(engine::Component& owner);

private:
    engine::Handle<engine::GameObject> carrier_;
    engine::Vector3 home_{};
    engine::RoutineHandle move_;
    bool merged_ = false;
};

namespace MergedTagMove {

// The eased progress of a move at t (0 to 1, clamped).
float Ease(float t);
// Waits a frame, puts the carrier under target (world position kept) and
// moves it to offset; hides it at the end.
engine::Routine Onto(engine::Handle<engine::GameObject> carrier, engine::Handle<engine::GameObject> target,
                     engine::Vector3 offset);
// Puts the carrier back under home (world position kept), shows it and moves
// it to its own place there; then runs arrived.
engine::Routine Back(engine::Handle<engine::GameObject> carrier, engine::Handle<engine::GameObject> home,
                     engine::Vector3 place, std::function<void()> arrived = {});

}  // namespace MergedTagMove
