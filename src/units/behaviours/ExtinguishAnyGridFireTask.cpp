#include <algorithm>
#include <cmath>
#include <vector>

#include "city/grids/BigFireGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/updates/UtilsGameTime.h"
#include "units/behaviours/IUnitFireGrid.h"
#include "units/movement/MapMoveTask.h"
#include "units/behaviours/ExtinguishGridFireTask.h"
#include "units/scene/ISceneMover.h"
#include "units/scene/IUnitScene.h"
#include "units/tasks/OrderTasks.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

namespace {

constexpr float kRecheckSeconds = 70;
// The big-fire bit of a scene's type.
constexpr int kBigFireSceneType = 32;

float GameTimeStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

}  // namespace

ExtinguishAnyGridFireTask::ExtinguishAnyGridFireTask(Unit* unit, IUnitScene* scene)
    : unit(unit), bigFireScene(scene), startingIncident(scene ? scene->IncidentOwner() : nullptr), unitLife_(unit) {}

IUnitScene* ExtinguishAnyGridFireTask::SiblingScene() const {
    if (!startingIncident) return nullptr;
    IUnitScene* own = bigFireScene.Get();
    for (IUnitScene* scene : Unit::DutyScenes())
        if (scene && scene != own && !scene->ended() && scene->IncidentOwner() == startingIncident &&
            (scene->sceneType() & kBigFireSceneType) != 0)
            return scene;
    return nullptr;
}

IUnitScene* ExtinguishAnyGridFireTask::NearestBurningScene(engine::Vector3 from) {
    IUnitScene* best = nullptr;
    float bestD = 0;
    for (IUnitScene* scene : Unit::DutyScenes()) {
        if (!scene || scene->ended() || (scene->sceneType() & kBigFireSceneType) == 0) continue;
        const float d = (scene->Position() - from).SqrMagnitude();
        if (!best || d < bestD) {
            best = scene;
            bestD = d;
        }
    }
    return best;
}

void ExtinguishAnyGridFireTask::HandOver(Unit& u, BigFireGrid* grid) {
    // Only a scene lost while the fire still burns hands over: with nothing
    // burning the siblings would hand the unit back and forth every frame.
    if (SceneStands() || !grid || grid->BurningTiles().empty()) return;
    if (IUnitScene* next = SiblingScene()) u.TryEnqueueTask(std::make_shared<ExtinguishAnyGridFireTask>(&u, next));
}

engine::Transform* ExtinguishAnyGridFireTask::followTransform() const {
    IUnitScene* scene = bigFireScene.Get();
    engine::Component* marker = scene ? scene->MarkerComponent() : nullptr;
    return marker && marker->gameObject() ? marker->gameObject()->transform() : nullptr;
}

TaskExecuter* ExtinguishAnyGridFireTask::FollowedTaskExecuter() {
    IUnitScene* scene = bigFireScene.Get();
    ISceneMover* mover = scene ? scene->Movement() : nullptr;
    return mover ? mover->GetTaskExecuter() : nullptr;
}

bool ExtinguishAnyGridFireTask::SceneStands() const {
    IUnitScene* scene = bigFireScene.Get();
    return scene && !scene->ended();
}

bool ExtinguishAnyGridFireTask::FireInReach(const BigFireGrid& grid, engine::Vector3 at) {
    const BigFireGrid::Cell own = grid.FireGridCell(at);
    if (grid.GetFire(own) > 0) return true;
    const std::vector<BigFireGrid::Cell> around = grid.FireGridCellsInRange(own, 1);
    return std::any_of(around.begin(), around.end(), [&grid](BigFireGrid::Cell c) { return grid.GetFire(c) > 0; });
}

engine::Vector3 ExtinguishAnyGridFireTask::TargetWithOffset(engine::Vector3 cell, engine::Vector3 from, float cellSize) {
    const float dx = from.x - cell.x, dz = from.z - cell.z;
    engine::Vector3 out = cell;
    if (std::fabs(dx) > std::fabs(dz))
        out.x += dx > 0 ? cellSize : -cellSize;
    else
        out.z += dz > 0 ? cellSize : -cellSize;
    return out;
}

engine::Vector3 ExtinguishAnyGridFireTask::GetDestination() {
    if (IUnitScene* scene = bigFireScene.Get()) return scene->Position();
    Unit* u = unitLife_.Get();
    return u ? u->WorldPosition() : engine::Vector3{};
}

