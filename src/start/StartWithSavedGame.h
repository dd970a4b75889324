#pragma once
// Continues a saved game: readies the stored game, brings back its own
// gameplay configuration, lets content shipped after the save join it once,
// and loads its city.
#include <memory>
#include <string>

#include "start/StartCommon.h"

class LevelData;

class StartWithSavedGame : public StartStrategyBase {
public:
    // addLastSM: the player allowed the last-duty story modules to be added.
    // Records the game's mod scenario as the one being played.
    StartWithSavedGame(std::shared_ptr<LevelData> levelData, bool addLastSM);

    std::shared_ptr<LevelData> savedGame;
    // Activated when the map is loaded; empty for none.
    std::string activateStoryModule;
    bool addLastSM = false;

protected:
    const char* StrategyName() const override { return "StartWithSavedGame"; }
    void Initialize() override;
    void ActivateStoryModulesOnLoad() override;
    void OnMapLoaded() override;
};
