#include "mapdata/MapDataWiring.h"

#include <memory>

#include "app/GameStateManager.h"
#include "app/SceneLoader.h"
#include "foundation/UpdateSystem.h"
#include "mapdata/web/GraphicDownloader.h"
#include "mapdata/web/RandomDistrictWebService.h"

void MapDataWiring::Install() {
    GameStateManager::hooks.randomDistrictService = [] { return std::make_shared<RandomDistrictWebService>(); };
    UpdateSystem::hooks.writeTileFile = [] { GraphicDownloader::UpdateWriteFiles(); };
    SceneLoader::RegisterCleanStatic("GraphicDownloader", [] { GraphicDownloader::CleanStatic(); });
}
