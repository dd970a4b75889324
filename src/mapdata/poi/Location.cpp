/*
 * Builds a place from a search answer or a bare position and settles its address once, in the
 * constructor. Later questions, such as the coast distance or a spot away from flooding, go back
 * to the district's point provider. Without a district the address is empty and those questions
 * give none or the place itself.
 */
#include "mapdata/poi/Location.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/maths/MathUtils.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"

const std::vector<PoiType>& Location::SHOW_NAME_FOR_POIS() {
    static const std::vector<PoiType> kinds = {
        PoiType::BORDER_ROAD, PoiType::BRIDGE,         PoiType::BUILDING,      PoiType::COASTLINE,
        PoiType::CONSTRUCTION, PoiType::FIRE_STATION,  PoiType::HOSPITAL,      PoiType::PARK,
        PoiType::POLICE_STATION, PoiType::RAIL_CROSSING, PoiType::ROAD,        PoiType::SCHOOL,
        PoiType::TALL_BUILDING, PoiType::AIRPORT,      PoiType::BEACH,         PoiType::WATER_COAST,
        PoiType::WATER_DEEP,  PoiType::WATER_SEA};
    return kinds;
}

// The answer is changed too: an address looked up here is written back, so the caller's copy and
// the place agree. A restaurant is not among the listed kinds, so its own address is replaced by
// the one found for the position.
Location::Location(IMapDistrict* inDistrict, PoiInfo& answer, PoiType kind)
    : poiType(kind), district(inDistrict), position(answer.position), road(answer.road), unknown(answer.unknown) {
    const auto& shown = SHOW_NAME_FOR_POIS();
    if (std::find(shown.begin(), shown.end(), kind) != shown.end() && !answer.address.empty()) {
        address = answer.address;
    } else {
        address = GetAddress(position);
        answer.address = address;
    }
}

Location::Location(IMapDistrict* inDistrict, engine::Vector3 at, std::shared_ptr<NavConnection> onRoad)
    : district(inDistrict), position(at), road(std::move(onRoad)) {
    address = GetAddress(position);
}

// Falls back to the district's name when no address is near.
std::string Location::GetAddress(engine::Vector3 at) const {
    if (!district) return {};
    std::string found = district->GetNearestAddress(at);
    return found.empty() ? district->ObjectName() : found;
}

bool Location::IsOnWater() const { return district && district->IsWaterDistrict(); }

std::optional<int> Location::CoastDistanceMeters() const {
    if (!IsOnWater()) return std::nullopt;
    // Every failure is thrown and caught below, so each ends the same way: one logged error and no
    // distance.
    try {
        IDistrictPOI* poi = district->DistrictPoi();
        if (!poi) throw std::runtime_error("the district has no points of interest");
        const PoiInfo coast = poi->GetClosestPoiOfTypeByDistance(PoiType::WATER_COAST, position);
        if (coast.unknown) throw std::runtime_error("the district has no coast point");
        auto mapper = POI::PositionMapper();
        if (!mapper) throw std::runtime_error("the map has no position mapper");
        // Both points go through the mapper first, since the distance is wanted in metres, not in
        // map units.
        const engine::Vector2 a = mapper->ToWorldSpace(position), b = mapper->ToWorldSpace(coast.position);
        const double d = std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
        // Tested before the cast, because turning a double beyond the int range into an int is
        // undefined; 2.0e9 lies just under that limit.
        if (!std::isfinite(d) || d > 2.0e9) throw std::runtime_error("the coast distance is out of range");
        // 347 becomes 300.
        return MathUtils::RoundToBiggestNumber(static_cast<int>(d));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()));
        return std::nullopt;
    }
}

Location Location::GetNewLocationAwayFromFlood(const IFloodGrid& flood) const {
    IDistrictPOI* poi = district ? district->DistrictPoi() : nullptr;
    if (!poi) return *this;
    PoiInfo answer = poi->GetPoiOfTypeAwayFromFlood(poiType, flood);
    Location moved(district, answer, poiType);
    // The moved place is newly made, so it does not carry over the two near-location links.
    return moved.unknown ? *this : moved;
}

std::string Location::ToString() const {
    const std::string districtText = district ? district->ObjectName() : std::string();
    return "Address " + address + " Position (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
           ", " + std::to_string(position.z) + ") District " + districtText;
}
