#include "story/location/EventPlaces.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"

namespace EventPlaces {

District* DistrictAt(engine::Vector3 position) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    return city ? city->GetDistrictForPoint(engine::Vector2(position.x, position.z)) : nullptr;
}

bool InCityDistricts(engine::Vector3 position) { return DistrictAt(position) != nullptr; }

std::optional<engine::Vector3> Checked(std::optional<engine::Vector3> position, const char* who) {
    if (!position) return std::nullopt;
    // Without a city there are no districts to hold the point to, and no
    // spawner that could place it either.
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city || city->GetDistrictForPoint(engine::Vector2(position->x, position->z))) return position;
    engine::Log::Warning(fmt::format("{0}: the point {1:.2f},{2:.2f} lies outside the city's districts, no incident is "
                                     "spawned there",
                                     who, position->x, position->z));
    return std::nullopt;
}

bool InWaterDistricts(engine::Vector3 position) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    return city && city->GetWaterDistrictForPoint(engine::Vector2(position.x, position.z)) != nullptr;
}

std::optional<engine::Vector3> CheckedAtSea(std::optional<engine::Vector3> position, const char* who) {
    if (position && InWaterDistricts(*position)) return position;
    return Checked(position, who);
}

std::optional<Location> CityLimitsPlace(PoiInfo border) {
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    if (!city || border.unknown) return std::nullopt;
    District* nearest = nullptr;
    float best = 0;
    for (District* district : city->LandDistricts()) {
        if (!district) continue;
        const engine::Vector3 d = district->CenterPoint - border.position;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (!nearest || distance < best) {
            nearest = district;
            best = distance;
        }
    }
    if (!nearest) return std::nullopt;
    // The border point itself, where its road leaves the map: a road of the
    // districts near it may lie outside them, or far along the border.
    return Location(nearest, border, PoiType::BORDER_ROAD);
}

bool IsZeroPoint(const engine::Vector3& p) { return p.x * p.x + p.y * p.y + p.z * p.z < 9.99999944e-11f; }

}  // namespace EventPlaces
