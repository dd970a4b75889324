#pragma once
// What the vehicle, member and gear shops share: the sort drop-down in the
// frame's top right corner, the chosen order applied to every refill (the
// game's order until one is chosen) and the service filter they follow.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "model/catalogue/ManagementObject.h"
#include "ui/management/squads/SquadsPanel.h"

namespace engine {
class Widget;
}
class District;

class ShopPanelBase {
public:
    virtual ~ShopPanelBase() = default;
    std::shared_ptr<SortOrderSelector> selector;
    bool sorted = false;

    virtual void Filter(bool filterSquads, ManagementObject::ObjectType filterMode, District* district) = 0;

protected:
    template <class Selector>
    void BuildSortSelector(engine::Widget& frame) {
        selector = std::make_shared<Selector>();
        InitSortSelector(frame);
    }
    // The drop-down announces its order once the panel starts.
    void StartSortSelector() {
        if (selector) selector->Start();
    }
    // Filter hears every change of the service filter.
    void FollowServiceFilter();
    template <class Item, class Less>
    std::vector<Item> InChosenOrder(std::vector<Item> items, Less less) const {
        if (sorted) std::stable_sort(items.begin(), items.end(), less);
        return items;
    }
    template <class... Lists>
    static void RefreshFilters(Lists&... lists) {
        (lists.UpdateFilters(), ...);
    }

    std::vector<engine::Subscription> subscriptions_;

private:
    void InitSortSelector(engine::Widget& frame);
};
