/*
 * Lets units that drive up to a scene marker discover its scene. AddTo puts a closed trigger area
 * and this component on one object, and Update opens the area once the scene is initialized. The
 * trigger's Entered event then runs OnEnter, which finds the unit behind the collider and hands it
 * to UnitEntered. The scene is held by handle and looked up on each use, so a destroyed scene
 * makes these steps do nothing.
 */
#include "incidents/marker/IncidentTimeToReactRestorer.h"

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "units/tasks/PatrolTask.h"
#include "units/tags/TagStacker.h"
#include "units/unit/IncidentStopper.h"
#include "units/unit/Unit.h"

IncidentTimeToReactRestorer* IncidentTimeToReactRestorer::AddTo(engine::GameObject& object, Scene& scene) {
    object.layer = TagStacker::Layer();
    // The trigger is added before the restorer because OnEnable looks it up on the same object and
    // subscribes to nothing when it is missing.
    auto* trigger = object.AddComponent<engine::TriggerArea>();
    trigger->area = {-kReach, -kReach, 2 * kReach, 2 * kReach};
    // The units' stopper colliders lie on the stackers' layer.
    trigger->layerMask = engine::Physics::Mask(TagStacker::Layer());
    // Matches armed_, which starts false: Update acts only on a change, so an area left open here
    // would stay open before the scene starts.
    trigger->SetEnabled(false);
    auto* restorer = object.AddComponent<IncidentTimeToReactRestorer>();
    restorer->incidentScene = engine::Handle<Scene>(&scene);
    return restorer;
}

void IncidentTimeToReactRestorer::OnEnable() {
    if (auto* trigger = gameObject()->GetComponent<engine::TriggerArea>())
        entered_ = trigger->Entered.Subscribe([this](engine::PlaneCollider* c) { OnEnter(c); });
}

// Assigning an empty subscription drops the old one, so no handler holding this component stays
// behind.
void IncidentTimeToReactRestorer::OnDisable() { entered_ = {}; }

void IncidentTimeToReactRestorer::Update() {
    Scene* scene = incidentScene.Get();
    // A marker taken again from the template pool starts closed.
    const bool started = scene && scene->initialized;
    // The trigger is touched only when the state flips, in either direction.
    if (armed_ == started) return;
    armed_ = started;
    if (auto* trigger = gameObject()->GetComponent<engine::TriggerArea>()) trigger->SetEnabled(started);
}

void IncidentTimeToReactRestorer::OnEnter(engine::PlaneCollider* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    IncidentStopper* stopper = object ? object->GetComponent<IncidentStopper>() : nullptr;
    Unit* unit = stopper ? stopper->Owner.Get() : nullptr;
    if (unit) UnitEntered(*unit);
}

void IncidentTimeToReactRestorer::UnitEntered(Unit& unit) {
    Scene* scene = incidentScene.Get();
    if (!scene || scene->ended() || !scene->initialized || !unit.IsInNormalState()) return;
    // In overtime the duty only waits for its scenes to end: patrols passing
    // by again and again would hold a scene, and the duty, off for ever.
    if (TimeController::TimeSinceDutyStart() < TimeController::DutyTime()) scene->RestoreTimeToReact();
    // The flag is set even when the incident id is empty; then no radio message is sent, and later
    // units do not send one either.
    if (!scene->spoted()) {
        scene->spoted(true);
        if (const std::string id = scene->IncidentId(); !id.empty()) unit.TellOnRadioSpotted(id);
    }
    const float maxDistance = DevSection<GameConfig>().units.maxDistanceFromAssignedPositionWhilePatrolling;
    // The type must be exactly POLICE: a scene that also needs medics (1 + 2 = 3) is not taken.
    // Doubling the distance halves the allowed range, so with a maximum of 10 the unit must be
    // within 5 of its assigned position.
    if (scene->sceneType() == static_cast<int>(SceneType::POLICE) &&
        dynamic_cast<PatrolTask*>(unit.CurrentTask().get()) &&
        2 * unit.DistanceFromDispatcherAssignedPosition() <= maxDistance)
    {
        engine::Log::Info(fmt::format("Unit {0} on patrol takes scene {1}", unit.squad ? unit.squad->Name : "",
                                      scene->SceneId()));
        unit.EnqueueSolveIncidentTask(static_cast<IUnitScene*>(scene), true, true);
    }
}
