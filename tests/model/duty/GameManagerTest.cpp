// The duty controller: a whole duty, the end test, the overtime penalty, the
// settlement with its summary kind, and the forced finish.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "../DutyFixture.h"
#include "app/config/DevSection.h"
#include "app/config/CareerConfig.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "model/story/GenericObjective.h"
#include "model/game/ModelText.h"
#include "model/story/StoryModule.h"
#include "model/duty/DutyDiagnostics.h"
#include "model/duty/WeatherForecast.h"
#include "engine/render/Material.h"
#include "foundation/assets/ShaderUtils.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Mode = GameManager::GameMode;

class Duty : public DutyFixture {};

TEST_F(Duty, AWholeFreeGameDuty) {
    // Together with the upkeep below this makes the 1500 that the money check expects to be paid
    // out at the end.
    services->allSquadSalaries = 1000;
    services->allMaintenance = 500;
    const int32_t moneyBefore = game->money;
    int managementStarted = -1, dutyStarted = 0, dutyEnded = 0;
    auto a = manager->ManagementStarted.Subscribe([&](int32_t n) { managementStarted = n; });
    auto b = manager->DutyStarted.Subscribe([&] { ++dutyStarted; });
    auto c = manager->DutyEnded.Subscribe([&] {
        ++dutyEnded;
        // Listeners see the management phase and the coming duty number.
        EXPECT_EQ(manager->GetGameMode(), Mode::MANAGEMENT);
        EXPECT_EQ(game->dutyNumber, 1);
    });

    services->weather = std::make_shared<WeatherForecast>();
    // A member one duty's healing away from leaving the hospital.
    auto patient = std::make_shared<Fireman>();
    patient->injured = true;
    patient->hp = 95;
    game->injuredMembers.push_back(patient);
    services->salary[patient.get()] = 0;
    services->injuredOn[patient.get()] = 0;
    bool inHospitalAtSummary = false;
    // Sampled while the summary is being shown. After the settlement the patient is already
    // healed, so the order could no longer be seen.
    fake.atSummary = [&] {
        inHospitalAtSummary = std::find(game->injuredMembers.begin(), game->injuredMembers.end(), patient) !=
                              game->injuredMembers.end();
    };

    manager->StartInManagementDeployment(false);
    EXPECT_EQ(manager->GetGameMode(), Mode::MANAGEMENT);
    EXPECT_EQ(managementStarted, 0);
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::MANAGEMENT);
    EXPECT_EQ(game->weatherData, services->weather) << "a game without a forecast gets one";
    EXPECT_TRUE(fake.Called("Autosave"));
    // Kept now because the settlement files this object in dutiesStatistics and puts a new one in
    // its place; both halves are checked below.
    auto statistics = game->activeStatistics;

    manager->StartDuty(false);
    EXPECT_EQ(manager->GetGameMode(), Mode::DUTY);
    EXPECT_EQ(dutyStarted, 1);
    statistics->SumOpinion(12);  // the duty's reputation kept opinion above 0
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::TWO);
    EXPECT_TRUE(fake.Called("SetUpNextDuty 2")) << "the built-in calls generator's extra calls reach the call window";
    // At gives the position of a call in the recorded list, so comparing two positions checks
    // their order.
    EXPECT_LT(fake.At("InitInGameUI"), fake.At("AbortAllTasks"));

    // At this speed a frame is worth 5 game seconds, so the 2400 seconds take about 480 frames,
    // well inside the limit of 1000.
    TimeController::SetTimeSpeed5();
    ASSERT_TRUE(RunToEnd(1000));
    EXPECT_GE(TimeController::TimeSinceDutyStart(), 2400.0f) << "the configured duty length";
    EXPECT_EQ(dutyEnded, 1);
    EXPECT_EQ(game->dutyNumber, 1);
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), TimeController::TimeSpeeds::MANAGEMENT);
    EXPECT_EQ(manager->lastSummaryState, DutySummaryState::REGULAR);
    EXPECT_TRUE(fake.Called("ShowSummary REGULAR"));
    EXPECT_TRUE(fake.Called("FreegameActivateStoryModules"));
    EXPECT_EQ(game->money, moneyBefore + LevelDataHelper::GetIncomes() - 1500) << "income in, salaries and upkeep out";
    ASSERT_EQ(game->dutiesStatistics.size(), 1u);
    EXPECT_EQ(game->dutiesStatistics[0], statistics);
    EXPECT_NE(game->activeStatistics, statistics) << "the next duty starts fresh figures";
    EXPECT_TRUE(game->isNight) << "duties alternate day and night";
    // The settlement order: clean-up, money, the listeners, then the summary.
    EXPECT_LT(fake.At("IgnoreIncidentCalls"), fake.At("ClearIncidents"));
    EXPECT_LT(fake.At("ClearIncidents"), fake.At("Overlay REGULAR"));
    EXPECT_LT(fake.At("Overlay REGULAR"), fake.At("ShowSummary REGULAR"));
    // The members heal after the summary is shown, and only then.
    EXPECT_TRUE(inHospitalAtSummary);
    EXPECT_TRUE(game->injuredMembers.empty());
    EXPECT_FALSE(patient->injured);
    EXPECT_NE(std::find(game->members.begin(), game->members.end(), patient), game->members.end());
    EXPECT_EQ(game->weatherData, nullptr) << "the next management phase draws a new forecast";

    // Closing the summary starts the next management phase with fresh figures.
    manager->StartInManagementDeployment(false);
    EXPECT_EQ(managementStarted, 1);
}

