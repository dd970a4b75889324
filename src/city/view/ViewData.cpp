/*
 * Holds the shared view state of the city map (filter mode, selected districts, layer visibility)
 * and announces changes to it. The setters store the new value first and then invoke the event, so
 * listeners that query the state see the new one. Selecting a district without a click also resets
 * the filter, through Refilter and ChangeFilter.
 */
#include "city/view/ViewData.h"

#include <exception>

#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/LogException.h"
#include "foundation/serialization/NiceDictionary.h"
#include "model/game/LevelDataHelper.h"

SeamFn<void(bool)> ViewData::hideAllShops{"ViewData::hideAllShops"};

// Layers left out of the preset, such as BUILDINGS, have no entry, and IsLayerVisible reports them
// as hidden until they are switched on.
NiceDictionary<MapLayer, bool> ViewData::PresetLayerVisibility() {
    NiceDictionary<MapLayer, bool> preset;
    for (MapLayer l : {MapLayer::TRAFFIC, MapLayer::POIS, MapLayer::FIRE, MapLayer::SEARCH_AREAS,
                       MapLayer::EXTRA_UNIT_INFO})
        preset.Add(l, true);
    return preset;
}

NiceDictionary<MapLayer, bool> ViewData::layerVisibility = ViewData::PresetLayerVisibility();

// Remembers the mode in use before DISPATCHER so it can be restored: going from NONE to DISPATCHER
// stores NONE, and a second DISPATCHER call leaves that untouched. Listeners are told even when
// the mode is unchanged, which Refilter relies on.
void ViewData::ChangeFilter(bool filterSquads, ObjectType filterMode) {
    if (filterMode == ObjectType::DISPATCHER) {
        // Entering twice would forget the mode to go back to.
        if (currentFilterMode_ == ObjectType::DISPATCHER)
            engine::Log::Warning("preventy squad no select filter");
        else
            filterModeBeforeDispatchers = currentFilterMode_;
    }
    currentFilterMode_ = filterMode;
    if (filterSquads) filterModeWithFilterSquad_ = filterMode;
    FilterUpdated.Invoke(filterSquads, currentFilterMode_, SelectedDistrict());
}

void ViewData::Refilter(bool filterSquads) { ChangeFilter(filterSquads, currentFilterMode_); }

void ViewData::SetSelectedDistrict(District* d) { selectedDistrict_ = engine::Handle<District>(d); }

void ViewData::SetSelectedDistrictStatistic(District* d) { selectedDistrictStatistic_ = engine::Handle<District>(d); }

// An exception from a listener or hook is logged and goes no further. The district stays selected,
// but the steps after the throw, including the filter reset, are skipped.
void ViewData::SelectDistrict(District* district, bool wasClicked) {
    SetSelectedDistrict(district);
    try {
        DistrictSelected.Invoke(SelectedDistrict(), wasClicked);
        if (!wasClicked) {
            if (hideAllShops) hideAllShops(false);
            // Reset before Refilter, which passes the current mode on; with true, the squad filter
            // mode becomes NONE as well.
            currentFilterMode_ = ObjectType::NONE;
            Refilter(true);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("91 ViewData SelectDistrict");
        engine::Log::Exception(e);
    }
}

void ViewData::DistrictTagMouseOver(District* district) { DistrictTagMouseOverEvent.Invoke(district, false); }

void ViewData::SelectDistrictStatistic(District* district) {
    SetSelectedDistrictStatistic(district);
    DistrictSelectedStatisticSelected.Invoke(district);
}

void ViewData::ChangeLayerVisibility(MapLayer layer, bool isEnabled) {
    layerVisibility.Item(layer, isEnabled);
    LayerVisibilityChanged.Invoke(layer, isEnabled);
}

const char* ViewData::LayerName(MapLayer layer) {
    // The order must match the numeric values of MapLayer, since the value is the index. Values
    // outside the table give an empty string.
    static const char* const kNames[kLayerCount] = {"TRAFFIC",         "BUILDINGS",     "POIS",
                                                    "FIRE",            "SEARCH_AREAS",  "EXTRA_UNIT_INFO",
                                                    "MERGED_SCENES",   "FACILITY_RANGE", "WATER_BORDER"};
    const auto index = static_cast<std::int32_t>(layer);
    return index >= 0 && index < kLayerCount ? kNames[index] : "";
}

bool ViewData::IsLayerVisible(MapLayer layer) {
    const bool* on = layerVisibility.Find(layer);
    return on && *on;
}

// Resets silently: no event is invoked, and layer visibility and subscribers are left as they are.
void ViewData::Clear() {
    currentFilterMode_ = ObjectType::NONE;
    filterModeWithFilterSquad_ = ObjectType::NONE;
    selectedDistrict_ = {};
    selectedDistrictStatistic_ = {};
    filterModeBeforeDispatchers = ObjectType::NONE;
}

// Passes on the subscriber count of each event under its name, so leftover handlers can be traced
// to their event.
void ViewData::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(FilterUpdated.SubscriberCount(), "FilterUpdated");
    verifier.VerifyUnhooked(DistrictSelected.SubscriberCount(), "DistrictSelected");
    verifier.VerifyUnhooked(DistrictTagMouseOverEvent.SubscriberCount(), "DistrictTagMouseOverEvent");
    verifier.VerifyUnhooked(DistrictSelectedStatisticSelected.SubscriberCount(), "DistrictSelectedStatisticSelected");
    verifier.VerifyUnhooked(LayerVisibilityChanged.SubscriberCount(), "LayerVisibilityChanged");
}
