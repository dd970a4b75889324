#pragma once
// The sell button on a placed facility object: the sale gives half the price
// back (rounded down), drops the stored record, clears a drone's loop and
// takes the object off the map.
#include "engine/core/Component.h"

class FacilityObject;

class SellFacilityButton : public engine::Component {
public:
    // The facility this button sells (its parent object's).
    FacilityObject* Facility() const;
    // The sale.
    void LeftMouseButtonClick();
};
