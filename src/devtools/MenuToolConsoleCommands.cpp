// The main menu set's developer tools: scene stripping and static clean-ups,
// content imports, the continue-and-return soak test and menu switches.
#include <malloc.h>

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "app/loading/SceneLoader.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/DevConsoleCommands.h"
#include "devtools/importer/ContentImports.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"

using engine::Log;

namespace {

// Roots only: their children go with them. The console itself is no scene
// object here; its command sets are.
void DestroySceneObjects(bool keepConsole) {
    int destroyed = 0;
    for (engine::GameObject* object : DevCommands::AllSceneObjects()) {
        if (!object || object->transform()->parent()) continue;
        if (keepConsole && (object->name == "ConsoleCommands" || object->name == "DevConsoleCommands" ||
                            object->name == "CommandManager"))
            continue;
        engine::Object::Destroy(object);
        ++destroyed;
    }
    Log::Info(fmt::format("Destroyed {0} scene objects", destroyed));
    malloc_trim(0);
}

}  // namespace

void DevConsoleCommands::ODRmoveAllObject() { DestroySceneObjects(false); }

void DevConsoleCommands::ODRmoveAlmostAllObject() { DestroySceneObjects(true); }

void DevConsoleCommands::ImportCalls(const std::string& sheetName) { ContentImports::ImportCalls(sheetName, "Calls"); }

void DevConsoleCommands::ImportIncidents() { ContentImports::ImportIncidents("do sprawdzenia"); }

void DevConsoleCommands::ImportCampaignCities() { StartRoutine(ContentImports::ImportCampaignCities(campaignCities)); }

