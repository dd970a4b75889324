#pragma once
// Which first state the game-state manager enters at its start: the main menu
// in normal play, the others for developers (the developer configuration
// names one).
#include "engine/reflect/ReflectFwd.h"

enum class StartOption : int {
    StartOnMainMenu = 0,
    StartWithoutChoosingCity = 1,
    StartOnRandomDistrict = 2,
    StartNewCampaign = 3,
    StartWithMultipleDistricts = 4,
    StartCustom = 5,
    StartSavedGame = 6,
    DontStart = 7,
};
void Describe(engine::EnumBuilder<StartOption>& e);
