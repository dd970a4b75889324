// The gameplay set's commands on the city map: the debug and fire grids,
// district highlighting and colours, and tuning values of traffic, movement
// and map drawing.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RichText.h"
#include "foundation/maths/GridCell.h"
#include "model/duty/GameManager.h"
#include "units/movement/BaseMoveTask.h"
#include "devtools/CommandTable.h"

using engine::Log;

void Describe(engine::EnumBuilder<ELine>& e) {
    e.value("a1", ELine::a1);
    e.value("a2", ELine::a2);
    e.value("a3", ELine::a3);
    e.value("a4", ELine::a4);
    e.value("a5", ELine::a5);
}

namespace {

GridsParent& Grids() {
    DevCommands::DutyController();  // no duty: the command fails
    GridsParent* holder = GridsParent::instance();
    if (!holder) throw std::runtime_error("no grids holder in this scene");
    return *holder;
}

CityArea& City() {
    const std::shared_ptr<CityArea> city = DevCommands::DutyController().cityArea;
    if (!city) throw std::runtime_error("no city is set up");
    return *city;
}

// One toggle of the water debug overlay on every water district of the city.
void ToggleWater(void (IWaterDebug::*toggle)()) {
    for (const auto& water : City().WaterDistricts)
        if (WaterDistrict* district = water.Get(); district && district->WaterDebug) (district->WaterDebug.get()->*toggle)();
}

}  // namespace

void CommandManager::ToggleWaterPolygon() { ToggleWater(&IWaterDebug::ToggleAllWater); }
void CommandManager::ToggleWaterCoastPoints() { ToggleWater(&IWaterDebug::ToggleCoastPoints); }
void CommandManager::ToggleBeaches() { ToggleWater(&IWaterDebug::ToggleBeaches); }
void CommandManager::ToggleWaterAddresses() { ToggleWater(&IWaterDebug::ToggleWaterAddresses); }
void CommandManager::ToggleDeepWater() { ToggleWater(&IWaterDebug::ToggleDeepWater); }
void CommandManager::ToggleSeaPolygon() { ToggleWater(&IWaterDebug::ToggleSeaPolygon); }
void CommandManager::ToggleWaterPOIMarkers() { ToggleWater(&IWaterDebug::TogglePOIMarkers); }
void CommandManager::ToggleRivers() { ToggleWater(&IWaterDebug::ToggleRivers); }

void CommandManager::ResetFireGrid() { Grids().ResetFireGrid(); }

void CommandManager::ToggleGrid() {
    GridsParent& holder = Grids();
    if (!holder.TileDebugGrid) throw std::runtime_error("the map has no tile debug grid");
    holder.TileDebugGrid->ToggleMapGrid();
    holder.TileDebugGrid->Colorize([](int, int) { return engine::Color{0, 1, 1, 0.3f}; });
}

void CommandManager::ExtinguishFire(int32_t px, int32_t py) {
    GridsParent& holder = Grids();
    if (!holder.FireGrid) throw std::runtime_error("the map has no fire grid");
    holder.FireGrid->StartExtinguishingCell({px, py});
}

void CommandManager::HighlightDistrict(const std::string& districtName) {
    CityArea& city = City();
    for (District* district : city.LandDistricts())
        if (district) district->SetHighlightArea(false, true);
    if (District* district = city.GetAreaByName(districtName)) district->SetHighlightArea(true, true);
}

void CommandManager::SetDistrictColor(const std::string& districtName, const std::string& colorHex) {
    District* district = City().GetAreaByName(districtName);
    if (!district) return;
    const std::optional<engine::Color> colour = engine::ParseHtmlColor(colorHex);
    district->SetAreaColor(colour ? &*colour : nullptr);
}

std::vector<std::string> CommandManager::AreasAutocomplete() {
    std::vector<std::string> names;
    GameManager* manager = GameManager::instance();
    if (const std::shared_ptr<CityArea> city = manager ? manager->cityArea : nullptr)
        for (District* district : city->LandDistricts())
            if (district) names.push_back(district->DistrictName());
    return names;
}

void CommandManager::setLineWithParameter(ELine line, float a) {
    float* const parameters[] = {&BaseMoveTask::a1, &BaseMoveTask::a2, &BaseMoveTask::a3, &BaseMoveTask::a4,
                                 &BaseMoveTask::a5};
    *parameters[static_cast<int>(line)] = a;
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
    changing(Cmd("ResetFireGrid", &CommandManager::ResetFireGrid));
    dev(Cmd("ToggleGrid", &CommandManager::ToggleGrid));
    changing(Cmd("ExtinguishFire", &CommandManager::ExtinguishFire, {"px", "py"}));
    dev(Cmd("HighlightDistrict", &CommandManager::HighlightDistrict,
            {ConsoleArg("districtName").Suggest(&CommandManager::DistrictsAutocomplete)}));
    dev(Cmd("SetDistrictColor", &CommandManager::SetDistrictColor,
            {ConsoleArg("districtName").Suggest(&CommandManager::DistrictsAutocomplete), "colorHex"}));
    dev(Cmd("setLineWithParameter", &CommandManager::setLineWithParameter, {"line", "a"}));
    dev(Cmd("SetFasterUnJam", &CommandManager::SetFasterUnJam, {"multiplayerDecreasJam"}));
    dev(Cmd("SetFasterUnJam2", &CommandManager::SetFasterUnJam2, {"frameWaitEachJam"}));
    dev(Cmd("SetChangePropertyBlock", &CommandManager::SetChangePropertyBlock, {"changePropertyBlock"}));
    dev(Cmd("ODChangeMpbTransfrom", &CommandManager::ODChangeMpbTransfrom, {"epsilon"}));
    dev(Cmd("ShowCountCityTileMaterial", &CommandManager::ShowCountCityTileMaterial));
    dev(Cmd("ToggleWaterPolygon", &CommandManager::ToggleWaterPolygon));
    dev(Cmd("ToggleWaterCoastPoints", &CommandManager::ToggleWaterCoastPoints));
    dev(Cmd("ToggleBeaches", &CommandManager::ToggleBeaches));
    dev(Cmd("ToggleWaterAddresses", &CommandManager::ToggleWaterAddresses));
    dev(Cmd("ToggleDeepWater", &CommandManager::ToggleDeepWater));
    dev(Cmd("ToggleSeaPolygon", &CommandManager::ToggleSeaPolygon));
    dev(Cmd("ToggleWaterPOIMarkers", &CommandManager::ToggleWaterPOIMarkers));
    dev(Cmd("ToggleRivers", &CommandManager::ToggleRivers));
}
