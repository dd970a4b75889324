#pragma once
// A station marker's actions that are units' work: the selected units' trip
// to it and the report at the end of a field station's set-up. The screens
// above the units derive from it for their own answers and install the one
// object that serves the marker.
#include "citybuilder/loading/POIObject.h"

class UnitsPoiMarkerActions : public IPoiMarkerActions {
public:
    bool AnyUnitSelected() override;
    void SendSelectedUnitsTo(PoiType poiType, engine::Vector3 target) override;
    void TellOnRadioDeployEnd(IMapUnit* unit) override;
    void RemoveDeployedStation(engine::GameObject& marker, IMapUnit* unit) override;
};