TaskRoutine ExtinguishAnyGridFireTask::Execute() {
    for (;;) {
        Unit* u = unitLife_.Get();
        if (!u) co_return;
        BigFireGrid* grid = UnitFireGridServices::Grid().FireGrid();
        if (abort || !SceneStands() || !grid || grid->BurningTiles().empty()) {
            Abort();
            HandOver(*u, grid);
            u->TurnOffSiren();
            co_return;
        }
        // Cells tried since the last start over: a failed drive picks the next nearest.
        std::vector<BigFireGrid::Cell> tried;
        bool arrived = false;
        while (!arrived && tried.size() <= grid->BurningTiles().size()) {
            const engine::Vector3 cell = grid->GetNearestBurningCell(bigFireScene.Get()->Position(), tried);
            tried.push_back(grid->FireGridCell(cell));
            nodeToGo = cell;
            moveTask = u->GetMoveTask(TargetWithOffset(cell, u->WorldPosition(), grid->CellSize()), false, false);
            auto* road = dynamic_cast<RoadMoveTask*>(moveTask.get());
            if (road) {
                road->checkLastNodeDistance = false;
                // The fire closes the roads around it as it spreads: a closed
                // node ahead stops the truck there, and the order goes on from
                // there (it fights when the fire is in reach, else it tries the
                // next cell) instead of being dropped with the unit's every task.
                road->endsShortOfClosedNode = true;
            }
            // Each drive shows the squad on its way to the scene, its siren
            // on: the abort of a drive given up on the way shows it idle and
            // turns the siren off.
            u->TurnOnSiren();
            u->SetStatus(UnitStatusType::GOING_TO_INCIDENT);
            bool givenUp = false;
            {
                // Every 70 s of the drive the target is looked at again: a cell
                // whose fire rose above 5, or with no fire left around it, is given up.
                float recheck = kRecheckSeconds;
                TaskStepper stepper(moveTask);
                TaskValue value;
                while (stepper.Step(value)) {
                    co_yield value;
                    if (!unitLife_.Get() || !SceneStands()) break;
                    recheck -= GameTimeStep();
                    if (recheck > 0) continue;
                    recheck = kRecheckSeconds;
                    BigFireGrid* live = UnitFireGridServices::Grid().FireGrid();
                    if (!live) break;
                    const BigFireGrid::Cell target = live->FireGridCell(nodeToGo);
                    if (live->GetFire(target) > 5 || live->GetMaxAdjacentFire(target) <= 0) {
                        givenUp = true;
                        break;
                    }
                }
            }
            if (!(u = unitLife_.Get())) co_return;
            if (!SceneStands()) break;
            if (givenUp) {
                moveTask->Abort();
                grid = UnitFireGridServices::Grid().FireGrid();
                if (!grid) break;
                continue;
            }
            grid = UnitFireGridServices::Grid().FireGrid();
            if (!grid) break;
            // A drive that ended where no fire is within the fight's reach (a
            // road stops two cells short of a park's fire) counts as failed:
            // fought from there, the fight ends at once, and the next round
            // picks the same cell again, so the truck stood by the fire for
            // the rest of it without spraying.
            arrived = !(road && road->PathFailed()) && FireInReach(*grid, u->WorldPosition());
        }
        // Only a drive cut short is aborted: the abort of one that arrived
        // showed the squad idle, its siren off, until its fight began.
        if (moveTask && !arrived) moveTask->Abort();
        moveTask = nullptr;
        if (!arrived || !SceneStands()) {
            co_yield NextFrame();
            continue;
        }
        extinguishGridFireTask = std::make_shared<ExtinguishGridFireTask>(u, u->WorldPosition(), true);
        {
            TaskStepper stepper(extinguishGridFireTask);
            TaskValue value;
            while (stepper.Step(value)) {
                co_yield value;
                // The scene gone ends the fight with it.
                if (!unitLife_.Get() || !SceneStands()) break;
            }
        }
        if (extinguishGridFireTask) extinguishGridFireTask->Abort();
        extinguishGridFireTask = nullptr;
        co_yield NextFrame();
    }
}

void ExtinguishAnyGridFireTask::Abort() {
    if (moveTask) moveTask->Abort();
    moveTask = nullptr;
    if (extinguishGridFireTask) extinguishGridFireTask->Abort();
    extinguishGridFireTask = nullptr;
}
