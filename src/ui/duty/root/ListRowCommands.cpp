#include "ui/duty/root/ListRowCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"

namespace {

// The list rows here are drawn by the lists themselves: no layout groups to switch off.
void ODIncidentListTagOptymaliz() {
    engine::Log::Info("ODIncidentListTagOptymaliz: the incident-list rows have no layout groups to switch off");
}

void ODAddCanvasToUnitListInfo() {
    engine::Log::Info("ODAddCanvasToUnitListInfo: the unit-list rows already redraw apart from their list");
}

}  // namespace

void ListRowCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("ODIncidentListTagOptymaliz", &ODIncidentListTagOptymaliz));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("ODAddCanvasToUnitListInfo", &ODAddCanvasToUnitListInfo));
}
