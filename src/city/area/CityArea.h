#pragma once
// The playable city as one scene component: its land districts, the road
// index by plane cell, the per-country incident popularities and the climate.
// The city-area factory builds and fills it; the queries come with the city
// area's own work.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "city/area/DistrictFactory.h"
#include "engine/core/Component.h"
#include "mapdata/DistrictsData.h"

class District;
class SpawnPoints;

class CityArea : public engine::Component {
public:
    std::vector<::CountryIncidents> CountryIncidents;
    // The land districts in the order of the districts data (districts without roads left out).
    std::vector<engine::Handle<District>> Districts;
    // Used while the water districts are made, then dropped.
    RoadIndex mapIndexes;
    std::optional<CityClimate> climate;
    // The outside spawn points: stations beyond the districts and border roads.
    std::shared_ptr<SpawnPoints> spawnPoints;
    float quadSize = 4;

    void Awake() override;
    void Init(std::vector<::CountryIncidents> countryIncidents, std::optional<CityClimate> climate,
              std::vector<District*> districts, RoadIndex mapIndexes);
};
