#pragma once
// The duty's incident clock and the one way incidents and their scenes are put
// on the map. Made with the city set-up; the duty controller runs its two
// routines (the generation loop and the timer) at every duty start. The clock
// draws from its own generator, seeded by the configuration's incident seed
// when that is set, so a seeded run spawns the same incidents at the same
// times. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"
#include "mapdata/poi/Location.h"

class CityArea;
class District;
class IIncidentGenerator;
class Incident;
class IncidentInstance;
class IncidentScene;
class IncidentsConfig;
class LevelData;
class Scene;
class Squad;
class DificultyConfig;
class Unit;

class IncidentSpawner {
public:
    using IncidentResponse = engine::RoutineResponse<engine::Handle<Incident>>;
    using SceneResponse = engine::RoutineResponse<engine::Handle<Scene>>;

    static constexpr float DEFAULT_TIME_TO_REACT = 600.0f;

    IncidentSpawner(engine::Handle<engine::GameObject> incidentsHolder, std::shared_ptr<LevelData> levelData);

    // The spawner of the city set up last; none before the first set-up.
    static IncidentSpawner* Current();
    static std::shared_ptr<IncidentSpawner> CurrentShared();
    static void SetCurrent(std::shared_ptr<IncidentSpawner> spawner);
    // Runs one of the spawner's routines while holding the spawner, so a city
    // set-up that replaces it does not free it under the routine.
    static engine::Routine Holding(std::shared_ptr<IncidentSpawner> spawner, engine::Routine routine);

    // Places shared by name: a scene whose location-cluster name is here is
    // placed there (the first scene of a cluster stores its own place), and
    // special events store the places of their calls' incidents under the
    // call ids.
    std::map<std::string, Location> locationCluster;

    // --- the clock
    engine::Routine GenerateIncidentsOverTime();
    engine::Routine RemoveTimeCorutine();
    bool CheckToManyIncidents() const;
    bool CheckForNewIncident(double amount);
    bool CheckForNewWaterIncident(double amount);
    double GetAmountOfIncidentsForDuty() const;
    double GetAmountOfWaterIncidentsForDuty(double landAmount) const;
    // The newer formula unless the developer switch forces one; a forced
    // formula logs its figures.
    double CalculateTimeToNextIncident(double amount);
    double NewSystemCalculateTimeToNextIncident(double amount, bool log);
    double OldSystemCalculateTimeToNextIncident(bool log);
    // true: the newer formula, false: the older one, both with their logs.
    void SetForceToNewSystemCalculateTimeToNextIncident(bool value) { forceToNewSystemCalculateTimeToNextIncident = value; }
    std::optional<bool> forceToNewSystemCalculateTimeToNextIncident;
    double CalculateTimeToNextWaterIncident(double amount, float lowerLimit, float upperLimit);
    engine::Routine GenerateIncident(std::shared_ptr<IncidentResponse> result);
    engine::Routine GenerateWaterIncident(std::shared_ptr<IncidentResponse> result);
    static void LockGenerationAllIncidents() { SetIncidentsGeneratorState(true); }
    static void UnlockGenerationAllIncidents() { SetIncidentsGeneratorState(false); }
    // Locks or unlocks the incident generator and, with it, the random calls.
    static void SetIncidentsGeneratorState(bool lock);

    // The clock's arithmetic over explicit inputs (the members above read the
    // configuration, the game state and the city and call these).
    static double AmountOfIncidents(double careerPoints, const IncidentsConfig& config, double multiplier,
                                    double multiplierSM);
    // Zero without water; a shallow area of 1 or less gives the minimum.
    static double AmountOfWaterIncidents(double landAmount, double waterArea, double deepWaterArea,
                                         double logarithmBase, double minNumerator, double infectedsRatio);
    // Uniform in [min, max] with u in [0, 1): the duty length spread over the
    // incidents (at least one), widened by the deviation, divided by the
    // difficulty's divisor.
    static double NewSystemTimeToNextIncident(float dutyTime, float incidentFactor, double amount, float deviation,
                                              float divisor, double u);
    // The older formula: the game's incident times, shrunk by the duty
    // number's multiplier and divided by the difficulty's divisor, times 5.
    static double OldSystemTimeToNextIncident(int32_t dutyNumber, float deltaIncidents, float reducingIncidents,
                                              int32_t timesMin, int32_t timesMax, float divisor, double u);
    // Too many markers for the units: the difficulty that does not limit
    // answers false.
    static bool TooManyIncidents(bool limitsIncidentsLikeUnitsCount, float difficulty, std::size_t units,
                                 std::size_t scenes);

