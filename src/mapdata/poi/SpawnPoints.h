#pragma once
// The provider of the city's spawn points: its stations and the border roads
// where units and traffic enter the map.
#include <cstdint>
#include <memory>

#include "mapdata/poi/POI.h"

namespace engine {
class Transform;
}

class SpawnPoints : public POI {
public:
    SpawnPoints(std::shared_ptr<CityData> data, float quadSize) : POI(std::move(data), quadSize) {}

    engine::Transform* parentTransform = nullptr;
    int portIndex = 0;

    void Init(std::int64_t districtId) override;
    void SpawnPois(engine::GameObject* parent) override;
    bool ContainsPoi(const std::shared_ptr<OsmPOI>& poi) const;
};