TEST_F(Duty, EndWaitsForWhatIsStillGoingOn) {
    struct Case {
        const char* name;
        std::function<void(RecordingDuty&)> hold, release;
    } cases[] = {
        {"a scene on the map", [](RecordingDuty& f) { f.scenes = 1; }, [](RecordingDuty& f) { f.scenes = 0; }},
        {"a rolling call", [](RecordingDuty& f) { f.rolling = true; }, [](RecordingDuty& f) { f.rolling = false; }},
        {"a burning cell", [](RecordingDuty& f) { f.burning = true; }, [](RecordingDuty& f) { f.burning = false; }},
        {"a flood", [](RecordingDuty& f) { f.flood = true; }, [](RecordingDuty& f) { f.flood = false; }},
    };
    // The four duties run one after another on the same game, so each case must release its hold
    // before the next one starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDuty();
        TimeController::SetTimeSpeed5();
        c.hold(fake);
        RunFrames(200);  // 1000 game seconds, far past the duty length
        EXPECT_EQ(manager->GetGameMode(), Mode::DUTY);
        c.release(fake);
        ASSERT_TRUE(RunToEnd(2)) << "ends once nothing holds it";
    }
}

// A scene spawned just now holds the end for 10 s of the duty's game time,
// at whatever speed: at speed four that is half a second of frames, where a
// wait on real time held the duty 200 game seconds.
TEST_F(Duty, EndWaitsTenGameSecondsAfterTheLastSpawn) {
    StartDuty();
    TimeController::SetTimeSpeed4();
    // Jumps straight to the duty's full length, leaving the recent spawn as the one thing that
    // holds the end.
    TimeController::SetTimeSinceDutyStart(TimeController::DutyTime());
    fake.lastSpawn = TimeController::TimeSinceDutyStart();
    RunFrames(25);  // 8 game seconds
    // A frame is worth 1/3 game second here, so 25 frames make about 8.3 seconds, still under ten.
    // The 31st frame reaches 10.3, which the ten further frames allowed below include.
    EXPECT_EQ(manager->GetGameMode(), Mode::DUTY);
    ASSERT_TRUE(RunToEnd(10));
    EXPECT_GT(TimeController::TimeSinceDutyStart() - *fake.lastSpawn, 10.0);
    EXPECT_LT(TimeController::TimeSinceDutyStart() - *fake.lastSpawn, 12.0) << "within a game second of it";
}

