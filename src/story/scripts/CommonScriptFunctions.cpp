/*
 * Cuts a script's amount to a whole number through StoryModuleScript::Whole and logs a lost
 * fraction, so 12.5 becomes 12 with a warning.
 */
#include "story/scripts/CommonScriptFunctions.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "story/scripts/StoryModuleScript.h"

int32_t CommonScriptFunctions::RoundWithWarning(float value, const std::string& name) {
    const int32_t whole = StoryModuleScript::Whole(value, name.c_str());
    const double dropped = static_cast<double>(value) - whole;
    if (dropped > 0.01) engine::Log::Warning(fmt::format("Fractional amount of {1} dropped {0:.3f}", dropped, name));
    return whole;
}
