#pragma once
// The incident popularity overrides that mods give a city: per country (ISO
// code) and per district id. The city build applies them; the mods' loader
// installs the set it read. None are installed by default.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mapdata/districts/DistrictBounds.h"

struct IncidentsOverrides {
    std::unordered_map<std::string, std::vector<IncidentPopularityOverride>> countryPopularities;
    std::unordered_map<std::int64_t, std::vector<IncidentPopularityOverride>> districtPopularities;

    // The installed set; an empty one when none is.
    static const IncidentsOverrides& Current();
    // None puts the empty set back.
    static void Install(std::shared_ptr<const IncidentsOverrides> overrides);
};
