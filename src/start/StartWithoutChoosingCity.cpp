/*
 * Fills in the thirteen vehicle ids that this start hands out through Vehicles.
 */
#include "start/StartWithoutChoosingCity.h"

const std::vector<std::string> StartWithoutChoosingCity::TEST_VEHICLES = {
    "ve_polcar",    "ve_polvan",    "ve_polheli",  "ve_medvan", "ve_medtrans", "ve_medcar",  "ve_firetruck",
    "ve_techtruck", "ve_swatvan",   "ve_polbike",  "ve_horse",  "ve_unmarked", "ve_speedcar"};
