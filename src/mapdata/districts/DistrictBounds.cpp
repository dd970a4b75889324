/*
 * Describes a district to the reflection system and works out its price and land-use type on
 * demand. Both values follow one pattern: one already set is returned as it is, otherwise it is
 * computed, kept in the object and returned. Later changes to the area, roads, shares or
 * thresholds therefore do not reach a district that already has its value. DistrictType goes
 * through DistrictTypeID, so asking for the display text also fixes the type.
 */
#include "mapdata/districts/DistrictBounds.h"

#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/state/LEManager.h"
#include "engine/core/TestOverride.h"
#include "engine/reflect/Reflect.h"
#include "mapdata/districts/CareerPoints.h"

CR_REGISTER(CountryRaces);
CR_REGISTER(IncidentPopularityOverride);
CR_REGISTER(DistrictBounds);

void CountryRaces::Describe(engine::ClassBuilder<CountryRaces>& c) {
    c.field("white", &CountryRaces::white);
    c.field("afam", &CountryRaces::afam);
    c.field("asian", &CountryRaces::asian);
}

void IncidentPopularityOverride::Describe(engine::ClassBuilder<IncidentPopularityOverride>& c) {
    c.field("id", &IncidentPopularityOverride::id);
    c.field("popularity", &IncidentPopularityOverride::popularity);
}

void DistrictBounds::Describe(engine::ClassBuilder<DistrictBounds>& c) {
    c.field("id", &DistrictBounds::id);
    c.field("name", &DistrictBounds::name);
    c.field("isoCode", &DistrictBounds::isoCode);
    c.field("country", &DistrictBounds::country);
    c.field("region", &DistrictBounds::region);
    c.field("lon", &DistrictBounds::lon);
    c.field("lat", &DistrictBounds::lat);
    c.field("population", &DistrictBounds::population);
    c.field("intName", &DistrictBounds::intName);
    c.field("bounds", &DistrictBounds::bounds);
    c.field("bbox", &DistrictBounds::bbox);
    c.field("sqrKm", &DistrictBounds::sqrKm);
    c.field("roads", &DistrictBounds::roads);
    c.field("percBuisness", &DistrictBounds::percBuisness);
    c.field("percIndustrial", &DistrictBounds::percIndustrial);
    c.field("percPark", &DistrictBounds::percPark);
    c.field("percResidential", &DistrictBounds::percResidential);
    c.field("popularities", &DistrictBounds::popularities);
    c.field("races", &DistrictBounds::races);
    // Left out of storage, so a loaded district gets its price from sqrKm and roads again.
    c.field("careerPoints", &DistrictBounds::careerPoints).notStored();
    c.field("districtTypeID", &DistrictBounds::districtTypeID);
    // Reading prefers intName but writing changes name, so a newly set name does not show while
    // intName is filled.
    c.property("Name", &DistrictBounds::Name, &DistrictBounds::SetName);
    c.property("CareerPoints", &DistrictBounds::CareerPoints, &DistrictBounds::SetCareerPoints);
    c.property("DistrictTypeID", &DistrictBounds::DistrictTypeID);
    c.property("DistrictType", &DistrictBounds::DistrictType);
}

int32_t DistrictBounds::CareerPoints() {
    // A null pointer means no price yet; a stored 0 still counts as a price.
    if (careerPoints) return careerPoints->value;
    // Before the :: the name finds the namespace, not this method. An area of 100 with roads of
    // 2000 gives 10 * 0.5 + 1 = 6.
    const int32_t points = CareerPoints::CalculateCost(sqrKm, static_cast<float>(roads));
    careerPoints = MakeNullable<NullableInt>(points);
    return points;
}

// Takes the price as given; the limits of 2 and 25 apply only to the computed one.
void DistrictBounds::SetCareerPoints(int32_t value) { careerPoints = MakeNullable<NullableInt>(value); }

TestOverride<DistrictTypes()>& DistrictBounds::ThresholdsSource() {
    // Built on the first call, so the source can be set even while other static objects are being
    // initialised.
    static TestOverride<DistrictTypes()> source;
    return source;
}

std::string DistrictBounds::DistrictTypeID() {
    if (!districtTypeID.empty()) return districtTypeID;
    const auto& source = ThresholdsSource();
    const DistrictTypes t = source ? source() : DevSection<CityGeometryConfig>().districtTypes;
    // The order of the tests decides, not the largest share: with both thresholds at 30, a
    // business share of 35 beats an industrial share of 60.
    if (percBuisness >= t.buisnessThreshold)
        districtTypeID = "buisness";
    else if (percIndustrial >= t.industrialThreshold)
        districtTypeID = "industrial";
    else if (percPark >= t.parkThreshold)
        districtTypeID = "park";
    else if (percResidential >= t.residentialThreshold)
        districtTypeID = "residential";
    else
        districtTypeID = "mixed";
    return districtTypeID;
}

std::string DistrictBounds::DistrictType() {
    const std::string type = DistrictTypeID();
    if (type == "buisness") return LEManager::Get("text.descriptions.districtTypeBuisness");
    if (type == "industrial") return LEManager::Get("text.descriptions.districtTypeIndustrial");
    if (type == "park") return LEManager::Get("text.descriptions.districtTypePark");
    if (type == "residential") return LEManager::Get("text.descriptions.districtTypeResidential");
    // Also the answer for a stored type that matches none of the four above.
    return LEManager::Get("text.descriptions.districtTypeMixed");
}
