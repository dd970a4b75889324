#include "story/location/EventPlaces.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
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

bool IsZeroPoint(const engine::Vector3& p) { return p.x * p.x + p.y * p.y + p.z * p.z < 9.99999944e-11f; }

}  // namespace EventPlaces
