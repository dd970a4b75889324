#pragma once
// The gameplay command set's commands on movement: the path searches' start
// and end counts, the move task's drawing parameters, and the path-request
// cache's tuning and logs.
#include "engine/reflect/ReflectFwd.h"

// The move task's drawing parameters, by name.
enum class ELine { a1, a2, a3, a4, a5 };
void Describe(engine::EnumBuilder<ELine>& e);

namespace MovementCommands {

// Adds them to the gameplay scene's set (the units' install does).
void Register();

}  // namespace MovementCommands
