#include "incidents/interaction/SceneInteraction.h"

#include "app/InputManager.h"
#include "engine/log/Log.h"
#include "incidents/live/Scene.h"
#include "mapdata/roads/PathLineFactory.h"
#include "model/duty/Order.h"
#include "model/squads/Squad.h"

Seam<ISceneEventZones> EventZoneInteraction::eventZones{"EventZoneInteraction::eventZones"};

namespace {

// Shift and Alt through the gate that a focused text field closes.
bool ShiftHeld() { return InputManager::GetKey("Left Shift") || InputManager::GetKey("Right Shift"); }
bool AltHeld() { return InputManager::GetKey("Left Alt") || InputManager::GetKey("Right Alt"); }

// The player's selected squads sent to the scene: Shift queues, Alt waits.
Order SelectionToScene(Scene& scene) {
    Order order = Order::ForSelection(Order::Kind::TO_SCENE);
    order.scene = MapObjectRef<ISceneMarker>(&scene);
    order.when = ShiftHeld() ? Order::When::QUEUED : AltHeld() ? Order::When::WAITING : Order::When::NOW;
    return order;
}

}  // namespace

bool SolveSceneInteraction::InteractBySquads(Scene& scene) {
    PathLineHolder::Current().ChangeAllPathColor(false);
    Order order = SelectionToScene(scene);
    if (order.when != Order::When::QUEUED) {
        order.aarKey = "aar_squad_order_solve";
        order.skipUnitsOnTheSite = true;
    }
    // A scene clicked without a selection is no order.
    return Orders::Issue(order);
}

bool SolveSceneInteraction::InteractAsDispatcher(Scene& scene, const std::vector<ISquadUnit*>& units,
                                                 const IDispatcherController& controller) {
    Orders::Issue(Order::ByDispatcher(units, scene, Order::When::NOW, "aar_squad_order_solve",
                                                    controller.DispatcherFullName(), false));
    return true;
}

bool SolveSceneInteraction::InteractAsDispatcherSendTogheter(Scene& scene, const std::vector<ISquadUnit*>& units,
                                                             const IDispatcherController& controller) {
    Order order = Order::ToScene(units, scene, Order::When::WAITING);
    order.dispatcher = controller.DispatcherFullName();
    order.together = true;
    order.takeFromDispatcher = false;
    Orders::Issue(order);
    return true;
}

bool NoSolvableSceneInteraction::InteractBySquads(Scene& scene) {
    Order order = Order::ForSelection(Order::Kind::TO_SCENE);
    order.scene = MapObjectRef<ISceneMarker>(&scene);
    order.sceneRefuses = true;
    Orders::Issue(order);
    return false;
}

bool BigfireSceneInteration::InteractBySquads(Scene& scene) {
    Order order = SelectionToScene(scene);
    order.kind = Order::Kind::EXTINGUISH;
    if (order.when == Order::When::WAITING) order.when = Order::When::NOW;
    Orders::Issue(order);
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
