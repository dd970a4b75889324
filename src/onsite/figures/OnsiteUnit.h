#pragma once
// The display of a person on the stage: ticked while active, it applies the
// small push that keeps two people from standing on one spot, and knows its
// tooltip record and task runner. Members, suspects, injured and dead persons
// derive from it.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/updates/Updatable.h"
#include "onsite/items/OnsiteStatusType.h"
#include "onsite/figures/IOnsiteViewObject.h"
#include "units/tasks/Task.h"

class OnsiteTooltip;
class TaskExecuter;
namespace engine {
class SpriteRenderer;
}  // namespace engine

class OnsiteUnit : public Updatable, public IOnsiteViewObject, public IHasTaskExecuter {
public:
    using OnsiteStatusType = ::OnsiteStatusType;
    // Walking speed and arrival distances of every person on a stage.
    static constexpr float kMaxSpeed = 1.39f;
    static constexpr float kReachDistance = 1.2f;
    static constexpr float kReachDistancePow2 = 0.0001f;
    // Closer than this (squared: 0.25) two people push each other apart.
    static constexpr float kContactDistance = 0.5f;
    // The push, in units per second of real time, for one frame.
    static constexpr float kNudgeSpeed = 10.0f;

    OnsiteTooltip* tooltipTrigger = nullptr;
    TaskExecuter* taskExecuter = nullptr;
    std::optional<engine::Vector3> move;

    // The trigger and the runner of the object; the runner, added after
    // this display, ticks with the on-site people through it.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::ONSITE_UNITS; }
    TaskExecuter* GetTaskExecuter() override;
    OnsiteTooltip* DisplayInfo() override { return nullptr; }

    // Another body at `other` (world) touches this one.
    void Touch(engine::Vector3 other);
    // The proximity pass over one stage's people: every pair closer than
    // kContactDistance pushes both apart.
    static void ContactPass(const std::vector<OnsiteUnit*>& people);

    // The damage blink of a person's sprite: three times the alpha falls by
    // 0.4 a frame to 0 and rises by 0.4 a frame to 1, then one frame's rest.
    static engine::Routine Blink(engine::Handle<engine::Component> owner, engine::SpriteRenderer* sprite);
    // Stops a running blink and puts the alpha back to 1, then starts a new one.
    void DamageBlink();
    // The person's sprite (on the child "Sprite"), none without.
    engine::SpriteRenderer* Sprite() const;
    void ResetColor();

protected:
    engine::RoutineHandle takeDamageRoutine;
};
