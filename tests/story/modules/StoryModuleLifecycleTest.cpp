// A story module through the duties of its life: what runs on which step,
// how its events are started and stopped, the time of day and the weather
// it forces, its prerequisites, and how its objectives end it.
#include "city/area/CityArea.h"
#include "city/weather/WeatherForecastGenerator.h"
#include "engine/reflect/Reflect.h"
#include "model/duty/WeatherForecast.h"
#include "foundation/expressions/ExprNodes.h"
#include "model/story/GenericObjective.h"
#include "story/modules/StoryModuleExecutor.h"
#include "story/scripts/StoryModuleScript.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;

// Activated in management on duty 5: every kind of entry runs on its own step.
TEST_F(StoryModuleTest, EntriesRunOnTheStepsTheirDutyListsAndModesName) {
    // Duty days count from the duty the module started on. With a start on duty 5, dutyDays="0"
    // means duty 5 and dutyDays="1" means duty 6. A start other than 0 keeps the day and the duty
    // number from being mistaken for each other.
    game->dutyNumber = 5;
    clock.speed = 10;
    auto m = LoadOne(R"(<storyModule id="sm_a">
        <event id="ev_a" dutyDays="0"/>
        <event id="ev_b" dutyDays="1"/>
        <event id="ev_timed" dutyDays="0" timeToStart="30"/>
        <event id="ev_param" dutyDays="0"><params><param name="p" value="1"/></params></event>
        <event id="ev_long" dutyDays="0" timeToStart="100000"/>
        <mail id="mail_a" dutyDays="0"/>
        <mail id="mail_b" dutyDays="1"/>
        <exec dutyDays="0" expr="SetSMLevel(10);"/>
        <exec dutyDays="1" expr="SetSMLevel(11);"/>
        <exec dutyDays="0" mode="LOAD_FINISH" expr="SetCallLevel(20);"/>
        <exec dutyDays="1" mode="MANAGEMENT" expr="SetAnyCallLimit(30);"/>
    </storyModule>)");
    // The story fake knows the types added here; for any other id its GetMailOfType answers null.
    for (const char* id : {"mail_a", "mail_b"}) storyServices->AddType(id);
    manager->StartInManagementDeployment(true);
    ASSERT_TRUE(LevelDataHelper::ActivateStoryModule("sm_a"));
    EXPECT_EQ(m->startedOnDutyNumber, 5);
    EXPECT_EQ(m->completionState, CompletionState::IN_PROGRESS);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Story module sm_a activated on duty 5"));
    // An exec entry that names no mode counts as NEXT_DUTY. The level is 10 and not 11 because the
    // second such entry belongs to day 1.
    EXPECT_EQ(game->currentSMLevel, 10) << "a NEXT_DUTY entry of day 0 runs at activation";
    EXPECT_EQ(game->currentCallLevel, 0) << "LOAD_FINISH waits for the scene";
    // ev_b is asked here although its day is 1, so activation looks at the events of later days
    // too. A module can thus be refused today for an event due on a later duty.
    EXPECT_EQ(events.steps, (std::vector<std::string>{"ev_a check", "ev_b check", "ev_timed check", "ev_long check"}))
        << "prerequisites ask every event without \"param\" data";

    // The scene signal is raised by hand, after activation, so that the module is already
    // listening when it comes.
    SceneLoader::OnSceneActivation.Invoke(5);
    EXPECT_EQ(game->currentCallLevel, 20);

    // Drops the checks made at activation, so the next expectation holds the duty start's steps
    // alone.
    events.steps.clear();
    manager->StartDuty(false);
    // Events go in list order, and each one finishes find, check and start before the next begins.
    // The check is asked a second time here, because the answer may have changed since activation.
    // ev_b is missing as its day has not come.
    EXPECT_EQ(events.steps, (std::vector<std::string>{"ev_a find", "ev_a check", "ev_a start", "ev_timed find",
                                                      "ev_timed check", "ev_timed start", "ev_param init 1",
                                                      "ev_long find", "ev_long check", "ev_long start"}))
        << "day 0's events start at duty 5's start; \"param\" data starts through InitParams unasked";
    EXPECT_TRUE(log.Contains("<color=red>Scenario event</color> ev_param started with parameters on duty 5"));
    EXPECT_EQ(storyServices->mails, (std::vector<std::string>{"mail_a"}));
    // Even ev_a counts as running at this point: its action is queued but no frame has passed yet
    // to run it.
    ASSERT_EQ(StoryModuleRuntime::Of(*m)->RunningScenarioEvents().size(), 4u);

    // 30 game seconds at ten times speed: 180 frames of 1/60 s.
    Frames(400);
    int timedAt = -1, plainAt = -1;
    // Frames raises the counter before it runs a frame, so the first frame after the duty start is
    // number 1 and the recorded numbers can be read as frames waited.
    for (const auto& [id, frame] : events.actionsRun) {
        if (id == "ev_timed") timedAt = frame;
        if (id == "ev_a") plainAt = frame;
    }
    EXPECT_LE(plainAt, 2);
    // 30 game seconds at speed 10 are 3 real seconds, and 3 times 60 frames give 180. The upper
    // bound leaves a few frames for the queue to notice that the time has come.
    EXPECT_GE(timedAt, 180) << "timeToStart 30 waits 30 game seconds";
    EXPECT_LT(timedAt, 190);

    // The end of the duty raises the number from 5 to 6, and 6 less the starting duty 5 makes it
    // day 1 for the entries checked next.
    manager->EndDuty(false, "");
    ASSERT_EQ(game->dutyNumber, 6);
    EXPECT_EQ(game->currentSMLevel, 11) << "a NEXT_DUTY entry of day 1 runs at duty 5's end";
    EXPECT_TRUE(StoryModuleRuntime::Of(*m)->RunningScenarioEvents().empty()) << "the duty's end stops its events";
    // ev_long waits 100000 game seconds, which at speed 10 would take 600000 frames. After 400 it
    // is still waiting, so there is something to stop.
    EXPECT_NE(std::find(events.steps.begin(), events.steps.end(), "ev_long stop"), events.steps.end());
    EXPECT_EQ(std::find(events.steps.begin(), events.steps.end(), "ev_a stop"), events.steps.end())
        << "an event whose queue has run out has nothing to stop";

    manager->StartInManagementDeployment(true);
    EXPECT_EQ(game->anyCallLimit, 30) << "the MANAGEMENT entry of day 1 runs before duty 6";
    events.steps.clear();
    manager->StartDuty(false);
    // The day 0 events do not come back: on duty 6 the list holds ev_b alone, although the module
    // is still the one activated on duty 5.
    EXPECT_EQ(events.steps, (std::vector<std::string>{"ev_b find", "ev_b check", "ev_b start"}));
    // The fake's list is not cleared between the duties, so mail_a standing once shows that it was
    // not sent again on day 1.
    EXPECT_EQ(storyServices->mails, (std::vector<std::string>{"mail_a", "mail_b"}));
}

