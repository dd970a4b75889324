/*
 * Lights an area fire by starting one AddFire routine on the city's fire grid for each given cell.
 */
#include "story/actions/HazardActions.h"

#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "engine/log/Log.h"
#include "story/services/ScenarioServices.h"

SpawnAreaFireEventAction::SpawnAreaFireEventAction(std::vector<engine::Vector2Int> cells,
                                                   ActionDelay delayBeforeExecution,
                                                   std::function<void()> actionOnStart)
    : cells_(std::move(cells)), actionOnStart_(std::move(actionOnStart)) {
    DelayBeforeExecution = std::move(delayBeforeExecution);
}

void SpawnAreaFireEventAction::Execute() {
    // Runs before the grid is looked up, so the callback comes even when no fire can be lit.
    if (actionOnStart_) actionOnStart_();
    GridsParent* holder = GridsParent::instance();
    // Null covers both cases: no grids parent, or a parent without a fire grid.
    BigFireGrid* grid = holder ? holder->FireGrid.get() : nullptr;
    if (!grid) {
        // An empty cell list has nothing to light, so it passes without a warning.
        if (!cells_.empty()) engine::Log::Warning("No fire grid: the area fire is not lit");
        return;
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (i > 0) engine::Log::Warning("Several cells lit for one area fire: the action keeps the last one's routine");
        ActionRoutine = ScenarioServices::StartRoutine(grid->AddFire(cells_[i].x, cells_[i].y, FIRE_VALUE, true));
    }
}
