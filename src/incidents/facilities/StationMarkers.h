#pragma once
// Station markers with their sell button: every marker gets a hidden one when
// first dressed, and a marker that may not be sold has it destroyed. A bought
// station selected in management raises the facility-selected event with it.
#include "citybuilder/loading/MapMarkerServices.h"

class StationMarkerServices : public MapMarkerServices {
public:
    void SetPoiType(engine::GameObject& marker, PoiType type, const std::shared_ptr<IObjectOnMap>& object) override;
    void DestroySellButton(engine::GameObject& marker) override;
};

namespace StationMarkers {
// Raises the selection of a bought station (its sell button found among the
// marker's children); a marker without a button raises nothing.
void Selected(POIObject& marker, const std::string& nameKey);
}  // namespace StationMarkers
