/*
 * Puts incident actions behind console commands of the gameplay scene's set. The spawning commands
 * look up the current spawner and start its routine on the duty controller, so they return before
 * the incident exists. The placing commands open a cursor through FacilitiesManager, and the
 * popularity commands read the per-district generator and write to the log. A missing spawner,
 * list or generator is reported by throwing std::runtime_error. Register ties each function to its
 * command name, access level and arguments.
 */
#include "incidents/console/IncidentCommands.h"

#include <fmt/format.h>

#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/state/GameState.h"
#include "city/area/AreaCommands.h"
#include "engine/assets/Resources.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/poi/PoiType.h"
#include "model/console/GameConsole.h"
#include "model/duty/GameManager.h"

using engine::ConsoleArg;
using engine::Log;
using GameConsole::DutyController;

// Ids come in the map's key order. Without a catalogue the list is empty, so argument suggestions
// stay blank instead of failing.
std::vector<std::string> IncidentCommands::IncidentIds() {
    std::vector<std::string> ids;
    if (IncidentsServices::incidentTypes)
        for (const auto& [id, type] : IncidentsServices::incidentTypes->incidentTypes) ids.push_back(id);
    return ids;
}

// The spawn runs on the duty controller, frame by frame; outside a duty the
// spawner refuses it with its own log line.
void IncidentCommands::SpawnIncident(const std::string& incidentID) {
    // The shared pointer goes into Holding together with the routine, because this function
    // returns while the routine still has frames to run.
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    DutyController().StartRoutine(IncidentSpawner::Holding(
        spawner, spawner->SpawnIncident(incidentID, std::make_shared<IncidentSpawner::IncidentResponse>())));
}

namespace {

// The same path as SpawnIncident with the district given by name. Neither the id nor the name is
// checked here; both go to the spawner as typed.
void SpawnIncidentAt(const std::string& incidentID, const std::string& districtName) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    DutyController().StartRoutine(
        IncidentSpawner::Holding(spawner, spawner->SpawnIncidentInDistrict(incidentID, districtName)));
}

