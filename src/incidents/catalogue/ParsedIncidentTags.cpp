/*
 * Turns tag strings into condition modifiers and works out a popularity from them. ParseTag reads
 * one tag into a key of condition flags and a TagModifier, which goes to singleModifiers or
 * concatModifiers by whether its words hold a "_". RecalculatePopularity later matches both lists
 * against the current condition strengths and writes the outcome to the record. The parse helpers
 * raise std::invalid_argument, and ParseTag is where a tag's failure is caught and logged. Parsing
 * has to be finished before recalculating, which keeps pointers into both lists while it runs.
 */
#include "incidents/catalogue/ParsedIncidentTags.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentPopularities.h"

namespace {
constexpr std::string_view kBlanks = " \t\r\n";

// The result is a view into text, or an empty view when text is blank throughout, so it may not
// outlive the string it came from.
std::string_view Trim(std::string_view text) {
    const std::size_t b = text.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(kBlanks) - b + 1);
}

// The float style of the invariant culture: blanks around, a sign, a decimal
// point and an exponent.
float ParseInvariant(std::string_view text) {
    std::string_view s = Trim(text);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed before it
    // runs.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number has to use up the whole text: "0.4x" stops at the x and raises, as do blank text
    // and a number out of float's range.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("Input string '" + std::string(text) + "' was not in a correct format.");
    return value;
}

// The flag is wholly within value.
bool Contains(IncidentTagType value, IncidentTagType flag) {
    return (static_cast<int32_t>(flag) & ~static_cast<int32_t>(value)) == 0;
}

// The value text of a tag: after the first "{" up to the next "}", trimmed.
std::string_view ValueText(std::string_view tag) {
    // For "rain{0.4}" open is 4 and close is 8, so three characters are taken, "0.4". Text after
    // the "}" is ignored, while a second "{" before it raises.
    const std::size_t open = tag.find(ParsedIncidentTags::SEPARATOR_CHAR);
    if (open == std::string_view::npos) throw std::invalid_argument("Tag has no value");
    const std::size_t close = tag.find(ParsedIncidentTags::END_VALUE_CHAR, open + 1);
    if (close == std::string_view::npos) throw std::invalid_argument("Tag value is not closed");
    std::string_view value = tag.substr(open + 1, close - open - 1);
    if (value.find(ParsedIncidentTags::SEPARATOR_CHAR) != std::string_view::npos)
        throw std::invalid_argument("Tag has a second value");
    return Trim(value);
}
}  // namespace

// The order here is the order in which GetFlags returns flags and RecalculatePopularity tests
// them.
const std::vector<IncidentTagType>& ParsedIncidentTags::FLAGS() {
    static const std::vector<IncidentTagType> flags{IncidentTagType::Day,  IncidentTagType::Night, IncidentTagType::Hot,
                                                    IncidentTagType::Cold, IncidentTagType::Rain,  IncidentTagType::Snow,
                                                    IncidentTagType::Wind};
    return flags;
}

// The transparent comparator lets a string_view be looked up without building a string. Keys are
// matched by case, so "Rain" is not found.
const std::map<std::string, IncidentTagType, std::less<>>& ParsedIncidentTags::parseMap() {
    static const std::map<std::string, IncidentTagType, std::less<>> map{
        {"day", IncidentTagType::Day},   {"night", IncidentTagType::Night}, {"hot", IncidentTagType::Hot},
        {"cold", IncidentTagType::Cold}, {"rain", IncidentTagType::Rain},   {"snow", IncidentTagType::Snow},
        {"wind", IncidentTagType::Wind}};
    return map;
}

ParsedIncidentTags::ParsedIncidentTags(const IncidentType& type) { Parse(type.tag); }

// Adds to the modifiers already held and clears nothing; a condition tag parsed a second time is
// logged as a duplicate.
void ParsedIncidentTags::Parse(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags)
        if (!tag.empty()) ParseTag(tag);
}

void ParsedIncidentTags::ParseTag(const std::string& tag) {
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. It stands before the try, so event tags leave no error line.
    if (tag.rfind("event_", 0) == 0) return;
    try {
        TagModifier modifier;
        const std::string_view value = ValueText(tag);
        // The comparison is on text: "{0}" and "{ 0 }" force the popularity to 0, whereas "{0.0}"
        // is an ordinary modifier that adds 0 and still counts in the average.
        if (value == "0")
            modifier.setZero = true;
        else
            modifier.addValue = ParseInvariant(value);
        const std::string_view words = std::string_view(tag).substr(0, tag.find(SEPARATOR_CHAR));
        const bool combined = words.find(CONCAT_CHAR) != std::string_view::npos;
        const IncidentTagType key = combined ? ParseConcatTypes(words) : ParseSingleTypes(words);
        auto& list = combined ? concatModifiers : singleModifiers;
        // Keys are flag sets, so "night_cold" and "cold_night" collide; the first one parsed
        // stays.
        if (Find(list, key)) throw std::invalid_argument("An item with the same key has already been added.");
        list.emplace_back(key, modifier);
    } catch (const std::exception& e) {
        // The message carries the failure: one error line per bad tag.
        engine::Log::Error("Cannot parse incident tag - '" + tag + "' - error: '" + e.what() + "'");
    }
}

