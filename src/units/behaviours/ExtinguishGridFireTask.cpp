/*
 * Holds two coroutine tasks for fire units: a fight against the fire on the grid cells around one
 * position, and a trip that refills the tank. The fight steps its drive inline, lists the burning
 * cells, then in each frame pours on them, updates the list and drains water until the list is
 * empty. Listed cells are also marked on the grid, so list and marks have to change together.
 * Either task may be resumed after its unit or the grid has gone, so the unit handle and the live
 * grid are looked up again after a yield. A dry tank ends the fight and hands over to the refill.
 */
#include "units/behaviours/ExtinguishGridFireTask.h"

#include <algorithm>
#include <optional>

#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "app/config/FireParametersConfig.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/movement/MapMoveTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/scene/GoToPOITask.h"
#include "units/unit/Unit.h"

namespace {

float GameTimeStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

BigFireGrid* LiveGrid() { return UnitFireGridServices::Grid().FireGrid(); }

// When this is true, the fight queues no follow-up orders of its own: it neither moves on to a
// next fire nor queues its refill as a separate order.
bool FightsAnAreaFire(Unit& unit) { return dynamic_cast<ExtinguishAnyGridFireTask*>(unit.CurrentTask().get()) != nullptr; }

}  // namespace

ExtinguishGridFireTask::ExtinguishGridFireTask(Unit* unit, engine::Vector3 targetPosition, bool yieldOutOfWaterTask)
    : unit(unit), targetPosition(targetPosition), yieldOutOfWaterTask(yieldOutOfWaterTask), unitLife_(unit) {
    const FireParametersConfig& fire = DevSection<FireParametersConfig>();
    initEnergyIncrease = fire.secureTileInitEnergyIncrease;
    initEnergyLimit = fire.secureTileInitEnergyLimit;
    // Without a grid at this moment the cells stay unset, and Execute fixes them after the drive.
    if (BigFireGrid* grid = LiveGrid()) FixCells(*grid);
}

// The range lookup can return the centre cell too. It is erased because the own cell follows other
// rules, and keeping it among the neighbours would list it twice at the start of a fight.
void ExtinguishGridFireTask::FixCells(BigFireGrid& grid) {
    unitCell = grid.FireGridCell(targetPosition);
    surroundingCells = grid.FireGridCellsInRange(unitCell, 1);
    std::erase(surroundingCells, unitCell);
    cellsFixedOn_ = &grid;
}

// Empty seats and members without gear add nothing extra. With a base of 2, two members of skill 3
// and 4, one gear bonus of 5 and a vehicle bonus of 6, the result is 2 + 3 + 4 + 5 + 6 = 20.
float ExtinguishGridFireTask::FireReduction(const Unit& unit) {
    float r = DevSection<FireParametersConfig>().gridFireReduction;
    if (!unit.squad) return r;
    for (const auto& m : unit.squad->members) {
        if (!m) continue;
        r += m->technicalSkill;
        if (m->equippedGear) r += m->equippedGear->SumBonus(EquipmentBonus::FIRE);
    }
    if (const ::VehicleType* type = unit.squad->VehicleType()) r += type->GetBonus(VehicleBonus::FIRE);
    return r;
}

bool ExtinguishGridFireTask::Listed(Cell c) const {
    return std::find(cellsToExtinguish.begin(), cellsToExtinguish.end(), c) != cellsToExtinguish.end();
}

// Does not look for duplicates: callers test Listed first or start from an empty list. A cell
// listed twice would take two shares in Pour.
void ExtinguishGridFireTask::List(BigFireGrid& grid, Cell c) {
    cellsToExtinguish.push_back(c);
    grid.StartExtinguishingCell(c);
}

void ExtinguishGridFireTask::Unlist(BigFireGrid& grid, Cell c) {
    std::erase(cellsToExtinguish, c);
    grid.StopExtinguishingCell(c);
}