// Covers two ways for an event entry to be passed over at the duty start: a prerequisite that no
// longer holds, and a dutyDays list that was never given. Neither stops the duty.
TEST_F(StoryModuleTest, AnEventRefusedAtTheDutyStartOrWithoutAListIsSkipped) {
    auto m = LoadOne(R"(<storyModule id="sm_a">
        <event id="ev_a" dutyDays="0"/>
        <event id="ev_b"/>
    </storyModule>)");
    ASSERT_TRUE(m->Activate());
    // This must follow Activate, which asks the same question and would refuse the whole module on
    // a false answer. The events hold the record by reference, so the change also reaches those
    // already built.
    events.prerequisites = false;
    manager->StartInManagementDeployment(true);
    manager->StartDuty(false);
    // This comes from ev_b, which has no dutyDays. A missing list is an error and the entry is
    // skipped; it does not mean every day.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StoryModule eventToSpawn.DutyDays == null"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Event with id: ev_a, will not start, because CheckPrerequisites condition was not met"));
    EXPECT_TRUE(StoryModuleRuntime::Of(*m)->RunningScenarioEvents().empty());
}


// An entry whose event is built under another event's id (as the construction
// site is built as a blackout): the start line names the entry first, in both
// forms, so what the module started is not taken for the other event.
TEST_F(StoryModuleTest, AnEventBuiltUnderAnotherIdStartsUnderTheModulesId) {
    // The factory ignores the id it is asked for and builds the event as ev_a, so the entry's id
    // and the event's own id differ.
    ScenarioEvent::Factory()["ev_site"] = [this](const std::string&, const EventParamList&) {
        return std::make_shared<RecordingEvent>("ev_a", events);
    };
    // ev_site is listed twice, once plain and once with parameters, because the two start by
    // different routes and each writes its own log line.
    auto m = LoadOne(R"(<storyModule id="sm_a">
        <event id="ev_site" dutyDays="0"/>
        <event id="ev_site" dutyDays="0"><params><param name="p" value="1"/></params></event>
        <event id="ev_b" dutyDays="0"/>
    </storyModule>)");
    ASSERT_TRUE(m->Activate());
    manager->StartInManagementDeployment(true);
    manager->StartDuty(false);
    // TearDown erases the ids of kEventIds, and ev_site is not among them. The factory map
    // outlives the test while the lambda holds this test's pointer, so the entry is taken out
    // here.
    ScenarioEvent::Factory().erase("ev_site");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=red>Scenario event</color> ev_site (ev_a) started on duty 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "<color=red>Scenario event</color> ev_site (ev_a) started with parameters on duty 0"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "<color=red>Scenario event</color> ev_a started"));
    // An event under its own id keeps the plain line.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=red>Scenario event</color> ev_b started on duty 0"));
}
// Night asked by one module and day by another: the first sets night, the
// second is refused with the warning and the duty is played by day.
TEST_F(StoryModuleTest, NightAgainstDayGivesDayWithTheWarning) {
    Load(R"(<storyModule id="sm_night"><timeOfDay isNight="true" dutyDays="0"/></storyModule>
            <storyModule id="sm_day"><timeOfDay isNight="false" dutyDays="0"/></storyModule>
            <storyModule id="sm_none"><timeOfDay isNight="true"/></storyModule>)");
    // sm_night comes first both in the list and in activation, so it has made its claim by the
    // time sm_day asks for the opposite.
    for (const char* id : {"sm_night", "sm_day", "sm_none"}) ASSERT_TRUE(LevelDataHelper::ActivateStoryModule(id));
    manager->StartInManagementDeployment(true);
    EXPECT_FALSE(game->isNight);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Story module sm_day want to set diffrent time of day then sm sm_night, the day will be set"));
    ASSERT_TRUE(LevelDataHelper::StoryModuleWhichChangedTimeOfDay);
    // The claim stays with the module that made it first, even though its wish was overruled and
    // the duty is played by day.
    EXPECT_EQ(LevelDataHelper::StoryModuleWhichChangedTimeOfDay->id, "sm_night");

    // The duty's end clears the claim; so does the controller taking another game.
    manager->StartDuty(false);
    manager->EndDuty(false, "");
    EXPECT_FALSE(LevelDataHelper::StoryModuleWhichChangedTimeOfDay);
    // Puts a claim back by hand, as if a game had been left in the middle of a duty, since the
    // duty's end above has already cleared the real one.
    LevelDataHelper::StoryModuleWhichChangedTimeOfDay = game->storyModulesList.front();
    manager->SetLevelData(game);
    EXPECT_FALSE(LevelDataHelper::StoryModuleWhichChangedTimeOfDay) << "an earlier game's claim would force day";
}

