// The gameplay set's commands on the running duty: test calls and the
// scene's and the road graph's diagnostics.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "calls/window/CallWindow.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/path/Pathfinder.h"
#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/RoadGraph.h"
#include "model/duty/GameManager.h"
#include "devtools/CommandTable.h"

using engine::Log;

void CommandManager::StartCallTest(const std::string& callID) {
    CallWindow* window = CallWindow::instance();
    if (!window) throw std::runtime_error("no call window in this scene");
    retestCallId = callID;
    StartRoutine(window->StartCall(callID, true, true, false, {}, "1"));
}

void CommandManager::ODShowCountChldren(const std::string& name) {
    if (engine::GameObject* found = DevCommands::FindSceneObject(name))
        Log::Info("go.transform.childCount=" + std::to_string(found->transform()->childCount()));
}


void CommandManager::ODGetNavNodesCount() {
    Log::Info("rg.GetNavConnections().Length=" + std::to_string(DevCommands::Roads().GetNavConnections().size()));
}

void CommandManager::ODGetNavNodesCost() {
    int cost0 = 0, cost1 = 0, cost2 = 0;
    for (const auto& connection : DevCommands::Roads().GetNavConnections()) {
        if (!connection) continue;
        if (connection->cost == 0) ++cost0;
        if (connection->cost == 1) ++cost1;
        if (connection->from && connection->to &&
            engine::Vector3::Distance(connection->from->position, connection->to->position) <
                static_cast<float>(connection->cost))
            ++cost2;
    }
    Log::Info("rg.GetNavConnections()[i].cost == 0 cost0=" + std::to_string(cost0));
    Log::Info("rg.GetNavConnections()[i].cost == 1 cost1=" + std::to_string(cost1));
    Log::Info("distance < rg.GetNavConnections()[i].cost cost2=" + std::to_string(cost2));
}

void CommandTable::AddDutyCommands() {
    changing(Cmd("StartCallTest", &CommandManager::StartCallTest,
            {ConsoleArg("callID").Suggest(&CommandManager::CallsAutocomplete)}));
    dev(Cmd("ODShowCountChldren", &CommandManager::ODShowCountChldren, {"name"}));
    dev(Cmd("ODGetNavNodesCount", &CommandManager::ODGetNavNodesCount));
    dev(Cmd("ODGetNavNodesCost", &CommandManager::ODGetNavNodesCost));
}
