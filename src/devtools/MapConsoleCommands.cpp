// The gameplay set's count of the map's tile materials, and the districts the
// dispatcher commands suggest.
#include <fmt/format.h>

#include <memory>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "devtools/CommandTable.h"

using engine::Log;

std::vector<std::string> CommandManager::AreasAutocomplete() {
    std::vector<std::string> names;
    GameManager* manager = GameManager::instance();
    // Without a manager or a city the list comes back empty. The shared_ptr held here keeps the
    // city alive while its districts are walked.
    if (const std::shared_ptr<CityArea> city = manager ? manager->cityArea : nullptr)
        for (District* district : city->LandDistricts())
            if (district) names.push_back(district->DistrictName());
    return names;
}

void CommandManager::ShowCountCityTileMaterial() {
    // Counts the tile materials across the loaded scenes at the moment of the call. It goes out at
    // error level, but the line is a plain count and reports no failure.
    Log::Error("cTab.Length=" + std::to_string(DevCommands::InLoadedScenes<CityTileMaterial>().size()));
}

void CommandTable::AddMapCommands() {
    dev(Cmd("ShowCountCityTileMaterial", &CommandManager::ShowCountCityTileMaterial));
}
