#pragma once
// The fight against the area fire around one position: the unit drives
// there with its siren on, then every frame pours water on the burning cells
// among its own cell and the four beside it, keeps cells already put out
// until they are safe, and secures its own cell. Out of water it goes to
// refill. The grid is read live each frame (a city reset or unloaded ends
// the fight).
#include <memory>
#include <optional>
#include <vector>

#include "city/grids/BigFireGrid.h"
#include "engine/core/Object.h"
#include "units/tasks/GenericTask.h"

class Unit;
class RefillWaterTask;

class ExtinguishGridFireTask : public GenericTask {
public:
    using Cell = BigFireGrid::Cell;

    ExtinguishGridFireTask(Unit* unit, engine::Vector3 targetPosition, bool yieldOutOfWaterTask = false);
    TaskRoutine Execute() override;
    void Abort() override;

    // The fire a second the squad takes off: the base reduction, each
    // member's technical skill and fire gear, and the vehicle's fire bonus.
    static float FireReduction(const Unit& unit);

    Unit* unit;
    engine::Vector3 targetPosition;
    Cell unitCell{};
    std::vector<Cell> surroundingCells;
    float timeToSecureCell = 5;
    float initEnergyIncrease = 0, initEnergyLimit = 0;
    std::vector<Cell> cellsToExtinguish;
    bool yieldOutOfWaterTask = false;
    std::shared_ptr<ITask> move;
    std::shared_ptr<RefillWaterTask> rtbTask;

private:
    // One frame of work over dt game seconds with reduction r.
    void Pour(BigFireGrid& grid, float r, float dt);
    void UpdateList(BigFireGrid& grid);
    void List(BigFireGrid& grid, Cell c);
    void Unlist(BigFireGrid& grid, Cell c);
    bool Listed(Cell c) const;
    void StopMarks();
    // A new fight next door when the cells around are out.
    void FindCellsToExtinguish(Unit& u, BigFireGrid& grid);
    void FixCells(BigFireGrid& grid);

    engine::Handle<Unit> unitLife_;
    BigFireGrid* markedGrid_ = nullptr;
    BigFireGrid* cellsFixedOn_ = nullptr;
};

// Fills the tank: at a water cell of the fire grid nearer than the nearest
// fire station (a unit standing still by water fills itself), else at the
// station, then gives the unit back the state it had.
class RefillWaterTask : public GenericTask, public ITaskWithDestination {
public:
    explicit RefillWaterTask(Unit* unit);
    TaskRoutine Execute() override;
    void Abort() override;
    engine::Vector3 GetDestination() override;
    bool CanMove() override { return true; }
    bool ShouldDrawPath() override { return true; }
    bool PathFailed() const override { return false; }

    Unit* unit;
    std::optional<engine::Vector3> waterPos;
    std::shared_ptr<ITask> move;

private:
    engine::Handle<Unit> unitLife_;
};
