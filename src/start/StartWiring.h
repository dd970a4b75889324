#pragma once
// Puts the start strategies into the game-state manager's hooks: the developer
// and saved-game start options, the packaged campaign start and the free game
// on a random district. Install() adds the rest of the library's wiring: the
// escape menu's autosave, the campaign start's achievement, the duty
// controller the strategies and the game states reach (the console's
// StartFreeGame is the developer tools').
#include <memory>
#include <string>

class CustomStartData;
class LevelData;

namespace StartWiring {

// The packaged developer start descriptions that stand for the manager's scene
// assets: "DevStarts/customStartData" (fast JSON of a CustomStartData) and
// "DevStarts/savedGame" (object-graph JSON of a LevelData).
constexpr const char* CUSTOM_START_RESOURCE = "DevStarts/customStartData";
constexpr const char* SAVED_GAME_RESOURCE = "DevStarts/savedGame";

void Install();
void InstallStartStrategies();

// Null (logged) when the resource is missing or broken.
std::shared_ptr<CustomStartData> LoadCustomStartData();
std::shared_ptr<LevelData> LoadDeveloperSavedGame();

}  // namespace StartWiring
