/*
 * Fills in the vehicle ids and district names that the header's overrides hand to the base class.
 */
#include "start/StartWithMultipleDistricts.h"

const std::vector<std::string> StartWithMultipleDistricts::TEST_VEHICLES = {
    "ve_polcar", "ve_polvan", "ve_polheli", "ve_polbike", "ve_medvan",
    "ve_medtrans", "ve_medcar", "ve_firetruck", "ve_techtruck"};

StartWithMultipleDistricts::StartWithMultipleDistricts()
    : TEST_CITY_DISTRICTS{"Monaco-Ville", "La Condamine", "Monte-Carlo", "Fontvieille", "Larvotto"} {}
