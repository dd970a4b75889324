#pragma once
// How often incident types happen in each kind of district: a multiplier per
// district type for some incident types, read from the packaged
// "districtTypes.xml". The per-district incident generator scales an incident
// type's base popularity by the multiplier of its district's type.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class ClassBuilder;
}

class IncidentWithDistrictTypesMultiplier {
public:
    static void Describe(engine::ClassBuilder<IncidentWithDistrictTypesMultiplier>& c);

    // The multiplier for a district type key; 0 for "mixed", and 0 with an
    // error line for a key no district type has.
    float GetMultiplier(std::string_view districtType) const;

    std::string incidentId;
    float parkMultiplier = 0;
    float industialMultiplier = 0;
    float buisnessMultiplier = 0;
    float residentialMultiplier = 0;
    // Read from the file; no district type selects it.
    float slumsMultiplier = 0;
};

class DistrictTypeListData {
public:
    static constexpr const char* PARK = "park";
    static constexpr const char* INDUSTRIAL = "industrial";
    static constexpr const char* BUISNESS = "buisness";
    static constexpr const char* RESIDENTIAL = "residential";
    static constexpr const char* MIXED = "mixed";
    static constexpr const char* FILE_NAME = "/districtTypes.xml";

    static void Describe(engine::ClassBuilder<DistrictTypeListData>& c);

    // The packaged list ("Config" under the packaged data folder). A missing or
    // malformed file gives an empty list and an error line.
    static std::shared_ptr<DistrictTypeListData> Load();
    // One document's text; `source` names it in log lines.
    static std::shared_ptr<DistrictTypeListData> Read(std::string_view text, const std::string& source);

    // `base` scaled by every entry for `incidentId` whose multiplier for the
    // district type is above 0; unchanged for an empty or "mixed" type and for
    // an incident the district ignores.
    float ScalePopularity(const std::string& incidentId, float base, std::string_view districtType,
                          bool ignoredInDistrict) const;

    std::vector<IncidentWithDistrictTypesMultiplier> IncidentsWithDistrictTypesMultiplier;
};
