#pragma once
// The map data's point kinds, and the weather and time-of-day tags of incidents.
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"
#include "mapdata/poi/PoiType.h"

// Weather and time-of-day tags of incidents (flags).
enum class IncidentTagType : std::int32_t { None = 0, Day = 1, Night = 2, Hot = 4, Cold = 8, Rain = 16, Snow = 32, Wind = 64 };
void Describe(engine::EnumBuilder<IncidentTagType>& e);
