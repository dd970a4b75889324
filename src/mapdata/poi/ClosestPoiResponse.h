#pragma once
// The answer of a search for the closest point: none when nothing was found.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

using ClosestPoiResponse = engine::RoutineResponse<std::optional<engine::Vector3>>;
