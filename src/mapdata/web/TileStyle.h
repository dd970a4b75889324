#pragma once
// The map picture styles.
#include <cstdint>

enum class TileStyle : int32_t { Quorvane = 0, Quorvane_Shader = 1, StamenWatercolor = 2, OSM = 3, SRTM = 4 };
