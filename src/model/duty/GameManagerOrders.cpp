// The duty controller's orders: each builds an order record and hands it to
// the order gate, which checks, logs and carries it out.
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"

// Turns the controller's move, siren, patrol and scene commands into order records and passes each
// to Orders::Issue, without moving a unit itself. The commands differ in whose units they take,
// the current selection or those the caller names, and in when the order applies: now, queued or
// waiting. No state is kept here between calls.
void GameManager::SelectedUnitsMove(engine::Vector3 position) { Orders::Issue(Order::Move(SelectedUnits(), position)); }

// Acts on the given unit whatever is selected. The flag has to be set on the record before it is
// issued.
void GameManager::MoveUnit(ISquadUnit& unit, engine::Vector3 position, bool takeFromDispatcher) {
    Order order = Order::Move({&unit}, position);
    order.takeFromDispatcher = takeFromDispatcher;
    Orders::Issue(order);
}

void GameManager::SelectedUnitsQueuedMove(engine::Vector3 position) {
    Orders::Issue(Order::Move(SelectedUnits(), position, Order::When::QUEUED));
}

void GameManager::SelectedUnitsSirenMove() { Orders::Issue(Order::Of(Order::Kind::SIREN, SelectedUnits())); }

void GameManager::SelectedUnitsPatrol() { Orders::Issue(Order::Of(Order::Kind::PATROL, SelectedUnits())); }

void GameManager::EnqueueScene(ISceneMarker& scene) {
    Orders::Issue(Order::ToScene(SelectedUnits(), scene, Order::When::QUEUED));
}

// Uses PlayerToScene, unlike EnqueueScene, which builds its queued order with ToScene.
void GameManager::GoToScene(ISceneMarker& scene) { Orders::Issue(Order::PlayerToScene(SelectedUnits(), scene, Order::When::NOW)); }

void GameManager::GoToSceneAndWait(ISceneMarker& scene) {
    Orders::Issue(Order::PlayerToScene(SelectedUnits(), scene, Order::When::WAITING));
}

// For units picked by the caller and not by selection; the key and dispatcher name travel with the
// order.
void GameManager::MoveUnitsToScene(const std::vector<ISquadUnit*>& units, ISceneMarker& scene, const std::string& aarKey,
                                   const std::string& dispatcher, bool takeFromDispatcher) {
    Orders::Issue(Order::ByDispatcher(units, scene, Order::When::NOW, aarKey, dispatcher, takeFromDispatcher));
}

// Differs from MoveUnitsToScene only in issuing the order as WAITING.
void GameManager::MoveUnitsToSceneAndWait(const std::vector<ISquadUnit*>& units, ISceneMarker& scene,
                                          const std::string& aarKey, const std::string& dispatcher,
                                          bool takeFromDispatcher) {
    Orders::Issue(Order::ByDispatcher(units, scene, Order::When::WAITING, aarKey, dispatcher, takeFromDispatcher));
}