IncidentTagType ParsedIncidentTags::ParseConcatTypes(std::string_view words) {
    int32_t flags = 0;
    std::size_t at = 0;
    // The bound includes words.size() so that an empty last piece still moves at past the end.
    // Empty pieces are skipped, so "night__cold" reads as "night_cold", and "_" alone leaves no
    // flags and raises.
    while (at <= words.size()) {
        std::size_t end = words.find(CONCAT_CHAR, at);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view piece = words.substr(at, end - at);
        if (!piece.empty()) flags |= static_cast<int32_t>(ParseSingleTypes(piece));
        at = end + 1;
    }
    if (flags == 0) throw std::invalid_argument("Unable to parse tags");
    return static_cast<IncidentTagType>(flags);
}

IncidentTagType ParsedIncidentTags::ParseSingleTypes(std::string_view word) {
    const std::string_view trimmed = Trim(word);
    const auto& map = parseMap();
    const auto it = map.find(trimmed);
    if (it == map.end())
        throw std::invalid_argument("The given key '" + std::string(trimmed) + "' was not present in the dictionary.");
    return it->second;
}

std::vector<IncidentTagType> ParsedIncidentTags::GetFlags(IncidentTagType value) {
    std::vector<IncidentTagType> out;
    for (IncidentTagType flag : FLAGS())
        if (Contains(value, flag)) out.push_back(flag);
    return out;
}

float ParsedIncidentTags::GetValueOutOfTag(std::string_view tag) { return ParseInvariant(ValueText(tag)); }

std::string ParsedIncidentTags::GetTagWithoutValue(std::string_view tag) {
    // Without a "{" the whole tag comes back. Blanks are kept: "rain {0.4}" gives "rain ".
    return std::string(tag.substr(0, tag.find(SEPARATOR_CHAR)));
}

// The pointer goes into the list and holds until the list next grows.
TagModifier* ParsedIncidentTags::Find(std::vector<std::pair<IncidentTagType, TagModifier>>& list, IncidentTagType key) {
    for (auto& [k, modifier] : list)
        if (k == key) return &modifier;
    return nullptr;
}

void ParsedIncidentTags::RecalculatePopularity(const std::map<IncidentTagType, float>& conditions,
                                               IncidentPopularities& record) {
    // Shared by every type's recalculation, so none allocates once warm.
    static std::vector<const TagModifier*> modifiersToApply;
    // Both lists are shared by all objects, so calls must come one at a time. Each is emptied
    // before use, as modifiersToApply still holds pointers from the call before.
    static std::vector<float> conditionsModifier;
    modifiersToApply.clear();
    // Starting from the base keeps repeated recalculations from adding up.
    record.SetRecalculatedPopularity(record.BasePopularity());

    // Cleared first: a combined tag stands in for its single tags only while
    // it applies, not for good.
    for (auto& [flag, modifier] : singleModifiers) modifier.ignore = false;

    for (auto& [combination, modifier] : concatModifiers) {
        conditionsModifier.clear();
        bool applies = true;
        for (IncidentTagType flag : FLAGS()) {
            if (!Contains(combination, flag)) continue;
            const auto it = conditions.find(flag);
            if (it == conditions.end()) {
                // One missing condition drops the whole combination. Presence in the map decides,
                // so a condition of strength 0 still counts as present.
                applies = false;
                break;
            }
            conditionsModifier.push_back(it->second);
        }
        if (!applies) continue;
        for (IncidentTagType flag : FLAGS())
            if (Contains(combination, flag))
                if (TagModifier* single = Find(singleModifiers, flag)) single->ignore = true;
        float sum = 0;
        for (float strength : conditionsModifier) sum += strength;
        // Night at 1 and cold at 0.5 give "night_cold" a strength of 0.75.
        modifier.conditionsModifier = conditionsModifier.empty() ? 0 : sum / static_cast<float>(conditionsModifier.size());
        modifiersToApply.push_back(&modifier);
    }
    for (auto& [flag, modifier] : singleModifiers) {
        if (modifier.ignore) continue;
        const auto it = conditions.find(flag);
        if (it == conditions.end()) continue;
        modifier.conditionsModifier = it->second;
        modifiersToApply.push_back(&modifier);
    }
    // With nothing applying the base stands as it is, and the division below never sees a count of
    // 0.
    if (modifiersToApply.empty()) return;
    // Runs before the sum, so a single zero tag outweighs every addition, whatever the parse
    // order.
    for (const TagModifier* modifier : modifiersToApply)
        if (modifier->setZero) {
            record.SetRecalculatedPopularity(0);
            return;
        }
    float sum = 0;
    for (const TagModifier* modifier : modifiersToApply) sum += modifier->addValue * modifier->conditionsModifier;
    // The average is added, not the sum: "night_cold{1}" at 0.75 with "rain{0.4}" at 0.5 gives
    // 0.75 + 0.2 = 0.95, and over two modifiers 0.475 goes onto the base.
    record.SetRecalculatedPopularity(record.RecalculatedPopularity() + sum / static_cast<float>(modifiersToApply.size()));
    record.SetRecalculatedPopularity(std::max(record.RecalculatedPopularity(), 0.0f));
}
