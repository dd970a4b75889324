#include "city/grids/ZombiGrid.h"

#include "engine/log/Log.h"

// Marking is normal play: logged at info level (at error level every run
// with an infected spot would read as failing).
void ZombiGrid::MarkZombi() {
    engine::Log::Info("MarkZombi");
    if (particleSystemZombi) particleSystemZombi->playing = true;
}

void ZombiGrid::UnMarkZombi() {
    engine::Log::Info("UnMarkZombi");
    if (particleSystemZombi) particleSystemZombi->playing = false;
}
