/*
 * Gives the developer console its commands for lighting up or colouring a district and for
 * switching the water debug drawing. Register ties each command name to a function here and offers
 * DistrictNames as suggestions for district arguments. The commands fetch the city anew on each
 * run through City, which throws when there is none, whereas DistrictNames then returns an empty
 * list.
 */
#include "city/area/AreaCommands.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/console/SetCommands.h"
#include "engine/ui/RichText.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"

using engine::ConsoleArg;

namespace {

// The reference does not keep the city alive once the local pointer is gone, so use it within one
// command and do not store it.
CityArea& City() {
    const std::shared_ptr<CityArea> city = GameConsole::DutyController().cityArea;
    if (!city) throw std::runtime_error("no city is set up");
    return *city;
}

}  // namespace

std::vector<std::string> AreaCommands::DistrictNames() {
    std::vector<std::string> names;
    GameManager* manager = GameManager::instance();
    const std::shared_ptr<CityArea> city = manager ? manager->cityArea : nullptr;
    if (!city) return names;
    for (District* district : city->LandDistricts())
        if (district) names.push_back(district->DistrictName());
    for (const auto& water : city->WaterDistricts)
        if (const WaterDistrict* district = water.Get()) names.push_back(district->DistrictName());
    return names;
}

namespace {

void HighlightDistrict(const std::string& districtName) {
    CityArea& city = City();
    // The land districts are cleared before the name is looked up, so an unknown name simply
    // switches their highlights off.
    for (District* district : city.LandDistricts())
        if (district) district->SetHighlightArea(false, true);
    if (District* district = city.GetAreaByName(districtName)) district->SetHighlightArea(true, true);
}

void SetDistrictColor(const std::string& districtName, const std::string& colorHex) {
    District* district = City().GetAreaByName(districtName);
    if (!district) return;
    const std::optional<engine::Color> colour = engine::ParseHtmlColor(colorHex);
    // Text that is not a colour passes null on to SetAreaColor. The pointer refers to a local
    // value and is valid during this call alone.
    district->SetAreaColor(colour ? &*colour : nullptr);
}

// One toggle of the water debug overlay on every water district of the city.
template <void (IWaterDebug::*toggle)()>
void ToggleWater() {
    // The toggle is a template argument, so each instance is a plain function without parameters
    // that fits the table in Register. Water districts that are gone or have no overlay are passed
    // over.
    for (const auto& water : City().WaterDistricts)
        if (WaterDistrict* district = water.Get(); district && district->WaterDebug) (district->WaterDebug.get()->*toggle)();
}

}  // namespace

void AreaCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("HighlightDistrict", &HighlightDistrict,
                                      {ConsoleArg("districtName").Suggest(&DistrictNames)}));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("SetDistrictColor", &SetDistrictColor,
                                      {ConsoleArg("districtName").Suggest(&DistrictNames), "colorHex"}));
    const std::pair<const char*, void (*)()> toggles[] = {
        {"ToggleWaterPolygon", &ToggleWater<&IWaterDebug::ToggleAllWater>},
        {"ToggleWaterCoastPoints", &ToggleWater<&IWaterDebug::ToggleCoastPoints>},
        {"ToggleBeaches", &ToggleWater<&IWaterDebug::ToggleBeaches>},
        {"ToggleWaterAddresses", &ToggleWater<&IWaterDebug::ToggleWaterAddresses>},
        {"ToggleDeepWater", &ToggleWater<&IWaterDebug::ToggleDeepWater>},
        {"ToggleSeaPolygon", &ToggleWater<&IWaterDebug::ToggleSeaPolygon>},
        {"ToggleWaterPOIMarkers", &ToggleWater<&IWaterDebug::TogglePOIMarkers>},
        {"ToggleRivers", &ToggleWater<&IWaterDebug::ToggleRivers>}};
    for (const auto& [name, toggle] : toggles)
        set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf(name, toggle));
}
