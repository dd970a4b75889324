/*
 * Runs the life cycle of the gameplay controller, starts the management phase and the duty, and
 * decides frame by frame when a running duty may end. Awake hooks up the weather events and the
 * duty length; SetLevelData then installs the game, without which both phase starts log an error
 * and return. StartDuty resets the duty clock and switches the mode, after which Update drives
 * DutyUpdate, which advances that clock and calls EndDuty once the time is up and nothing holds
 * the map open. Field stations are kept in two parallel lists here and mirrored in the current
 * game, so changes must go through the three methods at the end.
 */
#include "model/duty/GameManager.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/world/WeatherConfig.h"
#include "app/InputManager.h"
#include "app/state/LEManager.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"
#include "foundation/random/RandomSource.h"
#include "foundation/assets/ShaderUtils.h"
#include "foundation/updates/UtilsGameTime.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/POI.h"
#include "model/game/DeployedStation.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelText.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/statistics/Statistics.h"
#include "model/story/StoryModule.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"

using engine::Log;

namespace {
// A scene spawn is a routine of several frames: the duty waits this long of
// its game time after one began before it counts the map as empty.
constexpr double kSpawnSettleSeconds = 10.0;

// The change facade reads the game through the controller, never a copy of its
// own: once the controller is gone the facade answers null and the game is freed.
std::shared_ptr<LevelData> ControllersGame() {
    // The controller is looked up on each call, so a game installed later shows through without
    // setting the provider again.
    GameManager* manager = GameManager::instance();
    return manager ? manager->levelData() : nullptr;
}
}  // namespace

const char* GameManager::Name(GameMode mode) {
    switch (mode) {
        case GameMode::UNSET: return "UNSET";
        case GameMode::MANAGEMENT: return "MANAGEMENT";
        case GameMode::DUTY: return "DUTY";
    }
    // Reached only by a value outside the enumerators, such as a cast 7. With no default case, a
    // compiler that checks enum switches can point out a new mode that is missing above.
    return "?";
}

// Constructor and destructor are defined here because the header only forward-declares IMapInput,
// and the unique_ptr member needs the complete type to delete it.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    Log::Info("AwakeGameManager");
    SceneSingleton<GameManager>::Awake();
    // A controller that is not the registered instance stops here and takes no subscriptions.
    // OnDestroy makes the same test, so it undoes only what was set up below.
    if (!IsRegisteredInstance()) return;
    gameMode = GameMode::UNSET;
    // The factory may be unset. userInput_ then stays null and Update skips the input step.
    if (InputServices::makeMapInput) userInput_ = InputServices::makeMapInput(*this);
    TimeController::SetDutyTime(DevSection<GameConfig>().dutyTime);
    // Base for dutyStartTime: StartDuty subtracts this in double and narrows only the small
    // difference to float.
    sceneLoadTime = engine::Time::timeAsDouble();
    // Both handlers capture this, so the subscriptions must not outlive the controller; OnDestroy
    // disconnects them.
    weatherTimeSubscription = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t step) { OnWeatherTimeChanged(step); });
    weatherForecastSubscription = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [this](const std::shared_ptr<WeatherForecast>& forecast) { NewWeather(forecast); });
    DutyServices::Story().DutyControllerCreated(*this);
    // The list may already hold ids before Awake, so each one is looked up first to avoid a
    // duplicate entry.
    for (const char* id : {"c_water_childsearch", "c_water_sinkingman"}) {
        if (std::find(idCallsToLoadWhenLoading.begin(), idCallsToLoadWhenLoading.end(), id) ==
            idCallsToLoadWhenLoading.end())
            idCallsToLoadWhenLoading.emplace_back(id);
    }
}

void GameManager::OnDestroy() {
    if (IsRegisteredInstance()) {
        weatherTimeSubscription.Disconnect();
        weatherForecastSubscription.Disconnect();
        // Unsets each module whatever its state, although SetLevelData sets handlers up only for
        // some, so UnsetHandlers is also called for modules that got none.
        if (levelData_)
            for (const auto& module : levelData_->storyModulesList)
                if (module) DutyServices::Story().UnsetHandlers(*module);
        DutyServices::City().AttachPathLineWidth(false);
        // Also drops a game a start strategy made current before this controller existed.
        LevelDataHelper::levelDataProvider() = ControllersGame;
    }
    SceneSingleton<GameManager>::OnDestroy();
}

