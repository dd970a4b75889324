/*
 * Builds the display line of a skill, adding bold tags to the name on request and capping the
 * value at its maximum.
 */
#include "model/people/Skill.h"

namespace {
std::string ShownName(const std::string& name, bool bold) { return bold ? "<b>" + name + "</b>" : name; }
}  // namespace

Skill::Skill(const std::string& n, float v, float max, bool useBoldName, const std::string& f)
    : name(ShownName(n, useBoldName)), value(v), maxValue(max) {
    if (!f.empty()) format = f;
    CorrectValue();
}

Skill::Skill(const std::string& n, bool useBoldName) : name(ShownName(n, useBoldName)), displayOnlyName(true) {}

void Skill::CorrectValue() {
    // Only the upper end is limited; a negative value stays as it is.
    if (value > maxValue) value = maxValue;
}
