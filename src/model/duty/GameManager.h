#pragma once
// The duty controller: the one component of the gameplay scene that owns the
// current game state and runs the cycle of a game — a management phase, a
// duty, and the end-of-duty settlement that leads back to management.
//
// What a step needs of the subsystems above the model (units, incidents,
// calls, the city, the screens, story modules, videos, saves, analytics) goes
// through DutyServices; the game clock is TimeController.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelDataExtensions.h"

class CityArea;
class CityData;
class LevelData;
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

    // --- duty end
    void EndDuty(bool isGameOver, const std::string& gameOverReasonKey);
    void EndDutyCtn(bool isGameOver, const std::string& gameOverReasonKey);
    void ForceFinishDuty(ForceFinishType finishType, bool gameOver, const std::string& gameOverReasonKey);
    void FinishAllIncidents(ForceFinishType finishType);
    void OrderCalls();
    void EndCalls();
    void StopChangingWeather();
    void CleanRadioToolTip();
    void SendEndDutyStatsToGA(const LevelData& game, DutySummaryState kind);
    std::string ChangeReasonForFinalMission(const std::string& missionId, const std::string& failReason) const;
    void DoStafForDlcPandemicOnEndDuty();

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
    static std::string FormatText(const std::string& key, const std::string& argument);
    DutySummaryState SummaryKind(std::string& explanation, bool isGameOver, const std::string& key);
    void ApplyCampaignEnd(DutySummaryState& kind);

    GameMode gameMode = GameMode::UNSET;
    std::shared_ptr<LevelData> levelData_;
    std::shared_ptr<WeatherForecast> weather;
    int32_t currentWeatherTime = 0;
    std::vector<engine::RoutineHandle> weatherChangeRoutines;
    engine::RoutineHandle removeTimeCorutine;
    engine::RoutineHandle generateIncidentsOverTime;
    float timeStartGenerateIncidentsOverTime = 0;
    float helpTimeStartDuty = 0;
    double sceneLoadTime = 0;
    float dutyStartTime = 0;
    bool dutyTimeElapsedInvokedOnThisDuty = false;
    float timeSinceLastOvertimePenaltySet = 0;
    bool endDutyFromCode = false;
    engine::Subscription weatherTimeSubscription;
    engine::Subscription weatherForecastSubscription;

    static inline bool handlingUserInput = false;
};
