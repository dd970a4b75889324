#pragma once
// One district of a city as the map web service describes it, with the
// shares of land use, the population mix and the incident popularities that
// differ there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/world/CityGeometryConfig.h"
#include "engine/reflect/ReflectFwd.h"
#include "mapdata/districts/IncidentPopularity.h"
#include "foundation/collections/NullableValue.h"
#include "foundation/maths/Bbox.h"
#include "engine/core/TestOverride.h"
#include "mapdata/tiles/OsmPolygon.h"

// Population shares used by the people generator.
class CountryRaces {
public:
    static void Describe(engine::ClassBuilder<CountryRaces>& c);

    float white = 34;
    float afam = 33;
    float asian = 33;
};

class DistrictBounds {
public:
    static void Describe(engine::ClassBuilder<DistrictBounds>& c);

    // intName when it is set, else name; setting it sets name.
    std::string Name() const { return intName.empty() ? name : intName; }
    void SetName(const std::string& value) { name = value; }

    // The price of the district: the stored value, else
    // trunc(sqrt(sqrKm) * roads / 4000 + 1) within 2..25, stored on first read.
    int32_t CareerPoints();
    void SetCareerPoints(int32_t value);

    // "buisness", "industrial", "park", "residential" or "mixed": the stored
    // type, else the first land-use share reaching its threshold; stored.
    std::string DistrictTypeID();
    // The display text of that type.
    std::string DistrictType();
    // Where the thresholds come from; empty reads the developer configuration.
    static TestOverride<DistrictTypes()>& ThresholdsSource();

    int64_t id = 0;
    std::string name;
    std::string isoCode;
    std::string country;
    std::string region;
    float lon = 0;
    float lat = 0;
    std::shared_ptr<NullableInt> population;
    std::string intName;
    // The outline; emptied while a short save is written.
    std::vector<OsmPolygon> bounds;
    Bbox bbox;
    float sqrKm = 0;
    int32_t roads = 0;
    float percBuisness = 0;
    float percIndustrial = 0;
    float percPark = 0;
    float percResidential = 0;
    std::vector<IncidentPopularityOverride> popularities;
    CountryRaces races;
    // Derived on demand; not part of any document.
    std::shared_ptr<NullableInt> careerPoints;
    std::string districtTypeID;
};
