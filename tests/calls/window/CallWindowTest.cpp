// The call window's states: one call at a time, the veto, the pick-up
// deadline, forced calls, locating the caller (and giving up) and ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calls/scheduler/CallServices.h"
#include "calls/window/CallWindowSeams.h"
#include "foundation/updates/RoutineRunner.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "tests/calls/window/CallWindowTestSupport.h"

using engine::LogLevel;

// Starts two calls back to back: the second may not even log its start while the first holds the
// window, and it rings by itself once the first has ended.
TEST_F(CallWindowTest, ASecondCallWaitsUntilTheFirstHasEnded) {
    Start("c_window");
    Start("c_window_forced");
    ASSERT_TRUE(RunUntil([&] { return window->CurrentConversation() != nullptr; }));
    // Half a second in which a second call that did not wait would show itself.
    RunFrames(30);
    EXPECT_EQ(window->CurrentConversation()->id, "c_window");
    EXPECT_FALSE(log.Contains(LogLevel::Info, "starting call c_window_forced")) << "the second call must wait";

    // The first call is still ringing here; ending it without a pick-up is enough to free the
    // window.
    window->EndConversation();
    ASSERT_TRUE(RunUntil([&] { return window->CurrentConversation() != nullptr; }));
    EXPECT_EQ(window->CurrentConversation()->id, "c_window_forced");
    EXPECT_EQ(window->StateName(), "ringing");
}

TEST_F(CallWindowTest, AVetoedCallFreesTheWindowAndItsIcon) {
    bool veto = true;
    // The listener reads the flag by reference, so the same subscription vetoes the first call and
    // lets the later one through.
    engine::Subscription listener = CallWindow::CallStarting.Subscribe(
        [&veto](const std::string&, CallWindow::StartCallEventArgs& args) { args.canStart = !veto; });
    Start("c_window");
    ASSERT_TRUE(RunUntilLog("Call c_window not started"));
    EXPECT_FALSE(window->AnyCallIsPlaying());
    EXPECT_EQ(window->CurrentConversation(), nullptr);
    ASSERT_FALSE(screens.icons.empty());
    // An empty name as the last icon request means that the icon was cleared.
    EXPECT_EQ(screens.icons.back(), "") << "the call icon goes with the vetoed call";

    veto = false;
    Start("c_window");
    EXPECT_TRUE(RunUntil([&] { return window->StateName() == "ringing"; })) << "a later call rings";
}

// Lets a call ring unanswered and follows it to its deadline: it is announced once, the call is
// ignored with a penalty of 10, and the window becomes free without a report.
TEST_F(CallWindowTest, AnUnansweredCallIsIgnoredAtItsDeadlineWithThePenaltyOnItsCallerScene) {
    int deadlines = 0;
    engine::Subscription listener = CallWindow::OnCallPickUpDeadline.Subscribe([&] { ++deadlines; });
    Start("c_window");
    ASSERT_TRUE(RunUntil([&] { return window->StateName() == "ringing"; }));
    // Timed from the moment of ringing, because loading the call takes frames of its own.
    const double rang = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return deadlines > 0; }, 60 * 40));
    // 35 game seconds at speed one, after the first half second.
    EXPECT_NEAR(engine::Time::timeAsDouble() - rang, 35.5, 0.1);
    EXPECT_EQ(deadlines, 1);
    EXPECT_EQ(incidents.opinionOnIgnore, -10);
    ASSERT_EQ(incidents.ignored.size(), 1u);
    EXPECT_EQ(incidents.ignored[0], std::make_pair(std::string("c_window"), -10));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ignored call 'c_window'"));
    EXPECT_TRUE(platform.Has("ENDED", "PICKUP TIMEOUT"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "OpenReportForm")) << "a call never picked up opens no report";
    EXPECT_EQ(window->StateName(), "free");
}