TEST_F(Duty, DutyTimeElapsedIsRaisedOncePerDuty) {
    int elapsed = 0;
    auto s = manager->DutyTimeElapsed.Subscribe([&] { ++elapsed; });
    for (int duty = 1; duty <= 2; ++duty) {
        StartDuty();
        TimeController::SetTimeSpeed5();
        // The scene keeps the duty open past its length, so many frames in a row find the time
        // elapsed. Without a once-per-duty guard the event would be raised on each of them.
        fake.scenes = 1;
        RunFrames(100);
        // The count equals the duty's number: one event per duty, and the guard is lifted again
        // for the second.
        EXPECT_EQ(elapsed, duty);
        fake.scenes = 0;
        ASSERT_TRUE(RunToEnd(3));
    }
}

// Runs a duty to its end through the per-frame end test.
class Settlement : public DutyFixture {
protected:
    // Starts a duty, adds the opinion to that duty's own figures, jumps to the end time and lets a
    // single frame settle it. The opinion has to go in after StartDuty and before the frame that
    // reads it. Nothing may hold the duty open, or the mode check fails.
    DutySummaryState EndOfDuty() {
        StartDuty();
        game->activeStatistics->SumOpinion(opinion);
        if (beforeEnd) beforeEnd();
        TimeController::SetTimeSinceDutyStart(TimeController::DutyTime());
        RunFrames(1);
        EXPECT_EQ(manager->GetGameMode(), Mode::MANAGEMENT);
        return manager->lastSummaryState;
    }
    // Optional hook that runs inside the duty, just before the jump to its end; an empty function
    // is skipped.
    std::function<void()> beforeEnd;
    float opinion = 10;  // the public opinion the duty ends with
};

TEST_F(Settlement, OpinionAtOrBelowZeroLosesTheDuty) {
    // Only the reason text gets a pattern, so the number put in for {0} can be read back: -3.5
    // gives "opinion -3.5", and 0 is written without decimals.
    ModelText::SetTranslator([](const std::string& key) {
        return key == "text.descriptions.GameOver Reason" ? std::string("opinion {0}") : key;
    });
    struct Case {
        float opinion;
        DutySummaryState kind;
        const char* explanation;
    } cases[] = {{0.0f, DutySummaryState::GAMEOVER, "opinion 0"},
                 {-3.5f, DutySummaryState::GAMEOVER, "opinion -3.5"},
                 {0.5f, DutySummaryState::REGULAR, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opinion);
        opinion = c.opinion;
        EXPECT_EQ(EndOfDuty(), c.kind);
        EXPECT_EQ(fake.summaryExplanation, c.explanation);
    }
    // The translator is global to ModelText, so it is taken off again before other tests ask for
    // texts.
    ModelText::SetTranslator(nullptr);
}

