/*
 * Reads a city's districts document and brings it into a form the rest of the program can index
 * without checks for gaps. FromJson parses the text, then ValidateLoaded removes districts and
 * outlines that cannot be placed and has the climate lists repaired. Bad parts cost a warning and
 * the rest of the city is kept, while text that gives no object ends in an error and null. The
 * Describe functions tell the reflection system the names and members involved.
 */
#include "mapdata/districts/DistrictsData.h"

#include <cmath>

#include <algorithm>
#include <exception>
#include <limits>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/serialization/Serializer.h"

CR_REGISTER(ResponseStatus);
CR_REGISTER(ClimateTemperature);
CR_REGISTER(ClimatePrecipitation);
CR_REGISTER(CityClimate);
CR_REGISTER(CountryIncidents);
CR_REGISTER(DistrictsDataStage);
CR_REGISTER(DistrictsData);

void Describe(engine::EnumBuilder<ResponseStatus>& e) {
    e.value("OK", ResponseStatus::OK);
    e.value("NOT_FOUND", ResponseStatus::NOT_FOUND);
    e.value("ERROR", ResponseStatus::ERROR);
}

void ClimateTemperature::Describe(engine::ClassBuilder<ClimateTemperature>& c) {
    c.field("absMax", &ClimateTemperature::absMax);
    c.field("avgMax", &ClimateTemperature::avgMax);
    c.field("avg", &ClimateTemperature::avg);
    c.field("avgMin", &ClimateTemperature::avgMin);
    c.field("absMin", &ClimateTemperature::absMin);
    c.field("dailyAmp", &ClimateTemperature::dailyAmp);
    c.field("frostDays", &ClimateTemperature::frostDays);
}

void ClimatePrecipitation::Describe(engine::ClassBuilder<ClimatePrecipitation>& c) {
    c.field("maxP", &ClimatePrecipitation::maxP);
    c.field("normP", &ClimatePrecipitation::normP);
    c.field("minP", &ClimatePrecipitation::minP);
    c.field("wetDays", &ClimatePrecipitation::wetDays);
}

void CityClimate::Describe(engine::ClassBuilder<CityClimate>& c) {
    c.field("temperature", &CityClimate::temperature);
    c.field("precipitation", &CityClimate::precipitation);
    c.field("windSpeed", &CityClimate::windSpeed);
    c.field("clouds", &CityClimate::clouds);
}

void CountryIncidents::Describe(engine::ClassBuilder<CountryIncidents>& c) {
    c.field("isoCode", &CountryIncidents::isoCode);
    c.field("incidents", &CountryIncidents::incidents);
}

void DistrictsDataStage::Describe(engine::ClassBuilder<DistrictsDataStage>& c) {
    c.field("list", &DistrictsDataStage::list);
}

void DistrictsData::Describe(engine::ClassBuilder<DistrictsData>& c) {
    c.field("name", &DistrictsData::name);
    c.field("bigCity", &DistrictsData::bigCity);
    c.field("bbox", &DistrictsData::bbox);
    c.field("initialBounds", &DistrictsData::initialBounds);
    c.field("initialId", &DistrictsData::initialId);
    c.field("climate", &DistrictsData::climate);
    c.field("lat", &DistrictsData::lat);
    c.field("lon", &DistrictsData::lon);
    c.field("areas", &DistrictsData::areas);
    c.field("countryIncidents", &DistrictsData::countryIncidents);
    c.field("fake", &DistrictsData::fake);
    c.field("stagesDistricts", &DistrictsData::stagesDistricts);
    c.field("status", &DistrictsData::status);
    c.field("error", &DistrictsData::error);
    // Has no setter, as the text is looked up from name at each read.
    c.property("LocalizedName", &DistrictsData::LocalizedName);
}

std::string DistrictsData::LocalizedName() const {
    // The name is part of the text key: "Paris" asks for
    // "text.descriptions.Text_ParisBtn_Cities_CampaignMenuPanel_Canvas". Changing a city's name
    // therefore changes which text it finds.
    std::string text = LEManager::Get("text.descriptions.Text_" + name + "Btn_Cities_CampaignMenuPanel_Canvas");
    return text.empty() ? name : text;
}

// Returns a new list that shares the district objects, so editing a district through it changes
// the city, but adding or removing entries does not.
std::vector<std::shared_ptr<DistrictBounds>> DistrictsData::Districts() const {
    std::vector<std::shared_ptr<DistrictBounds>> out;
    out.reserve(areas.size());
    for (const auto& district : areas)
        if (district) out.push_back(district);
    return out;
}

