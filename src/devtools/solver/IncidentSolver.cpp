/*
 * Brings incidents to an end with squads made on the spot, along two paths that share
 * SendSolverSquad and RemoveAllSquads. Start fills the scenario list, Update counts game time down
 * and starts one SpawnAndSolve routine per entry, while CallIncidentSolver::Solve takes a scene
 * that already exists. Both paths subscribe to the end of what they watch and keep the squads in a
 * shared vector, so the handlers can still log and remove them after the function that made them
 * has finished. A DestroyIfStuck routine, run on the incident, fails it when the time limit
 * passes.
 */
#include "devtools/solver/IncidentSolver.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "units/unit/Unit.h"

using engine::Log;

namespace {

// Dereferences the entries unchecked: the lists passed here hold only squads that SendSolverSquad
// really made.
std::string SquadNames(const std::vector<std::shared_ptr<Squad>>& squads) {
    std::string names;
    for (const auto& squad : squads) {
        if (!names.empty()) names += ",";
        names += squad->Name;
    }
    return names;
}

}  // namespace

// "a;b;;c" gives the id "a" and the squads "b", "" and "c". A ';' at the end of the line adds one
// last empty entry, and a line without ';' is an id with no squads.
std::optional<IncidentSolverScenario> IncidentSolver::ReadTestLine(const std::string& line) {
    if (line.empty()) return std::nullopt;
    IncidentSolverScenario scenario;
    std::size_t start = 0;
    const std::size_t first = line.find(';');
    scenario.incidentId = line.substr(0, first);
    if (first == std::string::npos) return scenario;
    start = first + 1;
    while (true) {
        const std::size_t end = line.find(';', start);
        scenario.squads.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return scenario;
}

// The countdown is left alone, so a new list first waits out whatever remains of
// timeToNextIncident.
void IncidentSolver::SetTest(std::vector<IncidentSolverScenario> list) {
    idx = 0;
    tests = std::move(list);
}

void IncidentSolver::Start() {
    // A list that was set before Start wins over the file.
    if (!tests.empty() || ScenarioFile.empty()) return;
    std::ifstream in(ScenarioFile);
    if (!in) {
        Log::Error("IncidentSolver: the scenario file cannot be read");
        return;
    }
    for (std::string line; std::getline(in, line);)
        if (std::optional<IncidentSolverScenario> scenario = ReadTestLine(line)) tests.push_back(std::move(*scenario));
}

void IncidentSolver::Update() {
    GameManager* duty = GameManager::instance();
    // While one of these conditions fails the countdown stands still, so switching RunSpawn off
    // and on again resumes with the time that was left. Once idx reaches the list's size nothing
    // more is spawned until SetTest resets it.
    if (!duty || duty->GetGameMode() != GameManager::GameMode::DUTY || !RunSpawn || tests.empty() ||
        idx >= static_cast<int>(tests.size()))
        return;
    timeToNextIncident -= TimeController::GameTimeDelta();
    if (timeToNextIncident >= 0) return;
    // Set, not added, so the overshoot of a long frame is dropped. With the defaults the first
    // spawn comes after about 2 game seconds and the next ones about 30 apart.
    timeToNextIncident = WaitTime;
    const IncidentSolverScenario& scenario = tests[static_cast<std::size_t>(idx) % tests.size()];
    ++idx;
    StartRoutine(SpawnAndSolve(scenario.incidentId, scenario.squads));
}

// Throws when there is no level data, but returns null when the generator makes no squad, so
// callers must check the result before storing it.
std::shared_ptr<Squad> SendSolverSquad(InitialSquadGenerator& gen, const std::string& vehicleId, Scene& marker) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) throw std::runtime_error("no game to add squads to");
    std::shared_ptr<Squad> squad = gen.GenerateRandom(*game, vehicleId);
    if (!squad) return nullptr;
    LevelDataHelper::AddSquad(squad, nullptr);
    const engine::Vector3 place = marker.GetPosition();
    // The squad's assigned place and the unit's position are both the scene's own position, so no
    // drive is needed before the work starts.
    squad->AssignedToPlace(place);
    if (auto* unit = dynamic_cast<Unit*>(squad->unit)) {
        unit->SetAttachedToNode(place);
        unit->transform()->SetPosition(place);
    }
    if (squad->unit) {
        // A unit new on the map starts with the drive to its station: the
        // solve order, handed over at once, replaces it, so the squad works
        // the scene it stands at.
        Order solve = Order::ToScene({squad->unit}, marker);
        solve.direct = true;
        // The squad is the solver's own, made again with this order when the
        // solver is typed again in a replayed duty: the duty's recording,
        // which names squads it does not make, leaves the order out.
        solve.story = true;
        Orders::Issue(solve);
    }
    return squad;
}

