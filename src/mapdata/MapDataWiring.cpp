/*
 * Connects the map data library to the layers below it. The console commands are registered at
 * once, while the rest is stored as callbacks that the lower layers run later. It therefore has to
 * run before the first scene starts, as the composition root does.
 */
#include "mapdata/MapDataWiring.h"

#include "mapdata/poi/PoiCommands.h"
#include "mapdata/roads/RoadCommands.h"

#include <memory>

#include "app/AppInit.h"
#include "app/state/GameStateManager.h"
#include "app/loading/SceneLoader.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/poi/POI.h"
#include "mapdata/roads/NavNode.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/roads/PathLineFactory.h"
#include "mapdata/tiles/CityData.h"
#include "mapdata/tiles/MessagePackOptions.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/RandomDistrictWebService.h"

void MapDataWiring::Install() {
    RoadCommands::Register();
    PoiCommands::Register();
    AppInit::hooks().registerMessagePackResolvers = [] { MessagePackOptions::InstallDefault(); };
    // Each call makes a new service, so no request state is shared between callers.
    GameStateManager::hooks.randomDistrictService = [] { return std::make_shared<RandomDistrictWebService>(); };
    UpdateSystem::hooks.writeTileFile = [] { GraphicDownloader::UpdateWriteFiles(); };
    // These classes keep static state that would otherwise carry over into the next scene; a new
    // one with such state needs its own entry here.
    SceneLoader::RegisterCleanStatic("GraphicDownloader", [] { GraphicDownloader::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("Navigation", [] { Navigation::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("POI", [] { POI::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("PathLineFactory", [] { PathLineFactory::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("CityData", [] { CityData::CleanStatic(); });
    SceneLoader::RegisterCleanStatic("NavNode", [] { NavNode::CleanStatic(); });
}
