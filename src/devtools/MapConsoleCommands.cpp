// The gameplay set's tuning values of traffic and map drawing, and
// the districts the dispatcher commands suggest.
#include <fmt/format.h>

#include <memory>

#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/log/Log.h"
#include "foundation/maths/GridCell.h"
#include "model/duty/GameManager.h"
#include "devtools/CommandTable.h"

using engine::Log;

std::vector<std::string> CommandManager::AreasAutocomplete() {
    std::vector<std::string> names;
    GameManager* manager = GameManager::instance();
    if (const std::shared_ptr<CityArea> city = manager ? manager->cityArea : nullptr)
        for (District* district : city->LandDistricts())
            if (district) names.push_back(district->DistrictName());
    return names;
}

void CommandManager::SetFasterUnJam(float multiplayerDecreasJam) {
    Config::instance().devConfig.trafficConfig.multiplayerDecreasJam = multiplayerDecreasJam;
}

void CommandManager::SetFasterUnJam2(int32_t frameWaitEachJam) {
    RoadblockJamController::frameWaitEachJam = frameWaitEachJam;
}

void CommandManager::SetChangePropertyBlock(bool changePropertyBlock) {
    Config::instance().devConfig.trafficConfig.changePropertyBlock = changePropertyBlock;
}

void CommandManager::ODChangeMpbTransfrom(float epsilon) { MpbValues::epsilonStopSetMaterial = epsilon; }

void CommandManager::ShowCountCityTileMaterial() {
    Log::Error("cTab.Length=" + std::to_string(DevCommands::InLoadedScenes<CityTileMaterial>().size()));
}

void CommandTable::AddMapCommands() {
    dev(Cmd("SetFasterUnJam", &CommandManager::SetFasterUnJam, {"multiplayerDecreasJam"}));
    dev(Cmd("SetFasterUnJam2", &CommandManager::SetFasterUnJam2, {"frameWaitEachJam"}));
    dev(Cmd("SetChangePropertyBlock", &CommandManager::SetChangePropertyBlock, {"changePropertyBlock"}));
    dev(Cmd("ODChangeMpbTransfrom", &CommandManager::ODChangeMpbTransfrom, {"epsilon"}));
    dev(Cmd("ShowCountCityTileMaterial", &CommandManager::ShowCountCityTileMaterial));
}