// The placing cursors, without buying the item.
void FacilitiesPoiCreateCursor() {
    // The controller itself is not used. The call stands first so that, should it raise, no cursor
    // is opened; the other placing commands do the same.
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

// Starts twenty separate routines in one go, without waiting for one to finish before the next. If
// the first call throws, the rest are not tried.
void SpawnIncident20Time(const std::string& incidentID) {
    for (int i = 0; i < 20; ++i) IncidentCommands::SpawnIncident(incidentID);
}

void SpawnAllWaterIncidents() {
    // The packaged water incident list; its ids are spawned in file order.
    const std::optional<std::string> text = engine::Resources::LoadText("Incidents/06_water");
    if (!text) throw std::runtime_error("no packaged water incident list");
    // Each `<incident id="...">` in file order (a plain scan: the list is ours, its form fixed).
    const std::string& list = *text;
    // Resuming at at + 1 is enough to get past the current match, so every `continue` below moves
    // on to the next element.
    for (std::size_t at = list.find("<incident"); at != std::string::npos; at = list.find("<incident", at + 1)) {
        // 9 is the length of "<incident". The blank required after it keeps out longer names such
        // as "<incidents>".
        std::size_t p = at + 9;
        if (p >= list.size() || !std::isspace(static_cast<unsigned char>(list[p]))) continue;
        while (p < list.size() && std::isspace(static_cast<unsigned char>(list[p]))) ++p;
        // The id has to be the first attribute; an element that opens with another one is skipped.
        if (list.compare(p, 4, "id=\"") != 0) continue;
        const std::size_t close = list.find('"', p + 4);
        // An unclosed or empty id is passed over.
        if (close == std::string::npos || close == p + 4) continue;
        // For `<incident id="w1">` starting at 0, p is 10, the value starts at 14 and close is 16,
        // so two characters are taken, "w1".
        IncidentCommands::SpawnIncident(list.substr(p + 4, close - p - 4));
    }
}

// Spaced by game time: a paused game holds the spawns and the time speed
// hurries them; leaving the duty ends them.
engine::Routine SpawnAShareOfAllTypes() {
    co_yield Utils::WaitByGameplayTime(0.1f);
    // Drawn once and kept for the whole run: every d-th id is spawned. With d = 3 and 20 ids these
    // are the 3rd, 6th and so on up to the 18th, six in all; d = 1 takes every id.
    const int d = GameRandom::Shared().Range(1, 10);
    int count = 0;
    // The loop walks a copy of the ids held in the routine's frame, so the waits between spawns
    // cannot upset the iteration if the catalogue changes.
    for (const std::string& id : IncidentCommands::IncidentIds()) {
        ++count;
        if (count % d == 0) {
            co_yield Utils::WaitByGameplayTime(0.1f);
            // Asked after the wait and not before it, since the duty can end while the routine is
            // suspended.
            if (!Utils::GetGameplayClock().IsDutyMode()) co_return;
            IncidentCommands::SpawnIncident(id);
        }
        // Logs and goes on: from the 501st id each pass writes the line, whether or not that id is
        // spawned.
        if (count > 500) Log::Warning("to much");
    }
}

// The share spreads over many frames, so it runs as a routine and the command returns at once.
void SpawnRandom10ProcentAllIncident() { DutyController().StartRoutine(SpawnAShareOfAllTypes()); }

void SetForceToNewSystemCalculateTimeToNextIncident(bool _value) {
    // A plain pointer is enough here, as the call is over before this function returns.
    IncidentSpawner* spawner = IncidentSpawner::Current();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    spawner->SetForceToNewSystemCalculateTimeToNextIncident(_value);
}

PerDistrictIncidentGenerator& DistrictGenerator() {
    DutyController();
    // The spawner's own land generator goes first, and the shared service's one is used when there
    // is no spawner or it has none set. A null generator fails the cast too, so it raises the same
    // error as one of another kind.
    IncidentSpawner* spawner = IncidentSpawner::Current();
    IIncidentGenerator* land = spawner && spawner->landGenerator ? spawner->landGenerator
                                                                 : IncidentsServices::landGenerator.get();
    auto* generator = dynamic_cast<PerDistrictIncidentGenerator*>(land);
    if (!generator) throw std::runtime_error("the duty's incident generator is not the per-district one");
    return *generator;
}

// Diagnostics: written below error level so that a run reads them as routine.
void CheckPopularityAll() {
    for (const auto& district : DistrictGenerator().districtIncidentData.Elements()) {
        if (!district) continue;
        // These are the weights kept by id; CheckPopularity reads the separate Probabilities
        // table, which pairs a type with its popularity record.
        for (const auto& [id, weight] : district->IncidentTypes) {
            Log::Info("incident.Key=" + id);
            Log::Info(fmt::format("incident.Value={}", weight));
        }
    }
}

// Writes three lines for each district that holds the type. The id must match exactly, and an
// unknown one logs nothing.
void CheckPopularity(const std::string& rep_id) {
    for (const auto& district : DistrictGenerator().districtIncidentData.Elements()) {
        if (!district) continue;
        for (const auto& [type, popularity] : district->Probabilities) {
            if (!type || !popularity || type->id != rep_id) continue;
            Log::Info("incident.Key.id=" + type->id);
            Log::Info(fmt::format("incident.Value.BasePopularity={}", popularity->BasePopularity()));
            Log::Info(fmt::format("incident.Value.RecalculatedPopularity={}", popularity->RecalculatedPopularity()));
        }
    }
}

}  // namespace

// IncidentIds and DistrictNames are handed over as functions, not as results, so registering needs
// no loaded catalogue or city. The argument names of each command stand in the order of its
// function's parameters.
void IncidentCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SpawnIncident", &IncidentCommands::SpawnIncident,
                  {ConsoleArg("incidentID").Suggest(&IncidentIds)}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SpawnIncidentAt", &SpawnIncidentAt,
                  {ConsoleArg("incidentID").Suggest(&IncidentIds),
                   ConsoleArg("districtName").Suggest(&AreaCommands::DistrictNames)}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("FacilitiesPoiCreateCursor", &FacilitiesPoiCreateCursor));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnSpeedCamera", &SpawnSpeedCamera));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnCcTv", &SpawnCcTv));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnDrone", &SpawnDrone));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnIncident20Time", &SpawnIncident20Time,
                  {ConsoleArg("incidentID").Suggest(&IncidentIds)}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SpawnAllWaterIncidents", &SpawnAllWaterIncidents));
    set.Add(engine::SetAccess::Changing,
            engine::ConsoleFunctionOf("SpawnRandom10ProcentAllIncident", &SpawnRandom10ProcentAllIncident));
    set.Add(engine::SetAccess::Developer,
            engine::ConsoleFunctionOf("SetForceToNewSystemCalculateTimeToNextIncident",
                                      &SetForceToNewSystemCalculateTimeToNextIncident, {"_value"}));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("CheckPopularityAll", &CheckPopularityAll));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("CheckPopularity", &CheckPopularity, {"rep_id"}));
}
