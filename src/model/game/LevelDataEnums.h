#pragma once
// The game state's difficulty and career-stage enumerations, shared with the
// configuration that names them.
#include "app/config/ConfigEnums.h"
