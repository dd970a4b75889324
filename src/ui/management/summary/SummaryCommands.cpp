/*
 * Adds a developer console function to the gameplay scene's command set; when run, it looks up the
 * current end-of-duty summary and logs the row count of its incident list, changing nothing.
 */
#include "ui/management/summary/SummaryCommands.h"

#include <string>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"

namespace {

// Logs how many rows the end-of-duty summary's incident list holds.
void HowMuchIncidentsInSumary() {
    DutySummary* summary = DutySummary::instance();
    IncidentRowList* list = summary ? summary->incidentList : nullptr;
    // A missing summary and a summary without a list end in the same logged error.
    if (!list) {
        engine::Log::Error("IncidentLabelList==null");
        return;
    }
    engine::Log::Info(std::to_string(list->HowMuchElemnts()));
}

}  // namespace

void SummaryCommands::Register() {
    engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE)
        .Add(engine::SetAccess::Developer,
             engine::ConsoleFunctionOf("HowMuchIncidentsInSumary", &HowMuchIncidentsInSumary));
}
