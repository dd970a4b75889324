#pragma once
// Event actions over the city's hazard grids.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "story/actions/EventAction.h"

// Sets cells of the duty's fire grid burning (fire 10, forced). The routine
// kept is the last cell's: several cells are ignited as one fire.
class SpawnAreaFireEventAction : public IEventAction {
public:
    SpawnAreaFireEventAction(std::vector<engine::Vector2Int> cells, ActionDelay delayBeforeExecution,
                             std::function<void()> actionOnStart = {});
    void Execute() override;

    static constexpr double FIRE_VALUE = 10;

private:
    std::vector<engine::Vector2Int> cells_;
    std::function<void()> actionOnStart_;
};