// Pins which rule wins when several apply. The campaign's last duty and finishGameAfterDuty both
// beat a loss, and noGameOver turns a loss into a regular end. The last duty is 32, or 36 with the
// pandemic, counted before the settlement raises the number.
TEST_F(Settlement, SummaryKindTable) {
    struct Case {
        const char* name;
        bool campaign, pandemic;
        int32_t dutyNumber;  // before the end
        float opinion;
        bool noGameOver, finishGameAfterDuty;
        DutySummaryState kind;
        bool principal;
    } cases[] = {
        {"campaign duty 31", true, false, 31, 5, false, false, DutySummaryState::REGULAR, false},
        {"campaign ends after duty 32", true, false, 32, 5, false, false, DutySummaryState::CONGRATS, true},
        {"even when that duty was lost", true, false, 32, 0, false, false, DutySummaryState::CONGRATS, true},
        {"pandemic campaign goes on after 32", true, true, 32, 5, false, false, DutySummaryState::REGULAR, false},
        {"pandemic campaign duty 35", true, true, 35, 5, false, false, DutySummaryState::REGULAR, false},
        {"pandemic campaign ends after duty 36", true, true, 36, 5, false, false, DutySummaryState::CONGRATS, true},
        {"a free game has no last duty", false, false, 40, 5, false, false, DutySummaryState::REGULAR, false},
        {"noGameOver turns a loss regular", false, false, 3, -1, true, false, DutySummaryState::REGULAR, false},
        {"finishGameAfterDuty", false, false, 3, 5, false, true, DutySummaryState::CONGRATS, false},
        {"finishGameAfterDuty over a loss", false, false, 3, -1, false, true, DutySummaryState::CONGRATS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called searches the whole recorded list, so entries from the previous row would answer
        // for this one.
        fake.calls.clear();
        game->campaignData->isCampaignPlay = c.campaign;
        game->dlcPandemic = c.pandemic;
        game->dutyNumber = c.dutyNumber;
        // Both switches are written for every row, so no row inherits the setting of the one
        // before.
        DevSection<GameConfig>().noGameOver = c.noGameOver;
        DevSection<GameConfig>().finishGameAfterDuty = c.finishGameAfterDuty;
        opinion = c.opinion;
        EXPECT_EQ(EndOfDuty(), c.kind);
        EXPECT_EQ(game->dutyNumber, c.dutyNumber + 1);
        EXPECT_EQ(fake.Called("UnlockPrincipal"), c.principal);
        // The campaign's end plays the end cut-scene before its summary.
        EXPECT_EQ(fake.Called("PlayVideo End_Game_V1"), c.campaign && c.kind == DutySummaryState::CONGRATS);
    }
}

TEST_F(Settlement, ReasonsOfALoss) {
    ModelText::SetTranslator([](const std::string& key) { return "[" + key + "]"; });
    auto failedMain = std::make_shared<StoryModule>();
    // A failed module of priority 1 is enough to lose the duty although the opinion of 10 is fine.
    // The reason comes from its failed objective: the id mission_bank becomes the key
    // text.descriptions.mission_bank_fail.
    failedMain->priority = 1;
    failedMain->completionState = CompletionState::FAILED;
    // The objectives sit behind a shared pointer, so the list has to be created before anything is
    // added to it.
    failedMain->objectives = std::make_shared<std::vector<std::shared_ptr<GenericObjective>>>();
    auto objective = std::make_shared<GenericObjective>();
    objective->id = "mission_bank";
    objective->completionState = ObjectiveCompletionState::FAILED;
    failedMain->objectives->push_back(objective);
    auto completedTerminal = std::make_shared<StoryModule>();
    // A completed module marked terminal ends the game with CONGRATS, the opposite verdict to the
    // failed one. The lists below hold both, in either order.
    completedTerminal->terminal = true;
    completedTerminal->completionState = CompletionState::COMPLETED;

    game->storyModulesList = {failedMain};
    EXPECT_EQ(EndOfDuty(), DutySummaryState::GAMEOVER);
    EXPECT_EQ(fake.summaryExplanation, "[text.descriptions.mission_bank_fail]");

    // The later deciding module wins.
    game->storyModulesList = {failedMain, completedTerminal};
    EXPECT_EQ(EndOfDuty(), DutySummaryState::CONGRATS);
    game->storyModulesList = {completedTerminal, failedMain};
    EXPECT_EQ(EndOfDuty(), DutySummaryState::GAMEOVER);
    // Emptied so that the modules have no say in the forced loss that follows.
    game->storyModulesList.clear();

    // A forced loss with a key shows the key's text.
    StartDuty();
    // Keeps the opinion above zero, so the loss can come only from the true passed to
    // ForceFinishDuty.
    game->activeStatistics->SumOpinion(opinion);
    // The third argument is a bare key; the summary text is looked up with text.descriptions. in
    // front of it.
    manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, true, "lostAllUnitsFire");
    EXPECT_EQ(manager->lastSummaryState, DutySummaryState::GAMEOVER);
    EXPECT_EQ(fake.summaryExplanation, "[text.descriptions.lostAllUnitsFire]");
    ModelText::SetTranslator(nullptr);
}

