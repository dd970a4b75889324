#pragma once
// The spotting area of a scene marker: a unit in its normal state driving
// into it comes upon the scene. The scene's countdown starts again, the
// first unit to see it reports it, and a patrolling police unit near its
// assigned place takes a scene that needs only the police.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class PlaneCollider;
class TriggerArea;
}  // namespace engine
class Scene;
class Unit;

class IncidentTimeToReactRestorer : public engine::Component {
public:
    // Half the side of the square area around the marker.
    static constexpr float kReach = 0.12f;

    engine::Handle<Scene> incidentScene;

    void OnEnable() override;
    void OnDisable() override;
    // The area opens once the scene has started: a unit already standing
    // there when the marker is made then counts as arriving.
    void Update() override;
    // What a unit's arrival in the area does (the trigger's handler).
    void UnitEntered(Unit& unit);
    // Adds the area and the restorer to a marker object.
    static IncidentTimeToReactRestorer* AddTo(engine::GameObject& object, Scene& scene);

private:
    void OnEnter(engine::PlaneCollider* other);
    engine::Subscription entered_;
    bool armed_ = false;
};
