#pragma once
// The shared view state of the city map: the service filter, the selected
// district, the district whose statistics are shown and which map layers are
// visible. It owns nothing; it stores the choices and announces each change.
// Main thread only.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "foundation/serialization/NiceDictionaryFwd.h"
#include "engine/core/Seam.h"
#include "model/game/LevelDataHelperFwd.h"
#include "model/catalogue/ManagementObject.h"

#include "city/area/DistrictFwd.h"
#include "city/view/MapLayer.h"
#include "mapdata/districts/DistrictTag.h"

class ViewData {
public:
    using ObjectType = ManagementObject::ObjectType;

    static ObjectType CurrentFilterMode() { return currentFilterMode_; }
    static void SetCurrentFilterMode(ObjectType mode) { currentFilterMode_ = mode; }
    static ObjectType FilterModeWithFilterSquad() { return filterModeWithFilterSquad_; }
    static void SetFilterModeWithFilterSquad(ObjectType mode) { filterModeWithFilterSquad_ = mode; }
    static District* SelectedDistrict() { return selectedDistrict_.Get(); }
    static void SetSelectedDistrict(District* d);
    static District* SelectedDistrictStatistic() { return selectedDistrictStatistic_.Get(); }
    static void SetSelectedDistrictStatistic(District* d);

    // The layers shown from the start; others get an entry when first changed.
    static NiceDictionary<MapLayer, bool> PresetLayerVisibility();
    static NiceDictionary<MapLayer, bool> layerVisibility;
    static inline ObjectType filterModeBeforeDispatchers = ObjectType::NONE;

    // filterSquads, filterMode, district
    static inline engine::Event<bool, ObjectType, District*> FilterUpdated;
    // district, wasClicked
    static inline engine::Event<District*, bool> DistrictSelected;
    // The district labels' own hover event: a label and the districts tab's
    // rows raise and hear the same one.
    static inline engine::Event<IMapDistrict*, bool>& DistrictTagMouseOverEvent = DistrictTag::DistrictTagMouseOverEvent;
    static inline engine::Event<District*> DistrictSelectedStatisticSelected;
    static inline engine::Event<MapLayer, bool> LayerVisibilityChanged;

    // What selecting a district asks of the management screens; filled by the
    // composition root once they exist.
    static SeamFn<void(bool)> hideAllShops;

    static void ChangeFilter(bool filterSquads, ObjectType filterMode);
    static void Refilter(bool filterSquads);
    static void SelectDistrict(District* district, bool wasClicked);
    static void DistrictTagMouseOver(District* district);
    static void SelectDistrictStatistic(District* district);
    static void ChangeLayerVisibility(MapLayer layer, bool isEnabled);
    // True when the layer has an entry and it is on.
    static bool IsLayerVisible(MapLayer layer);
    // The layer's name as the code spells it ("TRAFFIC" ... "WATER_BORDER");
    // empty for a value outside the enumeration.
    static const char* LayerName(MapLayer layer);
    static constexpr std::int32_t kLayerCount = 9;
    static void Clear();
    // Reports every handler still attached to the five events.
    static void VerifyHandlers(IVerifyEventHandlers& verifier);

private:
    static inline ObjectType currentFilterMode_ = ObjectType::NONE;
    static inline ObjectType filterModeWithFilterSquad_ = ObjectType::NONE;
    static inline engine::Handle<District> selectedDistrict_;
    static inline engine::Handle<District> selectedDistrictStatistic_;
};