TEST_F(Settlement, OvertimePenaltyUpdates) {
    // The updates are read back from the log, so logging them has to be switched on.
    DevSection<GameConfig>().economy.OvertimePenaltyConfig.showPenaltyLogs = true;
    services->fieldSquadSalaries = 1000;
    services->fieldMaintenance = 200;
    struct Case {
        LevelData::Dificulty difficulty;
        std::vector<std::string> updates;
    } cases[] = {
        {LevelData::Dificulty::EASY, {}},
        {LevelData::Dificulty::NORMAL, {}},
        // 2400 s duty at x20 (1/3 s a frame): the first frame at 2400 s, then
        // the first past 2600 s; the last scene ends at 2700 s.
        {LevelData::Dificulty::HARD, {"Overtime Penalty: 0", "Overtime Penalty: 100"}},
        {LevelData::Dificulty::EXPERT, {"Overtime Penalty: 0", "Overtime Penalty: 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        game->dificulty = c.difficulty;
        StartDuty(2400);
        TimeController::SetTimeSpeed4();
        // Just short of the duty's length: the next frame adds 1/3 second and lands at about
        // 2400.2, the first frame of overtime.
        TimeController::SetTimeSinceDutyStart(2399.9f);
        // An open scene is what creates overtime; without it the duty would end at its full length
        // and no penalty would build up.
        fake.scenes = 1;
        LogCapture log;
        while (TimeController::TimeSinceDutyStart() < 2700.0f) RunFrames(1);
        fake.scenes = 0;
        // With the scene gone, this one frame ends the duty, so the next case can start a new one.
        RunFrames(1);
        std::vector<std::string> updates;
        // Other info lines may appear in the log, so only those starting with the penalty text are
        // kept.
        for (const std::string& m : log.Messages(LogLevel::Info))
            if (m.rfind("Overtime Penalty: ", 0) == 0) updates.push_back(m);
        EXPECT_EQ(updates, c.updates);
    }
    // The penalty is a figure of the duty; the money never pays it.
    EXPECT_EQ(game->dutiesStatistics.back()->OvertimePenalty(), 100);
}

TEST_F(Settlement, PausedOvertimeWithNoIntervalKeepsThePenalty) {
    // An interval of 0 makes the next update due at the very moment of the last one. The paused
    // frames must not keep repeating it.
    DevSection<GameConfig>().economy.OvertimePenaltyConfig.overtimePenaltyInterval = 0;
    DevSection<GameConfig>().economy.OvertimePenaltyConfig.showPenaltyLogs = true;
    game->dificulty = LevelData::Dificulty::HARD;
    StartDuty(100);
    fake.scenes = 1;
    // Fifty seconds past the duty's length of 100, so overtime is already running when the game is
    // paused.
    TimeController::SetTimeSinceDutyStart(150);
    TimeController::PauseGame();
    LogCapture log;
    RunFrames(10);
    // Counts every info line, not just penalty lines, so any other info message in these ten
    // frames would fail the test too.
    EXPECT_EQ(log.Messages(LogLevel::Info).size(), 1u) << "one update; none while no game time passes";
}

// A listener that subscribes others while the end is told (a story module's
// script starting another module) neither breaks the walk nor reaches the
// newcomers before the next end.
TEST_F(Settlement, AListenerSubscribingAtTheEndLeavesTheWalkWhole) {
    // Holds the new subscriptions beyond the listener's own call, so the newcomers are still
    // subscribed when the walk goes on.
    std::vector<engine::Subscription> added;
    int newcomers = 0, after = 0;
    auto adding = manager->DutyEnded.Subscribe([&] {
        for (int i = 0; i < 16; ++i) added.push_back(manager->DutyEnded.Subscribe([&] { ++newcomers; }));
    });
    // Subscribed behind the adding listener, so it is reached only after the list has grown by
    // sixteen during the walk.
    auto next = manager->DutyEnded.Subscribe([&] { ++after; });
    EndOfDuty();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(newcomers, 0);
    EXPECT_EQ(added.size(), 16u);
}

TEST_F(Settlement, ADutyIsSettledOnceWhateverTheOrder) {
    int ended = 0, later = 0;
    auto first = manager->DutyEnded.Subscribe([&] {
        ++ended;
        // Asks for another finish from inside the settlement. The mode is already MANAGEMENT when
        // listeners are told, so the call must do nothing; a second settlement would raise ended
        // to 2 and move dutyNumber on again.
        manager->ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");
    });
    // Stands between two counting listeners, so that later shows whether the walk goes on after an
    // exception.
    auto failing = manager->DutyEnded.Subscribe([] { throw std::runtime_error("listener broke"); });
    auto third = manager->DutyEnded.Subscribe([&] { ++later; });

    // Normal end, with a forced finish from a listener and a failing listener.
    LogCapture log;
    EndOfDuty();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(later, 1) << "a failing listener does not stop the next";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "try catch GameManager DutyEnded"));
    EXPECT_EQ(game->dutyNumber, 1);
    EXPECT_EQ(game->dutiesStatistics.size(), 1u);

    // A forced finish, then the per-frame end: one settlement.
    StartDuty();
    manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, false, "");
    // Far past the duty's length, so the per-frame test would settle again at once if it still
    // took the duty as running.
    TimeController::SetTimeSinceDutyStart(1e6f);
    RunFrames(3);
    manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, false, "");
    // One for the first duty and one for the second: neither the frames nor the repeated forced
    // finish added another.
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(game->dutyNumber, 2);
    EXPECT_EQ(game->dutiesStatistics.size(), 2u);
    // Answers false, as no duty is left to end.
    EXPECT_FALSE(manager->EndDutyFromCode());
}

