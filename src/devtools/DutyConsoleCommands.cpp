// The gameplay set's commands on the running duty: test calls, repeated
// spawns, units' radio messages, switches of the members' work search and
// the scene's and path searches' diagnostics.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "calls/radio/RadioMessageLibrary.h"
#include "calls/window/CallWindow.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/GameManager.h"
#include "onsite/work/FindWorkTask.h"
#include "units/movement/SeekPathTask.h"
#include "units/unit/Unit.h"

using engine::Log;

void CommandManager::StartCallTest(const std::string& callID) {
    CallWindow* window = CallWindow::instance();
    if (!window) throw std::runtime_error("no call window in this scene");
    retestCallId = callID;
    StartRoutine(window->StartCall(callID, true, true, false, {}, "1"));
}

void CommandManager::SpawnIncident20Time(const std::string& incidentID) {
    for (int i = 0; i < 20; ++i) SpawnIncident(incidentID);
}

void CommandManager::SelectedUnitsTellOnRadio(const std::string& radio_massage) {
    std::vector<ISquadUnit*> selected = DevCommands::DutyController().SelectedUnits();
    if (!RadioMessageLibrary::Main().GetMessage(radio_massage)) return;
    for (ISquadUnit* unit : selected)
        if (auto* speaker = dynamic_cast<Unit*>(unit)) speaker->TellOnRadio(radio_massage);
}

void CommandManager::TestTryRepairNotWorkingTeamMembers(bool valueee) {
    FindWorkTask::tryRepairNotWorkingTeamMembers = valueee;
}

void CommandManager::SeekPathCheck() {
    Log::Info("SeekPathTask.countStartPath = " + std::to_string(SeekPathTask::countStartPath));
    Log::Info("SeekPathTask.countEndPath = " + std::to_string(SeekPathTask::countEndPath));
    if (SeekPathTask::countStartPath != SeekPathTask::countEndPath)
        Log::Error("2452 SeekPathTask.countStartPath != SeekPathTask.countEndPath");
}

void CommandManager::ODShowCountChldren(const std::string& name) {
    if (engine::GameObject* found = DevCommands::FindSceneObject(name))
        Log::Info("go.transform.childCount=" + std::to_string(found->transform()->childCount()));
}