void GameManager::Update() {
    // Failures are logged and survived: nothing may cross the frame.
    try {
        // The duty step and the input have separate try blocks, so a failing duty step does not
        // cost the player the input of that frame.
        DutyUpdate();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    handlingUserInput = true;
    try {
        if (userInput_) userInput_->HandleInput();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    // Cleared after the catch, so an exception inside HandleInput cannot leave the static flag set
    // for code that asks HandlingUserInput later.
    handlingUserInput = false;
}

std::string GameManager::Text(const std::string& key) { return ModelText::Get(key); }

std::string GameManager::FormatText(const std::string& key, const std::string& argument) {
    const std::string text = Text(key);
    try {
        // The pattern is a translation known only at run time, hence fmt::runtime. "Unit {} lost"
        // with "A1" gives "Unit A1 lost"; "Unit {1} lost" throws, as there is one argument, and
        // comes back unchanged.
        return fmt::format(fmt::runtime(text), argument);
    } catch (const std::exception&) {
        return text;  // a translation with a broken placeholder shows as written
    }
}

void GameManager::SetLevelData(std::shared_ptr<LevelData> data) {
    // The old game's modules lose their handlers before the new game's get theirs, so installing
    // the same game twice does not attach handlers twice.
    if (levelData_)
        for (const auto& module : levelData_->storyModulesList)
            if (module) DutyServices::Story().UnsetHandlers(*module);
    try {
        levelData_ = data;
        // The throws only leave the currency step early. A game without a first district is still
        // installed, and a null one is accepted as "no game".
        if (!data) throw std::runtime_error("no game state");
        if (!data->districtsData || data->districtsData->areas.empty() || !data->districtsData->areas.front())
            throw std::runtime_error("the game has no first district");
        const auto& first = data->districtsData->areas.front();
        CurrencyCharacters::SetCurrentSymbol(first->isoCode, first->region);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("try catch SetCurrentSymbol");
    }
    levelData_ = data;
    LevelDataHelper::levelDataProvider() = ControllersGame;
    if (data) {
        for (const auto& module : data->storyModulesList) {
            // Only modules in progress get handlers. One that the user switched off is logged and
            // left without them.
            if (!module || module->GetCompletionState() != CompletionState::IN_PROGRESS) continue;
            if (module->IsUserDeactivated())
                Log::Error("story module not active because user userHasDeactivated sm.id=" + module->id);
            else
                DutyServices::Story().SetupHandlers(*module);
        }
    }
    // Raised last, so listeners find the game, the provider and the story handlers in place. The
    // game passed may be null.
    LevelDataChanged.Invoke(levelData_);
}

void GameManager::StartInManagementDeployment(bool justLoaded) {
    // This local reference keeps the game alive to the end of the method, even if a listener or
    // service replaces levelData_ meanwhile.
    const std::shared_ptr<LevelData> game = levelData_;
    if (!game) {
        Log::Error("StartInManagementDeployment without a game");
        return;
    }
    game->progressData->UnlockBasedOnDutyNumber(*game);
    LevelDataHelper::PopulateVehicleShop();
    LevelDataHelper::ClearShopStaticProperties();

    Log::Info(std::string("StartInManagementDeployment before GameMode=") + Name(gameMode));
    // Switched before ManagementStarted is raised, so its listeners read MANAGEMENT; from here on
    // DutyUpdate returns at once.
    gameMode = GameMode::MANAGEMENT;
    Log::Info(std::string("StartInManagementDeployment after GameMode=") + Name(gameMode));

    TimeController::SetDeploymentTimeSpeed();
    DutyServices::Units().SetImpulsesVisible(false);
    DutyServices::Screens().UpdateUnitsList();

    ManagementStarted.Invoke(game->dutyNumber);
    DutyServices::ToolkitScreens().SetMenuMusicVolume(0.0f);
    // A forecast already in the game is kept; one is requested only when there is none.
    if (!game->weatherData) LevelDataHelper::NewWeather();
    if (auto generator = game->GetCallGenerator()) {
        if (const auto& modIds = ScenarioConversations::ModCallIds()) generator->AddCalls(modIds());
    }
    // Coming from a duty, the statistics start afresh and new mails are checked. After a load the
    // saved statistics are kept, and an empty set is made only if the game has none, because
    // DutyUpdate and the overtime step read them.
    if (!justLoaded) {
        game->activeStatistics = std::make_shared<Statistics>();
        LevelDataHelper::CheckNewMails();
    } else if (!game->activeStatistics) {
        game->activeStatistics = std::make_shared<Statistics>();
    }
    DutyServices::ManagementScreens().SetDateTimePanel(game->dutyNumber);
    // Saving comes last, so the unlocks, statistics and weather set above are already in the game.
    // A failed save is logged and the phase goes on.
    try {
        DutyServices::Platform().Autosave(*game);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("StartInManagementDeployment error on GameSaves.Save");
    }
}

void GameManager::StartDuty(bool firstTimeCampane) {
    const std::shared_ptr<LevelData> game = levelData_;
    if (!game) {
        Log::Error("StartDuty without a game");
        return;
    }
    const Config& config = Config::instance();
    DutyServices::Calls().SetLastRadioMessageTime(engine::Time::realtimeSinceStartupAsDouble());
    helpTimeStartDuty = engine::Time::time();
    LevelDataHelper::CheckBeforeDutyMails();
    // This mark is in duty time, which restarts at 0 below. Left at 1300 from the last duty, it
    // would hold back penalties until the new clock had passed 1300 plus the interval.
    timeSinceLastOvertimePenaltySet = 0;
    // Re-arms DutyTimeElapsed, which DutyUpdate raises at most once per duty.
    dutyTimeElapsedInvokedOnThisDuty = false;
    DutyServices::ToolkitScreens().FlushListViews();
    DutyServices::Platform().BackupAfterContinue();
    // Saved before the clock, the mode and the routines change, so the save is taken ahead of the
    // running duty. A failure does not stop the start.
    try {
        DutyServices::Platform().Autosave(*game);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("StartDuty error on GameSaves.Save");
    }

    endDutyFromCode = false;
    IDutyScreens& screens = DutyServices::Screens();
    screens.InitInGameUI();
    IDutyManagementScreens& management = DutyServices::ManagementScreens();
    management.ChangeViewOnly(false);
    management.HideManagementUI();
    management.ClearDistrictSelection();
    DutyServices::Incidents().ApplyPopularities(*game);

    // Without this reset the clock could still stand past the duty length, and the first
    // DutyUpdate would go straight to its overtime branch.
    TimeController::SetTimeSinceDutyStart(0);
    TimeController::SetTimeSpeed2();
    DutyServices::Units().SetImpulsesVisible(true);
    DutyServices::Screens().ResetReinforcementCounter();

    gameMode = GameMode::DUTY;
    Log::Info("Duty started");
    dutyStartTime = static_cast<float>(engine::Time::timeAsDouble() - sceneLoadTime);
    Log::Info(fmt::format("levelData.dutyNumber={}", game->dutyNumber));
    Log::Info(fmt::format("Duty length {} s", TimeController::DutyTime()));

    if (DevSection<IncidentsConfig>().generateIncidents) {
        // Two generators would double the duty's incidents: a routine still
        // running from the last duty is stopped before the new one starts.
        if (generateIncidentsOverTime.IsRunning()) {
            Log::Info(fmt::format("Time.time={}", engine::Time::time()));
            Log::Info(fmt::format("timeStartGenerateIncidentsOverTime={}", timeStartGenerateIncidentsOverTime));
            Log::Error("Corutine was not stop ???? GenerateIncidentsOverTime");
            StopRoutine(generateIncidentsOverTime);
        }
        timeStartGenerateIncidentsOverTime = engine::Time::time();
        generateIncidentsOverTime = StartRoutine(DutyServices::Incidents().GenerateIncidentsOverTime());
        // Same guard as above: the assignment below overwrites the handle, and a routine still
        // running could then no longer be stopped through it.
        if (removeTimeCorutine.IsRunning()) {
            Log::Error("Corutine was not stop ???? RemoveTimeCorutine");
            StopRoutine(removeTimeCorutine);
        }
        removeTimeCorutine = StartRoutine(DutyServices::Incidents().RemoveTimeCorutine());
    }
    if (DevSection<WeatherConfig>().changeWeather) weatherChangeRoutines.push_back(StartRoutine(WeatherTimeRoutine()));

    DutyServices::City().RaiseCameraZoom();
    DutyServices::City().SetDutyClamp(firstTimeCampane);
    DutyServices::Units().AbortAllTasks();
    screens.UpdateUnitsList();

    // Listeners see the mode, the clock and the incident routines of the new duty, but the calls
    // are set up only further down.
    DutyStarted.Invoke();

    if (firstTimeCampane) DutyServices::Platform().PlayVideo("INTRO_V1", nullptr);
    InputManager::UnlockKeyInput();

    Log::Info(fmt::format("Calls count without additional any calls {}", game->GetCallCount()));
    // The generated calls come back as a number that GetCallCount does not include, so it is added
    // for the log and passed on to SetUpNextDuty.
    const int32_t extraCalls = DutyServices::Story().RunAnyCallsGenerator();
    Log::Info(fmt::format("Calls count with additional any calls {}", game->GetCallCount() + extraCalls));
    DutyServices::Calls().SetUpNextDuty(*game, extraCalls);

    const TwitchConfig& twitch = config.playerConfig.twitch;
    // Voting needs a channel and a game outside the campaign. The interval is at least 15, so 5
    // becomes 15 and 40 stays; a limit below 1 means unlimited, so 0 becomes INT_MAX and 3 stays.
    if (!game->campaignData->isCampaignPlay && !twitch.channelId.empty()) {
        DutyServices::Incidents().StartViewerVoting(twitch.channelId, twitch.PIN, std::max(15.0f, twitch.incidentsInterval),
                                                    twitch.incidentsLimit >= 1 ? twitch.incidentsLimit : INT_MAX);
    }
    // The list is not emptied here: the last duty's end packed its stations
    // up, and what stands now was put back by a load and stays deployed.
    DutyServices::ToolkitScreens().SetMenuBackgroundVolume(0.0f);

    std::string firstIncident;
    // The count is assigned and tested in one step, and the call fills in firstIncident. Leftovers
    // are only reported; the duty starts regardless.
    if (const std::size_t leftover = DutyServices::Incidents().LeftoverIncidentObjects(firstIncident))
        Log::Error(fmt::format("Incident present on duty start - first {}, total {}", firstIncident, leftover));

    if (game->showPublicOrderTooltip) {
        // Cleared before the popup is tried, so this is attempted once per game. The clock is
        // paused only if the popup reports that it was shown, since the callback given to it is
        // what sets the speed again.
        game->showPublicOrderTooltip = false;
        if (screens.ShowPublicOrderPopup([] { TimeController::SetTimeSpeed2(); })) TimeController::PauseGame();
    }
    DutyServices::Units().ClearPathState();
    // Detaching first means that exactly one attachment is asked for, whatever state an earlier
    // duty left.
    DutyServices::City().AttachPathLineWidth(false);
    DutyServices::City().AttachPathLineWidth(true);
    DutyServices::Calls().CleanDispatcherStatic();

    // Blocks that malloc maps directly are counted in hblkhd and in neither arena nor uordblks, so
    // they are added to both sums. With arena 100 MB, hblkhd 20 MB and uordblks 70 MB, the size is
    // 120 MB and the use 90 MB. Measured this late, the baseline includes what the start itself
    // allocated.
    const struct mallinfo2 heap = mallinfo2();
    heapSizeAtDutyStart = static_cast<long long>(heap.arena + heap.hblkhd);
    heapUseAtDutyStart = static_cast<long long>(heap.uordblks + heap.hblkhd);
    Log::Info(fmt::format("Config.instance.playerConfig.options.gameplay.hidePath={}",
                          config.playerConfig.options.gameplay.hidePath));
    Log::Info("LEManager.CurrentLocSet=" + LEManager::CurrentLocSet());
    Log::Info(fmt::format("LEManager.HowMuchCharInLastReadLaungageFile={}", LEManager::HowMuchCharInLastReadLaungageFile()));
    Log::Info(fmt::format("SceneLoader.CleanStaticCount={}", SceneLoader::CleanStaticCount()));
}

void GameManager::ExitToMainMenu() {
    DutyServices::City().ClearViewData();
    LogExitState(true);
    DutyServices::Platform().ExitToMainMenu();
}

void GameManager::LogExitState(bool exitToMenu) { DutyServices::Platform().LogExit(exitToMenu); }

int32_t GameManager::CarrerPointOnStartForCampane(const std::string& cityName) const {
    // The two lists are paired by index, so with unequal lengths no entry can be relied on and the
    // lookup gives up with 0. Names must match exactly and the first match wins. An unknown city
    // also gives 0, told apart from a real 0 only by the log.
    if (campaneCityNameToCarrerPointOnStartString.size() != campaneCityNameToCarrerPointOnStartInt.size()) {
        Log::Error(
            "shoud be equals fix this campaneCityNameToCarrerPointOnStartString.Count != "
            "campaneCityNameToCarrerPointOnStartInt.Count");
        return 0;
    }
    for (std::size_t i = 0; i < campaneCityNameToCarrerPointOnStartString.size(); ++i)
        if (campaneCityNameToCarrerPointOnStartString[i] == cityName) return campaneCityNameToCarrerPointOnStartInt[i];
    Log::Error("no name of cityName=" + cityName);
    return 0;
}

engine::Routine GameManager::WeatherTimeRoutine() {
    // Twelve steps share the duty length, each wait varied by a tenth. At 1200 s a step is 100 s
    // and a wait 90 to 110 s, so the last step begins between 990 and 1210 s.
    const float stepLength = TimeController::DutyTime() / 12.0f;
    for (int32_t step = 0; step < 12; ++step) {
        // The step is announced before its wait, so step 0 applies as soon as the routine runs.
        LevelDataHelper::UpdateWeatherTime(step);
        const float wait = GameRandom::Shared().Range(0.9f * stepLength, 1.1f * stepLength);
        co_yield Utils::WaitByGameplayTime(wait);
    }
}

void GameManager::NewWeather(const std::shared_ptr<WeatherForecast>& forecast) {
    // Null is allowed and clears the forecast; OnWeatherTimeChanged then only records the step.
    weather = forecast;
    currentWeatherTime = 0;
    if (forecast) DutyServices::Units().EvaluateWeatherPenalty(*forecast, 0);
}

void GameManager::OnWeatherTimeChanged(int32_t step) {
    // Recorded even without a forecast, so CurrentWeatherTime keeps up with the routine.
    currentWeatherTime = step;
    if (!weather) return;
    DutyServices::Units().EvaluateWeatherPenalty(*weather, step);
    // A step beyond the forecast's wind list leaves the shaders' last wind in place.
    if (step >= 0 && static_cast<std::size_t>(step) < weather->windDir.size()) {
        // The shaders take the wind as a vector, the forecast gives degrees.
        const float d = weather->windDir[static_cast<std::size_t>(step)] * std::numbers::pi_v<float> / 180.0f;
        // The vector has length 2 and points against the heading (sin d, cos d): 0 degrees gives
        // (0, 0, -2), 90 degrees gives (-2, 0, 0).
        ShaderUtils::SetWindDirection(engine::Vector3{-2.0f * std::sin(d), 0.0f, -2.0f * std::cos(d)});
    }
}

void GameManager::DutyUpdate() {
    if (gameMode != GameMode::DUTY) return;
    DutyServices::Calls().IterateUnmappedCalls();
    if (TimeController::DutyTime() <= TimeController::TimeSinceDutyStart()) {
        OvertimePenaltyStep();
        // The flag is set before the event is raised, so a handler that re-enters this step does
        // not raise it again. With no listener it stays false, and one that subscribes later in
        // the overtime is still told.
        if (DutyTimeElapsed.HasListeners() && !dutyTimeElapsedInvokedOnThisDuty) {
            dutyTimeElapsedInvokedOnThisDuty = true;
            DutyTimeElapsed.Invoke();
        }
        IDutyIncidents& incidents = DutyServices::Incidents();
        const std::optional<double> lastSpawn = incidents.LastSpawnSceneTime();
        // Any one of these holds the duty open. A scene spawned at 1195 s of a 1200 s duty does so
        // up to and including 1205 s, even while SceneCount is still 0; without a recorded spawn
        // that test drops out.
        const bool goesOn = incidents.SceneCount() > 0 || DutyServices::Calls().IsRollingConversation() ||
                            DutyServices::City().AnyTileBurning() ||
                            (lastSpawn && TimeController::TimeSinceDutyStart() - *lastSpawn <= kSpawnSettleSeconds) ||
                            DutyServices::City().FloodOnMap();
        if (goesOn) {
            incidents.RemoveDestroyedScenes();
        } else {
            // Mixing a pointer with nullptr makes the conditional yield a temporary copy, which
            // the reference keeps alive. The statistics therefore stay valid through the EndDuty
            // call.
            const auto& stats = levelData_ ? levelData_->activeStatistics : nullptr;
            // An opinion of 0 or less turns the end into a game over; without statistics the duty
            // ends normally.
            EndDuty(stats && stats->GetOpinion() <= 0.0f, "");
        }
    }
    DutyServices::Calls().DispatchersCustomUpdate();
    // The clock moves last, so the checks above use the time reached by the previous frame. This
    // line also runs in the frame that called EndDuty.
    TimeController::AddTimeSinceDutyStart(TimeController::GameTimeDelta());
}

void GameManager::OvertimePenaltyStep() {
    if (!levelData_ || !levelData_->activeStatistics) {
        Log::Warning("level data or level data statistics is null");
        return;
    }
    // Overtime costs money on the two hardest levels only.
    if (levelData_->dificulty != LevelData::Dificulty::HARD && levelData_->dificulty != LevelData::Dificulty::EXPERT)
        return;
    const OvertimePenaltyConfig& config = DevSection<GameConfig>().economy.OvertimePenaltyConfig;
    const float now = TimeController::TimeSinceDutyStart();
    // The mark starts at 0, so if the duty is longer than the interval, the first step past its
    // end charges at once. With a length of 1200 s and an interval of 30 s, the next charge comes
    // just after 1230 s.
    if (!(now - timeSinceLastOvertimePenaltySet > config.overtimePenaltyInterval)) return;
    timeSinceLastOvertimePenaltySet = now;
    const float dutyTime = TimeController::DutyTime();
    // The share of overtime times the cost of the squads in the field: 1500 s into a 1200 s duty
    // with costs of 2000 gives 0.25 * 2000 = 500. It covers the whole overtime so far, not just
    // the time since the last charge.
    const float penalty = ((now - dutyTime) / dutyTime) * static_cast<float>(LevelDataHelper::GetCostsOfSquadsInField());
    // Nearest, halves to the even neighbour; kept within the int range.
    const float rounded = std::nearbyint(penalty);
    // 2147483520 is the largest float below 2^31. INT_MAX itself would round up to 2^31 as a
    // float, and casting that to int32_t is undefined. A duty length of 0 makes the quotient
    // infinite or NaN, which ends as 0 here.
    const int32_t value = std::isfinite(rounded) ? static_cast<int32_t>(std::clamp(rounded, -2147483520.0f, 2147483520.0f)) : 0;
    levelData_->activeStatistics->SetOvertimePenalty(value);
    if (config.showPenaltyLogs) Log::Info(fmt::format("Overtime Penalty: {}", value));
}

// ---- field stations

void GameManager::AddDeployedUnit(std::shared_ptr<DeployedUnitInfo> record, const std::string& squadId) {
    if (!record) return;
    auto saved = std::make_shared<DeployedStation>();
    saved->squadId = squadId;
    saved->poiType = static_cast<int32_t>(record->type);
    // Read before the record is moved into the list below. Without a unit the position keeps its
    // default.
    if (record->unit) saved->position = record->unit->WorldPosition();
    deployedUnits.push_back(std::move(record));
    // Both lists grow together, so entry i of one belongs to entry i of the other. The game's list
    // shares the same saved object, which lets removal find it by pointer.
    deployedSaves_.push_back(saved);
    if (levelData_) levelData_->deployedStations.push_back(std::move(saved));
}

bool GameManager::RemoveDeployedUnit(const std::shared_ptr<DeployedUnitInfo>& record) {
    const auto at = std::find(deployedUnits.begin(), deployedUnits.end(), record);
    if (at == deployedUnits.end()) return false;
    // The index is taken before any erase, because erasing invalidates the iterator and the second
    // list needs the same position.
    const auto index = at - deployedUnits.begin();
    // Compares pointers, so another station of the same squad stays in the game's list.
    if (levelData_) std::erase(levelData_->deployedStations, deployedSaves_[static_cast<std::size_t>(index)]);
    deployedUnits.erase(at);
    deployedSaves_.erase(deployedSaves_.begin() + index);
    return true;
}

std::vector<std::shared_ptr<DeployedUnitInfo>> GameManager::TakeDeployedUnits() {
    // Only entries mirrored by this controller are removed; any others in the game's list stay.
    if (levelData_)
        for (const auto& saved : deployedSaves_) std::erase(levelData_->deployedStations, saved);
    deployedSaves_.clear();
    // The member list is already empty when the caller gets the records, so calling
    // RemoveDeployedUnit on one of them just returns false.
    return std::exchange(deployedUnits, {});
}
