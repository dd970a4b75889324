#pragma once
// The area-fire orders, and escaping a big fire. The runner and the unit
// states tell them apart by exact type.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

#include "city/grids/BigFireGrid.h"
#include "units/tasks/PatrolTask.h"
#include "units/scene/SolveSceneTask.h"
#include "units/tasks/GenericTask.h"

class Unit;
class Squad;
class IUnitScene;

// The fight against one big-fire scene, cell by cell: drive beside the
// burning cell nearest to the scene, fight the fire there, and again, until
// the scene has ended or nothing burns. A scene that ends while its incident
// still burns elsewhere hands the unit over to that sibling scene.
class ExtinguishAnyGridFireTask : public GenericTask, public ITaskWithDestination, public IFollowable {
public:
    ExtinguishAnyGridFireTask(Unit* unit, IUnitScene* scene);
    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return false; }

    // Where a unit stops by a burning cell: the centre of its side neighbour
    // towards the unit, on the axis where the unit is farther away (z on a
    // tie), so the fight from there reaches the cell (a fixed 0.25 stops two
    // of the packaged grid's 0.125 cells off, out of the fight's reach).
    static engine::Vector3 TargetWithOffset(engine::Vector3 cell, engine::Vector3 from, float cellSize);
    // Whether a fight from `at` has a burning cell to work on: the cell there
    // or one of those the fight lists around it.
    static bool FireInReach(const BigFireGrid& grid, engine::Vector3 at);
    // Another live big-fire scene of the same incident as the order's, or none.
    IUnitScene* SiblingScene() const;
    // The live big-fire scene nearest to a point (the first of equals), or none.
    static IUnitScene* NearestBurningScene(engine::Vector3 from);

    // IFollowable: the cell the unit is headed for, on the scene's marker.
    engine::Vector3 AttachedToNode() const override { return nodeToGo; }
    std::shared_ptr<engine::Path> path() const override { return nullptr; }
    engine::Transform* followTransform() const override;
    TaskExecuter* FollowedTaskExecuter() override;
    bool isPoliceOnIncident() const override { return false; }
    void isPoliceOnIncident(bool) override {}

    Unit* unit;
    SceneRef bigFireScene;
    std::shared_ptr<ITask> moveTask;
    std::shared_ptr<ITask> extinguishGridFireTask;
    engine::Vector3 nodeToGo{};
    bool abort = false;
    // The incident of the scene at the start (an identity only).
    const void* startingIncident = nullptr;

private:
    bool SceneStands() const;
    // Offers the unit a new order for a sibling scene, when the grid still burns.
    void HandOver(Unit& u, BigFireGrid* grid);
    engine::Handle<Unit> unitLife_;
};

// A ground unit standing in fire drives to the nearest cell that does not
// burn (within 20 cells, its road path ending in that cell), finding another
// when the one it heads for catches fire, then takes up the area-fire order
// the burn interrupted. Without a safe cell it takes that order up at once.
class EscapeFromBigFireTask : public GenericTask {
public:
    static constexpr int kSearchRange = 20;

    // Only an area-fire order is taken up again afterwards.
    EscapeFromBigFireTask(Unit* unit, std::shared_ptr<ITask> interrupted);
    TaskRoutine Execute() override;
    void Abort() override;

    Unit* unit;
    std::shared_ptr<ITask> currentTask;
    std::shared_ptr<ITask> move;
    std::vector<BigFireGrid::Cell> banned;
    std::optional<BigFireGrid::Cell> target;

private:
    void BackToExtinguishing();
    engine::Handle<Unit> unitLife_;
};
