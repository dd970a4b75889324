/*
 * Implements the gameplay scene's console commands and the table that lists them. The table binds
 * names to member functions; the commands then work on the current duty, the scene loader, the
 * incident solver or one of three map cursors. Those cursors are made in InitializeSingleton and
 * released in OnDestroy, and commands that use them test the pointer first. Commands that need a
 * duty get it through DutyController, which makes them fail when there is none.
 */
#include "devtools/CommandManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/state/GameState.h"
#include "app/loading/SceneLoader.h"
#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "city/cursors/DeveloperCursors.h"
#include "devtools/CommandTable.h"
#include "devtools/DevCommandSupport.h"
#include "devtools/DutySwitch.h"
#include "devtools/solver/IncidentSolver.h"
#include "devtools/story/DebugStoryModules.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "mapdata/poi/POI.h"
#include "model/duty/TimeController.h"
#include "engine/console/SetCommands.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "incidents/console/IncidentCommands.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

using engine::ConsoleArg;
using engine::Log;
using DevCommands::DutyController;
using DevCommands::Game;
using DevCommands::Unavailable;

namespace {

using Entry = CommandTable::Entry;

// CommandTable holds a reference to the local vector, so the four Add calls fill the list that is
// returned.
std::vector<Entry> OwnCommands() {
    std::vector<Entry> entries;
    CommandTable t{entries};
    t.AddOwnCommands();
    t.AddImportCommands();
    t.AddProbeCommands();
    t.AddMapToolCommands();
    return entries;
}

}  // namespace

Entry CommandTable::WithAccess(Entry e, engine::SetAccess access) {
    return commandset::WithAccess(std::move(e), access);
}