// The arguments are taken by value because the routine lives on across frames, while SetTest may
// replace the list they came from.
engine::Routine IncidentSolver::SpawnAndSolve(std::string incidentId, std::vector<std::string> vehicles) {
    std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
    if (!spawner) throw std::runtime_error("no incident spawner: no city is set up");
    auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
    co_yield IncidentSpawner::Holding(spawner, spawner->SpawnIncident(incidentId, spawned));
    // The response is filled in by the spawn yielded above, so it can be read only after that
    // wait.
    Incident* incident = spawned->responseObject.Get();
    if (!incident) {
        Log::Error("IncidentSolver: no incident " + incidentId + " was spawned");
        co_return;
    }
    // Each scene gets its own full set: two scenes and three vehicle ids make up to six squads.
    // Null scenes and vehicles that yield no squad are left out.
    auto squads = std::make_shared<std::vector<std::shared_ptr<Squad>>>();
    for (Scene* marker : incident->GetScenes())
        for (const std::string& vehicle : vehicles)
            if (std::shared_ptr<Squad> squad = marker ? SendSolverSquad(gen, vehicle, *marker) : nullptr)
                squads->push_back(squad);
    const float start = TimeController::TimeSinceDutyStart();
    // A handle, not this, goes into the handler: if the solver is gone when the incident ends,
    // only the running flag is skipped and the squads are still removed.
    engine::Handle<IncidentSolver> self(this);
    // Logs before clearing, since the names are read from the same shared vector. Once it is
    // cleared, another call would find no squads left to remove.
    auto ended = [self, squads, incidentId, start](const char* how) {
        Log::Info(fmt::format("Incident {} {} in {} by {}", incidentId, how,
                              TimeController::TimeSinceDutyStart() - start, SquadNames(*squads)));
        if (IncidentSolver* solver = self.Get()) solver->running = false;
        RemoveAllSquads(*squads);
        squads->clear();
    };
    incident->OnSolve.Subscribe(incident, [ended](Incident&) { ended("solved"); });
    incident->OnFail.Subscribe(incident, [ended](Incident&) {
        ended("failed");
        Log::Error("Unable to solve incident, or collective incident opinionEffect < 0");
    });
    incident->StartRoutine(DestroyIfStuck(engine::Handle<Incident>(incident), incidentId));
}

void IncidentSolver::RemoveAllSquads(const std::vector<std::shared_ptr<Squad>>& squads) {
    // The list itself stays filled; the end handlers clear theirs afterwards.
    for (const auto& squad : squads) LevelDataHelper::RemoveSquad(squad, true);
}

engine::Routine IncidentSolver::DestroyIfStuck(engine::Handle<Incident> incident, std::string typeId) {
    // The deadline is on the duty clock: a routine that begins at 100 goes on at the first check
    // after 700.
    const float limit = TimeController::TimeSinceDutyStart() + kStuckAfter;
    while (TimeController::TimeSinceDutyStart() <= limit) co_yield nullptr;
    Incident* stuck = incident.Get();
    // An empty handle means the incident went away during the wait, which is not an error.
    if (!stuck) co_return;
    Log::Error(fmt::format("Unable to solve incident {} within {} seconds.", typeId, kStuckAfter));
    stuck->AutoFail();
}

// ---- the test calls' solver ---------------------------------------------------------

void CallIncidentSolver::Solve(Scene& marker, const std::vector<std::string>& vehicles) {
    // Several scenes can be in work at once, so each is listed here and running stays set until
    // the list is empty.
    scenesBeingSolved.emplace_back(&marker);
    auto squads = std::make_shared<std::vector<std::shared_ptr<Squad>>>();
    for (const std::string& vehicle : vehicles)
        if (std::shared_ptr<Squad> squad = SendSolverSquad(gen, vehicle, marker)) squads->push_back(squad);
    running = true;
    const float start = TimeController::TimeSinceDutyStart();
    Incident* incident = marker.incident.Get();
    // Copied now because the handler runs later, when the incident may be gone. A scene without an
    // incident is logged with an empty id and gets no time limit.
    const std::string typeId = incident ? incident->TypeId() : std::string();
    engine::Handle<CallIncidentSolver> self(this);
    // Serves only as an identity to compare with in SolvingEnded and is not dereferenced there.
    const Scene* ended = &marker;
    marker.OnSceneFinished.Subscribe(&marker, [self, squads, typeId, start, ended](Scene::SolveType outcome) {
        Log::Info(fmt::format("Incident {0} ended in {1} by {2} with result {3}", typeId,
                              TimeController::TimeSinceDutyStart() - start, SquadNames(*squads),
                              engine::typeOf<IncidentScene::SolveType>()->EnumNameOf(static_cast<int64_t>(outcome))));
        if (CallIncidentSolver* solver = self.Get()) solver->SolvingEnded(ended);
        IncidentSolver::RemoveAllSquads(*squads);
        squads->clear();
    });
    if (incident) incident->StartRoutine(DestroyIfStuck(engine::Handle<Incident>(incident), typeId, WaitTime));
}

void CallIncidentSolver::SolvingEnded(const Scene* marker) {
    // Drops scenes that no longer exist along with the one that ended, so a scene destroyed
    // without finishing cannot keep running set after the others are done.
    std::erase_if(scenesBeingSolved, [marker](const engine::Handle<Scene>& h) { return !h.Get() || h.Get() == marker; });
    if (scenesBeingSolved.empty()) running = false;
}

engine::Routine CallIncidentSolver::DestroyIfStuck(engine::Handle<Incident> incident, std::string typeId, float waitTime) {
    const float limit = TimeController::TimeSinceDutyStart() + IncidentSolver::kStuckAfter;
    while (TimeController::TimeSinceDutyStart() <= limit) co_yield nullptr;
    Incident* stuck = incident.Get();
    if (!stuck) co_return;
    const std::vector<Scene*> scenes = stuck->GetScenes();
    // The first scene alone decides, and a missing one counts as unsolvable. This affects just the
    // error line: the incident is failed either way.
    const bool solvable = !scenes.empty() && scenes.front() && scenes.front()->incidentScene &&
                          scenes.front()->incidentScene->isSolvable;
    if (!solvable) Log::Error(fmt::format("Unable to solve incident {} within {} seconds.", typeId, waitTime));
    stuck->AutoFail();
}