TEST_F(Settlement, EachDutysEndLogsItsCountersOnceAndThenSetsThemBackToZero) {
    int count = 0;
    std::vector<int> logged;
    // The first function logs the counter and the second sets it back. Logging has to come first,
    // or the line would report zero.
    DutyDiagnostics::Add("test", {[&] { logged.push_back(count); }, [&] { count = 0; }});
    // Added again by the same owner: replaced, not logged twice.
    DutyDiagnostics::Add("test", {[&] { logged.push_back(count); }, [&] { count = 0; }});
    LogCapture log;
    count = 5;
    EndOfDuty();
    StartDuty();
    // Added to whatever the first end left behind: 2 if the counter was set back, 7 if it was not.
    count += 2;
    manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, false, "");
    // The registered functions refer to locals of this test, so they are removed before those go
    // out of scope.
    DutyDiagnostics::Remove("test");
    EXPECT_EQ(logged, (std::vector<int>{5, 2})) << "the second duty's line covers that duty alone";
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Change in duty heapSizeUseDifrens ="));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "POI.countGetNearestAddress1=0"));
}

TEST_F(Settlement, ForcedFinishClearsTheIncidents) {
    StartDuty();
    fake.incidents = 3;
    manager->ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");
    // One call for each of the three incidents, and all of this before the incidents are cleared
    // from the map.
    EXPECT_EQ(fake.Count("AutoSolve SOLVE_ALL"), 3u);
    EXPECT_LT(fake.At("AutoSolve SOLVE_ALL"), fake.At("ClearIncidents"));

    // An incident that will not finish is given up after the eleventh failure.
    StartDuty();
    fake.incidents = 1;
    // The incident stays unfinished however often it is told to end, so only the cap on attempts
    // lets the loop finish.
    fake.stuckIncident = true;
    LogCapture log;
    manager->ForceFinishDuty(ForceFinishType::IGNORE_ALL, false, "");
    std::size_t failures = 0;
    // The comparison counts as 1 or 0, so the sum is the number of matching messages. The loop
    // gives up when its counter passes 10, which is the eleventh failure.
    for (const std::string& m : log.Messages(LogLevel::Error)) failures += m == "GameManager Incident is not solving";
    EXPECT_EQ(failures, 11u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameManager countToBreak > 10 "));
    EXPECT_EQ(manager->GetGameMode(), Mode::MANAGEMENT) << "the duty still ends";
}

TEST_F(Settlement, AStillRunningIncidentRoutineIsStoppedAtDutyStart) {
    StartDuty();
    EXPECT_EQ(*fake.liveGenerators, 1);
    LogCapture log;
    manager->SetGameMode(Mode::MANAGEMENT);  // left without the end stopping it
    // Finds the generator of the duty before still alive, reports it and stops it before starting
    // its own. Two running at once would both create incidents.
    manager->StartDuty(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Corutine was not stop ???? GenerateIncidentsOverTime"));
    EXPECT_EQ(*fake.liveGenerators, 1) << "one generator, not two";
    // Started twice in all, while the check above finds just one alive, so the old one was really
    // stopped.
    EXPECT_EQ(fake.Count("GenerateIncidentsOverTime"), 2u);
}

TEST_F(Settlement, AFailedAutosaveDoesNotStopTheDuty) {
    // Makes the fake's save fail during StartDuty. The failure must end in the log, and the mode
    // must still change to DUTY.
    fake.failAutosave = true;
    LogCapture log;
    StartDuty();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StartDuty error on GameSaves.Save"));
    EXPECT_EQ(manager->GetGameMode(), Mode::DUTY);
}

TEST_F(Settlement, PandemicIllMembersLeaveTheirSquadsAtDutyEnd) {
    // "mixed" keeps a healthy member; "lost" has only a sick one; the sick
    // member already in hospital stays there.
    auto mixed = std::make_shared<Squad>("1", false), lost = std::make_shared<Squad>("2", false);
    game->squads = {mixed, lost};
    // Creates a fireman in the game's member list and assigns him to the squad; a null squad gives
    // a member without one. The order of creation matters, because the expected list of ill
    // members follows it.
    auto member = [&](const std::shared_ptr<Squad>& squad, bool sick) {
        auto m = std::make_shared<Fireman>();
        m->sickness = sick;
        m->AssignSquad(squad.get());
        game->members.push_back(m);
        services->salary[m.get()] = 0;
        services->injuredOn[m.get()] = 0;
        return m;
    };
    auto healthy = member(mixed, false), sickInMixed = member(mixed, true), sickInLost = member(lost, true);
    auto sickInHospital = member(nullptr, true);
    sickInHospital->injured = true;
    sickInHospital->hp = 10;  // not healed by this settlement
    game->injuredMembers.push_back(sickInHospital);
    // Collects the size of each announced list. Only the last announcement is checked, so earlier
    // ones during the duty do not matter.
    std::vector<std::size_t> announced;
    auto sub = LevelDataHelper::UpdateTeamMemberPandemic.Subscribe(
        [&](const std::vector<std::shared_ptr<TeamMember>>& ill) { announced.push_back(ill.size()); });

    StartDuty();
    manager->ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");

    // The sick member in hospital is missing from this list: being injured already, he is not
    // taken out a second time.
    EXPECT_EQ(game->pandemicIllMembers, (std::vector<std::shared_ptr<TeamMember>>{sickInMixed, sickInLost}));
    EXPECT_EQ(mixed->members, (std::vector<std::shared_ptr<TeamMember>>{healthy}));
    EXPECT_TRUE(lost->members.empty());
    // The link is cleared from both sides: the squad no longer lists the member, and his weak
    // pointer to the squad is empty.
    EXPECT_EQ(sickInMixed->assignedSquad.lock(), nullptr);
    EXPECT_EQ(services->removedFromMap, (std::vector<std::shared_ptr<Squad>>{lost})) << "only the squad left without anyone able";
    // Exactly one entry: the settlement neither drops the patient from the game's members nor adds
    // him twice.
    EXPECT_EQ(std::count(game->members.begin(), game->members.end(), sickInHospital), 1);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), 2u);
}