    // --- spawning
    engine::Routine SpawnIncident(std::string id, std::shared_ptr<IncidentResponse> result);
    engine::Routine SpawnIncidentAt(std::string id, engine::Vector3 position, std::shared_ptr<IncidentResponse> result);
    engine::Routine SpawnIncidentInDistrict(std::string id, std::string districtName);
    // Refuses (a warning, nothing spawned) no instance, a build that failed
    // and any spawn outside a duty.
    // With a squad, each scene takes the squad's id, so the scenes of two
    // squads' incidents of one kind stay apart.
    engine::Routine SpawnIncident(std::shared_ptr<IncidentInstance> instance, std::shared_ptr<IncidentResponse> result,
                                  std::optional<engine::Vector3> position = std::nullopt,
                                  std::shared_ptr<Squad> squad = nullptr);
    // Without a position, a scene searched over a big area (the configured
    // `bigSearchArea` or more) stands on a road near a random district's
    // centre instead of its own place.
    engine::Routine SpawnScene(std::shared_ptr<IncidentScene> scene, std::shared_ptr<SceneResponse> result,
                               engine::Handle<Incident> parentIncident, std::optional<engine::Vector3> position,
                               bool remove, bool spawnOnWater, std::shared_ptr<Squad> squad = nullptr);
    // The game camera follows the marker, unless it is gone or stands outside
    // the city's rectangle.
    static void CenterCameraOnIncidentScene(Scene* marker);
    // The game camera follows the unit, when it exists.
    static void CenterCameraOnIncidentUnit(Unit* unit);
    // An incident bound to a unit (a horde's fight, a unit stuck in snow): it
    // spawns at the unit, which leaves its dispatcher, stays put until the
    // first scene ends and is ordered to solve it; a solve order it had is
    // given back afterwards. Nothing for a unit on site.
    engine::Routine SpawnSquadIncidentRoutine(std::string id, engine::Handle<Unit> unit,
                                              std::shared_ptr<IncidentResponse> result);
    // The same on the shared routine runner, holding the spawner; without a
    // spawner or a runner it is logged and nothing spawns.
    static void SpawnSquadIncident(std::shared_ptr<IncidentSpawner> spawner, std::string id, engine::Handle<Unit> unit);
    engine::Routine GetIncidentType(std::string id,
                                    std::shared_ptr<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>> result);
    // At a duty's end: the queue of built incidents emptied, and the spawn
    // stamp, which is on the duty's clock that starts again at 0.
    void Reset() {
        queuedIncidentList.clear();
        TimeSinceLastSpawnSceneInvoke.reset();
    }

    // The duty's game time (TimeController::TimeSinceDutyStart) of the
    // duty's last scene spawn; none before any.
    std::optional<double> TimeSinceLastSpawnSceneInvoke;
    double timeToNextIncident = 0;
    double timeToNextWaterIncident = 0;
    bool startWhile = false;
    bool endWhile = false;
    static inline bool locked = false;
    static inline engine::Event<> OnSearchSpawned;
    static inline engine::Event<IncidentScene&> OnSceneSpawned;
    // Takes the marker of a scene whose call plays in the call window's test
    // mode, to solve it without a player (the developer tools' test solver).
    static SeamFn<void(Scene&)> solveTestCallScene;
    // The scripts' near-place search (a road point near the place), for a
    // scene placed anew at its spawn near the place it was first found near.
    static SeamFn<std::shared_ptr<Location>(const Location& near)> nearStatic;
    std::vector<std::shared_ptr<IncidentInstance>> queuedIncidentList;
    engine::Handle<engine::GameObject> incidentsHolder;
    std::shared_ptr<LevelData> levelData;

    // The game's generators and city, found through the incidents' services
    // unless a test sets them.
    IIncidentGenerator* landGenerator = nullptr;
    IIncidentGenerator* waterGenerator = nullptr;
    std::shared_ptr<CityArea> cityArea;

private:
    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    IIncidentGenerator* Land() const;
    IIncidentGenerator* Water() const;
    std::shared_ptr<CityArea> City() const;
    const DificultyConfig& Difficulty() const;
    void PlaceScene(IncidentScene& scene, engine::Vector3 position, bool spawnOnWater) const;
    // A road point about the configured distance from a random district's
    // centre (any road point when none lies there); false without a city.
    bool PlaceBigSearch(IncidentScene& scene) const;
    // A scene marked for it is placed anew near the place its own was found
    // near (the first scene's, moved by then); without that place it keeps its own.
    static void RestartLocation(IncidentScene& scene);
    void StartMovingRoutine(Scene& marker, const std::string& moveTo) const;
    // The incident object of an instance, under the holder when there is one.
    static Incident* MakeIncident(engine::GameObject* holder, const std::shared_ptr<IncidentInstance>& instance);

    std::mt19937_64 rng_;
    bool helpTmp_ = true;
};
