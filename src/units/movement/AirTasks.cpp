/*
 * Flies agents in straight lines by setting their transform once a frame from a coroutine.
 * AirFlyTask closes in on a fixed point by speed, or interpolates from its start over a given
 * time; AirFollowTask asks for its target anew each frame and blends the last movement into the
 * next through Step. Both reach their agent through handles that are resolved again after a yield,
 * and end silently if it is gone. On arrival they remove their line and report to the runner;
 * Abort removes the line without that report.
 */
#include "units/movement/AirTasks.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "units/movement/BaseMoveTask.h"
#include "units/unit/Followers.h"

namespace {

float GameDelta() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

// Answers the target itself once the step covers the distance, so the mover lands exactly on it
// and never passes it. With 5 to go, a step of 2 covers 2/5 of the way. The test on a zero
// distance keeps the division below from dividing by zero.
engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float by) {
    const engine::Vector3 d = to - from;
    const float dist = d.Magnitude();
    if (dist <= by || dist <= 0) return to;
    return from + d * (by / dist);
}

// Route lines hold world points: their objects must not move with the agent.
std::shared_ptr<PathLineFactory::PathLine> WorldLine(std::shared_ptr<PathLineFactory::PathLine> line) {
    engine::GameObject* object = line ? line->lineObject.Get() : nullptr;
    if (!object) return line;
    engine::GameObject* ending = line->lineEnding.Get();
    // The ending's world position is read before the line object is detached and written back
    // after it, so that the change of parent can't displace the ending.
    const engine::Vector3 at = ending ? ending->transform()->position() : engine::Vector3{};
    object->transform()->SetParent(nullptr, false);
    if (ending) ending->transform()->SetPosition(at);
    line->SetColor(PathLineHolder::Current().standardOuterPathColor);
    return line;
}

// The ending goes back to the template database before its line object is destroyed. Either may be
// gone already, so both handles are checked. Without an owner the list is still emptied, but the
// line holder is not told.
void DestroyLines(std::vector<std::shared_ptr<PathLineFactory::PathLine>>& lines, engine::GameObject* owner) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!*it) continue;
        if (engine::GameObject* ending = (*it)->lineEnding.Get()) TemplateDatabase::Despawn(ending);
        if (engine::GameObject* object = (*it)->lineObject.Get()) engine::Object::Destroy(object);
    }
    lines.clear();
    if (owner) PathLineHolder::Current().DeletePathLine(owner);
}

}  // namespace

// ---- AirFlyTask ----------------------------------------------------------

AirFlyTask::AirFlyTask(TaskExecuter* te, engine::Vector3 destination, float speed, bool drawPath,
                       std::optional<float> afterTimeEnd)
    : te(te), destination(destination), speed(speed), afterTimeEnd(afterTimeEnd), drawPath(drawPath) {}

engine::Transform* AirFlyTask::AgentTransform() const {
    TaskExecuter* runner = te.Get();
    return runner ? runner->followTransform() : nullptr;
}

bool AirFlyTask::IsNearTarget() const {
    engine::Transform* t = AgentTransform();
    return t && (t->position() - destination).Magnitude() < 0.01f;
}

void AirFlyTask::DrawPath() {
    engine::Transform* t = AgentTransform();
    if (!t) return;
    // The two points are stored even when line drawing is switched off.
    path = {t->position(), destination};
    if (!DevSection<OptimizationConfig>().drawLines2) return;
    if (auto line = WorldLine(PathLineFactory::CreateLine(path, "AirFlyTaskLine", PathLineFactory::PathLineType::OUTER,
                                                          te->gameObject(), true)))
        pathLines.push_back(std::move(line));
}

void AirFlyTask::DestroyLine() { DestroyLines(pathLines, te.Get() ? te->gameObject() : nullptr); }

void AirFlyTask::Abort() {
    if (drawPath) DestroyLine();
}