// Several weather entries of the duty replace one another: the last wins.
TEST_F(StoryModuleTest, TheLastWeatherEntryOfTheDutyWins) {
    auto cityObject = engine::GameObject::Create("weather city");
    auto* city = cityObject->AddComponent<CityArea>();
    // The forced weather is built through the city's forecast generator, so the test provides a
    // city with one and hands it to LevelDataHelper before management starts.
    city->weatherForecastGenerator = std::make_shared<WeatherForecastGenerator>(CityClimate{});
    LevelDataHelper::cityArea = city->SharedHandle();
    LoadOne(R"(<storyModule id="sm_w">
        <weather dutyDays="0"><scriptedWeather precipitation="1 1 1 1"/></weather>
        <weather dutyDays="0"><scriptedWeather precipitation="3 3 3 3"/></weather>
        <weather dutyDays="1"><scriptedWeather precipitation="7 7 7 7"/></weather>
    </storyModule>)");
    ASSERT_TRUE(LevelDataHelper::ActivateStoryModule("sm_w"));
    manager->StartInManagementDeployment(true);
    ASSERT_TRUE(game->weatherData);
    ASSERT_FALSE(game->weatherData->precipitation.empty());
    // 3 comes from the second entry, which replaced the 1 of the first. The third entry stands
    // last in the text but is for day 1, so the 7 takes no part on this duty.
    EXPECT_FLOAT_EQ(game->weatherData->precipitation.front(), 3);
    // The city handle is static and would otherwise carry this test's city into the next one.
    LevelDataHelper::cityArea.reset();
}

