// The gameplay set's commands on the duty's calls, special events,
// the incident solver's test run and a scene's marker sphere.
#include <fmt/format.h>

#include <memory>
#include <stdexcept>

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
#include "model/story/EventParams.h"
#include "story/events/ChangePopularityEvent.h"
#include "story/events/ScenarioEvent.h"
#include "devtools/CommandTable.h"

using engine::Log;

// ---- calls ---------------------------------------------------------------

void CommandManager::RetestCall() {
    if (retestCallId.empty()) {
        Log::Info("No call to retest, use StartCall().");
        return;
    }
    Log::Info(fmt::format("Retesting call {0} from sheet {1}.", retestCallId, retestCallSheet));
    // The import returns when its files are written, so the call reads them.
    ImportCalls(retestCallSheet);
    StartCall(retestCallId);
}

// ---- special events --------------------------------------------------------------------

namespace {

std::shared_ptr<EventParam> Param(std::string name, std::string value, float x, float y) {
    auto param = std::make_shared<EventParam>();
    param->name = std::move(name);
    param->value = std::move(value);
    param->x = x;
    param->y = y;
    return param;
}

}  // namespace

// Runs an event with the parameters, forgotten by the registry so that the
// next request builds a new one; an id whose event class this build lacks
// starts nothing.
void CommandManager::RunEventWithParams(const std::string& eventId, const std::vector<std::shared_ptr<EventParam>>& params) {
    const auto& factory = ScenarioEvent::Factory();
    const auto row = factory.find(eventId);
    if (row == factory.end() || !row->second) {
        Log::Warning(fmt::format("Event {0} is not available in this build: nothing is started", eventId));
        return;
    }
    std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(eventId, {});
    if (!event) return;
    event->InitParams(params);
    ScenarioEvent::InitializedScenarioEvents().erase(eventId);
    consoleEvents_.push_back(event);
    event->RunScenarioEvent();
    Log::Info(fmt::format("Event {0} started", eventId));
}

void CommandManager::StartEventEventZone(float _x, float _z, const std::string& howMany, const std::string& citizens) {
    RunEventWithParams("event_zone",
                       {Param("location", "", _x, _z), Param("howmany", howMany, 0, 0), Param("citizens", citizens, 0, 0)});
}

void CommandManager::StartPlaneCrashEventTest() { RunEventWithParams("event_planecrash", {Param("", "", 146359, 86333)}); }

void CommandManager::StartCampaignProtest() { RunEventWithParams("event_protest", {Param("", "", 146359, 86333)}); }

void CommandManager::StartEventChangePopularityEvent(const std::string& event_id) {
    auto event = std::make_shared<ChangePopularityEvent>(ChangePopularityEvent::kEventId);
    event->InitParams({Param("", event_id, 0, 0)});
    consoleEvents_.push_back(event);
    event->RunScenarioEvent();
}

// ---- the solver's test run ---------------------------------------------------------------

void CommandManager::TestSpawnAndSolve(const std::string& incidentID) {
    GameManager& duty = DevCommands::DutyController();
    // Water districts keep only their own kinds of points.
    if (duty.cityArea)
        for (District* district : duty.cityArea->LandDistricts())
            if (district && district->POI()) district->POI()->FillAllPoisForTest();
    IncidentSolver* solver = IncidentSolver::instance();
    if (!solver) solver = duty.gameObject()->AddComponent<IncidentSolver>();
    TimeController::SetTimeSpeed4();
    IncidentSolverScenario scenario{incidentID, {}};
    for (const char* vehicle : {"ve_polcar", "ve_medvan", "ve_firetruck"})
        for (int i = 0; i < 3; ++i) scenario.squads.emplace_back(vehicle);
    solver->SetTest({scenario});
    solver->RunSpawn = true;
    solver->running = true;
}

// ---- on-site scenes ------------------------------------------------------------------------

namespace {

Incident& LiveIncidentNamed(const std::string& name) {
    for (Incident* incident : IncidentsOnMap::LiveIncidents())
        if (incident && incident->Name() == name) return *incident;
    throw std::invalid_argument("no live incident named '" + name + "'");
}

}  // namespace

void CommandManager::AddGizmoSphereToScene(const std::string& incidentId, float radius) {
    Incident& incident = LiveIncidentNamed(incidentId);
    Scene* target = nullptr;
    for (const auto& marker : incident.scenes)
        if (Scene* scene = marker.Get(); scene && scene->onMove()) {
            target = scene;
            break;
        }
    if (!target)
        for (const auto& marker : incident.scenes)
            if ((target = marker.Get())) break;
    if (!target) throw std::runtime_error("the incident has no scene on the map");
    target->gameObject()->AddComponent<GizmoSphere>()->SetRadius(radius);
}

void CommandTable::AddEventCommands() {
    changing(Cmd("RetestCall", &CommandManager::RetestCall));
    changing(Cmd("StartEventEventZone", &CommandManager::StartEventEventZone,
                 {{"_x", 10.0f}, {"_z", -11.0f}, {"howMany", std::string("howmany_50")},
                  {"citizens", std::string("citizens_50")}}));
    changing(Cmd("StartPlaneCrashEventTest", &CommandManager::StartPlaneCrashEventTest));
    changing(Cmd("StartCampaignProtest", &CommandManager::StartCampaignProtest));
    changing(Cmd("StartEventChangePopularityEvent", &CommandManager::StartEventChangePopularityEvent, {"event_id"}));
    changing(Cmd("TestSpawnAndSolve", &CommandManager::TestSpawnAndSolve,
                 {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
    dev(Cmd("AddGizmoSphereToScene", &CommandManager::AddGizmoSphereToScene,
            {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete), "radius"}));
}
