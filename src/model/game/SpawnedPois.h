#pragma once
// The added points of interest are a map data record; the game state stores it.
#include "mapdata/poi/SpawnedPois.h"
