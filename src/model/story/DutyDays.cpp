/*
 * Parses a comma-separated list of duty numbers into a vector and a wildcard flag, answers whether
 * a duty is listed, and writes the list back as text. Each parse starts from scratch, so an object
 * can be reused. The wildcard outranks the numbers: "3,*" matches every duty and is written back
 * as "*", without the 3.
 */
#include "model/story/DutyDays.h"

#include <charconv>
#include <stdexcept>

#include "engine/reflect/Reflect.h"
#include "foundation/Utils.h"

CR_REGISTER(DutyDays);

void DutyDays::Describe(engine::ClassBuilder<DutyDays>& c) {
    c.field("days", &DutyDays::days);
    c.field("hasWildcard", &DutyDays::hasWildcard);
}

DutyDays& DutyDays::Init(std::string_view text) {
    days.clear();
    hasWildcard = text.find('*') != std::string_view::npos;
    auto entries = Utils::RemoveWhitespaceAndSeparateStrings(text, ',');
    for (const std::string& entry : entries.value_or(std::vector<std::string>{})) {
        if (entry == "*") continue;
        std::string_view s = entry;
        // std::from_chars takes a minus sign but no plus sign, so "+3" must lose its sign to be
        // read as 3.
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        int32_t day = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), day);
        // The parse must end exactly at the end of the entry, or "3x" would pass as 3.
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
            throw std::invalid_argument("Duty list entry '" + entry + "' is no number in '" + std::string(text) + "'");
        days.push_back(day);
    }
    return *this;
}

DutyDays& DutyDays::Init(std::string_view text, int32_t currentDuty) {
    Init(text);
    // With currentDuty 5, "5,7" becomes 0 and 2, while "4" becomes -1.
    for (int32_t& day : days) day -= currentDuty;
    return *this;
}

bool DutyDays::Contains(int32_t dutyIndex) const {
    if (hasWildcard) return true;
    for (int32_t day : days)
        if (day == dutyIndex) return true;
    return false;
}

std::string DutyDays::GetString() const {
    if (hasWildcard) return "*";
    std::string out;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(days[i]);
    }
    return out;
}
