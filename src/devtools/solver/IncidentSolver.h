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
#include "foundation/SceneSingleton.h"
#include "model/squads/InitialSquadGenerator.h"

class Incident;
class Scene;
class Squad;

struct IncidentSolverScenario {
    std::string incidentId;
    // Vehicle type ids, one squad each; repeats and empty entries kept.
    std::vector<std::string> squads;
};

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
    std::shared_ptr<Squad> SendSquad(const std::string& vehicleId, Scene& marker);
    static engine::Routine DestroyIfStuck(engine::Handle<Incident> incident, std::string typeId);
};
