#pragma once
// The fixed table of the game's 45 achievements. Each row's `id` is the
// store's identifier when one is configured, else its game name; this build
// knows no store identifiers, so every `id` is the name.
#include <string>
#include <vector>

#include "services/achievements/AchievementID.h"

class AchievementsConfig {
public:
    // All rows in table order, built on first use.
    static const std::vector<AchievementID>& allAchievements();

    // The first row whose id (or name) is the text, or null.
    static const AchievementID* GetById(const std::string& id);
    static const AchievementID* GetByName(const std::string& name);

};