void ExtinguishGridFireTask::StopMarks() {
    // A grid rebuilt or gone since has no marks of ours to take back.
    if (markedGrid_ && markedGrid_ == LiveGrid())
        for (Cell c : cellsToExtinguish) markedGrid_->StopExtinguishingCell(c);
    // With the list empty and the grid pointer null, a second call does nothing, so Abort may come
    // again after the fight has ended.
    cellsToExtinguish.clear();
    markedGrid_ = nullptr;
}

// The reduction is split evenly over the listed cells, those already out included. With r = 20,
// four cells and dt = 0.1, each share is 20 / 4 * 0.1 = 0.5. The list must not be empty, which
// Execute checks before it calls this.
void ExtinguishGridFireTask::Pour(BigFireGrid& grid, float r, float dt) {
    const float share = r / static_cast<float>(cellsToExtinguish.size()) * dt;
    for (Cell c : cellsToExtinguish) {
        // Skipping cells that are already out means the statistics below count a cell only in the
        // frame its fire reaches zero.
        if (grid.GetFire(c) <= 0) continue;
        grid.DecreaseFire(c, share);
        if (grid.GetFire(c) <= 0) {
            if (auto game = LevelDataHelper::GetLevelData(); game && game->activeStatistics)
                game->activeStatistics->SumExtingushedCells(1);
            AchievementsGranter::IncreaseBigFireExtinguishCounter();
        }
    }
    // On a cell that is out, the share raises the init energy instead, up to about half the limit.
    // This pass runs second, so a cell put out just now gains from it in the same frame.
    for (Cell c : cellsToExtinguish)
        if (grid.GetFire(c) <= 0 && grid.GetInitEnergy(c) < initEnergyLimit / 2) grid.IncreaseInitEnergy(c, share);
}

// A neighbour that is out stays listed until its init energy reaches half the limit: with a limit
// of 10 it stays at 4 and leaves at 5. Neighbours that catch fire during the fight join the list
// here.
void ExtinguishGridFireTask::UpdateList(BigFireGrid& grid) {
    for (Cell c : surroundingCells) {
        const bool burns = grid.GetFire(c) > 0;
        if (burns && !Listed(c))
            List(grid, c);
        else if (!burns && Listed(c) && grid.GetInitEnergy(c) >= initEnergyLimit / 2)
            Unlist(grid, c);
    }
    // The own cell leaves the list as soon as its fire is out, because Execute raises its init
    // energy separately.
    const bool burns = grid.GetFire(unitCell) > 0;
    if (Listed(unitCell) && !burns)
        Unlist(grid, unitCell);
    else if (!Listed(unitCell) && burns)
        List(grid, unitCell);
}

// Fire that has reached a neighbour since the last list update is fought from the same cell again.
// Otherwise the new position is the neighbour with the most burning cells around it.
void ExtinguishGridFireTask::FindCellsToExtinguish(Unit& u, BigFireGrid& grid) {
    const auto burns = [&grid](Cell c) { return grid.GetFire(c) > 0; };
    if (std::any_of(surroundingCells.begin(), surroundingCells.end(), burns)) {
        u.EnqueueExtinguishFireTask(grid.FireGridCellCenter(unitCell));
        return;
    }
    std::optional<Cell> best;
    std::size_t most = 0;
    for (Cell c : surroundingCells) {
        if (burns(c)) continue;
        std::vector<Cell> around = grid.FireGridCellsInRange(c, 1);
        const auto count = static_cast<std::size_t>(
            std::count_if(around.begin(), around.end(), [&](Cell n) { return n != c && burns(n); }));
        // The strict comparison keeps the first of equal candidates and never picks a cell with no
        // fire around it: counts of 0, 1, 3, 3 choose the third cell.
        if (count > most) {
            most = count;
            best = c;
        }
    }
    if (best) u.EnqueueExtinguishFireTask(grid.FireGridCellCenter(*best));
}