// The commands whose bodies need the set itself (its cursors and routines),
// the duty switch, the story-module list and the solver.
void CommandTable::AddOwnCommands() {
    // The helper around each Cmd decides which group the command belongs to, so moving a command
    // to another helper changes who can run it and when.
    always(Cmd("EnableCheats", &CommandManager::EnableCheats));
    cheat(Cmd("FireBurnCursor", &CommandManager::FireBurnCursor));
    changing(Cmd("GoToDuty", &CommandManager::GoToDuty, {"number"}));
    // The suggestion provider only offers incident ids for completion; the command still receives
    // whatever text was typed.
    changing(Cmd("SpawnIncidentCursor", &CommandManager::SpawnIncidentCursor,
            {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
    dev(Cmd("CameraSequenceCursor", &CommandManager::CameraSequenceCursor));
    dev(Cmd("ToggleActiveSMText", &CommandManager::ToggleActiveSMText));
    dev(Cmd("ODAllocateMemoryOnHeap", &CommandManager::ODAllocateMemoryOnHeap, {"howMuchmemory"}));
    changing(Cmd("SpawnAndSolve", &CommandManager::SpawnAndSolve,
            {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
    changing(Cmd("SpawnAndSolveVehicles", &CommandManager::SpawnAndSolveVehicles,
            {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete), "vehicles"}));
    changing(Cmd("TestSpawnAndSolve", &CommandManager::TestSpawnAndSolve,
            {ConsoleArg("incidentID").Suggest(&CommandManager::IncidentAutocomplete)}));
}

// The set's own commands, then those the libraries added.
const std::vector<Entry>& CommandManager::ConsoleCommands() {
    // Built on the first call and kept for the rest of the run. The scene name is the key under
    // which TrafficCommands::Register adds its commands too.
    static commandset::JoinedCommands<CommandManager> table{ManagementState::GAMEPLAY_SCENE, OwnCommands()};
    return table.Table();
}

CommandManager* CommandManager::Create() {
    return engine::GameObject::Create("CommandManager")->AddComponent<CommandManager>();
}

void CommandManager::InitializeSingleton() {
    CommandSet::InitializeSingleton();
    // A spawn outside a duty is refused by the spawner with its own line.
    INCIENT_ADDER = std::make_unique<AddIncidentAtCursor>([](const std::string& id, engine::Vector3 point) {
        // Spawner and duty are looked up when the cursor fires, not captured here, so the cursor
        // follows the current duty although it was made before it. Without either one the click
        // does nothing.
        std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
        GameManager* duty = GameManager::instance();
        if (!spawner || !duty) return;
        // The spawn runs as a routine of the duty's GameManager, not of this command set, and the
        // spawner's shared pointer goes along with it.
        duty->StartRoutine(IncidentSpawner::Holding(
            spawner, spawner->SpawnIncidentAt(id, point, std::make_shared<IncidentSpawner::IncidentResponse>())));
    });
    BURN_CURSOR = std::make_unique<::FireBurnCursor>();
    engine::GameObject* tracker = engine::GameObject::Create("cam-tracker").Get();
    CAM_SEQ = std::make_unique<::CameraSequenceCursor>(engine::Handle<engine::GameObject>(tracker));
}

// The tracker is a scene object of its own and is reached through CAM_SEQ, so it has to be
// destroyed before CAM_SEQ is reset.
void CommandManager::OnDestroy() {
    CommandSet::OnDestroy();
    INCIENT_ADDER.reset();
    BURN_CURSOR.reset();
    if (CAM_SEQ)
        if (engine::GameObject* tracker = CAM_SEQ->tracker.Get()) engine::Object::Destroy(tracker);
    CAM_SEQ.reset();
}

// ---- always available ----------------------------------------------------------

void CommandManager::EnableCheats() {
    RegisterCheats("EnableCheats");
    // Marks the level data as played with cheats; with no level data loaded, the cheats are still
    // registered.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->cheatsUsed = true;
}

// ---- cheats ----------------------------------------------------------------------

void CommandManager::FireBurnCursor() {
    DutyController();  // no duty: the command fails
    if (BURN_CURSOR && BURN_CURSOR->Install())
        Log::Info("Fire burn cursor - RMB to start, double click for extra fire, ESC to stop");
}

void CommandManager::SpawnIncidentCursor(const std::string& incidentID) {
    // Called only for its failure outside a duty; the result is not used.
    DutyController();
    if (!INCIENT_ADDER) return;
    // Set before the check below, so repeating the command while the cursor is active switches it
    // to the new incident without installing it twice.
    INCIENT_ADDER->incidentID = incidentID;
    if (INCIENT_ADDER->Registered()) return;
    Log::Info(fmt::format("Click RMB on map to add '{0}' incident, ESC to stop", incidentID));
    INCIENT_ADDER->Install();
}

void CommandManager::CameraSequenceCursor() {
    DutyController();
    if (CAM_SEQ && !CAM_SEQ->Registered()) {
        Log::Info("Camera sequence cursor - RMB to set point, Z/X/C/V to move through sequence");
        CAM_SEQ->Install();
    }
}

// ---- developer ---------------------------------------------------------------------

void CommandManager::GoToDuty(int32_t number) {
    // Only a later duty is accepted: during duty 5, number 5 gives 0 and is refused, while 6 gives
    // 1 and passes. Widening to 64 bits keeps the subtraction from overflowing for very low
    // numbers.
    if (static_cast<int64_t>(number) - Game().dutyNumber < 1) {
        Log::Warning("You can't go back in time");
        return;
    }
    SceneLoader* loader = SceneLoader::instance();
    if (!loader) throw std::runtime_error("no scene loader to run the duty switch on");
    // Started on the loader, so the switch is the loader's routine and not one of this command
    // set.
    loader->StartRoutine(DutySwitch::SwitchDuties(number));
}

void CommandManager::ToggleActiveSMText() {
    if (DebugStoryModules* list = DebugStoryModules::instance()) {
        list->Toggle();
        return;
    }
    // Outside the gameplay scene only the setting changes; the list shows it
    // when the scene is made.
    bool& shown = DevSection<StoryModulesConfig>().printActiveStoryModules;
    shown = !shown;
    Log::Warning("ToggleActiveSMText: no story-module list in this scene");
}

// ---- suggestion providers -----------------------------------------------------------

std::vector<std::string> CommandManager::IncidentAutocomplete() { return IncidentCommands::IncidentIds(); }

// ---- developer: incidents solved without a player ---------------------------------

namespace {

// The scene's solver, added to the duty controller's object when there is none.
IncidentSolver& Solver() {
    // An existing solver is returned without asking for a duty; only adding a new one needs the
    // duty controller, and that fails when there is none.
    if (IncidentSolver* solver = IncidentSolver::instance()) return *solver;
    return *DutyController().gameObject()->AddComponent<IncidentSolver>();
}

}  // namespace

// Sends a single police car and runs the solver's routine on this command set.
void CommandManager::SpawnAndSolve(const std::string& incidentID) {
    StartRoutine(Solver().SpawnAndSolve(incidentID, {"ve_polcar"}));
}

// Unlike SpawnAndSolve, this starts no routine here. It fills the points of interest of the land
// districts, speeds up time, hands the solver a scenario and switches it on through its flags.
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
    // Three of each vehicle, so the scenario carries nine squads.
    for (const char* vehicle : {"ve_polcar", "ve_medvan", "ve_firetruck"})
        for (int i = 0; i < 3; ++i) scenario.squads.emplace_back(vehicle);
    solver->SetTest({scenario});
    // The flags are raised after SetTest, so the scenario is in place before the solver is told to
    // run.
    solver->RunSpawn = true;
    solver->running = true;
}

void CommandManager::SpawnAndSolveVehicles(const std::string& incidentID, const std::string& vehicles) {
    // Joins both arguments with a semicolon so the solver's test-line reader can parse them. Only
    // the squads are taken from the result; the incident id is passed on as typed.
    std::optional<IncidentSolverScenario> scenario = IncidentSolver::ReadTestLine(incidentID + ";" + vehicles);
    StartRoutine(Solver().SpawnAndSolve(incidentID, scenario->squads));
}
