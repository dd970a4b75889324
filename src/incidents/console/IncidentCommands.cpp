#include "incidents/console/IncidentCommands.h"

#include <memory>
#include <stdexcept>

#include "app/state/GameState.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/console/SetCommands.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/poi/PoiType.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"

using engine::ConsoleArg;
using GameConsole::DutyController;

std::vector<std::string> IncidentCommands::IncidentIds() {
    std::vector<std::string> ids;
    if (IncidentsServices::incidentTypes)
        for (const auto& [id, type] : IncidentsServices::incidentTypes->incidentTypes) ids.push_back(id);
    return ids;
}

std::vector<std::string> IncidentCommands::DistrictNames() {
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

// The spawn runs on the duty controller, frame by frame; outside a duty the
// spawner refuses it with its own log line.
void IncidentCommands::SpawnIncident(const std::string& incidentID) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    DutyController().StartRoutine(IncidentSpawner::Holding(
        spawner, spawner->SpawnIncident(incidentID, std::make_shared<IncidentSpawner::IncidentResponse>())));
}

namespace {

void SpawnIncidentAt(const std::string& incidentID, const std::string& districtName) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    DutyController().StartRoutine(
        IncidentSpawner::Holding(spawner, spawner->SpawnIncidentInDistrict(incidentID, districtName)));
}

// The placing cursors, without buying the item.
void FacilitiesPoiCreateCursor() {
    DutyController();
    FacilitiesManager::StartPlacingPoi(PoiType::FIRE_STATION);
}

void SpawnSpeedCamera() {
    DutyController();
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::SPEED_CAMERA);
}

void SpawnCcTv() {
    DutyController();
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::CCTV);
}

void SpawnDrone() {
    DutyController();
    FacilitiesManager::StartPlacingFacilitiesObj(FacilitiesObjectType::DRONE);
}

}  // namespace

void IncidentCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SpawnIncident", &IncidentCommands::SpawnIncident,
                  {ConsoleArg("incidentID").Suggest(&IncidentIds)}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SpawnIncidentAt", &SpawnIncidentAt,
                  {ConsoleArg("incidentID").Suggest(&IncidentIds),
                   ConsoleArg("districtName").Suggest(&DistrictNames)}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("FacilitiesPoiCreateCursor", &FacilitiesPoiCreateCursor));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnSpeedCamera", &SpawnSpeedCamera));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnCcTv", &SpawnCcTv));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnDrone", &SpawnDrone));
}
