/*
 * Walks the barrier incidents a cluster action has spawned, in spawn order, and floods the grid at
 * those still unsolved when their turn comes. Each barrier is looked at once, with a game-time
 * wait between checks. The cluster is shared and may still be spawning while this routine runs.
 */
#include "story/actions/StartFloodEventAction.h"

#include <fmt/format.h>

#include "city/grids/FloodGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"
#include "story/services/ScenarioServices.h"

StartFloodEventAction::StartFloodEventAction(std::shared_ptr<SpawnIncidentClusterEventAction> cluster, FloodGrid* grid,
                                             float delay, ActionDelay delayBeforeExecution)
    : barricades(std::move(cluster)), delayBetweenCheckingBarries(delay), floodGrid_(grid) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

void StartFloodEventAction::Execute() {
    ActionRoutine =
        ScenarioServices::StartRoutine(Run(std::static_pointer_cast<StartFloodEventAction>(shared_from_this())));
}

FloodGrid* StartFloodEventAction::Grid() const {
    GridsParent* holder = GridsParent::instance();
    // The stored grid is not owned, so it is only compared with the current one and handed out on
    // a match. Run asks again for each barrier because the grids may change during a wait.
    return holder && floodGrid_ && holder->Flood() == floodGrid_ ? floodGrid_ : nullptr;
}

engine::Routine StartFloodEventAction::Run(std::shared_ptr<StartFloodEventAction> self) {
    if (!self->barricades) co_return;
    // The size is read on each pass, so barriers added during a wait are included, but the routine
    // ends once it has caught up. Barrier 0 is checked at once; with a delay of 30, barrier 2
    // follows after 60.
    for (std::size_t i = 0; i < self->barricades->SpawnedIncidents.size(); ++i) {
        // Refers into a vector the cluster may enlarge during the wait, so it must not be used
        // after the co_yield below.
        const std::shared_ptr<Incident>& barrier = self->barricades->SpawnedIncidents[i];
        if (barrier && ScenarioServices::Incidents().IsLive(*barrier)) {
            std::vector<Scene*> scenes = barrier->GetScenes();
            Scene* first = scenes.empty() ? nullptr : scenes.front();
            IncidentScene* scene = first ? first->incidentScene.get() : nullptr;
            FloodGrid* grid = self->Grid();
            // A solved barrier holds, and one without a scene or a current grid is passed over
            // without a flood.
            if (scene && grid && scene->solveType != IncidentScene::SolveType::SOLVED) {
                const engine::Vector3 at = scene->location ? scene->location->position : first->GetPosition();
                const FloodGrid::Cell cell = grid->FloodCell(at);
                // A barrier being worked on is given up: the water is through.
                if (scene->solveType == IncidentScene::SolveType::IN_PROGRESS) scene->Ignore(false);
                grid->StartFlood(cell.x, cell.y);
                engine::Log::Info(fmt::format("Flood barrier {0} not secured: the water comes in at {1},{2}", i,
                                              cell.x, cell.y));
            }
        }
        co_yield Utils::WaitByGameplayTime(self->delayBetweenCheckingBarries);
        if (!Utils::GetGameplayClock().IsDutyMode()) co_return;
    }
}
