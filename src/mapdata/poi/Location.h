#pragma once
// A place in the playable city: its point kind, district, position, road and
// street address (filled in when the place is made).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/PoiInfo.h"
#include "mapdata/poi/PoiType.h"

class Location {
public:
    // The kinds whose own address (as the answer gives it) is the place's address.
    static const std::vector<PoiType>& SHOW_NAME_FOR_POIS();

    // From an answer; for a kind not shown by its own address, or an answer
    // without one, the address found for the position, also written into the answer.
    Location(IMapDistrict* district, PoiInfo& answer, PoiType poiType);
    Location(IMapDistrict* district, engine::Vector3 position, std::shared_ptr<NavConnection> road);

    PoiType poiType = PoiType::NONE;
    IMapDistrict* district = nullptr;
    engine::Vector3 position;
    std::shared_ptr<NavConnection> road;
    std::string address;
    bool unknown = false;
    std::weak_ptr<Location> cityDataFuncLibraryNearLocation;
    std::weak_ptr<Location> cityDataFuncLibraryNearLocationSecondWay;

    bool IsOnWater() const;
    // Metres to the district's nearest coast point, only the leading digit
    // kept; none for a place that is not on water or on any failure.
    std::optional<int> CoastDistanceMeters() const;
    // A place of the same kind and district away from flooded cells; this
    // place when nothing was found.
    Location GetNewLocationAwayFromFlood(const IFloodGrid& flood) const;
    std::string ToString() const;

private:
    std::string GetAddress(engine::Vector3 at) const;
};
