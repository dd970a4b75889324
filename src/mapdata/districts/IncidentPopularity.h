#pragma once
// The incident popularities that a district or a whole country sets in place
// of the incident types' own.
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

// The popularity that replaces an incident type's own.
class IncidentPopularityOverride {
public:
    static void Describe(engine::ClassBuilder<IncidentPopularityOverride>& c);

    std::string id;
    float popularity = 0;
};

class CountryIncidents {
public:
    static void Describe(engine::ClassBuilder<CountryIncidents>& c);

    std::string isoCode;
    std::vector<IncidentPopularityOverride> incidents;
};