namespace {
// Whether a list that was there had to change; an absent (empty) list is
// filled with zeros silently, so that readers can index every month.
bool RepairMonths(std::vector<float>& months, float min, float max) {
    // Tested before the resize, which would hide a wrong length. Five entries are padded with
    // zeros and thirteen are cut to twelve; both count as a change.
    bool changed = !months.empty() && months.size() != CityClimate::kMonths;
    months.resize(CityClimate::kMonths, 0.0f);
    for (float& v : months) {
        // Infinite values become 0 like NaN and are not clamped to the nearer limit, so a broken
        // figure never turns into an extreme one.
        const float fixed = std::isfinite(v) ? std::clamp(v, min, max) : 0.0f;
        // NaN differs from every number, so a replaced NaN is counted here as well.
        if (fixed != v) changed = true;
        v = fixed;
    }
    return changed;
}
}  // namespace

int CityClimate::Repair() {
    // The widest finite range, so for these lists the clamp changes nothing and only the length
    // and non-finite values matter.
    constexpr float kAny = std::numeric_limits<float>::max();
    int changed = 0;
    for (auto* list : {&temperature.absMax, &temperature.avgMax, &temperature.avg, &temperature.avgMin,
                       &temperature.absMin, &temperature.dailyAmp, &precipitation.maxP, &precipitation.normP,
                       &precipitation.minP, &windSpeed, &clouds})
        changed += RepairMonths(*list, -kAny, kAny) ? 1 : 0;
    // Day counts share one limit for every month: 40 becomes 31 and -2 becomes 0.
    for (auto* days : {&temperature.frostDays, &precipitation.wetDays})
        changed += RepairMonths(*days, 0.0f, 31.0f) ? 1 : 0;
    return changed;
}

std::shared_ptr<DistrictsData> DistrictsData::FromJson(std::string_view json) {
    std::shared_ptr<DistrictsData> data;
    try {
        data = Serializer::ParseJsonFast<DistrictsData>(json);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Districts data could not be read: ") + e.what());
        return nullptr;
    }
    // The parser can also return null without throwing, so this case needs its own check before
    // data is used.
    if (!data) {
        engine::Log::Error("Districts data could not be read: the document is empty");
        return nullptr;
    }
    // The status plays no part here: an answer that parses but reports an error still comes back
    // as an object, so callers must ask Succeeded().
    data->ValidateLoaded();
    return data;
}

namespace {
// Outline points are web-Mercator metres: a point off the projection's square
// (or not finite) has no tile and no place on the map.
bool InTheWorld(const OsmPolygon& outline) {
    constexpr float kEdge = MercatorProjection::ORIGIN_SHIFT;
    auto inside = [](const std::vector<float>& values) {
        return std::all_of(values.begin(), values.end(),
                           [](float v) { return std::isfinite(v) && std::fabs(v) <= kEdge; });
    };
    // Both lists are tested value by value, and an outline without points passes.
    return inside(outline.x) && inside(outline.y);
}
}  // namespace

// Works on the object in place and can be run again: a second pass finds nothing left to drop or
// repair.
void DistrictsData::ValidateLoaded() {
    const std::size_t before = areas.size();
    // Null entries must go first, because the outline test below dereferences each one.
    std::erase(areas, nullptr);
    if (areas.size() != before)
        engine::Log::Warning("Districts data of " + name + ": " + std::to_string(before - areas.size()) +
                             " empty district entries were skipped");
    const std::size_t placed = areas.size();
    std::erase_if(areas, [](const std::shared_ptr<DistrictBounds>& area) {
        // One bad outline drops the whole district, not just that outline. A district with no
        // outlines passes, since all_of is true for an empty list.
        return !std::all_of(area->bounds.begin(), area->bounds.end(), InTheWorld);
    });
    if (areas.size() != placed)
        engine::Log::Warning("Districts data of " + name + ": " + std::to_string(placed - areas.size()) +
                             " districts with an outline outside the world were skipped");
    const std::size_t outlines = initialBounds.size();
    // Here the outlines stand alone, so only the bad ones are dropped. With four outlines of which
    // one has a NaN point, three stay and the warning says 1.
    std::erase_if(initialBounds, [](const OsmPolygon& outline) { return !InTheWorld(outline); });
    if (initialBounds.size() != outlines)
        engine::Log::Warning("Districts data of " + name + ": " + std::to_string(outlines - initialBounds.size()) +
                             " initial outlines outside the world were skipped");
    // Repair runs even when no warning follows: absent lists are filled with twelve zeros but not
    // counted, so a city without climate data loads quietly.
    if (const int lists = climate.Repair(); lists > 0)
        engine::Log::Warning("Climate of " + name + ": " + std::to_string(lists) +
                             " monthly lists were not 12 numbers in range and were repaired");
}
