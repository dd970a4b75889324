#pragma once
// Solves incidents without a player: spawns an incident of a type, puts
// squads of the given vehicle types straight onto each of its scenes, logs how
// and when it ended, dissolves the squads again, and force-fails an incident
// still running 600 game seconds after its squads arrived. A scenario list
// (from a file or the console) is worked through one spawn every WaitTime
// game seconds while RunSpawn is set in a duty.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/squads/InitialSquadGenerator.h"

class Incident;
class Scene;
class Squad;

struct IncidentSolverScenario {
    std::string incidentId;
    // Vehicle type ids, one squad each; repeats and empty entries kept.
    std::vector<std::string> squads;
};

// Makes a random squad for the vehicle type, puts its unit straight at the
// marker and orders it to solve the scene; none when no squad can be made.
std::shared_ptr<Squad> SendSolverSquad(InitialSquadGenerator& gen, const std::string& vehicleId, Scene& marker);

class IncidentSolver : public SceneSingleton<IncidentSolver> {
public:
    static constexpr float kStuckAfter = 600.0f;

    InitialSquadGenerator gen;
    std::string ScenarioFile;
    bool RunSpawn = false;
    float WaitTime = 30.0f;
    bool running = false;
    std::vector<IncidentSolverScenario> tests;
    float timeToNextIncident = 2.0f;
    int idx = 0;

    // "id;vehicle;vehicle..." with empty fields kept; none for an empty line.
    static std::optional<IncidentSolverScenario> ReadTestLine(const std::string& line);
    void SetTest(std::vector<IncidentSolverScenario> list);

    // Spawns the incident, sends the squads to its scenes and waits for it to spawn.
    engine::Routine SpawnAndSolve(std::string incidentId, std::vector<std::string> vehicles);
    static void RemoveAllSquads(const std::vector<std::shared_ptr<Squad>>& squads);

    void Start() override;
    void Update() override;

private:
    static engine::Routine DestroyIfStuck(engine::Handle<Incident> incident, std::string typeId);
};

// Solves the scenes of calls started in the call window's test mode: each
// such scene gets four police car, four medical van and four fire truck
// squads put straight onto it; its end is logged with the squads, which are
// dissolved again. A scene of an unsolvable incident still open 600 game
// seconds later fails its incident with an error; a solvable one fails quietly.
class CallIncidentSolver : public SceneSingleton<CallIncidentSolver> {
public:
    static inline const std::vector<std::string> kTestCallSquads = {
        "ve_polcar", "ve_polcar", "ve_polcar", "ve_polcar", "ve_medvan", "ve_medvan",
        "ve_medvan", "ve_medvan", "ve_firetruck", "ve_firetruck", "ve_firetruck", "ve_firetruck"};

    float WaitTime = 30.0f;
    bool running = false;
    InitialSquadGenerator gen;
    std::vector<engine::Handle<Scene>> scenesBeingSolved;

    void Solve(Scene& marker, const std::vector<std::string>& vehicles);
    void SolvingEnded(const Scene* marker);

private:
    static engine::Routine DestroyIfStuck(engine::Handle<Incident> incident, std::string typeId, float waitTime);
};
