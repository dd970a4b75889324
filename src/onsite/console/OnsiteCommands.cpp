/*
 * Console commands that act on running stages. The damage and kill commands find their stage
 * through the first selected unit, while the others go through the live incidents or scenes and
 * gather suspects with SuspectsOf. Register ties each function to its console name and access
 * level. A wrong selection or incident name ends in an exception, a unit away from a stage only in
 * a warning.
 */
#include "onsite/console/OnsiteCommands.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"
#include "model/squads/ISquadUnit.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/tasks/FindWorkTask.h"

using engine::ConsoleArg;
using engine::Log;

namespace {

// The stage of the first selected unit; none (logged) when it is on none.
OnsiteScene* SelectedUnitsStage() {
    // Without a game manager the selection counts as empty, so both cases end in the same
    // exception. Only the first unit decides, even when the others stand on different stages.
    GameManager* manager = GameManager::instance();
    std::vector<ISquadUnit*> selected = manager ? manager->SelectedUnits() : std::vector<ISquadUnit*>{};
    if (selected.empty() || !selected.front()) throw std::runtime_error("no unit selected");
    // A place that is not an OnsiteScene and no place at all both become null here; the calling
    // command then does nothing more.
    auto* stage = dynamic_cast<OnsiteScene*>(selected.front()->AtOnsite());
    if (!stage) Log::Warning("Selected unit, don't have assigned onSite'");
    return stage;
}

// Every suspect on the stage takes the damage / 5000.
void DealDamageToOnSiteSuspects(int32_t amount) {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->DealDamageToAllSuspectOnSite(amount);
}

void DealDamageToOnSiteMembers(int32_t amount) {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->DealDamageToAllMembersOnSite(amount);
}

void KillAllSuspectsOnSite() {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->KillAllSuspectOnSite();
}

std::vector<std::string> LiveIncidentNames() {
    std::vector<std::string> names;
    for (const Incident* incident : IncidentsOnMap::LiveIncidents()) names.push_back(incident->Name());
    return names;
}

// Throws when no live incident carries the name, so callers use the reference without a check. If
// two share a name, the first in the list is taken.
Incident& LiveIncidentNamed(const std::string& name) {
    for (Incident* incident : IncidentsOnMap::LiveIncidents())
        if (incident && incident->Name() == name) return *incident;
    throw std::invalid_argument("no live incident named '" + name + "'");
}

// A scene without an OnsiteScene gives an empty list, so callers can loop over the result
// directly.
std::vector<SuspectObject*> SuspectsOf(Scene& scene) {
    auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get());
    return stage ? stage->WorkableSuspects() : std::vector<SuspectObject*>{};
}

// Marks the workable suspects present at the time of the call; one who joins a stage later is not
// covered. Markers whose scene is gone are passed over.
void MakeOnSiteSuspectsImmortal(const std::string& incidentId) {
    for (const auto& marker : LiveIncidentNamed(incidentId).scenes)
        if (Scene* scene = marker.Get())
            for (SuspectObject* suspect : SuspectsOf(*scene)) suspect->immortal = true;
}

void StopAggresion() {
    GameConsole::DutyController();
    for (Scene* scene : IncidentsOnMap::LiveScenes()) {
        if (!scene) continue;
        for (SuspectObject* suspect : SuspectsOf(*scene)) {
            // Zeroed before the fight chance is worked out again, so that the calculation can
            // already see the new value.
            suspect->suspect->aggressiveness = 0;
            suspect->CalculateFightChance(nullptr);
        }
    }
}

// The flag is static: one call switches the behaviour for all FindWorkTask objects, not just for a
// selected member.
void TestTryRepairNotWorkingTeamMembers(bool valueee) { FindWorkTask::tryRepairNotWorkingTeamMembers = valueee; }

void Test2TryRepairNotWorkingTeamMembers(bool valueee) { FindTargetTask::tryRepairNotWorking = valueee; }

}  // namespace

void OnsiteCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("DealDamageToOnSiteSuspects", &DealDamageToOnSiteSuspects, {"amount"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("DealDamageToOnSiteMembers", &DealDamageToOnSiteMembers, {"amount"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("KillAllSuspectsOnSite", &KillAllSuspectsOnSite));
    // Suggest is given the function rather than a list, so the names can be gathered when they are
    // asked for and not at registration.
    set.Add(engine::SetAccess::Changing,
            engine::ConsoleFunctionOf("MakeOnSiteSuspectsImmortal", &MakeOnSiteSuspectsImmortal,
                                      {ConsoleArg("incidentId").Suggest(&LiveIncidentNames)}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("StopAggresion", &StopAggresion));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("TestTryRepairNotWorkingTeamMembers", &TestTryRepairNotWorkingTeamMembers,
                                      {{"valueee", true}}));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("Test2TryRepairNotWorkingTeamMembers", &Test2TryRepairNotWorkingTeamMembers,
                                      {{"valueee", true}}));
}
