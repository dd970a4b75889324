// The reinforcements and facilities the duty controller puts on the map, its
// scene and incident lists, the order records it builds and the waiting-scenes dump.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/duty/ISceneMarker.h"
#include "model/duty/Order.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/ModelText.h"
#include "model/squads/FacilityInstance.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/statistics/StatisticsIncident.h"

using engine::Log;

namespace {

std::string OperatorName() { return ModelText::Get("text.aar.aar_the_operator"); }

}  // namespace

// ---- duty objects

void GameManager::SpawnReinforcement(const std::shared_ptr<Squad>& squad, engine::Vector3 target,
                                     ISceneMarker* targetScene, const std::string& reinforcementName) {
    if (!squad) return;
    // The unit is needed before anything else is changed: when none can be made, the squad gets no
    // place and no order.
    ISquadUnit* unit = DutyServices::Units().SpawnReinforcementUnit(squad);
    if (!unit) {
        Log::Warning("Can't spawn reinforcement squad id=" + squad->squadId);
        return;
    }
    squad->DispatcherAssignedToPlace(target);
    // Must come before the order is issued: the order is queued behind existing tasks, and
    // aborting afterwards would remove it too.
    unit->AbortAllTasks();
    if (targetScene) {
        Orders::Issue(Order::ToScene({unit}, *targetScene, Order::When::QUEUED));
        targetScene->AddAarFormat("aar_order_reinforcements", {OperatorName(), reinforcementName, targetScene->SceneName()});
    } else {
        // Without a scene the unit simply drives to the target. DispatcherAssignedToPlace has
        // already given the squad its place, so the order is told not to assign one.
        Order order = Order::Move({unit}, target, Order::When::QUEUED);
        order.assignDispatcherPosition = false;
        Orders::Issue(order);
    }
    unit->TellOnRadio("reinforcement");
    DutyServices::Screens().HookSelectedUnitPanel(*unit);
    DutyServices::Screens().UpdateUnitsList();
}

void GameManager::SpawnFacilityObjects(LevelData& lD) {
    for (const auto& facility : lD.FacilityInstances)
        if (facility) DutyServices::Facilities().SpawnFacilityObj(*facility);
}

// ZeroScenes is raised only when the last scene goes: from 1 to 0 it fires, from 2 to 1 or from 0
// to 0 it does not. Listeners run after the removal and find the list already empty.
void GameManager::RemoveScene(ISceneMarker& scene) {
    IDutyIncidents& incidents = DutyServices::Incidents();
    const std::size_t before = incidents.SceneCount();
    incidents.RemoveScene(scene);
    if (before > 0 && incidents.SceneCount() == 0) ZeroScenes.Invoke();
}

void GameManager::UpdateIncidentList(bool force) { DutyServices::Screens().UpdateIncidentListIfOpened(force); }

// The record goes into the running duty's statistics, which EndDutyCtn later files in the history.
// Without a game or active statistics the failure is only logged.
void GameManager::FailIncident(const std::shared_ptr<IStatisticsIncident>& incidentInstance) {
    if (!incidentInstance) return;
    Log::Info("Failed to respond to " + incidentInstance->TypeId());
    if (levelData_ && levelData_->activeStatistics)
        levelData_->activeStatistics->incidentsRemovedFromMap.push_back(incidentInstance);
}

bool GameManager::AllPanelsIshide() const {
    const IDutyScreens& screens = DutyServices::Screens();
    return !screens.IncidentPanelShown() && !screens.UnitsListShown() && !screens.IncidentsListShown() &&
           !screens.SelectedUnitPanelShown();
}

// The order of UnitList decides between several matches. Units without a squad are passed over,
// and callers must expect null when nothing matches.
ISquadUnit* GameManager::GetFirstUnitOfType(ManagementObject::ObjectType type) const {
    for (ISquadUnit* unit : UnitList()) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (squad && squad->Type() == type) return unit;
    }
    return nullptr;
}

// Explains in the log why a duty goes on past its planned end. It reads state and changes none,
// and an exception is logged here so that a failed dump does not disturb the caller.
void GameManager::LogScenesState() {
    try {
        // Nothing is written before the time is up: with a duty time of 600, an elapsed 550
        // returns, while 600 or more writes the dump.
        if (TimeController::DutyTime() > TimeController::TimeSinceDutyStart()) return;
        const std::string memberIndent(11, ' ');
        for (ISceneMarker* scene : DutyServices::Incidents().Scenes()) {
            if (!scene) continue;
            Log::Info("Waiting for scene: " + scene->SceneId() + " incident: " + scene->IncidentTypeId());
            // Taken once per scene, so that the items, squads and members below all come from the
            // same report.
            const OnsiteStateReport state = scene->OnsiteState();
            Log::Info("Onsite items: ");
            for (const auto& item : state.items)
                Log::Info(" - " + item.name + " - type - " + item.onsiteType + " - task: " + item.currentTask);
            Log::Info("Onsite squads: ");
            for (const auto& squad : state.squads) {
                Log::Info(" - squad: " + squad.squadName);
                // The title is logged even for an empty list, which shows that the group was
                // looked at and had nobody in it.
                const auto lines = [&](const char* title, const std::vector<std::string>& names) {
                    Log::Info(title);
                    for (const std::string& name : names) Log::Info(memberIndent + name);
                };
                lines("    - members: ", squad.members);
                lines("    - vehicle members: ", squad.vehicleMembers);
                lines("    - spawned members: ", squad.spawnedMembers);
            }
            Log::Info("Onsite members: ");
            for (const auto& member : state.members) Log::Info(" - " + member.name + " - currentTask: " + member.currentTask);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("com.brambleway exception when logging scenes: ") + e.what());
    }
}