TaskRoutine ExtinguishGridFireTask::Execute() {
    Unit* u = unitLife_.Get();
    if (!u) co_return;
    u->TurnOnSiren();
    move = u->GetMoveTask(targetPosition, false, false);
    // Driven in place, not as a task of its own: the drive's end is no end
    // of the order, which would show the unit idle and free before it fights.
    {
        TaskStepper stepper(move);
        TaskValue value;
        while (stepper.Step(value)) co_yield value;
    }
    // The drive is over, so a later Abort must not reach it any more.
    move = nullptr;
    if (!(u = unitLife_.Get())) co_return;
    BigFireGrid* grid = LiveGrid();
    if (!grid) {
        u->TurnOffSiren();
        co_return;
    }
    // Ordered before the grid was set (or on another one): the cells come from this one.
    if (cellsFixedOn_ != grid) FixCells(*grid);
    u->TurnOnSiren();
    u->SetStatus(UnitStatusType::SOLVING_INCIDENT);
    // Set before the first cell is marked, since StopMarks takes marks back only from the grid
    // stored here.
    markedGrid_ = grid;
    for (Cell c : surroundingCells)
        if (grid->GetFire(c) > 0) List(*grid, c);
    if (grid->GetFire(unitCell) > 0) List(*grid, unitCell);
    // Worked out once, so changes to crew or gear during the fight do not alter the rate.
    const float r = FireReduction(*u);
    const float waterPerReduction = DevSection<FireParametersConfig>().waterPerFireGridReduction;
    for (;;) {
        if (!(u = unitLife_.Get())) co_return;
        grid = LiveGrid();
        // The list is dropped without calling the stored grid, which may no longer exist.
        if (!grid || grid != markedGrid_) {
            cellsToExtinguish.clear();
            markedGrid_ = nullptr;
            u->TurnOffSiren();
            co_return;
        }
        if (cellsToExtinguish.empty()) {
            if (DevSection<BigFireConfig>().unitMoveToNextFire && !FightsAnAreaFire(*u))
                FindCellsToExtinguish(*u, *grid);
            u->TurnOffSiren();
            co_return;
        }
        if (u->squad && u->squad->WaterAmount <= 0) {
            // Takes the marks off the grid. It has to come before rtbTask is set, or Abort would
            // stop the new refill as well.
            Abort();
            rtbTask = std::make_shared<RefillWaterTask>(u);
            if (!yieldOutOfWaterTask && !FightsAnAreaFire(*u)) {
                // Filled up, the squad comes back to the fire that is still nearest.
                u->TryEnqueueTask(rtbTask);
                if (IUnitScene* scene = ExtinguishAnyGridFireTask::NearestBurningScene(u->WorldPosition()))
                    u->TryEnqueueTask(std::make_shared<ExtinguishAnyGridFireTask>(u, scene));
                co_return;
            }
            // Here the refill runs as a step of this task, so the unit's order lasts until the
            // tank trip is done.
            co_yield std::shared_ptr<ITask>(rtbTask);
            co_return;
        }
        const float dt = GameTimeStep();
        Pour(*grid, r, dt);
        UpdateList(*grid);
        // Water use follows the whole reduction, however many cells share it: r = 20, dt = 0.1 and
        // a factor of 0.5 cost 1 unit of water.
        if (u->squad) u->squad->SubstractWater(r * dt * waterPerReduction);
        // The own cell's init energy starts to rise only after this countdown, which runs down
        // only in frames spent pouring.
        if (timeToSecureCell > 0)
            timeToSecureCell -= dt;
        else if (grid->GetInitEnergy(unitCell) < initEnergyLimit)
            grid->IncreaseInitEnergy(unitCell, initEnergyIncrease * dt);
        co_yield NextFrame();
    }
}

void ExtinguishGridFireTask::Abort() {
    if (move) move->Abort();
    if (rtbTask) rtbTask->Abort();
    StopMarks();
}

// ---- RefillWaterTask -------------------------------------------------------

