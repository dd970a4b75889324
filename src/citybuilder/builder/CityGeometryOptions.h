#pragma once
// What the map root hands the geometry builder and keeps from it, without the
// builder and its meshes.
#include <cstdint>
#include <memory>
#include <unordered_map>

class TrafficScaler;

struct CityGeometryOptions {
    bool noBuildingLod = false;
};

// The traffic scalers of the city's roads by road id.
using TrafficScalerMap = std::unordered_map<std::int64_t, std::shared_ptr<TrafficScaler>>;
