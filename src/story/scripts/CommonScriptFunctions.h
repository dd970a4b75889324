#pragma once
// Helpers shared by the money-like script functions.
#include <cstdint>
#include <string>

namespace CommonScriptFunctions {
// The value toward zero; a dropped part above 0.01 is warned about, naming
// the amount. A non-finite or out-of-range value fails the script.
int32_t RoundWithWarning(float value, const std::string& name);
}  // namespace CommonScriptFunctions
