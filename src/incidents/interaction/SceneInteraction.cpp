#include "incidents/interaction/SceneInteraction.h"

#include "app/InputManager.h"
#include "engine/log/Log.h"
#include "incidents/live/Scene.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/Unit.h"

namespace {

// Shift and Alt through the gate that a focused text field closes.
bool ShiftHeld() { return InputManager::GetKey("Left Shift") || InputManager::GetKey("Right Shift"); }
bool AltHeld() { return InputManager::GetKey("Left Alt") || InputManager::GetKey("Right Alt"); }

std::vector<ISquadUnit*> Selection() {
    GameManager* manager = GameManager::instance();
    return manager ? manager->SelectedUnits() : std::vector<ISquadUnit*>{};
}

}  // namespace

bool SolveSceneInteraction::InteractBySquads(Scene& scene) {
    GameManager* manager = GameManager::instance();
    if (!manager) return false;
    manager->ResetAllPathColors();
    if (manager->SelectedUnits().empty()) return false;
    if (ShiftHeld())
        manager->EnqueueScene(scene);
    else if (AltHeld())
        manager->GoToSceneAndWait(scene);
    else
        manager->GoToScene(scene);
    return true;
}

bool SolveSceneInteraction::InteractAsDispatcher(Scene& scene, const std::vector<ISquadUnit*>& units,
                                                 const IDispatcherController& controller) {
    if (GameManager* manager = GameManager::instance())
        manager->MoveUnitsToScene(units, scene, "aar_squad_order_solve", controller.DispatcherFullName(), false);
    return true;
}

bool SolveSceneInteraction::InteractAsDispatcherSendTogheter(Scene& scene, const std::vector<ISquadUnit*>& units,
                                                             const IDispatcherController& controller) {
    GameManager* manager = GameManager::instance();
    if (!manager) return true;
    const std::string dispatcher = controller.DispatcherFullName();
    const engine::Handle<Scene> target(&scene);
    manager->EnqueueTask(
        units,
        [target, dispatcher](ISquadUnit& unit) -> std::shared_ptr<ITask> {
            Scene* s = target.Get();
            if (!s) return nullptr;
            return unit.MakeGoToSceneAndWaitTask(*s, dispatcher);
        },
        std::string(), false, true);
    return true;
}

bool NoSolvableSceneInteraction::InteractBySquads(Scene& /*scene*/) {
    const std::vector<ISquadUnit*> units = Selection();
    if (!units.empty() && units.front()) units.front()->TellOnRadioUnable();
    return false;
}

bool BigfireSceneInteration::InteractBySquads(Scene& scene) {
    GameManager* manager = GameManager::instance();
    if (!manager) return true;
    std::vector<ISquadUnit*> carriers;
    for (ISquadUnit* unit : manager->SelectedUnits()) {
        const auto* mapUnit = dynamic_cast<const Unit*>(unit);
        if (mapUnit && mapUnit->CanExtinguish()) carriers.push_back(unit);
    }
    IUnitScene* target = &scene;
    manager->EnqueueTask(
        carriers,
        [target](ISquadUnit& unit) -> std::shared_ptr<ITask> {
            return std::make_shared<ExtinguishAnyGridFireTask>(dynamic_cast<Unit*>(&unit), target);
        },
        std::string(), true, !ShiftHeld());
    return true;
}

Scene& EventZoneInteraction::Target(Scene& scene) const {
    if (scene.IncidentTypeId() == "c_op_last_defend")
        if (Scene* defence = eventZones.Get().FirstBoatDefenceScene(scene)) return *defence;
    engine::Log::Error("Shoud not hapend?");
    return scene;
}

bool EventZoneInteraction::InteractBySquads(Scene& scene) {
    Scene& target = Target(scene);
    Scene::DEFAULT_INTERACTION()->InteractBySquads(target);
    return true;
}

bool SceneInteractionTagActions::SendSelectedSquads(Scene& scene) {
    ISceneInteraction& interaction = scene.Interaction();
    if (!interaction.InteractBySquads(scene)) return false;
    interaction.GetSceneToInteract(scene).TriggerInteraction();
    return true;
}
