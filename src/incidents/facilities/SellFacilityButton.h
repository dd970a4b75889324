#pragma once
// The sell button on a placed facility object or on a station the player
// added to the city: the sale gives half the price back (rounded down). A
// facility's sale drops its stored record, clears a drone's loop and takes
// the object off the map; a station's takes its point out of its district
// and its record out of the game, and destroys the marker.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "mapdata/poi/PoiType.h"

class CityArea;
class District;
class FacilityObject;
class POIObject;

class SellFacilityButton : public engine::Component {
public:
    static constexpr const char* kObjectName = "sellButton";

    // The facility or station marker this button sells (found upwards).
    FacilityObject* Facility() const;
    POIObject* PoiObject() const;
    // The price the sale halves: the facility's, or the station kind's.
    int32_t Price() const;
    // The sale.
    void LeftMouseButtonClick();
    // The station's removal without the money (a horde overrunning a bought
    // station); a facility object's button does nothing here.
    void RemovePoi();
    // A port belongs to the water district at the point, else to the city's
    // first water district; another station to the land district there.
    static District* GetDistrict(const CityArea& city, PoiType type, engine::Vector2 xz);
    // The sell button among the object's children, hidden ones too.
    static SellFacilityButton* Among(engine::GameObject& object);
};