TaskRoutine AirFlyTask::Execute() {
    if (drawPath) DrawPath();
    const bool showTime = DevSection<EventConfig>().planeCrashEventConfig.showFlyingTimeOfPlane;
    const float start = TimeController::TimeSinceDutyStart();
    if (!afterTimeEnd || *afterTimeEnd <= 0) {
        // A flight of no length (or one given no time) lands at once.
        if (afterTimeEnd)
            if (engine::Transform* t = AgentTransform()) t->SetPosition(destination);
        // Flight by speed. MoveTowards ends exactly on the destination, so the frame after that
        // step finds the agent near and leaves the loop. An agent just placed there for a zero
        // time leaves on the first pass, without waiting a frame.
        for (;;) {
            engine::Transform* t = AgentTransform();
            if (!t) co_return;
            if (IsNearTarget()) {
                if (showTime)
                    engine::Log::Error("Tornado flying time: " +
                                       std::to_string(TimeController::TimeSinceDutyStart() - start) + " !!!!!!!!!!!");
                break;
            }
            t->SetPosition(MoveTowards(t->position(), destination, speed * GameDelta()));
            co_yield NextFrame();
        }
    } else {
        const float T = *afterTimeEnd;
        engine::Transform* t0 = AgentTransform();
        if (!t0) co_return;
        // Positions are worked out from this fixed start and not from the last frame's position,
        // so rounding doesn't add up and the flight's length doesn't depend on the frame rate.
        const engine::Vector3 startPosition = t0->position();
        const float timeStartMoving = TimeController::TimeSinceDutyStart();
        lerpTimeLast = 0;
        for (bool first = true;; first = false) {
            engine::Transform* t = AgentTransform();
            if (!t) co_return;
            const float now = TimeController::TimeSinceDutyStart();
            // The flight takes its whole time: within reach of the target on
            // the way (a short flight, small steps) it flies on. Only one that
            // starts there ends early, and says so.
            if (IsNearTarget() && (first || lerpTimeLast >= 1)) {
                if (lerpTimeLast < 1) engine::Log::Error("we finishMove and lerpTimeLast < 1");
                if (showTime)
                    engine::Log::Error("Plane flying time: " + std::to_string(now - timeStartMoving) + " !!!!!!!!!!!");
                break;
            }
            // The share of the flight time used up, kept unclamped in lerpTimeLast because the
            // arrival test above needs it to reach 1. With T = 4, 1 s gives 0.25; 4.2 s gives
            // 1.05, which is clamped to put the agent on the destination, and the next frame ends
            // the flight.
            const float f = (now - timeStartMoving) / T;
            if (f > 1) engine::Log::Info("lerpTime is biger than 0 somhing is wrong lerpTime=" + std::to_string(f));
            lerpTimeLast = f;
            t->SetPosition(startPosition + (destination - startPosition) * std::clamp(f, 0.0f, 1.0f));
            co_yield NextFrame();
        }
    }
    if (drawPath) DestroyLine();
    if (TaskExecuter* runner = te.Get()) runner->OnTaskFinish();
}

// ---- AirFollowTask -------------------------------------------------------

AirFollowTask::AirFollowTask(AirFollower* airFollower, engine::Vector3 destination, bool assignDispatcherPosition)
    : airFollower(airFollower),
      followerLife(airFollower),
      followTarget([destination] { return destination; }),
      lastMovement(airFollower ? airFollower->lastMovement : engine::Vector3{}),
      assignDispatcherPosition(assignDispatcherPosition) {}

// For a target that may move. The dispatcher flag keeps its default, so arrival doesn't assign the
// squad's dispatcher position.
AirFollowTask::AirFollowTask(AirFollower* airFollower, FollowTargetProvider followTarget)
    : airFollower(airFollower),
      followerLife(airFollower),
      followTarget(std::move(followTarget)),
      lastMovement(airFollower ? airFollower->lastMovement : engine::Vector3{}) {}

AirFollowTask::~AirFollowTask() = default;

// The new movement is 0.85 of the last one plus 0.15 of s towards T. From rest, far from the
// target and with s = 1, the first frame moves 0.15 and the second 0.1275 + 0.15 = 0.2775; flying
// straight, the movement approaches s itself.
engine::Vector3 AirFollowTask::Step(engine::Vector3 P, engine::Vector3 T, engine::Vector3 L, float s) {
    const float I = INERTIA_FACTOR, D = DECELERATION_DISTANCE;
    const float d = (P + L * I - T).Magnitude();
    engine::Vector3 carry = L * I;
    float step = s * (1 - I);
    // The soft stop: d is measured from where inertia alone would take the unit. The factor falls
    // from 1 at distance D to 0.5 at the target; d = 0.05 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (d <= D) {
        const float u = d / D + (1 - d / D) * 0.5f;
        carry = carry * u;
        step *= u;
    }
    return MoveTowards(P, T, step) + carry;
}

