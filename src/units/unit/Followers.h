#pragma once
// The three movement kinds of a map unit: roads, straight flight, water.
// The kind decides how the unit moves, which districts it belongs to and
// where it can be sent.
#include <memory>

#include "engine/render/RenderComponentsFwd.h"
#include "units/movement/IRoadMover.h"
#include "units/unit/Unit.h"

class RoadMoveTask;

class GroundFollower : public Unit, public IRoadMover {
public:
    float EffectiveSpeed() override { return Unit::EffectiveSpeed(); }
    NavConnection* currentRoad() const override { return Unit::currentRoad(); }
    void currentRoad(NavConnection* road) override { Unit::currentRoad(road); }
    NavNode* currentNode() const override { return Unit::currentNode(); }
    void currentNode(NavNode* node) override { Unit::currentNode(node); }
    TaskExecuter* GetTaskExecuter() override { return taskExecuter; }

    void EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) override;
    std::shared_ptr<ITask> GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask) override;
    std::shared_ptr<ITask> GetMoveTask(IFollowable& target) override;
    void EnequeueChaseTask(TaskExecuter& target) override;
    void Burn(BigFireGrid& grid) override;

    // The road move of the last move order (for its scripted exemption).
    std::shared_ptr<RoadMoveTask> MakeRoadMove(engine::Vector3 target, bool exactPosition, bool fromPatrolTask,
                                               bool assignDispatcherPosition);
};

class AirFollower : public Unit {
public:
    float altitude = 1.0f;
    // Layers the downward ray of the air lines hits.
    int rayMask = ~0;
    float lineWidth = 2;
    float circleRadius = 0.02f;
    engine::Vector3 destination;
    engine::Vector3 endCirclePosition;
    engine::Vector3 lastMovement;
    // From the unit straight down to the ground, and from the end circle down.
    engine::LineRenderer* airLine = nullptr;
    engine::LineRenderer* endAirLine = nullptr;
    bool endAirLineActive = false;

    bool IsAirUnit() const override { return true; }
    void EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) override;
    std::shared_ptr<ITask> GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask) override;
    std::shared_ptr<ITask> GetMoveTask(IFollowable& target) override;
    void RedrawAirLine(engine::Vector3 from, engine::LineRenderer* line);
    void SetEndAirLineActive(bool active);
    void Start() override;
    void CustomUpdate() override;
    bool CanGoToLocation(const Location&) const override { return true; }
    void CheckIfAreaChanged() override;
    engine::Vector3 ChangeTargetToAirCoordinates(engine::Vector3 point) const { return {point.x, altitude, point.z}; }
    // The straight two-point line at the unit's own height, at once.
    engine::Routine GetMovePath(engine::Vector3 target, std::shared_ptr<MovePath> holder) override;
};

class WaterFollower : public Unit {
public:
    bool waterRoadUnit = false;

    void EnqueueMoveTask(engine::Vector3 target, bool assignDispatcherPosition) override;
    void EnequeueChaseTask(TaskExecuter& target) override;
    std::shared_ptr<ITask> GetMoveTask(engine::Vector3 target, bool exactPosition, bool fromPatrolTask) override;
    std::shared_ptr<ITask> GetMoveTask(IFollowable& target) override;
    bool CanGoToLocation(const Location& location) const override;
    PoiType GetPoiType() const override { return PoiType::PORT; }
    void CheckIfAreaChanged() override;
    District* FindNewDistrict() const;
    // Over the water graph, with the unit's own crossing onto roads.
    engine::Routine GetMovePath(engine::Vector3 target, std::shared_ptr<MovePath> holder) override;
};
