/*
 * Adds three developer commands to the console: one logs the live incidents, their map markers and
 * the placed facilities, one sends the selected squads to a marker, and one starts an incident at
 * a unit's position. Nothing is looked up at registration. Each lambda captures no state and
 * fetches scenes, spawner and duty anew when the command runs, so the commands can be registered
 * before a city exists. The report is not purely a read: it stores each marker's position on the
 * scene, and the next run measures movement from there.
 */
#include "devtools/reports/incidents/IncidentsReports.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "city/area/District.h"
#include "devtools/DevCommandSupport.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "incidents/facilities/Drone.h"
#include "incidents/facilities/FacilitiesManager.h"
#include "incidents/facilities/FacilityObject.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/interaction/Search.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/poi/Location.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/input/IClickable.h"
#include "model/squads/FacilityInstance.h"
#include "model/squads/Squad.h"
#include "units/UnitsWiring.h"
#include "units/unit/Unit.h"

namespace {

// For scripts: the duty's incident counts and every marker on the map with
// its place, time left and how far it moved since the last report.
void RegisterShowScenes() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowScenes", "Logs the duty's incident counts and each scene marker on the map",
        [](const std::vector<engine::ConsoleValue>&) {
            const std::vector<Scene*> scenes = IncidentsOnMap::LiveScenes();
            engine::Log::Info(fmt::format("Scenes: incidents live={} resolved={} failed={} timed out={}; markers={}",
                                          IncidentsOnMap::LiveIncidents().size(), IncidentsOnMap::resolved,
                                          IncidentsOnMap::failed, IncidentsOnMap::timedOut, scenes.size()));
            for (Scene* scene : scenes) {
                const engine::Vector3 p = scene->GetPosition();
                // On a marker's first report there is no earlier position, so its own position
                // stands in and the line says moved=0.00.
                const engine::Vector3 was = scene->lastReportedPosition.value_or(p);
                // The marker's own district comes first. Failing that, the district of the
                // incident's location is tried, with each link checked for null. If the cast finds
                // no District either, the line prints "-".
                District* district = scene->MyDistrict();
                if (!district && scene->incidentScene && scene->incidentScene->location)
                    district = dynamic_cast<District*>(scene->incidentScene->location->district);
                // The moved figure is the straight line between two reports on the x and z axes,
                // not the path driven, and height is left out. A marker that went from x=10, z=5
                // to x=13, z=9 prints moved=5.00.
                engine::Log::Info(fmt::format(
                    "Scene {} incident={} type={} district={} x={:.2f} z={:.2f} time left={:.1f} moved={:.2f}",
                    scene->SceneId(), scene->IncidentTypeId(), scene->sceneType(),
                    district ? district->DistrictName() : std::string("-"), p.x, p.z, scene->timeToReact,
                    std::hypot(p.x - was.x, p.z - was.z)));
                // This sets the baseline for the next run. The old value was copied into was
                // above, so the store must stay after that read or every marker would report no
                // movement.
                scene->lastReportedPosition = p;
                if (scene->startTimeOutTrueSend)
                    engine::Log::Info(fmt::format("Scene {} time-out warning pulses={} pulsing={}", scene->SceneId(),
                                                  scene->timeOutPulses, scene->timeOutPulse ? "yes" : "no"));
                if (scene->search)
                    engine::Log::Info(fmt::format("Search {} active={} cells={} resolved={}", scene->SceneId(),
                                                  scene->search->active, scene->search->searchGrids.size(),
                                                  scene->search->SearchResolved()));
                // A scene without a horde, or whose handle no longer resolves, simply gets no
                // horde line.
                if (const SceneHorde* horde = scene->hordeHandle.Get()) {
                    // Counts the trailing dots whose handle still resolves and that are not
                    // flagged hidden, so the number can be lower than the size of the dots list.
                    std::size_t shown = 0;
                    for (const auto& dot : horde->dots)
                        if (dot.Get() && !dot->hideDot) ++shown;
                    // A main dot size of 0.00 can also mean that the main dot is gone, since the
                    // null case prints the same number.
                    engine::Log::Info(fmt::format("Horde {} zombies={} approx={} main dot={:.2f} trailing dots={}",
                                                  scene->SceneId(), horde->CurrentSize, horde->GetApproxCount(),
                                                  horde->mainDot.Get() ? horde->mainDot->size : 0.0f, shown));
                }
            }
            // Facilities are listed once after all scenes, as they come from their own list and
            // belong to no marker in this report.
            for (FacilityObject* facility : FacilityObject::PlacedObjects()) {
                const engine::Vector3 p = facility->gameObject()->transform()->position();
                std::string line = fmt::format("Facility {} kind={} x={:.2f} z={:.2f} range={:.2f}", facility->GetId(),
                                               FacilitiesManager::TemplateName(facility->GetFacilitiesType()), p.x, p.z,
                                               facility->range);
                // A drone's route figures are appended to the facility's line, so each facility
                // stays one log line whatever its type.
                if (auto* drone = dynamic_cast<Drone*>(facility))
                    line += fmt::format(" points={} target={} flown={:.2f}", drone->dronePoints.size(), drone->targetIndex,
                                        drone->flown);
                engine::Log::Info(line);
            }
        }));
}

