// The filter-button base filters the shops: its click raises the map view's
// filter event for the shops (not the squads) with its service.
#include <gtest/gtest.h>

#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "engine/ui/Selectable.h"
#include "ui/duty/root/FilterButton.h"

namespace {

using O = ManagementObject::ObjectType;

TEST(FilterButtonTest, AClickFiltersTheShopsByTheButtonsService) {
    std::vector<std::pair<bool, O>> events;
    auto sub = ViewData::FilterUpdated.Subscribe(
        [&events](bool squads, O mode, District*) { events.emplace_back(squads, mode); });
    auto button = std::make_shared<engine::Button>();
    FilterButton filter(O::FIRE);
    filter.Start(button);
    button->Press();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].first) << "a shop filter, not a squad filter";
    EXPECT_EQ(events[0].second, O::FIRE);
    ViewData::Clear();
}

}  // namespace
