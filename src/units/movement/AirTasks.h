#pragma once
// Movement through the air in straight lines, ignoring the road and water
// graphs. AirFlyTask carries any agent with a task runner to a fixed point at
// a fixed speed or over a fixed span of game time; AirFollowTask flies an air
// unit towards a target that may move, with inertia and a soft stop, and
// draws its straight route line.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "mapdata/roads/PathLineFactory.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/TaskExecuter.h"

class AirFollower;

class AirFlyTask : public GenericTask, public ITaskWithDestination {
public:
    AirFlyTask(TaskExecuter* te, engine::Vector3 destination, float speed, bool drawPath,
               std::optional<float> afterTimeEnd = std::nullopt);

    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override { return destination; }
    bool CanMove() override { return false; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return false; }

    void DrawPath();
    void DestroyLine();
    bool IsNearTarget() const;

    engine::Handle<TaskExecuter> te;
    engine::Vector3 destination;
    float speed;
    std::optional<float> afterTimeEnd;
    bool drawPath;
    std::vector<std::shared_ptr<PathLineFactory::PathLine>> pathLines;
    std::vector<engine::Vector3> path;
    float lerpTimeLast = 0;

private:
    engine::Transform* AgentTransform() const;
};

// Where an air unit's target is now.
using FollowTargetProvider = std::function<engine::Vector3()>;

class AirFollowTask : public GenericTask, public ITaskWithDestination {
public:
    static constexpr float INERTIA_FACTOR = 0.85f;
    static constexpr float MIN_AIR_ALT = 0.05f;
    static constexpr float MAX_AIR_ALT = 0.5f;
    static constexpr float ALT_SPEED = 1.0f;
    static constexpr float DECELERATION_DISTANCE = 0.1f;

    AirFollowTask(AirFollower* airFollower, engine::Vector3 destination, bool assignDispatcherPosition);
    AirFollowTask(AirFollower* airFollower, FollowTargetProvider followTarget);
    ~AirFollowTask() override;

    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override { return followTarget ? followTarget() : engine::Vector3{}; }
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return false; }

    void DrawLine(engine::Vector3 target);
    void RedrawLine(engine::Vector3 target);
    void DestroyLine();

    // One move of the unit at P towards T with the last movement L and this
    // frame's distance s: the new position.
    static engine::Vector3 Step(engine::Vector3 P, engine::Vector3 T, engine::Vector3 L, float s);

    AirFollower* airFollower;
    engine::Handle<AirFollower> followerLife;
    FollowTargetProvider followTarget;
    bool startedDrawing = false;
    engine::Vector3 lastMovement;
    bool assignDispatcherPosition = false;
    std::vector<std::shared_ptr<PathLineFactory::PathLine>> pathLines;
};
