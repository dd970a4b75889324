#pragma once
// Where #mouse-move-to finds a name that no widget has: the window pixel of a
// named thing on a map. Each library that draws named things fills its own
// slot, and the console asks the slots in the order written here (not the
// order of the installs), taking the first answer:
//   1. a district of a shown district view (the menu's own map and camera),
//   2. a scene object by its name path (the application frame),
//   3. a squad's map tag, or a district of the city by its name (the units),
//   4. "StationPlace": a free place for a station near the screen's middle
//      (the facilities).
// Main thread only.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Seam.h"

struct MapObjectLocators {
    using Locate = std::optional<engine::Vector2>(const std::string& name);

    static SeamFn<Locate> districtView;
    static SeamFn<Locate> squadsAndDistricts;
    static SeamFn<Locate> stationPlace;

    // The first answer of the slots above, in their order; none without one.
    static std::optional<engine::Vector2> Find(const std::string& name);
    // Makes Find the console's map-object locator.
    static void Install();
};
