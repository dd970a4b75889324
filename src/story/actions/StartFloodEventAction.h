#pragma once
// Walks over the flood barriers a cluster action spawned, one per interval,
// and lets the water in at each barrier the player has not secured.
#include <memory>

#include "story/actions/EventAction.h"

class FloodGrid;
class SpawnIncidentClusterEventAction;

class StartFloodEventAction : public IEventAction {
public:
    StartFloodEventAction(std::shared_ptr<SpawnIncidentClusterEventAction> barricades, FloodGrid* floodGrid,
                          float delayBetweenCheckingBarries, ActionDelay delayBeforeExecution);
    void Execute() override;

    std::shared_ptr<SpawnIncidentClusterEventAction> barricades;
    float delayBetweenCheckingBarries = 0;

private:
    static engine::Routine Run(std::shared_ptr<StartFloodEventAction> self);
    // The grid the duty's grids holder has now, when it is still this action's:
    // the holder tears its grid down at the duty's end.
    FloodGrid* Grid() const;
    FloodGrid* floodGrid_ = nullptr;
};
