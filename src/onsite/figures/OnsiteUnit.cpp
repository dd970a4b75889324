#include "onsite/figures/OnsiteUnit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "foundation/random/RandomSource.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "units/tasks/TaskExecuter.h"

void OnsiteUnit::Awake() {
    tooltipTrigger = GetComponent<OnsiteTooltip>();
    GetTaskExecuter();
}

void OnsiteUnit::Start() {
    if (!tooltipTrigger) tooltipTrigger = GetComponent<OnsiteTooltip>();
    GetTaskExecuter();
}

TaskExecuter* OnsiteUnit::GetTaskExecuter() {
    if (taskExecuter) return taskExecuter;
    taskExecuter = GetComponent<TaskExecuter>();
    if (taskExecuter) {
        taskExecuter->maxSpeed = kMaxSpeed;
        taskExecuter->reachDistance = kReachDistance;
        taskExecuter->reachDistancePow2 = kReachDistancePow2;
    }
    return taskExecuter;
}

void OnsiteUnit::OnDestroy() {
    if (tooltipTrigger && tooltipTrigger->displayed) tooltipTrigger->HideToolTip();
}

namespace {

// The push on a person at `own` from a body at `other`, if they touch: away
// from it. There are no colliders to keep people apart, so a push towards the
// other would hold two people together for good, walking or not.
void Push(OnsiteUnit& person, engine::Vector3 own, engine::Vector3 other) {
    const engine::Vector3 d = own - other;
    if (d.SqrMagnitude() >= OnsiteUnit::kContactDistance * OnsiteUnit::kContactDistance) return;
    engine::Vector3 flat{d.x, 0, d.z};
    const float length = flat.Magnitude();
    engine::Vector3 m = length <= 1e-5f ? engine::Vector3{} : flat / length;
    // On one spot there is no direction between the two: each goes its own random way.
    if (m.SqrMagnitude() <= 0.11f) {
        IRandomSource& random = GameRandom::Shared();
        m = {random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)};
    }
    person.move = m;
}

}  // namespace

void OnsiteUnit::Touch(engine::Vector3 other) { Push(*this, transform()->position(), other); }

void OnsiteUnit::ContactPass(const std::vector<OnsiteUnit*>& people) {
    // Nobody moves and nothing switches on or off during the pass, so each
    // person's place and state is read once, not once per pair; the pairs
    // still go in the list's order, which decides the random draws and
    // which push a person keeps.
    thread_local std::vector<std::pair<OnsiteUnit*, engine::Vector3>> present;
    present.clear();
    for (OnsiteUnit* person : people)
        if (person && person->gameObject()->activeInHierarchy())
            present.emplace_back(person, person->transform()->position());
    for (std::size_t i = 0; i < present.size(); ++i)
        for (std::size_t j = 0; j < present.size(); ++j)
            if (i != j) Push(*present[i].first, present[i].second, present[j].second);
}

void OnsiteUnit::CustomUpdate() {
    if (!move) return;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + *move * (kNudgeSpeed * engine::Time::unscaledDeltaTime()));
    move.reset();
}

engine::SpriteRenderer* OnsiteUnit::Sprite() const {
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name == "Sprite")
            if (auto* component = child->gameObject()->GetComponent<engine::SpriteRendererComponent>())
                return component->renderer.get();
    return nullptr;
}

void OnsiteUnit::ResetColor() {
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->color.a = 1;
}

void OnsiteUnit::DamageBlink() {
    if (takeDamageRoutine) StopRoutine(takeDamageRoutine);
    takeDamageRoutine = {};
    ResetColor();
    if (!gameObject()->activeInHierarchy()) return;
    takeDamageRoutine = StartRoutine(Blink(engine::Handle<engine::Component>(this), Sprite()));
}

engine::Routine OnsiteUnit::Blink(engine::Handle<engine::Component> owner, engine::SpriteRenderer* sprite) {
    constexpr float kStep = 0.4f;
    for (int blink = 0; blink < 3; ++blink) {
        if (!owner.Get() || !sprite) co_return;
        while (sprite->color.a > 0) {
            sprite->color.a = std::max(0.0f, sprite->color.a - kStep);
            co_yield nullptr;
            if (!owner.Get()) co_return;
        }
        while (sprite->color.a < 1) {
            sprite->color.a = std::min(1.0f, sprite->color.a + kStep);
            co_yield nullptr;
            if (!owner.Get()) co_return;
        }
        co_yield nullptr;
    }
}