RefillWaterTask::RefillWaterTask(Unit* unit) : unit(unit), unitLife_(unit) {}

TaskRoutine RefillWaterTask::Execute() {
    Unit* u = unitLife_.Get();
    if (!u) co_return;
    // The trip fills a fire squad's tank at the station and gives the unit
    // its state back; outside every district the outside stations count too.
    auto trip = std::make_shared<GoToPOITask>(u, PoiType::FIRE_STATION, false, std::nullopt, u->GetDistrict() == nullptr);
    // Stored before the wait so that Abort and GetDestination can already reach the trip.
    move = trip;
    while (!trip->SearchAnswered()) co_yield NextFrame();
    if (!(u = unitLife_.Get())) co_return;
    // A water cell nearer than the station: the search is stepped here, and
    // given up when the grid it reads is no longer the live one.
    waterPos.reset();
    if (BigFireGrid* grid = LiveGrid(); grid && grid->HasWaterCell) {
        // Without a station the range is nil: only the unit's own cell counts.
        const engine::Vector3 here = u->WorldPosition();
        // The distance to the station caps the search, so a water cell is taken only if it lies no
        // farther away in a straight line.
        const float range = (trip->SearchResult().value_or(here) - here).Magnitude();
        auto found = std::make_shared<engine::RoutineResponse<std::optional<engine::Vector3>>>();
        engine::Routine search = grid->GetClosestWaterCellInRange(here, range, found);
        while (search.Step()) {
            co_yield NextFrame();
            if (LiveGrid() != grid || !unitLife_.Get()) break;
        }
        // A search broken off above is not done, so waterPos stays empty and the unit takes the
        // station trip.
        if (search.Done() && found->HasValue()) waterPos = found->responseObject;
    }
    if (!(u = unitLife_.Get())) co_return;
    if (waterPos) {
        move = u->GetMoveTask(*waterPos, false, false);
        u->SetStatus(UnitStatusType::GOING);
        {
            TaskStepper stepper(move);
            TaskValue value;
            while (stepper.Step(value)) co_yield value;
        }
        if (!(u = unitLife_.Get())) co_return;
        auto* road = dynamic_cast<RoadMoveTask*>(move.get());
        // Water the unit cannot stand by (the road ends short of it) sends it on to the station.
        if (!(road && road->PathFailed()) && UnitFireGridServices::Grid().IsWaterAround(u->WorldPosition())) {
            move = nullptr;
            // Standing still by water, the unit fills itself each frame.
            for (;;) {
                // This loop only waits; the water itself is added by Unit::TryToRefillWater. It
                // ends when the tank is full, the water is gone or the squad is no fire squad with
                // a vehicle.
                if (!(u = unitLife_.Get()) || !u->squad) co_return;
                const ::VehicleType* vehicle = u->squad->VehicleType();
                if (u->squad->Type() != ManagementObject::ObjectType::FIRE || !vehicle ||
                    u->squad->WaterAmount >= vehicle->WaterCapacity || !UnitFireGridServices::Grid().IsWaterAround(u->WorldPosition()))
                    break;
                co_yield NextFrame();
            }
            co_return;
        }
    }
    // The drive to the water may have replaced the trip in this field, so it is put back before
    // being stepped.
    move = trip;
    {
        // In place too: the trip is a step of the refill.
        TaskStepper stepper(move);
        TaskValue value;
        while (stepper.Step(value)) co_yield value;
    }
    move = nullptr;
}

void RefillWaterTask::Abort() {
    if (move) move->Abort();
}

// When the current move is not the station trip, this answers with the unit's own position, or the
// zero vector once the unit is gone.
engine::Vector3 RefillWaterTask::GetDestination() {
    if (auto* trip = dynamic_cast<GoToPOITask*>(move.get())) return trip->GetDestination();
    Unit* u = unitLife_.Get();
    return u ? u->WorldPosition() : engine::Vector3{};
}
