// The duty controller's orders to units, the reinforcements and facilities it
// puts on the map, its scene and incident lists and the waiting-scenes dump.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/duty/ISceneMarker.h"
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

void GameManager::SelectedUnitsMove(engine::Vector3 position) {
    for (ISquadUnit* unit : SelectedUnits()) MoveUnit(*unit, position, true);
}

void GameManager::MoveUnit(ISquadUnit& unit, engine::Vector3 position, bool takeFromDispatcher) {
    IOnsiteScene* onsite = unit.AtOnsite();
    std::shared_ptr<Squad> squad = unit.GetSquad();
    if (!onsite || !squad) {
        RetireParkedOrder(unit);
        unit.MoveToPosition(position, takeFromDispatcher);
        return;
    }
    if (onsite->CanInterruptScene(*squad, true)) {
        const MapObjectRef<ISquadUnit> ref(&unit);
        HandOverAfterLeave(
            unit, *onsite, *squad,
            [ref, position, takeFromDispatcher] {
                if (ISquadUnit* u = ref.Get()) u->MoveToPosition(position, takeFromDispatcher);
            },
            position);
    } else if (unit.IsImmobilizedByWeather()) {
        unit.TellOnRadioImpossibleDoToWeather();
    } else {
        unit.TellOnRadioUnable();
    }
}

void GameManager::SelectedUnitsQueuedMove(engine::Vector3 position) {
    for (ISquadUnit* unit : SelectedUnits()) unit->EnqueueMoveTask(position, true);
}

void GameManager::SelectedUnitsSirenMove() {
    for (ISquadUnit* unit : SelectedUnits())
        if (!unit->AtOnsite()) unit->TurnOnSiren();
}

void GameManager::SelectedUnitsPatrol() {
    for (ISquadUnit* unit : SelectedUnits()) unit->EnqueuePatrolTask();
}

void GameManager::EnqueueScene(ISceneMarker& scene) {
    Log::Info("enqueuing " + scene.SceneId());
    for (ISquadUnit* unit : SelectedUnits()) unit->EnqueueSolveIncidentTask(scene, false, true);
}

void GameManager::GoToScene(ISceneMarker& scene) {
    Log::Info("going to " + scene.IncidentTypeId());
    std::vector<ISquadUnit*> units;
    for (ISquadUnit* unit : SelectedUnits())
        if (!unit->AtOnsite() || unit->AtOnsite() != scene.Onsite()) units.push_back(unit);
    if (!units.empty()) MoveUnitsToScene(units, scene, "aar_squad_order_solve", OperatorName(), true);
}

void GameManager::GoToSceneAndWait(ISceneMarker& scene) {
    std::vector<ISquadUnit*> units;
    for (ISquadUnit* unit : SelectedUnits())
        if (!unit->AtOnsite() || unit->AtOnsite() != scene.Onsite()) units.push_back(unit);
    if (!units.empty()) MoveUnitsToSceneAndWait(units, scene, "aar_squad_order_solve", OperatorName(), true);
}

void GameManager::MoveUnitsToScene(const std::vector<ISquadUnit*>& units, ISceneMarker& scene, const std::string& aarKey,
                                   const std::string& dispatcher, bool takeFromDispatcher) {
    const MapObjectRef<ISceneMarker> target(&scene);
    EnqueueTask(
        units,
        [target, aarKey, dispatcher](ISquadUnit& unit) -> std::shared_ptr<ITask> {
            ISceneMarker* scene = target.Get();
            if (!scene) return nullptr;
            std::shared_ptr<Squad> squad = unit.GetSquad();
            if (!aarKey.empty() && !dispatcher.empty())
                scene->AddAarFormat(aarKey, {dispatcher, squad ? squad->Name : std::string(), scene->SceneName()});
            return unit.MakeSolveSceneTask(*scene, true);
        },
        aarKey, takeFromDispatcher, true);
}

void GameManager::MoveUnitsToSceneAndWait(const std::vector<ISquadUnit*>& units, ISceneMarker& scene,
                                          const std::string& aarKey, const std::string& dispatcher,
                                          bool takeFromDispatcher) {
    const MapObjectRef<ISceneMarker> target(&scene);
    EnqueueTask(
        units,
        [target, aarKey, dispatcher](ISquadUnit& unit) -> std::shared_ptr<ITask> {
            ISceneMarker* scene = target.Get();
            if (!scene) return nullptr;
            std::shared_ptr<Squad> squad = unit.GetSquad();
            if (!aarKey.empty() && !dispatcher.empty())
                scene->AddAarFormat(aarKey, {dispatcher, squad ? squad->Name : std::string(), scene->SceneName()});
            return unit.MakeGoToSceneAndWaitTask(*scene, std::string());
        },
        aarKey, takeFromDispatcher, true);
}