TEST_F(Settlement, TheWindReachesTheShadersAsAVector) {
    auto forecast = std::make_shared<WeatherForecast>();
    // One direction in degrees per weather period; the index sent with WeatherTimeChanged picks
    // the entry.
    forecast->windDir = {90.0f, 180.0f};
    LevelDataHelper::UpdateWeatherForecast(forecast);
    LevelDataHelper::WeatherTimeChanged.Invoke(1);
    std::optional<engine::Vector4> wind = engine::Shader::Globals().FindVector(ShaderUtils::kNoiseVector);
    // Stops the test if the vector was not set, as the lines below read through the optional.
    ASSERT_TRUE(wind);
    // A tolerance, because the sine of 180 degrees computed in floating point is not exactly zero.
    EXPECT_NEAR(wind->x, 0.0f, 1e-4f);
    EXPECT_NEAR(wind->z, 2.0f, 1e-4f) << "180 degrees: (-2 sin d, 0, -2 cos d)";
    LevelDataHelper::WeatherTimeChanged.Invoke(0);
    wind = engine::Shader::Globals().FindVector(ShaderUtils::kNoiseVector);
    // Index 0 is 90 degrees: -2 sin 90 gives -2 for x, and -2 cos 90 gives 0 for z.
    EXPECT_NEAR(wind->x, -2.0f, 1e-4f);
    EXPECT_NEAR(wind->z, 0.0f, 1e-4f);
}

