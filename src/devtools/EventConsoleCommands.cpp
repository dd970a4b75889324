// The gameplay set's commands on the duty's calls, special events, incident
// popularity tables, the incident solver's test run and the on-site scenes.
#include <fmt/format.h>

#include <memory>
#include <cctype>
#include <stdexcept>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "devtools/CommandManager.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/helpers/DebugHelpers.h"
#include "devtools/solver/IncidentSolver.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/generation/IncidentGenerators.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/story/EventParams.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/events/ChangePopularityEvent.h"
#include "story/events/ScenarioEvent.h"
#include "units/unit/Unit.h"
#include "incidents/console/IncidentCommands.h"
#include "devtools/CommandTable.h"

using engine::Log;

// ---- calls and radio ---------------------------------------------------------------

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

namespace {

// One unit's radio report, drawn from the twenty numbers; the last three say nothing.
void SayByNumber(Unit& unit, int r) {
    switch (r) {
        case 0: unit.TellOnRadioResolved(); break;
        case 1: unit.TellOnRadioPoliceReq(); break;
        case 2: unit.TellOnRadioGo(); break;
        case 3: unit.TellOnRadioGoToIncident(); break;
        case 4: unit.TellOnRadioOfficerDown(); break;
        case 5: unit.TellOnRadioMedTransport(); break;
        case 6: unit.TellOnRadioFireMenNeedBackUp(); break;
        case 7: unit.TellOnRadioMedTransReq(); break;
        case 8: unit.TellOnRadioMedReq(); break;
        case 9: unit.TellOnRadioChoose(); break;
        case 10: unit.TellOnRadioUnable(); break;
        case 11: unit.TellOnRadioReinforcement(); break;
        case 12: unit.TellOnRadio("checked"); break;
        case 13: unit.TellOnRadioPolTransReq(); break;
        case 14: unit.TellOnRadio("roger"); break;
        case 15: unit.TellOnRadioBillGiven(); break;
        case 16: unit.TellOnRadioUnderFire(); break;
        default: break;
    }
}

engine::Routine RadioStress() {
    co_yield engine::WaitForSeconds(GameRandom::Shared().Range(0.1f, 10.0f));
    GameManager* duty = GameManager::instance();
    std::vector<ISquadUnit*> units = duty ? duty->UnitList() : std::vector<ISquadUnit*>{};
    if (units.empty()) {
        Log::Warning("TryBrokeRadioTooltip: no unit on the map to speak");
        co_return;
    }
    ISquadUnit* picked = units[GameRandom::Shared().Range(0, static_cast<int>(units.size()))];
    const int r = GameRandom::Shared().Range(0, 20);
    if (auto* unit = dynamic_cast<Unit*>(picked)) SayByNumber(*unit, r);
}

}  // namespace

void CommandManager::TryBrokeRadioTooltip(int32_t howBaddTryBrake) {
    DevCommands::DutyController();
    for (int32_t i = 0; i < howBaddTryBrake; ++i) StartRoutine(RadioStress());
}

// ---- incident generation -------------------------------------------------------------

void CommandManager::SpawnAllWaterIncidents() {
    // The packaged water incident list; its ids are spawned in file order.
    const std::optional<std::string> text = engine::Resources::LoadText("Incidents/06_water");
    if (!text) throw std::runtime_error("no packaged water incident list");
    // Each `<incident id="...">` in file order (a plain scan: the list is ours, its form fixed).
    const std::string& list = *text;
    for (std::size_t at = list.find("<incident"); at != std::string::npos; at = list.find("<incident", at + 1)) {
        std::size_t p = at + 9;
        if (p >= list.size() || !std::isspace(static_cast<unsigned char>(list[p]))) continue;
        while (p < list.size() && std::isspace(static_cast<unsigned char>(list[p]))) ++p;
        if (list.compare(p, 4, "id=\"") != 0) continue;
        const std::size_t close = list.find('"', p + 4);
        if (close == std::string::npos || close == p + 4) continue;
        IncidentCommands::SpawnIncident(list.substr(p + 4, close - p - 4));
    }
}

namespace {

engine::Routine SpawnAShareOfAllTypes() {
    co_yield engine::WaitForSeconds(0.1f);
    const int d = GameRandom::Shared().Range(1, 10);
    int count = 0;
    for (const std::string& id : CommandManager::IncidentAutocomplete()) {
        ++count;
        if (count % d == 0) {
            co_yield engine::WaitForSeconds(0.1f);
            IncidentCommands::SpawnIncident(id);
        }
        if (count > 500) Log::Warning("to much");
    }
}

}  // namespace

void CommandManager::SpawnRandom10ProcentAllIncident() {
    DevCommands::DutyController();
    StartRoutine(SpawnAShareOfAllTypes());
}

