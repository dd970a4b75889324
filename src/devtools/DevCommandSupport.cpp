/*
 * Gives console commands the road graph and the mark for a cheated game. Roads builds on FindRoads
 * and throws instead of returning null, so its callers need no check. Marking wraps a command so
 * that MarkGameCheated follows the original call.
 */
#include "devtools/DevCommandSupport.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "mapdata/roads/RoadCommands.h"
#include "mapdata/roads/RoadGraph.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace DevCommands {

const RoadGraph* FindRoads() { return RoadCommands::ActiveRoads(); }

const RoadGraph& Roads() {
    if (const RoadGraph* roads = FindRoads()) return *roads;
    throw std::runtime_error("no road graph: no city is set up");
}

void FinishRunningDutyWithReputation() { GameConsole::FinishDutyWithReputation(); }

void MarkGameCheated() {
    // The shared pointer keeps the game alive while its flag is set.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->cheatsUsed = true;
}

engine::ConsoleCommand Marking(engine::ConsoleCommand command) {
    // A command that fails has changed nothing: only a run to its end marks.
    command.invoke = [inner = std::move(command.invoke)](const std::vector<engine::ConsoleValue>& values) {
        // An exception from here skips the marking; WithAccess marks before its command runs.
        inner(values);
        MarkGameCheated();
    };
    return command;
}

void NotAvailable(std::string_view command) {
    engine::Log::Error(fmt::format("{}: not available in this build", command));
}

}  // namespace DevCommands
