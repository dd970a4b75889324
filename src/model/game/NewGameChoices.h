#pragma once
// What the player chose in the new-game windows of the main menu (difficulty,
// city search, customisation). The menu fills it; the game set-up reads each
// value once and clears it, so the next new game starts from the windows'
// defaults unless the player chooses again.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/game/LevelDataEnums.h"

struct NewGameChoices {
    // Difficulty window; NORMAL when none was chosen.
    std::optional<LevelDataDificulty> difficultySelected;
    // City search panel: the map id of the suggested city of a free game.
    std::optional<int64_t> freeGameCitySugestionOsmId;

    // Customise window.
    struct StartDate {
        int32_t month = 0;
        int32_t day = 0;
    };
    std::optional<StartDate> startDate;
    std::optional<bool> forceAreaExpand;
    std::optional<bool> enable911Calls;
    std::optional<bool> answerCalls;
    std::optional<float> incidentsMultiplier;
    std::string firstName;
    std::string lastName;
    // Story-module id → switched off by the player, in the order chosen; none
    // when the window made no map. An empty id stands for an entry without one.
    std::optional<std::vector<std::pair<std::string, bool>>> userCanDeactivateValues;

    // The one record the menu and the set-up share.
    static NewGameChoices& Current() {
        static NewGameChoices choices;
        return choices;
    }
};
