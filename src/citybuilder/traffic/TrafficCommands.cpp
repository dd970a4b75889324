/*
 * Three developer console commands that each write one traffic tuning value. Two store into the
 * shared TrafficConfig section, while SetFasterUnJam2 writes the static frame wait of
 * RoadblockJamController, so it applies to whichever controller is current. Register binds the
 * functions, with their argument names, to the set named after the gameplay scene.
 */
#include "citybuilder/traffic/TrafficCommands.h"

#include <cstdint>

#include "app/config/DevSection.h"
#include "app/config/world/TrafficConfig.h"
#include "app/state/GameState.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "engine/console/SetCommands.h"

namespace {

void SetFasterUnJam(float multiplayerDecreasJam) {
    DevSection<TrafficConfig>().multiplayerDecreasJam = multiplayerDecreasJam;
}

// Stored as given, with no range check here.
void SetFasterUnJam2(int32_t frameWaitEachJam) { RoadblockJamController::frameWaitEachJam = frameWaitEachJam; }

void SetChangePropertyBlock(bool changePropertyBlock) {
    DevSection<TrafficConfig>().changePropertyBlock = changePropertyBlock;
}

}  // namespace

void TrafficCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("SetFasterUnJam", &SetFasterUnJam, {"multiplayerDecreasJam"}));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("SetFasterUnJam2", &SetFasterUnJam2, {"frameWaitEachJam"}));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("SetChangePropertyBlock", &SetChangePropertyBlock, {"changePropertyBlock"}));
}
