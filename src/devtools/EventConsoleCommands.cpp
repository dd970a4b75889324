// The gameplay set's call retest, the incident solver's test run and a
// scene's marker sphere.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "calls/window/CallCommands.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/helpers/DebugHelpers.h"
#include "devtools/solver/IncidentSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "devtools/CommandTable.h"

using engine::Log;

// ---- calls ---------------------------------------------------------------

void CommandManager::RetestCall() {
    // Held in a local string, so the import below cannot change which call is rung.
    const std::string call = CallCommands::LastCall();
    // Leaves before the import, so without a call the sheet is not read again.
    if (call.empty()) {
        Log::Info("No call to retest, use StartCall().");
        return;
    }
    Log::Info(fmt::format("Retesting call {0} from sheet {1}.", call, retestCallSheet));
    // The import returns when its files are written, so the call reads them.
    ImportCalls(retestCallSheet);
    CallCommands::StartCall(call);
}

// ---- the solver's test run ---------------------------------------------------------------

void CommandManager::TestSpawnAndSolve(const std::string& incidentID) {
    GameManager& duty = DevCommands::DutyController();
    // Water districts keep only their own kinds of points.
    if (duty.cityArea)
        for (District* district : duty.cityArea->LandDistricts())
            if (district && district->POI()) district->POI()->FillAllPoisForTest();
    // An existing solver is used again; otherwise one is added to the duty controller's own
    // object, so repeated runs do not pile up solvers.
    IncidentSolver* solver = IncidentSolver::instance();
    if (!solver) solver = duty.gameObject()->AddComponent<IncidentSolver>();
    TimeController::SetTimeSpeed4();
    IncidentSolverScenario scenario{incidentID, {}};
    // Gives nine squads grouped by kind: three ve_polcar, then three ve_medvan, then three
    // ve_firetruck.
    for (const char* vehicle : {"ve_polcar", "ve_medvan", "ve_firetruck"})
        for (int i = 0; i < 3; ++i) scenario.squads.emplace_back(vehicle);
    // The scenario is handed over before the two flags are raised, so the solver is not marked
    // running without its test.
    solver->SetTest({scenario});
    solver->RunSpawn = true;
    solver->running = true;
}

// ---- on-site scenes ------------------------------------------------------------------------

namespace {

// Throws instead of returning null, so callers can use the reference unchecked. When several
// incidents share the name, the first in the list wins.
Incident& LiveIncidentNamed(const std::string& name) {
    for (Incident* incident : IncidentsOnMap::LiveIncidents())
        if (incident && incident->Name() == name) return *incident;
    throw std::invalid_argument("no live incident named '" + name + "'");
}

}  // namespace

void CommandManager::AddGizmoSphereToScene(const std::string& incidentId, float radius) {
    Incident& incident = LiveIncidentNamed(incidentId);
    Scene* target = nullptr;
    // Prefers the first scene that is on the move. A marker may resolve to null, so each is tested
    // before it is asked.
    for (const auto& marker : incident.scenes)
        if (Scene* scene = marker.Get(); scene && scene->onMove()) {
            target = scene;
            break;
        }
    // With no moving scene, the first marker that resolves is taken. For markers holding null, a
    // still scene and a moving one, the loop above picks the third; if the third were still too,
    // this one would pick the second. The assignment in the condition leaves target null when none
    // resolves.
    if (!target)
        for (const auto& marker : incident.scenes)
            if ((target = marker.Get())) break;
    if (!target) throw std::runtime_error("the incident has no scene on the map");
    target->gameObject()->AddComponent<GizmoSphere>()->SetRadius(radius);
}

void CommandTable::AddEventCommands() {
    changing(Cmd("RetestCall", &CommandManager::RetestCall));
    changing(Cmd("TestSpawnAndSolve", &CommandManager::TestSpawnAndSolve,
                 {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
    // Suggests from a different list than TestSpawnAndSolve, because this command accepts only the
    // name of a live incident and throws for others.
    dev(Cmd("AddGizmoSphereToScene", &CommandManager::AddGizmoSphereToScene,
            {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete), "radius"}));
}
