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
#include "ui/toolkit/lists/ListView.h"

namespace engine {
class Widget;
}
class District;

// A list of a shop panel, as the panel's order and filter reach it.
class IShopList {
public:
    virtual ~IShopList() = default;
    // Shows the items it was last given again, in the chosen order when sorted.
    virtual void ShowInOrder(bool sorted) = 0;
    virtual void SetFilterMode(ManagementObject::ObjectType mode) = 0;
    virtual void RefreshFilter() = 0;
};

// A shop or reserve list that keeps the items it was last given, so that a
// newly chosen order can show them again; rows are redrawn at once.
template <class T, class Row>
class ShopList : public ListView<T, Row>, public IShopList {
public:
    ManagementObject::ObjectType FilterMode = ManagementObject::ObjectType::NONE;
    bool CanWaitTimeUpdateElement() const override { return false; }

    void Show(std::vector<T> items, bool sorted) {
        items_ = std::move(items);
        ShowInOrder(sorted);
    }
    void ShowInOrder(bool sorted) override {
        std::vector<T> shown = items_;
        if (sorted) std::stable_sort(shown.begin(), shown.end(), [this](const T& a, const T& b) { return Before(a, b); });
        this->UpdateList(shown);
        this->UpdateFilters();
    }
    void SetFilterMode(ManagementObject::ObjectType mode) override { FilterMode = mode; }
    void RefreshFilter() override { this->UpdateFilters(); }
    const std::vector<T>& Items() const { return items_; }

protected:
    // The panel's chosen order.
    virtual bool Before(const T& a, const T& b) const = 0;

private:
    std::vector<T> items_;
};

class ShopPanelBase {
public:
    virtual ~ShopPanelBase() = default;
    std::shared_ptr<SortOrderSelector> selector;
    bool sorted = false;

    // Every list of the panel takes the filter's service; a panel with more
    // to do on a filter change does it here.
    virtual void Filter(bool filterSquads, ManagementObject::ObjectType filterMode, District* district);

protected:
    // The lists the panel's order and filter apply to (members of the panel).
    template <class... Lists>
    void ShowsLists(Lists&... lists) {
        (lists_.push_back(&lists), ...);
    }
    template <class List, class Items>
    void ShowList(List& list, Items items) {
        list.Show(std::move(items), sorted);
    }
    // A newly chosen order reorders every list.
    void ApplyChosenOrder();

    template <class Selector>
    void BuildSortSelector(engine::Widget& frame) {
        selector = std::make_shared<Selector>();
        InitSortSelector(frame);
    }
    // The drop-down announces its order once the panel starts.
    void StartSortSelector() {
        if (selector) selector->Start();
    }
    // Filter hears every change of the service filter; the lists start
    // under the filter the game has now.
    void FollowServiceFilter();
    std::vector<engine::Subscription> subscriptions_;

private:
    void InitSortSelector(engine::Widget& frame);
    std::vector<IShopList*> lists_;
};
