#pragma once
// The duty controller: the one component of the gameplay scene that owns the
// current game state and runs the cycle of a game — a management phase, a
// duty, and the end-of-duty settlement that leads back to management.
//
// What a step needs of the subsystems above the model (units, incidents,
// calls, the city, the screens, story modules, videos, saves, analytics) goes
// through DutyServices; the game clock is TimeController.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/updates/SceneSingleton.h"
#include "engine/core/Math.h"
#include "model/catalogue/ManagementObject.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelDataExtensions.h"
#include "model/input/MapObjectRef.h"

class CityArea;
struct CityData;
struct DeployedUnitInfo;
class DeployedStation;
class IStatisticsIncident;
class ISceneMarker;
class ISquadUnit;
class ITask;
class LevelData;
class IOnsiteScene;
class Squad;
class IMapInput;
class WeatherForecast;

class GameManager : public SceneSingleton<GameManager> {
public:
    enum class GameMode : int32_t { UNSET = 0, MANAGEMENT = 1, DUTY = 2 };
    static const char* Name(GameMode mode);

    ChangeEvent<int32_t> ManagementStarted;
    ChangeEvent<> DutyStarted;
    ChangeEvent<> DutyEndedForSM;
    ChangeEvent<> DutyEnded;
    ChangeEvent<> DutyTimeElapsed;
    ChangeEvent<const std::shared_ptr<LevelData>&> LevelDataChanged;
    // The scene list became empty.
    ChangeEvent<> ZeroScenes;
    ChangeEvent<ISquadUnit&> OnUnitSelected;

    GameManager();
    ~GameManager() override;

    // Engine steps.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    GameMode GetGameMode() const { return gameMode; }
    void SetGameMode(GameMode mode) { gameMode = mode; }
    const std::shared_ptr<LevelData>& levelData() const { return levelData_; }
    bool EndDutyFromCode() const { return endDutyFromCode; }
    void SetEndDutyFromCode(bool value) { endDutyFromCode = value; }
    float HelpTimeStartDuty() const { return helpTimeStartDuty; }
    static bool HandlingUserInput() { return handlingUserInput; }
    const std::shared_ptr<WeatherForecast>& Weather() const { return weather; }
    int32_t CurrentWeatherTime() const { return currentWeatherTime; }

    // --- life cycle
    void SetLevelData(std::shared_ptr<LevelData> data);
    void StartInManagementDeployment(bool justLoaded);
    void StartDuty(bool firstTimeCampane);
    void ExitToMainMenu();
    void LogExitState(bool exitToMenu);
    int32_t CarrerPointOnStartForCampane(const std::string& cityName) const;
    void RemoveTimeCorutineSetNull() { removeTimeCorutine = {}; }
    void GenerateIncidentsOverTimeSetNull() { generateIncidentsOverTime = {}; }

    // --- city set-up, run by the map root as one of its loading steps: one
    // stage per frame; ends at the next stage when the map root's threads stop.
    engine::Routine SetCityData(std::shared_ptr<CityData> cityData, std::shared_ptr<CityArea> area);
    std::shared_ptr<CityArea> cityArea;
    // The holder of every on-site stage of the run (made with the first stage).
    engine::Handle<engine::GameObject> onsiteSceneHolder;
    // The field stations units deployed: packed up at the duty's end. Each is
    // mirrored in the game state's saved `deployedStations`, so a game saved
    // with a station standing loads with it (the units put it back up).
    const std::vector<std::shared_ptr<DeployedUnitInfo>>& DeployedUnits() const { return deployedUnits; }
    void AddDeployedUnit(std::shared_ptr<DeployedUnitInfo> record, const std::string& squadId);
    // Drops the record and its saved form; false when it was not listed.
    bool RemoveDeployedUnit(const std::shared_ptr<DeployedUnitInfo>& record);
    // Empties the list and its saved form, handing the records over.
    std::vector<std::shared_ptr<DeployedUnitInfo>> TakeDeployedUnits();

    // --- duty end
    void EndDuty(bool isGameOver, const std::string& gameOverReasonKey);
    void EndDutyCtn(bool isGameOver, const std::string& gameOverReasonKey);
    void ForceFinishDuty(ForceFinishType finishType, bool gameOver, const std::string& gameOverReasonKey);
    void FinishAllIncidents(ForceFinishType finishType);
    void OrderCalls();
    void EndCalls();
    // The duty's performance counters to the log, then back to zero.
    void DebugLogStaticVariable();
    void SetDefaultValueToStaticVariable();
    void StopChangingWeather();
    void CleanRadioToolTip();
    void SendEndDutyStatsToGA(const LevelData& game, DutySummaryState kind);
    std::string ChangeReasonForFinalMission(const std::string& missionId, const std::string& failReason) const;
    void DoStafForDlcPandemicOnEndDuty();