TEST_F(Settlement, TheFacadeLetsGoOfTheGameWithItsController) {
    // A weak pointer watches the game without keeping it alive, so expired() tells whether the
    // last owner let go.
    std::weak_ptr<LevelData> old = game;
    // As a start strategy does when no controller takes the game.
    LevelDataHelper::levelDataProvider() = [held = game] { return held; };
    game.reset();
    EXPECT_NE(LevelDataHelper::GetLevelData(), nullptr);
    engine::Object::Destroy(manager->gameObject());
    // The object is being destroyed, so the fixture's pointer is cleared before the frame runs and
    // is not used again.
    manager = nullptr;
    RunFrames(1);
    EXPECT_EQ(LevelDataHelper::GetLevelData(), nullptr);
    EXPECT_TRUE(old.expired()) << "the old game is freed";
}

TEST_F(Settlement, EachDutysWeatherIsDrawnForItsOwnMonth) {
    // The whole section is copied because both duty lists are replaced below; the last line of the
    // test puts it back.
    const TimeCampaneConfig saved = DevSection<TimeCampaneConfig>();
    TimeToDuty spring;  // ten duties from 20 March to 20 April
    spring.startYear = spring.endYear = 2020;
    spring.startMonth = 3;
    spring.startDay = 20;
    spring.endMonth = 4;
    spring.endDay = 20;
    // Duties 0 to 9 share the 31 days, so duty 0 falls on 20 March and duty 5 about halfway, in
    // the first days of April.
    spring.dutyStart = 0;
    spring.dutyEnd = 9;
    DevSection<TimeCampaneConfig>().listTimeToDuty = {spring};
    // Both lists get the same span, so the result does not depend on which of them the campaign
    // reads.
    DevSection<TimeCampaneConfig>().listTimeToDutyPandemic = {spring};
    game->campaignData->isCampaignPlay = true;
    services->weather = std::make_shared<WeatherForecast>();
    for (const auto& [duty, month] : {std::pair{0, 3}, std::pair{5, 4}}) {
        game->dutyNumber = duty;
        // Only a game without a forecast asks for one, so without this the second pass would keep
        // the first pass's weather and ask for nothing.
        game->weatherData = nullptr;
        manager->StartInManagementDeployment(true);
        // Guards the back() below, which must not be called on an empty list.
        ASSERT_FALSE(services->weatherAsked.empty());
        EXPECT_EQ(services->weatherAsked.back().first, month) << "duty " << duty;
    }
    DevSection<TimeCampaneConfig>() = saved;
}

}  // namespace
