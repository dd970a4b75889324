#pragma once
// The main menu's and content tooling's developer-console command set: its
// always-available commands (saved-game loading, career stages, language and
// configuration) and the developer commands it shares with the gameplay set.
#include <string>
#include <vector>

#include "devtools/CommandSet.h"
#include "engine/console/ConsoleCommand.h"

class DevConsoleCommands : public CommandSet<DevConsoleCommands> {
public:
    static const std::vector<engine::ConsoleMethod<DevConsoleCommands>>& ConsoleCommands();

    // A new object holding the set.
    static DevConsoleCommands* Create();

    // Reads the named game file of the save folder and continues it in the
    // management state; a name that is no plain file name, or a file that
    // cannot be read, fails and leaves the game state as it was.
    void LoadGame(const std::string& fileName);
    // On the stored global progress, so it works without a game.
    void UnlockAllCareerStages();

    // Destroys the scene object of that name, then gives freed memory back.
    void ODRmoveObjectByName(const std::string& name);
    void ODSetLoadingWithManyGCCollect(bool loadingWithManyGCCollectValue);
    void ChangeDevConfigDistrictDetectionOffsetValue(float _districtDetectionOffsetValue);

    // Switches of SetOptymalization that nothing else reads.
    static inline bool optymalization1 = false;
    static inline bool optymalization2 = false;

    // The save folder's files without those ending in ".meta".
    static std::vector<std::string> LoadGamesAutocomplete();
};
