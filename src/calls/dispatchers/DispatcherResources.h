#pragma once
// A dispatcher's pool: the units it may command and the scene markers it
// knows (in the order they came), and per unit its last four orders. Every
// district of one dispatcher feeds the same pool. Entries hold the views by
// shared pointer, so an entry of a destroyed object reads as gone and is
// never taken over by a new object.
#include <memory>
#include <utility>
#include <vector>

#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/UnitSceneScore.h"

class DispatcherResources {
public:
    static constexpr int kHistorySize = 4;

    struct SceneEntry {
        std::shared_ptr<IDispatchedScene> scene;
        // The units a dispatcher sent here last.
        std::vector<IDispatchedUnit*> sentByDispatcher;
    };

    std::vector<std::shared_ptr<IDispatchedUnit>> units;
    std::vector<SceneEntry> scenes;
    std::vector<std::pair<std::shared_ptr<IDispatchedUnit>, OrderHistory>> lastUnitsOrders;

    bool AddUnit(const std::shared_ptr<IDispatchedUnit>& unit);
    bool RemoveUnit(const IDispatchedUnit* unit);
    bool HasUnit(const IDispatchedUnit* unit) const;
    bool AddScene(const std::shared_ptr<IDispatchedScene>& scene);
    bool RemoveScene(const IDispatchedScene* scene);
    bool HasScene(const IDispatchedScene* scene) const;
    // The unit's history; none before its first order.
    OrderHistory* HistoryOf(const IDispatchedUnit* unit);
    const OrderHistory* HistoryOf(const IDispatchedUnit* unit) const;
    OrderHistory& MakeHistory(const std::shared_ptr<IDispatchedUnit>& unit);
    // Drops the entries of units and scenes that are gone.
    void ForgetGone();
};
