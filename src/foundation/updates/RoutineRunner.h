#pragma once
// The shared scene component on which routines of objects without a component
// of their own are started: RoutineRunner::instance()->StartRoutine(...).
// Its routines end when it is destroyed.
#include "foundation/updates/SceneSingleton.h"

class RoutineRunner : public SceneSingleton<RoutineRunner> {};