// For scripts: the scene tag's send gesture on the marker of a scene id, as
// a click on its tag would run it.
void RegisterInteractScene() {
    engine::ConsoleParam sceneId = engine::MakeParam("scene", engine::ConsoleParamKind::Text);
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "InteractScene", "Sends the selected squads to the scene with this id, as a click on its tag",
        {sceneId},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string id = std::get<std::string>(args.at(0));
            // The return after the first match means one marker at most gets the order, and the
            // warning below is reached just when no id matched. A refused order still counts as
            // found and is logged as refused.
            for (Scene* scene : IncidentsOnMap::LiveScenes())
                if (scene->SceneId() == id) {
                    const bool ordered = SceneTag::Actions().SendSelectedSquads(*scene);
                    engine::Log::Info(fmt::format("Scene {} interaction: {}", id, ordered ? "ordered" : "refused"));
                    return;
                }
            // An unknown scene id is logged as a warning, whereas the spawn command below throws
            // for an unknown unit.
            engine::Log::Warning(fmt::format("No scene {} on the map", id));
        }));
}

// For scripts: an incident put where a unit stands (its scene on the
// nearest place of its kind), as a unit driving by would come upon it.
void RegisterSpawnIncidentByUnit() {
    engine::ConsoleParam incidentId = engine::MakeParam("incidentID", engine::ConsoleParamKind::Text);
    engine::ConsoleParam unitParam = engine::MakeParam("unit", engine::ConsoleParamKind::Text);
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "SpawnIncidentByUnit", "Spawns an incident at the place of a unit (a service, vehicle id or squad name)",
        {incidentId, unitParam},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string id = std::get<std::string>(args.at(0));
            const std::string who = std::get<std::string>(args.at(1));
            Unit* unit = UnitsWiring::UnitByName(who);
            if (!unit) throw std::runtime_error("no unit '" + who + "' on the map");
            // Taken as a shared pointer because it is handed to Holding together with the routine
            // that the spawner makes. The local copy ends with this lambda, while the duty runs
            // the routine.
            std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
            GameManager* duty = GameManager::instance();
            if (!spawner || !duty) throw std::runtime_error("no incident spawner: no city is set up");
            // The position is copied once, so the logged point and the spawn point are the same
            // even if the unit drives on afterwards.
            const engine::Vector3 at = unit->WorldPosition();
            engine::Log::Info(fmt::format("Spawning {} by unit {} at {:.3f},{:.3f}", id, who, at.x, at.z));
            // All checks come before this step, so a failed lookup starts nothing. The fresh
            // response object is not kept here, which is why the command logs the request but not
            // its outcome.
            duty->StartRoutine(IncidentSpawner::Holding(
                spawner, spawner->SpawnIncidentAt(id, at, std::make_shared<IncidentSpawner::IncidentResponse>())));
        })));
}

}  // namespace

void IncidentsReports::Register() {
    RegisterShowScenes();
    RegisterInteractScene();
    RegisterSpawnIncidentByUnit();
}
