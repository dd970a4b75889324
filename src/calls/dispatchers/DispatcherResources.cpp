/*
 * Keeps the dispatcher's pool as plain lists in order of arrival, searched from the front and
 * matched by the address of the object. Histories live apart from the units, so a unit taken out
 * of the pool and added again still finds its earlier orders, until ForgetGone sees that it is no
 * longer alive.
 */
#include "calls/dispatchers/DispatcherResources.h"

#include <algorithm>

bool DispatcherResources::AddUnit(const std::shared_ptr<IDispatchedUnit>& unit) {
    if (!unit || HasUnit(unit.get())) return false;
    units.push_back(unit);
    return true;
}

bool DispatcherResources::RemoveUnit(const IDispatchedUnit* unit) {
    return std::erase_if(units, [&](const auto& u) { return u.get() == unit; }) > 0;
}

bool DispatcherResources::HasUnit(const IDispatchedUnit* unit) const {
    return std::any_of(units.begin(), units.end(), [&](const auto& u) { return u.get() == unit; });
}

bool DispatcherResources::AddScene(const std::shared_ptr<IDispatchedScene>& scene) {
    if (!scene || HasScene(scene.get())) return false;
    scenes.push_back({scene, {}});
    return true;
}

// The scene's sentByDispatcher list goes with its entry, so a scene added again starts with an
// empty one.
bool DispatcherResources::RemoveScene(const IDispatchedScene* scene) {
    return std::erase_if(scenes, [&](const SceneEntry& s) { return s.scene.get() == scene; }) > 0;
}

bool DispatcherResources::HasScene(const IDispatchedScene* scene) const {
    return std::any_of(scenes.begin(), scenes.end(), [&](const SceneEntry& s) { return s.scene.get() == scene; });
}

OrderHistory* DispatcherResources::HistoryOf(const IDispatchedUnit* unit) {
    for (auto& [u, history] : lastUnitsOrders)
        if (u.get() == unit) return &history;
    return nullptr;
}

const OrderHistory* DispatcherResources::HistoryOf(const IDispatchedUnit* unit) const {
    return const_cast<DispatcherResources*>(this)->HistoryOf(unit);
}

// The unit must not be null, because ForgetGone calls Alive on each key untested. The reference
// points into the vector, so making another unit's history, or ForgetGone, can leave it dangling.
OrderHistory& DispatcherResources::MakeHistory(const std::shared_ptr<IDispatchedUnit>& unit) {
    if (OrderHistory* found = HistoryOf(unit.get())) return *found;
    lastUnitsOrders.emplace_back(unit, OrderHistory(kHistorySize));
    return lastUnitsOrders.back().second;
}

void DispatcherResources::ForgetGone() {
    std::erase_if(units, [](const auto& u) { return !u->Alive(); });
    std::erase_if(scenes, [](const SceneEntry& s) { return !s.scene->Alive(); });
    std::erase_if(lastUnitsOrders, [](const auto& entry) { return !entry.first->Alive(); });
}