TEST_F(StoryModuleTest, WeatherWithoutADutyListIsReported) {
    LoadOne(R"(<storyModule id="sm_w"><weather><scriptedWeather precipitation="1"/></weather></storyModule>)");
    // A weather entry without dutyDays does not keep the module from activating; the error is
    // looked for after the management start, the step that applies weather.
    ASSERT_TRUE(LevelDataHelper::ActivateStoryModule("sm_w"));
    manager->StartInManagementDeployment(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StoryModule weather.DutyDays == null"));
}

// Each refused entry names itself, in the order the checks run, and the
// module is not activated.
TEST_F(StoryModuleTest, PrerequisiteWarningsComeInOrder) {
    // The entries are the body of a module's XML. The warnings leave out the closing FAILED TO
    // ACTIVATE line, which is the same for each case and is added in the loop.
    struct Case {
        const char* name;
        const char* entries;
        std::vector<std::string> warnings;
    };
    // The first case holds a refused incident and a refused call but expects one warning: the
    // first refusal ends the checks, and incidents come before calls. In the event cases the place
    // of the parameters line differs. An id without a factory is reported before it, a refusing
    // event after it.
    const std::vector<Case> cases = {
        {"refused incident", R"(<incident id="rep_x" dutyDays="0"/><call id="c_x" dutyDays="0"/>)",
         {"CAN'T SPAWN INCIDENT: rep_x"}},
        {"refused call", R"(<call id="c_x" dutyDays="0"/>)", {"CAN'T SPAWN CALL: c_x"}},
        {"unknown event", R"(<event id="ev_unknown" dutyDays="0"/>)",
         {"scenarioEvent == null",
          "(eventSpecification[i].parameters == null || eventSpecification[i].parameters.data.IsNullOrEmpty())",
          "CAN'T SPAWN EVENT: ev_unknown"}},
        {"refusing event", R"(<event id="ev_a" dutyDays="0"/>)",
         {"(eventSpecification[i].parameters == null || eventSpecification[i].parameters.data.IsNullOrEmpty())",
          "scenarioEvent.CheckPrerequisites() == false", "CAN'T SPAWN EVENT: ev_a"}},
    };
    // The refusals hold for all cases at once; which of them is met depends on the ids a case
    // lists.
    incidents.refused = {"rep_x"};
    calls.refused = {"c_x"};
    events.prerequisites = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Each pass adds another sm_p to the game's list, so the module is activated through its
        // pointer and not looked up by id.
        auto m = LoadOne(std::string("<storyModule id=\"sm_p\">") + c.entries + "</storyModule>");
        EXPECT_FALSE(m->Activate());
        std::vector<std::string> warnings;
        // rfind with position 0 matches at the start of the text alone, so this drops the warnings
        // that begin with these words and keeps the rest in order.
        for (const std::string& w : log.Messages(LogLevel::Warning))
            if (w.rfind("No incident is assigned", 0) != 0) warnings.push_back(w);
        std::vector<std::string> expected = c.warnings;
        expected.push_back("FAILED TO ACTIVATE STORY MODULE sm_p - PREREQUISITES NOT MET");
        EXPECT_EQ(warnings, expected);
        // A refused module keeps the state it had before the attempt, so it is not taken for a
        // running or a failed one.
        EXPECT_EQ(m->completionState, CompletionState::UNKNOWN);
    }
}