void CommandManager::SetForceToNewSystemCalculateTimeToNextIncident(bool _value) {
    IncidentSpawner* spawner = IncidentSpawner::Current();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    spawner->SetForceToNewSystemCalculateTimeToNextIncident(_value);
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

// ---- popularity tables -----------------------------------------------------------------

namespace {

PerDistrictIncidentGenerator& DistrictGenerator() {
    DevCommands::DutyController();
    IncidentSpawner* spawner = IncidentSpawner::Current();
    IIncidentGenerator* land = spawner && spawner->landGenerator ? spawner->landGenerator
                                                                 : IncidentsServices::landGenerator.get();
    auto* generator = dynamic_cast<PerDistrictIncidentGenerator*>(land);
    if (!generator) throw std::runtime_error("the duty's incident generator is not the per-district one");
    return *generator;
}

}  // namespace

// Diagnostics: written below error level so that a run reads them as routine.
void CommandManager::CheckPopularityAll() {
    for (const auto& district : DistrictGenerator().districtIncidentData.Elements()) {
        if (!district) continue;
        for (const auto& [id, weight] : district->IncidentTypes) {
            Log::Info("incident.Key=" + id);
            Log::Info(fmt::format("incident.Value={}", weight));
        }
    }
}

void CommandManager::CheckPopularity(const std::string& rep_id) {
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

std::vector<SuspectObject*> SuspectsOf(Scene& scene) {
    auto* stage = dynamic_cast<OnsiteScene*>(scene.Onsite.Get());
    return stage ? stage->WorkableSuspects() : std::vector<SuspectObject*>{};
}

}  // namespace

void CommandManager::MakeOnSiteSuspectsImmortal(const std::string& incidentId) {
    for (const auto& marker : LiveIncidentNamed(incidentId).scenes)
        if (Scene* scene = marker.Get())
            for (SuspectObject* suspect : SuspectsOf(*scene)) suspect->immortal = true;
}

void CommandManager::StopAggresion() {
    DevCommands::DutyController();
    for (Scene* scene : IncidentsOnMap::LiveScenes()) {
        if (!scene) continue;
        for (SuspectObject* suspect : SuspectsOf(*scene)) {
            suspect->suspect->aggressiveness = 0;
            suspect->CalculateFightChance(nullptr);
        }
    }
}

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

void CommandManager::Test2TryRepairNotWorkingTeamMembers(bool valueee) { FindTargetTask::tryRepairNotWorking = valueee; }

void CommandTable::AddEventCommands() {
    changing(Cmd("RetestCall", &CommandManager::RetestCall));
    dev(Cmd("TryBrokeRadioTooltip", &CommandManager::TryBrokeRadioTooltip, {"howBaddTryBrake"}));
    changing(Cmd("SpawnAllWaterIncidents", &CommandManager::SpawnAllWaterIncidents));
    changing(Cmd("SpawnRandom10ProcentAllIncident", &CommandManager::SpawnRandom10ProcentAllIncident));
    dev(Cmd("SetForceToNewSystemCalculateTimeToNextIncident",
            &CommandManager::SetForceToNewSystemCalculateTimeToNextIncident, {"_value"}));
    changing(Cmd("StartEventEventZone", &CommandManager::StartEventEventZone,
                 {{"_x", 10.0f}, {"_z", -11.0f}, {"howMany", std::string("howmany_50")},
                  {"citizens", std::string("citizens_50")}}));
    changing(Cmd("StartPlaneCrashEventTest", &CommandManager::StartPlaneCrashEventTest));
    changing(Cmd("StartCampaignProtest", &CommandManager::StartCampaignProtest));
    changing(Cmd("StartEventChangePopularityEvent", &CommandManager::StartEventChangePopularityEvent, {"event_id"}));
    dev(Cmd("CheckPopularityAll", &CommandManager::CheckPopularityAll));
    dev(Cmd("CheckPopularity", &CommandManager::CheckPopularity, {"rep_id"}));
    changing(Cmd("TestSpawnAndSolve", &CommandManager::TestSpawnAndSolve,
                 {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
    changing(Cmd("MakeOnSiteSuspectsImmortal", &CommandManager::MakeOnSiteSuspectsImmortal,
                 {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete)}));
    changing(Cmd("StopAggresion", &CommandManager::StopAggresion));
    dev(Cmd("AddGizmoSphereToScene", &CommandManager::AddGizmoSphereToScene,
            {ConsoleArg("incidentId").Suggest(&CommandManager::CurrentIncidentAutocomplete), "radius"}));
    dev(Cmd("Test2TryRepairNotWorkingTeamMembers", &CommandManager::Test2TryRepairNotWorkingTeamMembers,
            {{"valueee", true}}));
}
