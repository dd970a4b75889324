// The gameplay set's commands on the screens the game shows: the district
// selection view and the end-of-duty summary; and the removal of a squad.
#include <string>

#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "devtools/CommandTable.h"

using engine::Log;

// Needs the district selection view to be current; without one the command logs an error and
// changes nothing.
void CommandManager::AddNeighbersCheat(int32_t addDistrict) {
    DistrictsViewPanel* view = DistrictsViewPanel::Current();
    if (!view) {
        Log::Error("need DistrictsViewPanel to work");
        return;
    }
    view->AddNeighbersCheat(addDistrict);
}

void CommandManager::HowMuchIncidentsInSumary() {
    DutySummary* summary = DutySummary::instance();
    // No summary and a summary without its list both come out as null here, so the single check
    // below covers the two cases.
    IncidentRowList* list = summary ? summary->incidentList : nullptr;
    if (!list) {
        Log::Error("IncidentLabelList==null");
        return;
    }
    Log::Info(std::to_string(list->HowMuchElemnts()));
}

void CommandManager::RemoveSquad(const std::string& squadName) {
    // Null units and units without a squad are passed over; the name must match exactly, letter
    // case included.
    for (ISquadUnit* unit : DevCommands::DutyController().UnitList()) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (squad && squad->Name == squadName) {
            // The search ends at the first match, so a further squad of the same name stays, and
            // the loop never steps on through a unit list that the removal may have changed.
            LevelDataHelper::RemoveSquad(squad, true);
            return;
        }
    }
    Log::Info("Cant find squad with name: " + squadName);
}

void CommandTable::AddScreenCommands() {
    dev(Cmd("AddNeighbersCheat", &CommandManager::AddNeighbersCheat, {"addDistrict"}));
    dev(Cmd("HowMuchIncidentsInSumary", &CommandManager::HowMuchIncidentsInSumary));
    dev(Cmd("RemoveSquad", &CommandManager::RemoveSquad,
            {ConsoleArg("squadName").Suggest(&CommandManager::AllSquads)}));
}
