#include "city/area/CityArea.h"

#include "app/Config.h"
#include "city/area/District.h"

void CityArea::Awake() { quadSize = static_cast<float>(Config::instance().devConfig.cityGeometry.quadSize); }

void CityArea::Init(std::vector<::CountryIncidents> countryIncidents, std::optional<CityClimate> cityClimate,
                    std::vector<District*> districts, RoadIndex indexes) {
    CountryIncidents = std::move(countryIncidents);
    climate = std::move(cityClimate);
    Districts.clear();
    for (District* d : districts) Districts.emplace_back(d);
    mapIndexes = std::move(indexes);
}
