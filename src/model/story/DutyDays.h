#pragma once
// The duty list of a story module's entries: duty indexes counted from the
// duty on which the module was activated, or "*" for every duty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class DutyDays {
public:
    static void Describe(engine::ClassBuilder<DutyDays>& c);

    // Parses "0, 2,5" or "*" (also mixed, "3,*"). An entry that is neither
    // "*" nor a decimal integer raises std::invalid_argument.
    DutyDays& Init(std::string_view text);
    // The same, then `currentDuty` is subtracted from every number.
    DutyDays& Init(std::string_view text, int32_t currentDuty);

    bool Contains(int32_t dutyIndex) const;
    // "*" with the wildcard, else the numbers joined by ",".
    std::string GetString() const;

    std::vector<int32_t> days;
    bool hasWildcard = false;
};
