#pragma once
#include "mapdata/poi/PoiType.h"

// A unit as the city area's station questions see it.
class ICityUnit {
public:
    virtual ~ICityUnit() = default;
    virtual bool IsWaterUnit() const = 0;
    // The kind of station the unit belongs to.
    virtual PoiType GetPoiType() const = 0;
};