    // --- the unit selection (selection order) and control groups; a unit
    // destroyed since it was selected drops out of it.
    std::vector<ISquadUnit*> SelectedUnits();
    // The units on the map, in spawn order.
    std::vector<ISquadUnit*> UnitList() const;
    // With followCamera the map camera follows the unit.
    void SelectUnit(ISquadUnit* unit);
    void SelectUnit(ISquadUnit* unit, bool followCamera, bool wasClicked);
    void SelectUnit(const std::shared_ptr<Squad>& squad, bool followCamera, bool wasClicked);
    void SelectUnitWithoutDeselect(ISquadUnit* unit, bool forceMultiSelect);
    void SelectUnitWithoutDeselect(const std::shared_ptr<Squad>& squad, bool forceMultiSelect);
    void DeselectUnit(ISquadUnit* unit);
    void DeselectUnit(const std::shared_ptr<Squad>& squad);
    void DeselectAllUnits();
    bool IsSelected(const ISquadUnit* unit) const;
    bool IsSelected(const std::shared_ptr<Squad>& squad) const;
    void SelectNextUnit(int idx);
    // The group index is the digit key 1-9 minus one.
    void CreateUnitGroup(int pressedDigit);
    void SelectUnitGroup(int pressedDigit);
    // Every unit's route line back in the standard colour.
    void ResetAllPathColors();

    // --- orders (positions are world positions on the map): each builds an
    // order record for the order gate.
    void SelectedUnitsMove(engine::Vector3 position);
    void MoveUnit(ISquadUnit& unit, engine::Vector3 position, bool takeFromDispatcher);
    void SelectedUnitsQueuedMove(engine::Vector3 position);
    void SelectedUnitsSirenMove();
    void SelectedUnitsPatrol();
    void EnqueueScene(ISceneMarker& scene);
    void GoToScene(ISceneMarker& scene);
    void GoToSceneAndWait(ISceneMarker& scene);
    void MoveUnitsToScene(const std::vector<ISquadUnit*>& units, ISceneMarker& scene, const std::string& aarKey,
                          const std::string& dispatcher, bool takeFromDispatcher);
    void MoveUnitsToSceneAndWait(const std::vector<ISquadUnit*>& units, ISceneMarker& scene,
                                 const std::string& aarKey, const std::string& dispatcher, bool takeFromDispatcher);

    // --- duty objects and lists
    void SpawnReinforcement(const std::shared_ptr<Squad>& squad, engine::Vector3 target, ISceneMarker* targetScene,
                            const std::string& reinforcementName);
    void SpawnFacilityObjects(LevelData& lD);
    void RemoveScene(ISceneMarker& scene);
    void UpdateIncidentList(bool force);
    void FailIncident(const std::shared_ptr<IStatisticsIncident>& incidentInstance);
    bool AllPanelsIshide() const;
    ISquadUnit* GetFirstUnitOfType(ManagementObject::ObjectType type) const;
    // Lines about every scene still waiting once the duty time has run out.
    void LogScenesState();

    IMapInput* userInput() const { return userInput_.get(); }

    // --- the per-frame duty update (also run by Update)
    void DutyUpdate();
    void OvertimePenaltyStep();

    // The weather routine of one duty start, and the weather handlers.
    engine::Routine WeatherTimeRoutine();
    void NewWeather(const std::shared_ptr<WeatherForecast>& forecast);
    void OnWeatherTimeChanged(int32_t step);

    // Set in the scene: campaign city names and their starting career points.
    std::vector<std::string> campaneCityNameToCarrerPointOnStartString;
    std::vector<int32_t> campaneCityNameToCarrerPointOnStartInt;
    std::vector<std::string> idCallsToLoadWhenLoading;
    // Set by the developer console: closing the summary adds no career points.
    bool stopAddingCarrerPointsOnSumary = false;

    // Diagnostics the settlement leaves for the summary and the tests.
    DutySummaryState lastSummaryState = DutySummaryState::NONE;
    std::string lastSummaryExplanation;

private:
    static std::string Text(const std::string& key);
    // The unit is on the map or in the selection (so it may still be called).
    bool IsLive(const ISquadUnit* unit) const;
    static std::string FormatText(const std::string& key, const std::string& argument);
    DutySummaryState SummaryKind(std::string& explanation, bool isGameOver, const std::string& key);
    void ApplyCampaignEnd(DutySummaryState& kind);

    GameMode gameMode = GameMode::UNSET;
    std::shared_ptr<LevelData> levelData_;
    std::vector<std::shared_ptr<DeployedUnitInfo>> deployedUnits;
    // deployedUnits[i]'s entry in the game state's `deployedStations`.
    std::vector<std::shared_ptr<DeployedStation>> deployedSaves_;
    std::shared_ptr<WeatherForecast> weather;
    int32_t currentWeatherTime = 0;
    std::vector<engine::RoutineHandle> weatherChangeRoutines;
    engine::RoutineHandle removeTimeCorutine;
    engine::RoutineHandle generateIncidentsOverTime;
    float timeStartGenerateIncidentsOverTime = 0;
    float helpTimeStartDuty = 0;
    // The heap's size and use at the duty's start, and how each changed by
    // its end (for the end-of-duty diagnostics).
    long long heapSizeAtDutyStart = 0, heapUseAtDutyStart = 0;
    long long heapSizeDifrens = 0, heapSizeUseDifrens = 0;
    double sceneLoadTime = 0;
    float dutyStartTime = 0;
    bool dutyTimeElapsedInvokedOnThisDuty = false;
    float timeSinceLastOvertimePenaltySet = 0;
    bool endDutyFromCode = false;
    engine::Subscription weatherTimeSubscription;
    engine::Subscription weatherForecastSubscription;
    std::vector<MapObjectRef<ISquadUnit>> selectedUnits;
    std::unique_ptr<IMapInput> userInput_;

    static inline bool handlingUserInput = false;
};
