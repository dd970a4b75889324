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

class DevConsoleCommands : public CommandSet<DevConsoleCommands> {
public:
    static const std::vector<engine::ConsoleMethod<DevConsoleCommands>>& ConsoleCommands();

    // A new object holding the set.
    static DevConsoleCommands* Create();


    // Destroys the scene object of that name, then gives freed memory back.
    void ODRmoveObjectByName(const std::string& name);

    // Destroy scene objects, then give freed memory back; the almost-all form
    // keeps the console's own objects.
    void ODRmoveAllObject();
    void ODRmoveAlmostAllObject();
    void ImportCalls(const std::string& sheetName);
    void ImportIncidents();
    void ImportCampaignCities();

    static inline const std::vector<std::string> campaignCities = {"Berlin", "Istanbul", "London", "Madrid",
                                                                   "Moscow", "Paris",    "Rome",   "Warsaw"};
};
