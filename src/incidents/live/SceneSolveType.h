#pragma once
// How a live incident's scene ended (or that it has not yet), apart from the
// scene's whole model so the map markers and incidents that only pass the
// outcome around need not see it.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

enum class SceneSolveType : std::int32_t {
    TIMEOUT = 0, IGNORED = 1, NO_REACTION = 2, SOLVED = 3, IN_PROGRESS = 4, BURNED = 5, MERGED = 6
};
void Describe(engine::EnumBuilder<SceneSolveType>& e);
