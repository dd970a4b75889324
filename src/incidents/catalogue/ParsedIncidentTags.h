#pragma once
// An incident type's condition tags, parsed once when the catalogue has
// loaded: "rain{0.4}" adds 0.4 to the type's popularity while it rains (scaled
// by the rain's strength), "night_cold{1}" adds 1 on cold nights (scaled by the
// two strengths' average) and stands in for the type's own night and cold
// tags, and a value of exactly "0" sets the popularity to 0 while its
// conditions hold. Tags beginning "event_" belong to special events.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/catalogue/PoiType.h"

class IncidentPopularities;
class IncidentType;

class TagModifier {
public:
    float addValue = 0;
    float conditionsModifier = 1;
    bool setZero = false;
    // A combined tag covering this single-condition tag applied in the
    // current recalculation.
    bool ignore = false;
};

class ParsedIncidentTags {
public:
    static constexpr char CONCAT_CHAR = '_';
    static constexpr char SEPARATOR_CHAR = '{';
    static constexpr char END_VALUE_CHAR = '}';
    static const std::vector<IncidentTagType>& FLAGS();
    static const std::map<std::string, IncidentTagType, std::less<>>& parseMap();

    explicit ParsedIncidentTags(const IncidentType& type);
    ParsedIncidentTags() = default;

    void Parse(const std::vector<std::string>& tags);
    // A tag that cannot be read logs one error and adds nothing.
    void ParseTag(const std::string& tag);

    // The flags of the "_"-joined words; a word not in parseMap, or none at
    // all, raises std::invalid_argument.
    static IncidentTagType ParseConcatTypes(std::string_view words);
    static IncidentTagType ParseSingleTypes(std::string_view word);
    // FLAGS wholly contained in value, in FLAGS order.
    static std::vector<IncidentTagType> GetFlags(IncidentTagType value);
    // The number between the first "{" and the next "}" (invariant form);
    // raises std::invalid_argument when there is none.
    static float GetValueOutOfTag(std::string_view tag);
    static std::string GetTagWithoutValue(std::string_view tag);

    // The record's recalculated popularity from its base under the given
    // condition strengths.
    void RecalculatePopularity(const std::map<IncidentTagType, float>& conditions, IncidentPopularities& record);

    // In parse order.
    std::vector<std::pair<IncidentTagType, TagModifier>> singleModifiers;
    std::vector<std::pair<IncidentTagType, TagModifier>> concatModifiers;

private:
    static TagModifier* Find(std::vector<std::pair<IncidentTagType, TagModifier>>& list, IncidentTagType key);
};
