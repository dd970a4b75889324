#pragma once
// The free game's director: after every duty it starts the primary and
// side-mission modules that fit the player's story-module level, one random
// secondary module while fewer than two run, and starts the cycle over when
// no free-game module runs any more. It works on the game state's candidate
// list; the draws come from the shared game random source.
#include <memory>
#include <vector>

class LevelData;
class StoryModule;

namespace Freegame {

void FreegameActivateStoryModules(LevelData& game);

// The steps, in the order the selection runs them.
void FillCurrentModuleList(LevelData& game);
void RemoveNotReloadableStoryModules(LevelData& game);
void RemoveDoneStoryModules(LevelData& game);
void RemoveStoryModulesThatCanNotBeStarted(LevelData& game);
void ActivateStoryModules(LevelData& game);
void ActivateAvailablePrimaryStoryModules(LevelData& game);
void ActivateAvailableSideMission(LevelData& game);
void TryToActivateRandomStoryModule(LevelData& game, float chance);
std::shared_ptr<StoryModule> FindRandomStoryModuleWhichCanBeActivated(
    std::vector<std::shared_ptr<StoryModule>>& candidates, LevelData& game);
void TryToAddStoryModuleToNotReloadableSmList(const std::shared_ptr<StoryModule>& module, LevelData& game);
bool IsAnyStoryModuleActive(const LevelData& game);
void ResetCompletionStateProgress(LevelData& game);

// The chance step: a uniform draw from [0, 1) below the chance goes on.
bool PassesChance(float chance);

}  // namespace Freegame
