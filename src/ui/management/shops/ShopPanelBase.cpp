/*
 * Hands the service filter and the chosen sort order to every list registered with ShowsLists, and
 * builds the sort drop-down.
 */
#include "ui/management/shops/ShopPanelBase.h"

#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "engine/ui/Dropdown.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/shops/RowWidgets.h"

void ShopPanelBase::FollowServiceFilter() {
    subscriptions_.push_back(ViewData::FilterUpdated.Subscribe(
        [this](bool filterSquads, ManagementObject::ObjectType mode, District* district) {
            Filter(filterSquads, mode, district);
        }));
    for (IShopList* list : lists_) list->SetFilterMode(LevelDataHelper::CurrentFilterMode);
}

void ShopPanelBase::Filter(bool, ManagementObject::ObjectType filterMode, District*) {
    // Every list gets the new mode before the first one refreshes, so no refresh runs while
    // another list still holds the old mode.
    for (IShopList* list : lists_) list->SetFilterMode(filterMode);
    for (IShopList* list : lists_) list->RefreshFilter();
}

void ShopPanelBase::ApplyChosenOrder() {
    // Kept for later fills too: ShowList passes this flag on.
    sorted = true;
    for (IShopList* list : lists_) list->ShowInOrder(true);
}

void ShopPanelBase::InitSortSelector(engine::Widget& frame) {
    std::shared_ptr<engine::Dropdown> dropdown = RowWidgets::SortDropdown(frame);
    selector->Init(dropdown);
    dropdown->RefreshShownValue();
}
