#pragma once
// The main menu's and content tooling's developer-console command set: its
// always-available commands (saved-game loading, career stages, language and
// configuration) and the developer commands it shares with the gameplay set.
#include <cstdint>
#include <string>
#include <vector>

#include "devtools/CommandSet.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/reflect/ReflectFwd.h"

// What ODCleanStatic clears.
enum class EODStaticClean { All, Updatables, Navigation, POI, AStar, ListView, CityArea, District, CityData, NavNode };
void Describe(engine::EnumBuilder<EODStaticClean>& e);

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

    void DebugOptymalizeCutscene(bool turnOnOff);
    void ODListViewStopUpdate();
    // The first post-processing layer of the scene on or off.
    void DebugOptymalizeMenuTurnOffPostProces(bool turnOnOff);
    // Destroy scene objects, then give freed memory back; the almost-all form
    // keeps the console's own objects.
    void ODRmoveAllObject();
    void ODRmoveAlmostAllObject();
    void ODCleanStatic(EODStaticClean whatClean);
    void ImportCalls(const std::string& sheetName);
    void ImportIncidents();
    void ImportCampaignCities();
    // Continue, start, back to the menu, howManyTime + 1 times (a soak test).
    void ContinueGameAndGoToMenu(int32_t howManyTime, float waitTime);
    void ShowLauncher();
    void SetPOIHowMuchPoiinBucket(int32_t howMuchPoiinBucket);

    static inline const std::vector<std::string> campaignCities = {"Berlin", "Istanbul", "London", "Madrid",
                                                                   "Moscow", "Paris",    "Rome",   "Warsaw"};

    // Switches of SetOptymalization that nothing else reads.
    static inline bool optymalization1 = false;
    static inline bool optymalization2 = false;

    // The save folder's files without those ending in ".meta".
    static std::vector<std::string> LoadGamesAutocomplete();
};
