#pragma once
// The description of a developer start: which packaged city and districts,
// the story module to begin with, the money, the progress and the vehicles.
// Made by hand and set on the game-state manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/game/ProgressData.h"

class CustomStartData {
public:
    static void Describe(engine::ClassBuilder<CustomStartData>& c);

    // Base name of the city's packaged districts file.
    std::string cityName;
    std::vector<std::string> cityDistricts;
    // Activated when the map is loaded.
    std::string storyModule;
    int32_t money = 0;
    // Taken over unchanged.
    std::shared_ptr<ProgressData> progressData = std::make_shared<ProgressData>();
    // Unlocked only when the progress has vehicle swapping unlocked.
    std::vector<std::string> unlockedVehicles;
    // The vehicles of the initial squads (the duty controller reads them).
    std::vector<std::string> startingVehicles;
};