void GameManager::EnqueueTask(const std::vector<ISquadUnit*>& units, const TaskGenerator& taskGenerator,
                              const std::string& /*aarKey*/, bool takeFromDispatcher, bool abortAllTasks) {
    for (ISquadUnit* unit : units) {
        if (!unit) continue;
        std::shared_ptr<ITask> task = taskGenerator ? taskGenerator(*unit) : nullptr;
        ISceneMarker* targetScene = task ? unit->SolveTaskScene(*task) : nullptr;
        const MapObjectRef<ISceneMarker> target(targetScene);
        const MapObjectRef<ISquadUnit> ref(unit);
        auto handOver = [ref, task, target, hadTarget = targetScene != nullptr, takeFromDispatcher, abortAllTasks] {
            ISquadUnit* u = ref.Get();
            if (!u) return;
            if (hadTarget && !target.Get()) {
                // The scene ended while the squad waited to leave: the order
                // is dropped, and the squad's work on the site it left ends.
                Log::Info("Order dropped, its scene is gone");
                u->AbortAllTasks();
                return;
            }
            if (abortAllTasks) u->AbortAllTasks();
            u->TakeUnit(takeFromDispatcher);
            u->TryEnqueueTask(task);
        };
        IOnsiteScene* onsite = unit->AtOnsite();
        std::shared_ptr<Squad> squad = unit->GetSquad();
        if (!onsite || !squad) {
            RetireParkedOrder(*unit);
            handOver();
        } else if (onsite->CanInterruptScene(*squad, true)) {
            std::optional<engine::Vector3> towards;
            if (targetScene) towards = targetScene->GetPosition();
            HandOverAfterLeave(*unit, *onsite, *squad, handOver, towards);
        } else {
            unit->TellOnRadioUnable();
        }
    }
}

void GameManager::HandOverAfterLeave(ISquadUnit& unit, IOnsiteScene& onsite, Squad& squad,
                                     std::function<void()> handOver, std::optional<engine::Vector3> towards) {
    PruneParkedOrders();
    auto entry = std::find_if(parkedOrders.begin(), parkedOrders.end(),
                              [&](const ParkedEntry& e) { return e.unit.Get() == &unit; });
    std::shared_ptr<ParkedOrder> parked = entry != parkedOrders.end() ? entry->order.lock() : nullptr;
    if (!parked) {
        parked = std::make_shared<ParkedOrder>();
        parkedOrders.push_back({MapObjectRef<ISquadUnit>(&unit), parked});
    }
    parked->handOver = std::move(handOver);
    // The site may keep an earlier leave's action queued (a squad already
    // driving off takes no new one); every copy runs the latest order, once.
    onsite.SquadLeave(
        squad,
        [parked] {
            if (parked->done) return;
            parked->done = true;
            std::function<void()> run = std::move(parked->handOver);
            parked->handOver = nullptr;
            if (run) run();
        },
        towards);
}

void GameManager::RetireParkedOrder(const ISquadUnit& unit) {
    for (ParkedEntry& e : parkedOrders)
        if (e.unit.Get() == &unit)
            if (std::shared_ptr<ParkedOrder> parked = e.order.lock()) {
                parked->done = true;
                parked->handOver = nullptr;
            }
    PruneParkedOrders();
}

void GameManager::PruneParkedOrders() {
    std::erase_if(parkedOrders, [](const ParkedEntry& e) {
        std::shared_ptr<ParkedOrder> parked = e.order.lock();
        return !e.unit.Get() || !parked || parked->done;
    });
}

std::size_t GameManager::WaitingOrders() const { return parkedOrders.size(); }

// ---- duty objects

void GameManager::SpawnReinforcement(const std::shared_ptr<Squad>& squad, engine::Vector3 target,
                                     ISceneMarker* targetScene, const std::string& reinforcementName) {
    if (!squad) return;
    ISquadUnit* unit = DutyServices::Units().SpawnReinforcementUnit(squad);
    if (!unit) {
        Log::Warning("Can't spawn reinforcement squad id=" + squad->squadId);
        return;
    }
    squad->DispatcherAssignedToPlace(target);
    unit->AbortAllTasks();
    if (targetScene) {
        unit->EnqueueSolveIncidentTask(*targetScene, false, true);
        targetScene->AddAarFormat("aar_order_reinforcements", {OperatorName(), reinforcementName, targetScene->SceneName()});
    } else {
        unit->EnqueueMoveTask(target, false);
    }
    unit->TellOnRadioReinforcement();
    DutyServices::Screens().HookSelectedUnitPanel(*unit);
    DutyServices::Screens().UpdateUnitsList();
}

void GameManager::SpawnFacilityObjects(LevelData& lD) {
    for (const auto& facility : lD.FacilityInstances)
        if (facility) DutyServices::Facilities().SpawnFacilityObj(*facility);
}

void GameManager::RemoveScene(ISceneMarker& scene) {
    IDutyIncidents& incidents = DutyServices::Incidents();
    const std::size_t before = incidents.SceneCount();
    incidents.RemoveScene(scene);
    if (before > 0 && incidents.SceneCount() == 0) ZeroScenes.Invoke();
}

void GameManager::UpdateIncidentList(bool force) { DutyServices::Screens().UpdateIncidentListIfOpened(force); }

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

ISquadUnit* GameManager::GetFirstUnitOfType(ManagementObject::ObjectType type) const {
    for (ISquadUnit* unit : UnitList()) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (squad && squad->Type() == type) return unit;
    }
    return nullptr;
}

void GameManager::LogScenesState() {
    try {
        if (TimeController::DutyTime() > TimeController::TimeSinceDutyStart()) return;
        const std::string memberIndent(11, ' ');
        for (ISceneMarker* scene : DutyServices::Incidents().Scenes()) {
            if (!scene) continue;
            Log::Info("Waiting for scene: " + scene->SceneId() + " incident: " + scene->IncidentTypeId());
            const OnsiteStateReport state = scene->OnsiteState();
            Log::Info("Onsite items: ");
            for (const auto& item : state.items)
                Log::Info(" - " + item.name + " - type - " + item.onsiteType + " - task: " + item.currentTask);
            Log::Info("Onsite squads: ");
            for (const auto& squad : state.squads) {
                Log::Info(" - squad: " + squad.squadName);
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