void AirFollowTask::DestroyLine() {
    AirFollower* f = followerLife.Get();
    DestroyLines(pathLines, f ? f->gameObject() : nullptr);
}

// The follower's lastMovement is left as it is, so a task created after the abort starts with that
// momentum. Arrival, by contrast, sets it to zero.
void AirFollowTask::Abort() {
    if (AirFollower* f = followerLife.Get()) f->SetEndAirLineActive(false);
    DestroyLine();
}

void AirFollowTask::DrawLine(engine::Vector3 target) {
    AirFollower* f = followerLife.Get();
    if (!f || !f->gameObject()) return;
    if (!pathLines.empty()) DestroyLines(pathLines, f->gameObject());
    const engine::Vector3 p = f->WorldPosition();
    // The target's height is replaced by the unit's, which keeps the line and its end circle level
    // with the unit.
    f->endCirclePosition = {target.x, p.y, target.z};
    if (auto line = WorldLine(PathLineFactory::CreateLine({p, {target.x, p.y, target.z}}, "AirFollowTaskPathLine",
                                                          PathLineFactory::PathLineType::OUTER, f->gameObject(), true)))
        pathLines.push_back(std::move(line));
}

void AirFollowTask::RedrawLine(engine::Vector3 target) {
    AirFollower* f = followerLife.Get();
    if (!f) return;
    const engine::Vector3 p = f->WorldPosition();
    const float offset = DevSection<GameConfig>().units.additionalAirUnitLinesOffset;
    for (auto& line : pathLines) {
        if (!line || !line->lineRender || line->lineRender->positions.size() < 2) continue;
        auto& pts = line->lineRender->positions;
        // The line keeps the height it has; x and z follow the unit and the target. The back of
        // the list is the unit's end here and the front the target's, the reverse of the order
        // handed to CreateLine.
        const float h = pts.back().y;
        pts.back() = {p.x, h, p.z};
        pts.front() = {target.x, h, target.z};
        if (engine::GameObject* ending = line->lineEnding.Get())
            ending->transform()->SetPosition({target.x, h + offset, target.z});
    }
}

TaskRoutine AirFollowTask::Execute() {
    if (AirFollower* f = followerLife.Get()) f->SetEndAirLineActive(true);
    for (;;) {
        AirFollower* f = followerLife.Get();
        if (!f || !f->gameObject()) co_return;
        const engine::Vector3 p = followTarget ? followTarget() : f->WorldPosition();
        const engine::Vector3 P = f->WorldPosition();
        // Steering is aimed at the unit's own height, so a target on the ground doesn't pull the
        // unit down.
        const engine::Vector3 T{p.x, P.y, p.z};
        f->endCirclePosition = T;
        if (f->IsNearTarget(T)) {
            f->SetEndAirLineActive(false);
            DestroyLine();
            f->ResetSpeed();
            // Clearing the momentum lets the next task start from rest.
            f->lastMovement = {};
            if (f->squad) {
                // The dispatcher gets the place where the unit stopped, while the squad's own
                // assignment gets the target as provided, with its own height.
                if (assignDispatcherPosition) f->squad->DispatcherAssignedToPlace(P);
                if (BaseMoveTask::inManagement && BaseMoveTask::inManagement()) f->squad->AssignedToPlace(p);
            }
            if (f->taskExecuter) f->taskExecuter->OnTaskFinish();
            co_return;
        }
        const engine::Vector3 next = Step(P, T, lastMovement, f->EffectiveSpeed());
        f->gameObject()->transform()->SetPosition(next);
        // Kept twice: in the task for its next Step, and in the follower for a task that replaces
        // this one.
        lastMovement = next - P;
        f->lastMovement = lastMovement;
        // The line is created once, after the first move, and later frames just shift its ends. A
        // unit already at its target therefore never gets one.
        if (!startedDrawing) {
            DrawLine(T);
            startedDrawing = true;
            if (BaseMoveTask::selectedRunners && f->taskExecuter)
                for (TaskExecuter* runner : BaseMoveTask::selectedRunners())
                    if (runner == f->taskExecuter)
                        PathLineHolder::Current().ChangePathColor(
                            f->gameObject(), dynamic_cast<AirFollowTask*>(f->CurrentTask().get()) == nullptr);
        } else {
            RedrawLine(T);
        }
        co_yield NextFrame();
    }
}
