#pragma once
// Who may handle an incident's item and whether a person flees: the on-site
// records read them without the whole element classes.
#include <cstdint>

// Which service may handle an item. Files and scripts may give any number.
enum class OnlyFor : std::int32_t { All = 0, POLICE = 1, MEDIC = 2, FIREFIGHTERS = 3 };

// Whether a person flees.
enum class WillRun : std::int32_t { DEFAULT = 0, NEVER = 1, ALWAYS = 2 };
