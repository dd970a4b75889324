/*
 * Exercises the static view state of the city map: the filter mode, the selected district and the
 * layer visibility. Since that state outlives a single test, the fixture clears it on both sides
 * and puts the layer map back separately. Subscriptions and a replaced shop hook record what the
 * calls under test raise, so a test can compare both the stored state and the events sent.
 */
#include "city/view/ViewData.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/serialization/NiceDictionary.h"

namespace {

using OT = ManagementObject::ObjectType;

class ViewDataTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ViewData::Clear();
        // The layers as the game starts with them, whatever earlier tests of
        // this process changed (a clear keeps the entries by design).
        savedLayers = ViewData::layerVisibility;
        ViewData::layerVisibility = ViewData::PresetLayerVisibility();
        district = engine::GameObject::Create("Old Town").Get()->AddComponent<District>();
        // The callbacks write into the fixture's vectors through this, so a test can empty a
        // vector midway and count just the events that follow.
        filters = ViewData::FilterUpdated.Subscribe(
            [this](bool squads, OT mode, District* d) { filterEvents.emplace_back(squads, mode, d); });
        selections = ViewData::DistrictSelected.Subscribe(
            [this](District* d, bool clicked) { selectEvents.emplace_back(d, clicked); });
        ViewData::hideAllShops = [this](bool flag) { hidden.push_back(flag); };
    }
    // Clear keeps the layer entries, so the saved map has to be assigned back as a step of its
    // own.
    void TearDown() override {
        ViewData::Clear();
        ViewData::layerVisibility = savedLayers;
        EngineFixture::TearDown();
    }
    // Built with the fixture, before SetUp replaces the hook, so it receives the earlier value.
    // TearDown does not assign the hook itself.
    SeamSwap<decltype(ViewData::hideAllShops)> keptHideAllShops_{ViewData::hideAllShops};

    NiceDictionary<MapLayer, bool> savedLayers;

    District* district = nullptr;
    std::vector<std::tuple<bool, OT, District*>> filterEvents;
    std::vector<std::pair<District*, bool>> selectEvents;
    std::vector<bool> hidden;
    // Declared last and so destroyed first, while the vectors its callbacks write to still exist.
    engine::Subscription filters, selections;
};

TEST_F(ViewDataTest, FiltersRememberTheModeFromBeforeTheDispatchers) {
    // Raises no filter event of its own: the count below is one, from ChangeFilter, which reports
    // the district stored here.
    ViewData::SetSelectedDistrict(district);
    ViewData::ChangeFilter(false, OT::POLICE);
    EXPECT_EQ(ViewData::CurrentFilterMode(), OT::POLICE);
    // The current mode is POLICE, yet this reads NONE because the squad flag was passed as false.
    // With the flag true, as further down, it returns the mode itself.
    EXPECT_EQ(ViewData::FilterModeWithFilterSquad(), OT::NONE);
    ASSERT_EQ(filterEvents.size(), 1u);
    EXPECT_EQ(filterEvents[0], std::make_tuple(false, OT::POLICE, district));

    // FIRE is the mode to remember. Without a guard, the second DISPATCHER call would store
    // DISPATCHER over it, and the way back would be lost.
    ViewData::ChangeFilter(true, OT::FIRE);
    engine::LogCapture log;
    ViewData::ChangeFilter(true, OT::DISPATCHER);
    EXPECT_EQ(ViewData::filterModeBeforeDispatchers, OT::FIRE);
    ViewData::ChangeFilter(true, OT::DISPATCHER);
    EXPECT_EQ(ViewData::filterModeBeforeDispatchers, OT::FIRE) << "the second entry keeps the first mode";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "preventy squad no select filter"));
    EXPECT_EQ(ViewData::FilterModeWithFilterSquad(), OT::DISPATCHER);

    ViewData::Clear();
    EXPECT_EQ(ViewData::CurrentFilterMode(), OT::NONE);
    EXPECT_EQ(ViewData::filterModeBeforeDispatchers, OT::NONE);
    EXPECT_EQ(ViewData::SelectedDistrict(), nullptr);
}

TEST_F(ViewDataTest, SelectingADistrictWithoutAClickAlsoResetsTheFilter) {
    ViewData::ChangeFilter(false, OT::MEDICAL);
    // Drops the event of the preparing call, so the checks below see just what SelectDistrict
    // raises.
    filterEvents.clear();

    ViewData::SelectDistrict(district, true);
    EXPECT_EQ(selectEvents, (std::vector<std::pair<District*, bool>>{{district, true}}));
    EXPECT_TRUE(filterEvents.empty());
    EXPECT_EQ(ViewData::CurrentFilterMode(), OT::MEDICAL);

    // Without a click, the hook gets false and the filter goes from MEDICAL to NONE with the squad
    // flag true. The clicked call above left both alone.
    ViewData::SelectDistrict(district, false);
    EXPECT_EQ(hidden, std::vector<bool>{false});
    ASSERT_EQ(filterEvents.size(), 1u);
    EXPECT_EQ(filterEvents[0], std::make_tuple(true, OT::NONE, district));

    ViewData::SelectDistrict(nullptr, true);
    EXPECT_EQ(ViewData::SelectedDistrict(), nullptr);

    // A failing listener is logged; the selection keeps its new value.
    auto failing = ViewData::DistrictSelected.Subscribe([](District*, bool) { throw std::runtime_error("boom"); });
    engine::LogCapture log;
    // The selection was null just before, so finding the district afterwards proves it was stored
    // although a listener threw.
    ViewData::SelectDistrict(district, false);
    EXPECT_EQ(ViewData::SelectedDistrict(), district);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "91 ViewData SelectDistrict"));
}

TEST_F(ViewDataTest, LayersGetAnEntryWhenFirstChangedAndKeepItAcrossAClear) {
    // Declared before the subscription, so it outlives the listener that holds a reference to it.
    std::vector<std::pair<MapLayer, bool>> changes;
    auto sub = ViewData::LayerVisibilityChanged.Subscribe(
        [&](MapLayer l, bool on) { changes.emplace_back(l, on); });
    for (MapLayer preset : {MapLayer::TRAFFIC, MapLayer::POIS, MapLayer::FIRE, MapLayer::SEARCH_AREAS,
                            MapLayer::EXTRA_UNIT_INFO})
        EXPECT_TRUE(ViewData::layerVisibility.ContainsKey(preset));
    EXPECT_FALSE(ViewData::layerVisibility.ContainsKey(MapLayer::WATER_BORDER));

    // The layer has no entry yet. Setting it to false still creates one, so a missing key and a
    // stored false stay distinguishable.
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, false);
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, false);  // raised even without a change
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(ViewData::layerVisibility.ContainsKey(MapLayer::WATER_BORDER));
    EXPECT_FALSE(ViewData::IsLayerVisible(MapLayer::WATER_BORDER));

    // Uses the value that differs from the later true, so a Clear that rebuilt the entries would
    // be noticed if it made the layer visible.
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, false);
    ViewData::Clear();
    EXPECT_FALSE(ViewData::IsLayerVisible(MapLayer::FIRE));
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, true);
    ViewData::ChangeLayerVisibility(MapLayer::WATER_BORDER, true);
}

}  // namespace
