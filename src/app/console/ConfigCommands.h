#pragma once
// The command sets' commands on the configuration, the language and its
// display, the input switch, the cameras and the scene loader. The
// configuration and localisation ones are the same in the gameplay and the
// main menu set and are added to both.
#include "engine/reflect/ReflectFwd.h"

// The two switches of SetOptymalization, by name.
enum class EOptymalization { optymalization1, optymalization2 };
void Describe(engine::EnumBuilder<EOptymalization>& e);

// What ODCleanStatic clears.
enum class EODStaticClean { All, Updatables, Navigation, POI, AStar, ListView, CityArea, District, CityData, NavNode };
void Describe(engine::EnumBuilder<EODStaticClean>& e);

// Which near-road tuning value CityDataFuncLibraryNearByRoadVersion2Parameter sets.
enum class HelpEnumUnloadUnusedAssets { NearByRoadVersion2Min, NearByRoadVersion2Max, NearByRoadVersion2SquareToSearchRoad };
void Describe(engine::EnumBuilder<HelpEnumUnloadUnusedAssets>& e);

namespace ConfigCommands {

// Adds them to the gameplay scene's and the main menu's sets (the app's
// install does).
void Register();

// Switches of SetOptymalization that nothing else reads.
inline bool optymalization1 = false;
inline bool optymalization2 = false;

}  // namespace ConfigCommands