TEST_F(StoryModuleTest, AnActiveModuleRefusesAgainAndWeatherModulesExcludeEachOther) {
    auto plain = LoadOne(R"(<storyModule id="sm_plain"/>)");
    ASSERT_TRUE(plain->Activate());
    EXPECT_FALSE(plain->Activate());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FAILED TO ACTIVATE STORY MODULE sm_plain - ALREADY ACTIVE"));

    // The active module with weather that stands in the way is sm_w itself: the rule does not
    // leave out the module being asked. The second attempt therefore ends in PREREQUISITES NOT
    // MET, where sm_plain got ALREADY ACTIVE.
    auto weather = LoadOne(R"(<storyModule id="sm_w"><weather dutyDays="0"><scriptedWeather/></weather></storyModule>)");
    ASSERT_TRUE(weather->Activate());
    log.Clear();
    EXPECT_FALSE(weather->Activate()) << "the weather rule comes before the active check";
    EXPECT_TRUE(log.Contains("Story module sm_w, not started because different story module with weatherSpecification "
                             "is started"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FAILED TO ACTIVATE STORY MODULE sm_w - PREREQUISITES NOT MET"));
}

TEST_F(StoryModuleTest, ObjectivesDecideSuccessAndFailure) {
    // The last two fields are script run counts, read from game levels. Failure runs UpCallLevel
    // and success runs UpSMLevel, each adding one, so from a start of 0 the level equals the
    // number of runs.
    struct Case {
        const char* name;
        std::vector<ObjectiveCompletionState> states;
        CompletionState result;
        int failScripts, successScripts;
    };
    using O = ObjectiveCompletionState;
    const std::vector<Case> cases = {
        {"all completed", {O::COMPLETED, O::COMPLETED}, CompletionState::COMPLETED, 0, 1},
        {"one still going", {O::COMPLETED, O::IN_PROGRESS}, CompletionState::IN_PROGRESS, 0, 0},
        // As written Fail, its script and analytics ran once per failed objective.
        {"two failed fail once", {O::FAILED, O::FAILED}, CompletionState::FAILED, 1, 0},
        {"a failure beside a success", {O::COMPLETED, O::FAILED}, CompletionState::FAILED, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a module of the same id, so the one before is removed and the two levels
        // go back to 0 before anything is counted.
        game->storyModulesList.clear();
        game->currentCallLevel = game->currentSMLevel = 0;
        auto m = LoadOne(R"(<storyModule id="sm_o" actionOnFail="UpCallLevel();" actionOnSuccess="UpSMLevel();">
            <objective id="o1"/><objective id="o2"/></storyModule>)");
        ASSERT_TRUE(m->Activate());
        ASSERT_EQ(m->objectives->size(), 2u);
        // The states are written directly after activation and before the duty, so that the duty's
        // end finds them decided.
        for (std::size_t i = 0; i < c.states.size(); ++i) (*m->objectives)[i]->completionState = c.states[i];
        manager->StartInManagementDeployment(true);
        manager->StartDuty(false);
        manager->EndDuty(false, "");
        EXPECT_EQ(m->completionState, c.result);
        EXPECT_EQ(game->currentCallLevel, c.failScripts);
        EXPECT_EQ(game->currentSMLevel, c.successScripts);
        // A module that has ended lets go of its duty signals, while one still in progress must
        // keep listening for the next duty.
        EXPECT_EQ(StoryModuleRuntime::Of(*m)->Subscribed(), c.result == CompletionState::IN_PROGRESS);
        // The case still in progress would otherwise stay subscribed and answer the duty of the
        // next pass. For modules that have ended there is nothing left to undo.
        StoryModuleRuntime::UnsetHandlers(*m);
    }
}

TEST_F(StoryModuleTest, WithoutObjectivesOnlyANonControlFreeGameModuleEndsWithItsDuty) {
    // The three modules have no objectives and differ in kind: a free-game module of a secondary
    // tier, a free-game one with no tier given, which counts as control, and one that is not
    // free-game. The first is expected to end with the duty.
    Load(R"(<storyModule id="sm_secondary"><freegame tier="SECONDARY"/><event id="ev_long" dutyDays="0" timeToStart="1000"/></storyModule>
            <storyModule id="sm_control"><freegame/></storyModule>
            <storyModule id="sm_campaign"/>)");
    for (const auto& m : game->storyModulesList) ASSERT_TRUE(m->Activate());
    EXPECT_EQ(StoryModuleListing::ActiveIds(), (std::vector<std::string>{"sm_secondary", "sm_control", "sm_campaign"}));
    manager->StartInManagementDeployment(true);
    manager->StartDuty(false);
    manager->EndDuty(false, "");
    // The line says duty 1 although duty 0 was played, because the number has already gone up when
    // the module ends.
    EXPECT_TRUE(log.Contains("StoryModule sm_secondary ended with success on duty 1"));
    EXPECT_NE(std::find(events.steps.begin(), events.steps.end(), "ev_long stop"), events.steps.end())
        << "the module's end stops the event it started";
    EXPECT_TRUE(StoryModuleRuntime::Of(*game->storyModulesList[0])->RunningScenarioEvents().empty());
    // No free-game module runs any more: the free game's director, after the
    // duty's end, puts it back among the candidates.
    EXPECT_TRUE(InOrder({"StoryModule sm_secondary ended with success on duty 1", "Restarted storyModules completion state"}));
    // The state alone would not show the success, since the restart has already put COMPLETED back
    // to UNKNOWN. That is why the log order is checked above.
    EXPECT_EQ(game->storyModulesList[0]->completionState, CompletionState::UNKNOWN);
    EXPECT_EQ(game->storyModulesList[1]->completionState, CompletionState::IN_PROGRESS);
    EXPECT_EQ(game->storyModulesList[2]->completionState, CompletionState::IN_PROGRESS);
    EXPECT_EQ(StoryModuleListing::ActiveIds(), (std::vector<std::string>{"sm_control", "sm_campaign"}));
}

// One module's failing duty-start step is logged; the next module's duty
// start still runs.
TEST_F(StoryModuleTest, AFailingStepOfOneModuleLeavesTheOthersGoing) {
    Load(R"(<storyModule id="sm_first"><event id="ev_a" dutyDays="0"/></storyModule>
            <storyModule id="sm_second"><mail id="mail_a" dutyDays="0"/></storyModule>)");
    storyServices->AddType("mail_a");
    for (const auto& m : game->storyModulesList) ASSERT_TRUE(m->Activate());
    // Set after activation to make the purpose plain: the flag is read in StartEvent, so it
    // strikes in the duty start step. sm_first was activated first, and its exception must not
    // keep the signal from reaching sm_second.
    events.throwOnStart = true;
    manager->StartInManagementDeployment(true);
    manager->StartDuty(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Story module sm_first failed in its duty start step"));
    EXPECT_EQ(storyServices->mails, (std::vector<std::string>{"mail_a"}));
}

TEST_F(StoryModuleTest, AGoneModuleDoesNothingAndSubscribingTwiceLeavesOneSubscription) {
    auto m = LoadOne(R"(<storyModule id="sm_a"><exec dutyDays="*" mode="MANAGEMENT" expr="UpSMLevel();"/></storyModule>)");
    ASSERT_TRUE(m->Activate());
    // Activate has already subscribed the module. These two calls repeat it by both routes,
    // directly and through the duty side's story service, and the counts below must not grow.
    StoryModuleRuntime::SetupHandlers(*m);
    DutyServices::Story().SetupHandlers(*m);
    EXPECT_EQ(manager->ManagementStarted.SubscriberCount(), 1u);
    EXPECT_EQ(manager->DutyEnded.SubscriberCount(), 3u) << "the module's two and the delayed scripts' queue";
    // The level is measured against its value here and not against 0. A rise of exactly 1 shows
    // that the "*" entry ran once, not once per repeated subscription.
    const int32_t level = game->currentSMLevel;
    manager->StartInManagementDeployment(true);
    EXPECT_EQ(game->currentSMLevel, level + 1);

    // The console's list reload drops the records without unsubscribing.
    game->storyModulesList.clear();
    m.reset();
    manager->StartInManagementDeployment(true);
    manager->StartDuty(false);
    manager->EndDuty(false, "");
    EXPECT_EQ(game->currentSMLevel, level + 1);
    // The signals must pass without complaint as well as without effect, so no error line may name
    // the gone module.
    for (const std::string& line : log.Messages(LogLevel::Error)) EXPECT_EQ(line.find("sm_a"), std::string::npos) << line;
}

// A save loaded in the game's place: the old game's modules go, and their
// run-time parts (scripts, listeners) with them once the new game's run.
TEST_F(StoryModuleTest, AGoneGamesModulesLetGoOfTheirPartsWhenTheNextGamesRun) {
    auto m = LoadOne(R"(<storyModule id="sm_a"><exec dutyDays="*" mode="MANAGEMENT" expr="UpSMLevel();"/></storyModule>)");
    ASSERT_TRUE(m->Activate());
    StoryModuleRuntime::SetupHandlers(*m);
    const std::size_t managing = manager->ManagementStarted.SubscriberCount();
    const std::size_t loading = SceneLoader::OnSceneActivation.SubscriberCount();
    // Weak pointers watch the executor and the script without keeping them alive, which would
    // defeat the check further down.
    const std::weak_ptr<StoryModuleExecutor> executor = StoryModuleRuntime::Of(*m)->Executor();
    const std::weak_ptr<StoryModuleScript> script = StoryModuleRuntime::Of(*m)->Script();

    // Made while the first is held, so it stands at an address of its own.
    auto next = LoadOne(R"(<storyModule id="sm_a"><exec dutyDays="*" mode="MANAGEMENT" expr="UpSMLevel();"/></storyModule>)");
    // Both modules carry the id sm_a, so the old one is picked out by pointer. The next line then
    // drops the test's own reference.
    std::erase(game->storyModulesList, m);
    m.reset();
    // Asking for the new module's runtime is the step that lets go of what gone modules left
    // behind, so it has to come after the reset and before the checks below.
    ASSERT_NE(StoryModuleRuntime::Of(*next), nullptr);
    EXPECT_TRUE(executor.expired());
    EXPECT_TRUE(script.expired());
    // The new module is not activated yet and adds no subscription of its own, so the count falls
    // by exactly the old module's one.
    EXPECT_EQ(manager->ManagementStarted.SubscriberCount(), managing - 1);
    EXPECT_EQ(SceneLoader::OnSceneActivation.SubscriberCount(), loading - 1);

    ASSERT_TRUE(next->Activate());
    StoryModuleRuntime::SetupHandlers(*next);
    const int32_t level = game->currentSMLevel;
    manager->StartInManagementDeployment(true);
    // Both modules have the same script, so a handler left over from the old one would show here
    // as a rise of 2.
    EXPECT_EQ(game->currentSMLevel, level + 1) << "the new game's module runs, once";
}

// A library of the test: one function that answers the language's error
// marker, one that scripts may not reach.
class MarkerLibrary {
public:
    // Both functions are described under their names, but Marker alone is marked for scripts.
    // Secret can thus be found and still be refused, which is a different case from an unknown
    // name.
    static void Describe(engine::ClassBuilder<MarkerLibrary>& c) {
        c.method("Marker", &MarkerLibrary::Marker).scriptCallable();
        c.method("Secret", &MarkerLibrary::Secret);
    }
    ExpressionStatus Marker() { return ExpressionStatus::ERROR; }
    bool Secret() {
        ++secretCalls;
        return true;
    }
    // Counts the calls that really reached Secret, since the value handed back would not prove
    // that the function was never run.
    int secretCalls = 0;
};

TEST_F(StoryModuleTest, TheExecutorReportsAFailedScriptAndAnExceptionAndRefusesUnmarkedFunctions) {
    auto m = LoadOne(R"(<storyModule id="sm_a"/>)");
    StoryModuleRuntime* runtime = StoryModuleRuntime::Of(*m);
    ASSERT_TRUE(runtime);
    // A script that cannot be run gives an empty value and a log line with the module's id, the
    // object's type and the expression; the exception does not reach the caller.
    EXPECT_TRUE(runtime->ExecuteActions("Nope();").IsNone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script exception at story module of id: sm_a, for object of type "
                                              "StoryModuleScript, offending expression Nope();"));
    EXPECT_TRUE(runtime->ExecuteActions("").IsNone()) << "an empty script is not run";

    auto library = std::make_shared<MarkerLibrary>();
    // The scope is the object whose functions the expression may name, here the library in place
    // of the module's own script. The invoker remains the module's script.
    const ExprValue scope = engine::Value::From(library);
    const ExprValue invoker = engine::Value::From(runtime->Script());
    // A function that answers the error marker is not an exception: the marker comes back to the
    // caller as the result, and the log line is worded differently.
    EXPECT_EQ(runtime->Executor()->Exec("sm_a", invoker, "Marker();", scope), QuorvaneExpressions::ERROR());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script execution error in: Marker();"));

    log.Clear();
    EXPECT_TRUE(runtime->Executor()->Exec("sm_a", invoker, "Secret();", scope).IsNone());
    EXPECT_EQ(library->secretCalls, 0) << "scripts are outside input: only marked functions run";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Method Secret has no 'ScriptCallable' attribute"));
    // The level is static and shared by all expressions, so a change left behind by the refused
    // call would carry over to whatever is evaluated next.
    EXPECT_EQ(FuncCall::VerificationLevel, FuncCallVerificationLevel::ERROR) << "the level is restored";

    // Run after the failures on the same runtime, which shows that a failed or refused script
    // leaves the executor usable.
    EXPECT_EQ(runtime->ExecuteActions("SetSMLevel(3);"), ExprValue(true)) << "the module's own functions";
    EXPECT_EQ(game->currentSMLevel, 3);
}

}  // namespace

// Makes the described names known to the reflection that script calls go through. It stands
// outside the unnamed namespace, whose names are still visible in the rest of this source.
CR_REGISTER(MarkerLibrary);