TEST_F(CallWindowTest, AForcedCallIsPickedUpAtItsDeadlineAndLocatedBeforeItEnds) {
    int forced = 0;
    // For a forced call the window only raises the event, and the listener has to start the
    // conversation, as is done here from inside the handler.
    engine::Subscription listener = CallWindow::OnCallForced.Subscribe([&] {
        ++forced;
        window->StartConversation();
    });
    Start("c_window_forced");
    ASSERT_TRUE(RunUntil([&] { return forced > 0; }, 60 * 15));
    ASSERT_TRUE(RunUntil([&] { return window->WaitingForAnswer(); }));
    // Two more seconds would bring out a second forcing or a late ignore.
    RunFrames(120);
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(incidents.ignored.empty()) << "a forced call is never ignored at its deadline";

    // The window drops the call at its end, so the test keeps its own reference to look at the
    // location afterwards.
    std::shared_ptr<Conversation> call = window->CurrentConversation();
    // This call has no location yet, so its end first spawns the caller's scene and then finishes.
    window->EndConversation();
    ASSERT_TRUE(RunUntilLog("CALL ENDED"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Ending conversation with set location"));
    EXPECT_TRUE(call->isLocationSet);
    EXPECT_EQ(incidents.sceneSpawns, 1);
    EXPECT_TRUE(incidents.scene->aarLines.empty()) << "located as UNKNOWN: no after-action line";
}

// Without the duty screen (the screens' seam at its default) the window's own
// pick-up button stands in for the new-call bar, and a forced call is picked
// up at its deadline; once the duty screen answers, neither happens.
TEST_F(CallWindowTest, WithoutTheDutyScreenTheWindowsPickUpButtonStandsInForTheNewCallBar) {
    // Swaps given no replacement just remember the present seams and put them back when the test
    // ends, because Install writes over them.
    SeamSwap calls(DutyServices::calls);
    SeamSwap starter(CallServices::starter);
    CallWindowSeams::Install();
    for (const bool dutyScreen : {false, true}) {
        SCOPED_TRACE(dutyScreen ? "the duty screen answers" : "the default");
        // A null seam falls back to the default screens, under which the window has to help
        // itself.
        CallWindowServices::screens = dutyScreen ? &screens : nullptr;
        screens.newCallShown = 0;
        Start("c_window_forced");
        ASSERT_TRUE(RunUntil([&] { return window->StateName() == "ringing"; }));
        EXPECT_EQ(window->pickUpBtn->activeSelf(), !dutyScreen);
        EXPECT_EQ(screens.newCallShown, dutyScreen ? 1 : 0);
        // With the duty screen answering, the full 15 seconds pass and the call is still not
        // picked up, as nobody here listens to the forcing event.
        const bool pickedUp = RunUntil([&] { return window->WaitingForAnswer(); }, 60 * 15);
        EXPECT_EQ(pickedUp, !dutyScreen) << "the forced call at its deadline";
        EXPECT_FALSE(window->pickUpBtn->activeSelf());
        window->EndConversation();
        // A forced call without a location is located before it ends, so the next round has to
        // wait until the window is free.
        RunUntil([&] { return window->StateName() == "free"; }, 60 * 10);
    }
    // The record of defaults that were called shows that the first round really went through the
    // default.
    const std::vector<std::string>& reached = SeamBase::DefaultsReached();
    EXPECT_NE(std::find(reached.begin(), reached.end(), "ICallWindowScreens::ShowNewConversationButton"),
              reached.end());
}

// Follows answer 3 to the caller's locating line and on to the call's own end. Being located by
// the dialogue leaves a different after-action line than a search that runs out.
TEST_F(CallWindowTest, LocatingByTheCallsLineAddsItsAfterActionLineAndCentresTheMap) {
    PickUpAndWaitForAnswer("c_window");
    int raised = 0;
    engine::Subscription listener = window->setLocation.Subscribe([&] { ++raised; });
    Answer("3")->Press();
    ASSERT_TRUE(RunUntil([&] { return window->CurrentConversation() && window->CurrentConversation()->isLocationSet; }));
    // Two further frames would show a second raise of the event.
    RunFrames(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(incidents.scene->aarLines, std::vector<std::string>{"aar_set_caller_location_dialogue"});
    EXPECT_GE(incidents.scene->centred, 1);
    EXPECT_EQ(window->locationPanel->incidentLocationAddress->text, "Boulevard Albert 1er");
    ASSERT_TRUE(RunUntilLog("CALL ENDED"));
}

// Giving up must still raise setLocation: event actions wait on it, and a
// forced call's end waits for the location.
TEST_F(CallWindowTest, LocatingGivesUpWithAnErrorAndStillReportsWhenNoSceneCanCome) {
    // Each row switches off one step of locating, the incident or the scene's spawn, and names the
    // error expected for it.
    struct Case {
        const char* name;
        bool spawnIncident, spawnScene;
        const char* error;
    } kCases[] = {
        {"no incident", false, true, "Cannot locate call c_window: it has no incident on the map"},
        {"spawner gives up", true, false, "Cannot locate call c_window: no caller scene was spawned"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        incidents.spawnIncident = c.spawnIncident;
        incidents.spawnScene = c.spawnScene;
        // The log must be empty for each row, or the wait for "CALL ENDED" would be met by the row
        // before.
        log.Clear();
        PickUpAndWaitForAnswer("c_window");
        int raised = 0;
        engine::Subscription listener = window->setLocation.Subscribe([&] { ++raised; });
        std::shared_ptr<Conversation> call = window->CurrentConversation();
        // Runs the line's action directly, without playing the dialogue up to it.
        window->Action("setlocation");
        // Giving up has to come within 30 frames, half a second, and not after a long wait.
        ASSERT_TRUE(RunUntil([&] { return raised > 0; }, 30));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_TRUE(call->isLocationSet) << "the call does not wait for a scene that cannot come";
        window->EndConversation();
        ASSERT_TRUE(RunUntilLog("CALL ENDED"));
    }
}

// A search time of 0 or -1 means that the call is never located by time, however long it lasts.
TEST_F(CallWindowTest, OnlyACallWithASearchTimeIsLocatedWhenItRunsOut) {
    struct Case {
        float timeToSetLocation;
        bool located;
    };
    for (const Case& c : {Case{100, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.timeToSetLocation);
        log.Clear();
        PickUpAndWaitForAnswer("c_window");
        std::shared_ptr<Conversation> call = window->CurrentConversation();
        call->timeToSetLocation = c.timeToSetLocation;
        // The smaller value is taken so that time left never exceeds the search time: 100 becomes
        // 0.01, while 0 and -1 stay as they are.
        call->timeLeftToSetLocation = std::min(c.timeToSetLocation, 0.01f);
        // A step of 1000 seconds runs past any time left, so looking at the time left alone would
        // locate the calls with 0 and -1 as well.
        window->IterateUnmappedCalls(1000.0f);
        EXPECT_EQ(log.Contains(LogLevel::Info, "Conversation located automatically c_window"), c.located);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "Cannot locate call"));
        RunFrames(2);
        window->EndConversation();
        ASSERT_TRUE(RunUntilLog("CALL ENDED"));
    }
}

TEST_F(CallWindowTest, TheAutomaticLocationRunsOnTheSharedRunnerAndStopsOnceTheWindowIsGone) {
    // With a shared runner in place the locating routine is started there, and so it does not die
    // with the window.
    engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    // The spawn takes 30 frames, which leaves time to destroy the window in the middle of it.
    incidents.spawnFrames = 30;
    PickUpAndWaitForAnswer("c_window");
    std::shared_ptr<Conversation> call = window->CurrentConversation();
    call->timeLeftToSetLocation = 0.01f;
    // A step of 0.02 is longer than the 0.01 left, so the search runs out in this one call.
    window->IterateUnmappedCalls(0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Conversation located automatically c_window"));
    EXPECT_TRUE(platform.Has("AUTO-LOCATED", "2"));
    RunFrames(2);
    // The spawn must have begun before the window goes, or the test would prove nothing about a
    // routine under way.
    ASSERT_EQ(incidents.sceneSpawns, 1);

    // The window goes while the spawner works: the routine outlives it and does nothing.
    engine::Object::Destroy(window->gameObject());
    // Twice the spawn's length: the routine wakes up after the spawn, finds no window and leaves
    // the call and the scene untouched.
    RunFrames(60);
    EXPECT_FALSE(call->isLocationSet);
    EXPECT_TRUE(incidents.scene->aarLines.empty());
}

TEST_F(CallWindowTest, TheAutomaticLocationOfAnAnsweredCallAddsTheSearchLine) {
    PickUpAndWaitForAnswer("c_window");
    std::shared_ptr<Conversation> call = window->CurrentConversation();
    // The search time is counted down by hand, one frame's worth at a time, with a limit of 61
    // seconds in case the call is never located.
    for (int i = 0; i < 61 * 60 && !call->isLocationSet; ++i) {
        window->IterateUnmappedCalls(1.0f / 60);
        engine::Engine::Frame();
    }
    RunFrames(3);
    EXPECT_TRUE(call->isLocationSet);
    // A search that ran out leaves its own after-action line, distinct from the one for a caller
    // located by the dialogue.
    EXPECT_EQ(incidents.scene->aarLines, std::vector<std::string>{"aar_set_caller_location_bts"});
}

// A call played without typing (the test mode) reaches its end while its
// line is still locating the caller: the end waits until the caller's scene
// is on the map, instead of stopping its spawn half-way.
TEST_F(CallWindowTest, AnEndWhileTheCallsLineLocatesWaitsForTheCallersScene) {
    // The scene needs several frames, so the end is asked for while the locating is still at work.
    incidents.spawnFrames = 5;
    PickUpAndWaitForAnswer("c_window");
    std::shared_ptr<Conversation> call = window->CurrentConversation();
    window->Action("setlocation");
    window->EndConversation();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "CALL ENDED")) << "the end waits for the location";
    ASSERT_TRUE(RunUntilLog("CALL ENDED"));
    EXPECT_TRUE(call->isLocationSet);
    // One spawn shows that the end waits for the locating under way and does not begin a second
    // one.
    EXPECT_EQ(incidents.sceneSpawns, 1);
    // The line of the dialogue proves which locating won: one started by the call's end would have
    // left no line.
    EXPECT_EQ(incidents.scene->aarLines, std::vector<std::string>{"aar_set_caller_location_dialogue"});
    EXPECT_EQ(window->StateName(), "free");
}

TEST_F(CallWindowTest, EndingACallWritesTheEndLineAndFreesTheWindow) {
    PickUpAndWaitForAnswer("c_window");
    int ended = 0;
    engine::Subscription listener = CallWindow::CallEnded.Subscribe([&] { ++ended; });
    window->EndConversation();
    // No frame runs between the end and these checks, so the event, the end line and the free
    // state all come within the call to EndConversation.
    EXPECT_EQ(ended, 1);
    // The caller spoke last, so the end line follows directly on the closed colour tag of that
    // line.
    EXPECT_TRUE(window->wholeDialogue.ends_with("\n</color>CONVERSATION ENDED")) << window->wholeDialogue;
    // The 2 is the caller's line at which the call stood when it was ended.
    EXPECT_TRUE(platform.Has("ENDED", "ENDED WITH 2"));
    EXPECT_EQ(window->StateName(), "free");
    EXPECT_FALSE(window->endCallBtn->activeSelf());
    EXPECT_EQ(window->dialogueOptions->childCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CALL ENDED"));
}

// The window leaves the screen when its call ends, the transcript going with
// the call; a later call left ringing starts from an empty transcript, so its
// text is its end line alone, and is ignored.
TEST_F(CallWindowTest, TheWindowClosesWhenACallEndsAndAnUnansweredCallHoldsOnlyItsEndLine) {
    PickUpAndWaitForAnswer("c_window");
    // Kept by the test because the window no longer holds the call when its transcript is read.
    std::shared_ptr<Conversation> answered = window->CurrentConversation();
    ASSERT_TRUE(window->root->activeSelf());
    window->EndConversation();
    EXPECT_FALSE(window->root->activeSelf()) << "the ended call's window stays on screen";
    // The transcript is handed over to the call and stays readable there after the window has
    // closed.
    EXPECT_TRUE(answered->text.ends_with("\n</color>CONVERSATION ENDED")) << answered->text;

    int deadlines = 0;
    engine::Subscription listener = CallWindow::OnCallPickUpDeadline.Subscribe([&] { ++deadlines; });
    Start("c_window");
    ASSERT_TRUE(RunUntil([&] { return window->CurrentConversation() != nullptr; }));
    // Taken while the call rings; after the deadline the window has already let it go.
    std::shared_ptr<Conversation> unanswered = window->CurrentConversation();
    ASSERT_TRUE(RunUntil([&] { return deadlines > 0; }, 60 * 40));
    EXPECT_EQ(unanswered->text, "CONVERSATION ENDED");
    EXPECT_EQ(window->dialogueText->text, "CONVERSATION ENDED");
    EXPECT_FALSE(window->root->activeSelf());
    ASSERT_EQ(incidents.ignored.size(), 1u);
    EXPECT_EQ(window->StateName(), "free");
}

// The duty's end (a duty finished at once) drops the window's call whatever
// it is doing: the window leaves the screen over which the summary comes,
// with an empty transcript, and nothing of the call goes on after it: no
// deadline, no ignore, no end, no locating. The next call rings.
TEST_F(CallWindowTest, TheDutysEndDropsTheWindowsCallInEveryStateAndTheNextCallRings) {
    // The fixture's window was created before there was a game manager. It is replaced by one
    // created after the manager, so that the new window can hear the duty's end, and the frame in
    // between lets the old one go.
    engine::Object::Destroy(window->gameObject());
    RunFrames(1);
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    window = CallWindow::Create();
    struct Case {
        // Also the name StateName() must return once the row's steps are done, which proves that
        // the state was reached.
        const char* state;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"loading", [&] { Start("c_window"); }},
        {"ringing",
         [&] {
             Start("c_window");
             RunUntil([&] { return window->StateName() == "ringing"; });
         }},
        {"waiting for an answer", [&] { PickUpAndWaitForAnswer("c_window"); }},
        {"ending with location",
         [&] {
             PickUpAndWaitForAnswer("c_window_forced");
             // A spawn of 600 frames keeps the forced call in its locating end for 10 seconds,
             // long enough to end the duty in the middle of it.
             incidents.spawnFrames = 600;
             window->EndConversation();
             RunFrames(2);
         }},
    };
    int ended = 0, deadlines = 0, forced = 0;
    engine::Subscription onEnd = CallWindow::CallEnded.Subscribe([&] { ++ended; });
    engine::Subscription onDeadline = CallWindow::OnCallPickUpDeadline.Subscribe([&] { ++deadlines; });
    engine::Subscription onForced = CallWindow::OnCallForced.Subscribe([&] { ++forced; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.reach();
        ASSERT_EQ(window->StateName(), c.state);
        // May be null, as a call that is still loading need not be the window's current one yet;
        // its location is therefore checked only if there is a call.
        std::shared_ptr<Conversation> call = window->CurrentConversation();
        // The subscriptions last for all rows, and the call ended at the bottom of the loop counts
        // too, so the counters start from zero here.
        ended = deadlines = forced = 0;
        log.Clear();
        incidents.ignored.clear();
        manager->DutyEnded.Invoke();
        EXPECT_EQ(window->StateName(), "free");
        EXPECT_FALSE(window->root->activeSelf());
        EXPECT_EQ(window->dialogueText->text, "");
        EXPECT_EQ(window->wholeDialogue, "");

        // Past the pick-up deadline and the locating scene's spawn.
        RunFrames(60 * 40);
        EXPECT_EQ(window->StateName(), "free");
        EXPECT_EQ(window->CurrentConversation(), nullptr) << "a call loading at the end rang after it";
        // The sum is zero only if none of the three events came, since the counters never go down.
        EXPECT_EQ(ended + deadlines + forced, 0);
        EXPECT_TRUE(incidents.ignored.empty());
        EXPECT_FALSE(log.Contains(LogLevel::Info, "CALL ENDED"));
        if (call) {
            EXPECT_FALSE(call->isLocationSet);
        }
        EXPECT_EQ(window->dialogueText->text, "") << "the dropped call's lines went on";

        // Back to a quick spawn, so that the slow one of the last row does not leak into another
        // call.
        incidents.spawnFrames = 1;
        Start("c_window");
        EXPECT_TRUE(RunUntil([&] { return window->StateName() == "ringing"; })) << "the next call never rang";
        // The ringing call is ended so that the next row finds a free window.
        window->EndConversation();
        RunFrames(1);
    }
}

TEST_F(CallWindowTest, EveryTextTheWindowShowsIsPackagedInEnglish) {
    for (const char* key :
         {"text.descriptions.call_DialogTitle_CALLLER", "text.descriptions.call_DialogTitle_OPERATOR_REDIRECTED",
          "text.descriptions.CONVERSATION ENDED", "text.descriptions.Call Incident Ignore", "text.descriptions.IgnorCall",
          "text.descriptions.distanceKm", "text.descriptions.distanceMeters",
          "text.descriptions.Localization not available", "text.descriptions.Location1"}) {
        // Declared inside the loop, so a text found for one key cannot hide an empty one for the
        // next.
        std::string text;
        EXPECT_TRUE(LEManager::TryGet(key, text) && !text.empty()) << key;
    }
}

TEST_F(CallWindowTest, CallSpacingSharesTheDutyBetweenItsCallsAndWaitingCallsStopOutsideADuty) {
    TimeController::SetDutyTime(1000);
    TimeController::SetTimeSinceDutyStart(0);
    // 3 and 1 make four calls, and the spacing of 200 is 1000 / (4 + 1): the duty is shared into
    // one more part than there are calls.
    window->SetUpNextDuty(3, 1);
    EXPECT_EQ(window->callsToRun, 4);
    EXPECT_FLOAT_EQ(window->preferredTime, 200);
    EXPECT_FLOAT_EQ(window->lastCallStart, 0);

    // A call waiting on the window's start queue outlives the end of the call
    // in the window; outside a duty it is then skipped.
    Start("c_window_forced");
    ASSERT_TRUE(RunUntil([&] { return window->CurrentConversation() != nullptr; }));
    ASSERT_NE(window->StartQueue(), nullptr);
    // Put on the queue directly, so the test has a second call waiting while the first still holds
    // the window.
    window->StartQueue()->StartRoutine(window->TryStartCall("c_window", false, {}, "1", nullptr));
    RunFrames(5);
    // The waiting call may not be judged yet: whether it is skipped is decided once the window is
    // free.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Skipping waiting call c_window")) << "it waits for the window";
    window->EndConversation();
    window->EndConversation();  // a forced call is located first, then ends
    RunFrames(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipping waiting call c_window"));
    // The duty time is static, so it is set back to zero for the tests that follow.
    TimeController::SetDutyTime(0);
}
