/*
 * Carries one phone call at a time from loading through ringing, talking and locating to its end.
 * StartCall loads the conversation and hands it to Ring, which starts the pick-up deadline;
 * StartConversation then plays it, and EndConversation, IgnoreCallIncident or Close takes it down.
 * anyCallIsPlaying is the gate between calls: StartCall takes it, and the routines that wait for a
 * free window poll it frame by frame. Locating runs beside the talk and may outlast it, so
 * settingLocation and endWhileLocating_ put off an end that arrives in the middle of it. Members
 * are shared by all these routines, so what was true before a co_yield has to be checked again
 * after it.
 */
#include "calls/window/CallWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/audio/AudioMixer.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/DialogueOption.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"

using engine::Log;

namespace {

// The call id becomes part of the event's first argument: call "fire" reports under
// "DIALOGUE_fire".
void Analytics(const std::string& callId, const std::string& action, const std::string& label) {
    DutyServices::Platform().AnalyticsEvent("DIALOGUE_" + callId, action, label, 0);
}

// SetLocation indexes this table with the numeric value of SetLocationType, so the entries must
// keep the enum's order and a new enum value needs its own entry. An empty entry adds no line to
// the scene.
const char* kLocatedLines[] = {"aar_set_caller_location_dialogue", "aar_set_caller_location_bts", ""};

}  // namespace

// ---- creation ---------------------------------------------------------------

CallWindow* CallWindow::Create() {
    auto object = engine::GameObject::Create("CallWindow");
    CallWindow* window = object->AddComponent<CallWindow>();
    window->startQueue_ = object->AddComponent<CallStartQueue>();
    return window;
}

// Hands over each event's subscriber count with its name, so that a handler left hooked can be
// traced to its event.
void CallWindow::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(CallStarting.SubscriberCount(), "CallStarting");
    verifier.VerifyUnhooked(CallStarted.SubscriberCount(), "CallStarted");
    verifier.VerifyUnhooked(CallPickedUp.SubscriberCount(), "CallPickedUp");
    verifier.VerifyUnhooked(CallEnded.SubscriberCount(), "CallEnded");
    verifier.VerifyUnhooked(OnCallPickUpDeadline.SubscriberCount(), "OnCallPickUpDeadline");
    verifier.VerifyUnhooked(OnCallForced.SubscriberCount(), "OnCallForced");
}

void CallWindow::Awake() {
    instance_ = this;
    const IncidentsConfig& incidents = DevSection<IncidentsConfig>();
    // The caption delay is added on top of the gap: 20 between reminders and a delay of 3 give 23.
    timeToReminder = incidents.timeBetweenReminders + incidents.delayForCallerCaptionSec;
    callTimeoutPenalty = incidents.callTimeoutPenalty;
    // A configured seed repeats when the waiting calls ring.
    if (incidents.seed != 0) random.seed(static_cast<std::mt19937::result_type>(incidents.seed));
    // The widgets must exist before Close is subscribed, because Close uses the end button, the
    // root and the transcript without checking them.
    BuildWidgets();
    // The duty's summary comes up where the window was.
    if (GameManager* duty = GameManager::instance()) duty->DutyEnded.Subscribe(this, [this] { Close(); });
    // Audio set-up: voice volume from the mixer, the device's mute state.
    volumeSubscriptions_.push_back(AudioMixer::MainVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    volumeSubscriptions_.push_back(AudioMixer::DialogsVolumeChanged.Subscribe([this] { AudioVolumeChanged(); }));
    // The subscriptions report later changes only, so the volume in force now is applied once by
    // hand.
    AudioVolumeChanged();
    SetDeviceSoundState(GameStateServices::MenuAudio().IsDeviceMuted());
}

void CallWindow::OnDestroy() {
    // The volume handlers capture this window, so their subscriptions go before anything else is
    // taken apart.
    volumeSubscriptions_.clear();
    setLocation.Clear();
    onHangUpNoWay.Clear();
    dialogueAudioSource.Stop();
    BcgAudioSource.Stop();
    BcgAudioSource2.Stop();
    if (canvas_) engine::UiSystem::Main().RemoveCanvas(canvas_.get());
    // Cleared only when it still points here or at nothing; if another window's Awake has replaced
    // it, that window stays registered.
    if (instance_.Get() == this || !instance_) instance_.Reset();
}

bool CallWindow::IsRollingConversation() const { return currentConv && currentConv->rolling; }

std::string CallWindow::RollingConversationId() const {
    return IsRollingConversation() ? currentConv->id : std::string("(not rolling)");
}

// The order of the tests matters: a call being located is usually also picked up and rolling, so
// settingLocation is asked first. A picked-up call that is held (rolling is false) still reads as
// talking, and "loading" means the gate is taken while no call rings or talks yet.
std::string CallWindow::StateName() const {
    if (currentConv && currentConv->settingLocation) return "ending with location";
    if (callPickedUp && IsRollingConversation()) return waitingForAnswer ? "waiting for an answer" : "talking";
    if (callActive && currentConv && !callPickedUp) return "ringing";
    if (callPickedUp) return "talking";
    return anyCallIsPlaying ? "loading" : "free";
}

// ---- starting and ringing ---------------------------------------------------

engine::Routine CallWindow::StartCall(std::string callId, bool forceReload, bool testMode, bool planned,
                                      PlannedAnswers answers, std::string firstLine) {
    while (anyCallIsPlaying) co_yield nullptr;
    // Taken in the same step that found the gate free, with no yield between, so only one of
    // several waiting starters gets through.
    anyCallIsPlaying = true;
    DutyServices::ManagementScreens().ChangeViewOnly(false);
    planedAnswered = std::move(answers);
    Log::Info(fmt::format("starting call {0}", callId));

    // The id leaves both the waiting queue and tempRemovedIds, where TryStartCall parks it while
    // the call waits for its turn.
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game) {
        if (auto queue = game->GetCallGenerator()) {
            queue->RemoveCallId(callId);
            auto& temp = queue->tempRemovedIds;
            temp.erase(std::remove(temp.begin(), temp.end(), callId), temp.end());
        }
    }
    {
        Config& config = Config::instance();
        // Counted before the load, so a call that then fails to load or is vetoed has its count
        // raised too. A first start stores 1, the next makes it 2.
        auto& counts = config.playerConfig.invokedCallsCount;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const InvokedCallCount& c) { return c.callId == callId; });
        if (it != counts.end())
            ++it->invokedCount;
        else
            counts.emplace_back(callId, 1);
        config.SavePlayerConfig();
    }
    UpdateCallSchedulingData(planned);
    CallWindowServices::Screens().SetCallIconSprite(callId);
    test = testMode;
    currentConvEle = nullptr;

    // The call may load on a routine of its starter's, which the duty's end does not stop.
    const int32_t dutyEndsAtStart = dutyEnds_;
    std::shared_ptr<LoadedCall> loaded;
    // Without a scheduler nothing is loaded and the start ends in the failure branch below, which
    // frees the gate.
    if (std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler) {
        auto result = std::make_shared<ScenarioConversations::CallResult>();
        co_yield scheduler->LoadConversationByID(callId, result, {}, forceReload, nullptr);
        loaded = result->responseObject;
    }
    // Close has already freed the gate for this start, and another call may have taken it since,
    // so this exit leaves anyCallIsPlaying alone.
    if (dutyEnds_ != dutyEndsAtStart) {
        Log::Info(fmt::format("Call {0} dropped: its duty ended while it loaded", callId));
        co_return;
    }
    ConversationElement* first = nullptr;
    if (loaded && !loaded->Failed && loaded->conversation) first = loaded->conversation->GetElementByID(firstLine, false);
    // No scheduler, a failed load, a missing conversation and an unknown first line all arrive
    // here as null. The gate must be released on this path, or every later call would wait on it.
    if (!first) {
        Log::Warning(fmt::format("Failed to load call: '{0}'", callId));
        anyCallIsPlaying = false;
        co_return;
    }
    loaded->conversation->SetStart(first);
    Ring(loaded->conversation);
}

void CallWindow::Ring(const std::shared_ptr<Conversation>& call) {
    // The same args object serves every call, so a veto left by an earlier one is wiped before the
    // handlers run. A handler refuses the call by setting canStart to false.
    args.canStart = true;
    CallStarting.Invoke(call->id, args);
    if (!args.canStart) {
        // A vetoed call frees the window and its icon at once; left marked as
        // playing, every later call would wait for ever.
        Log::Info(fmt::format("Call {0} not started", call->id));
        CallWindowServices::Screens().SetCallIconSprite("");
        anyCallIsPlaying = false;
        return;
    }
    currentConv = call;
    call->callWindow = this;
    // The transcript is this call's own: one left from an earlier call would
    // end up in this call's text when it ends unanswered.
    wholeDialogue.clear();
    ShowTranscript("");
    CallWindowServices::Screens().ShowNewConversationButton(call->timeToExpired);
    TimeController::SetCallSpeed();
    callActive = true;
    CallWindowServices::Incidents().StartDialogTimers(*call, *this);
    // Started after currentConv is set, since the routine compares its call with it. A test call
    // gets no deadline and rings until something else ends it.
    if (!test) StartRoutine(PickUpDeadline(call));
    CallStarted.Invoke();
}

// Lets the call ring for its limit, then forces it, leaves it alone if it was answered, or ends
// and ignores it.
engine::Routine CallWindow::PickUpDeadline(std::shared_ptr<Conversation> call) {
    const float limit = call->timeToExpired;
    float elapsed = 0;
    // This half second is not counted in elapsed. With a limit of 0 or below the loop is skipped
    // and the call expires right after it.
    co_yield engine::WaitForSeconds(0.5f);
    while (elapsed < limit) {
        // The bar shows the share of the limit used up: 15 of 60 gives 0.25.
        CallWindowServices::Screens().SetCallAlertProgressBar(limit > 0 ? elapsed / limit : 1.0f);
        co_yield nullptr;
        // Time runs at the game's speed: a frame of 0.02 s at speed 3 adds 0.06, so the deadline
        // comes sooner when the clock is fast.
        elapsed += engine::Time::deltaTime() * TimeController::TimeSpeed();
    }
    if (currentConv != call) {
        Log::Warning("Pick-up deadline of call " + call->id + " stops: the window's call has changed");
        co_return;
    }
    // A forced call is never ignored for lack of an answer; the event leaves the next step to its
    // listeners.
    if (call->forceStart && !callPickedUp) {
        OnCallForced.Invoke();
        co_return;
    }
    // The loop keeps running after a pick-up, so it is here that an answered call is told from an
    // unanswered one.
    if (call->rolling) co_return;
    // EndConversation stops all of the window's routines, this one among them, so everything after
    // it has to finish in this same step without another yield.
    EndConversation();
    // Set before IgnoreCallIncident, which asks for the opinion and turns it into reputation.
    CallWindowServices::Incidents().SetCallerOpinionOnIgnore(*call, callTimeoutPenalty);
    IgnoreCallIncident(call);
    CallWindowServices::Screens().HideNewConversationButton();
    OnCallPickUpDeadline.Invoke();
}

engine::Routine CallWindow::TryStartCall(std::string callId, bool forceReload, PlannedAnswers answers,
                                         std::string firstLine, std::function<void()> onStart) {
    Log::Info(fmt::format("trying call '{0}'", callId));
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game) {
        if (auto queue = game->GetCallGenerator()) {
            // While it waits, the id is kept in tempRemovedIds instead of the queue, once at most;
            // StartCall takes it out again.
            queue->RemoveCallId(callId);
            auto& temp = queue->tempRemovedIds;
            if (std::find(temp.begin(), temp.end(), callId) == temp.end()) temp.push_back(callId);
        }
    }
    while (callPickedUp) co_yield nullptr;
    while (anyCallIsPlaying) co_yield nullptr;
    for (;;) {
        GameManager* manager = GameManager::instance();
        // Asked again on every pass, because the duty may end during the wait below.
        if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) {
            Log::Warning(fmt::format("Skipping waiting call {0}", callId));
            co_return;
        }
        // What is left of the wanted gap since the last start. With a last start at 100 and a gap
        // of 60, x is 30 at time 130, so the call waits; at 165 it is -5 and the call starts.
        const float x = lastCallStart + preferredTime - TimeController::TimeSinceDutyStart();
        if (x <= 0) {
            if (onStart) onStart();
            co_yield StartCall(callId, forceReload, false, true, answers, firstLine);
            co_return;
        }
        // The random part, up to half a second, spreads calls that would otherwise wake together.
        // The loop then works x out afresh, since another call may have started meanwhile and
        // moved lastCallStart.
        co_yield Utils::WaitByGameplayTime(x + std::uniform_real_distribution<float>(0, 0.5f)(random));
        while (anyCallIsPlaying) co_yield nullptr;
    }
}

void CallWindow::SetUpNextDuty(int32_t randomCalls, int32_t storyCalls) {
    // Both values are set before UpdateCallSchedulingData reads them to get the first gap.
    callsToRun = randomCalls + storyCalls;
    lastCallStart = 0;
    UpdateCallSchedulingData(false);
}

void CallWindow::UpdateCallSchedulingData(bool planned) {
    // Spreads the calls over the duty time left after the previous start, so this must run before
    // lastCallStart moves on. A duty of 600 with 2 calls gives 600 / 3 = 200; the added 1 leaves
    // room after the last call and keeps the divisor above zero.
    preferredTime = (TimeController::DutyTime() - lastCallStart) / static_cast<float>(callsToRun + 1);
    lastCallStart = TimeController::TimeSinceDutyStart();
    // Only a planned start uses up one of the duty's calls. An unplanned one just moves the time
    // from which the next gap is measured.
    if (planned) callsToRun = std::max(0, callsToRun - 1);
}

// ---- picking up ---------------------------------------------------------------

void CallWindow::StartConversation() {
    // With no call there, or once it has been picked up, another press does nothing.
    if (!currentConv || callPickedUp) return;
    StartRoutine(StartConversationRoutine());
}

engine::Routine CallWindow::StartConversationRoutine() {
    std::shared_ptr<Conversation> call = currentConv;
    ICallWindowIncidents& incidents = CallWindowServices::Incidents();
    ICallWindowScreens& screens = CallWindowServices::Screens();
    lastConversation.reset();
    screens.HideIgnoreButton();
    screens.HideNewConversationButton();
    // From here IterateUnmappedCalls counts down the call's search time. The check keeps it from
    // being listed, and counted down, twice.
    if (std::find(unmappedCalls.begin(), unmappedCalls.end(), call) == unmappedCalls.end()) unmappedCalls.push_back(call);
    root->SetActive(true);
    locationPanel->ShowLocationPanel();
    endCallBtn->SetActive(true);
    // The player may hang up only on a caller whose scene can be ignored.
    endCallBtn->interactable = incidents.CallerSceneIgnorable(*call);
    call->callWindow = this;
    timeWaited = 0;
    reminderID = 1;

    TimeController::SetTimeSpeed1();
    // Handlers of this event run while callPickedUp is still false.
    CallPickedUp.Invoke();
    callPickedUp = true;
    screens.DisableOnSiteAndInfoButtons();
    screens.ShowNoScene();
    wholeDialogue.clear();
    ShowTranscript("");
    // Set before the spawner is waited for, so a deadline that runs out during the spawn sees the
    // call as answered.
    call->rolling = true;

    auto spawned = std::make_shared<IncidentResult>();
    co_yield incidents.SpawnIncident(call, spawned);
    callIncident = spawned->responseObject;
    DutyServices::Screens().UpdateIncidentListIfOpened(true);
    if (!callIncident && (!CallWindowServices::incidents || !incidents.SpawnerPresent())) {
        // Nothing spawns incidents here: the call plays without one.
        Log::Warning("No incident spawner: call " + call->id + " plays without an incident on the map");
    } else if (!callIncident) {
        GameManager* manager = GameManager::instance();
        Log::Error("Call incident couldn't be spawn !!");
        Log::Error(std::string("GameManager.instance.EndDutyFromCode =") +
                   (manager && manager->EndDutyFromCode() ? "True" : "False"));
        Log::Error("this.currentConv.id=" + call->id);
    }
    // Filled in before the location panel is given the call below. Without an answer the call
    // keeps the coordinates it had; x is the latitude and y the longitude.
    if (auto latLong = incidents.CallerLatLong(*call)) {
        call->callIncidentLatitude = latLong->x;
        call->callIncidentLongtitude = latLong->y;
    }
    call->callIncident = callIncident;

    currentConvEle = call->Start();
    locationPanel->SetConversationLocation(call);
    // This is the conversation that SetConversationRolling holds and resumes.
    displayedConversation = call;
    conversationsPlayedThisDuty.emplace(call->id, call);
    Analytics(call->id, "STARTED", "STARTED WITH " + (call->Start() ? call->Start()->id : std::string()));
    SetBackgroundSound(call->id + "_0", 1);
    ConversationElement* start = call->Start();
    currentConvEle = nullptr;
    if (start->speakerType == ConversationElement::SpeakerType::OPERATOR)
        PrintOperator(start);
    else
        PrintCaller(start, true);
    if (dialogTitle)
        dialogTitle->SetText(LEManager::Get(start->speakerType == ConversationElement::SpeakerType::CALLLER
                                               ? "text.descriptions.call_DialogTitle_CALLLER"
                                               : "text.descriptions.call_DialogTitle_OPERATOR_REDIRECTED"));
}

// ---- locating -------------------------------------------------------------------

engine::Routine CallWindow::SetLocation(engine::Handle<CallWindow> window, std::weak_ptr<Conversation> weakCall,
                                        bool centerCamera, std::shared_ptr<Incident> incident, SetLocationType type) {
    // The routine may run on RoutineRunner and outlive both the window and the call, so it works
    // from handles and checks them after each wait.
    std::shared_ptr<Conversation> call = weakCall.lock();
    if (!window || !call) co_return;
    // A call already located skips the spawning but still notifies the setLocation listeners at
    // the end.
    if (!call->isLocationSet) {
        auto& unmapped = window->unmappedCalls;
        // Taken off the list before the spawn starts, or IterateUnmappedCalls could begin a second
        // search during the wait.
        unmapped.erase(std::remove(unmapped.begin(), unmapped.end(), call), unmapped.end());
        call->timeLeftToSetLocation = 0;
        // The fallback is the incident of the window's present call.
        if (!incident) incident = window->callIncident;
        auto result = std::make_shared<CallerSceneResult>();
        if (!incident) {
            Log::Error("Cannot locate call " + call->id + ": it has no incident on the map");
        } else {
            std::shared_ptr<Incident> into = incident;
            call.reset();  // held only by handle while the spawner works
            co_yield CallWindowServices::Incidents().SpawnCallerScene(weakCall.lock(), into, result);
            call = weakCall.lock();
            if (!window || !call) co_return;
            if (!result->responseObject) Log::Error("Cannot locate call " + call->id + ": no caller scene was spawned");
        }
        // A located call without a scene still counts as located, so that
        // its waiting event actions and a forced end go on.
        std::shared_ptr<ICallerScene> scene = result->responseObject;
        window->currentConversationScene = scene;
        // Set before InvokeOnSetLocation, so its handlers already find the call located.
        call->isLocationSet = true;
        if (scene) {
            const std::string line = kLocatedLines[static_cast<int>(type)];
            if (!line.empty()) scene->AddAarLine(line);
            if (centerCamera && !window->test) scene->CenterCameraAndSelect();
        }
        call->InvokeOnSetLocation();
        // A scene on screen is refreshed and centred whatever centerCamera says. Otherwise the
        // panel changes only for the window's present call, so an older call located late does not
        // overwrite the panel of a newer one.
        if (scene && CallWindowServices::Screens().ShowsScene(*scene)) {
            window->locationPanel->SetIncidentLocation(scene);
            scene->CenterCameraAndSelect();
        } else if (scene && window->currentConv == call) {
            window->locationPanel->SetIncidentLocation(scene);
        }
    }
    if (window && window->setLocation.SubscriberCount() > 0) {
        // An exception from a listener is logged and goes no further, so the routines waiting on
        // this one still clear settingLocation and carry out a pending end.
        try {
            window->setLocation.Invoke();
        } catch (const std::exception& e) {
            Log::Error(std::string("try catch CallWindow SetLocation ") + e.what());
        }
    }
}

void CallWindow::IterateUnmappedCalls(float gameDelta) {
    // Loops over a copy, because located calls are erased from unmappedCalls on the way.
    const std::vector<std::shared_ptr<Conversation>> calls = unmappedCalls;
    for (const std::shared_ptr<Conversation>& call : calls) {
        // Counts down in game time: 5 left with steps of 2 goes 3, 1, -1, and the call is located
        // on the third pass.
        if (call->timeLeftToSetLocation > 0) call->timeLeftToSetLocation -= gameDelta;
        // A call whose search time is 0 or below is never located by itself (a
        // prank has no place to find).
        if (call->timeLeftToSetLocation > 0 || call->isLocationSet || call->timeToSetLocation <= 0) continue;
        Log::Info("Conversation located automatically " + call->id);
        Analytics(call->id, "AUTO-LOCATED", currentConvEle ? currentConvEle->id : std::string());
        unmappedCalls.erase(std::remove(unmappedCalls.begin(), unmappedCalls.end(), call), unmappedCalls.end());
        // The call's own incident goes along, since the window's may belong to a later call by
        // now. The camera follows only when this is the present call.
        auto routine = SetLocation(engine::Handle<CallWindow>(this), call, currentConv == call, call->callIncident,
                                   SetLocationType::BTS_SEARCH);
        // The runner is preferred because EndConversation and Close stop the window's own
        // routines, which would cut the search short.
        if (RoutineRunner* runner = RoutineRunner::instance())
            runner->StartRoutine(std::move(routine));
        else
            StartRoutine(std::move(routine));
    }
}

engine::Routine CallWindow::SetLocationOfLine(std::shared_ptr<Conversation> call) {
    if (!call || call->settingLocation) co_return;
    call->settingLocation = true;
    co_yield SetLocation(engine::Handle<CallWindow>(this), call, true, nullptr, SetLocationType::CALL);
    call->settingLocation = false;
    // A hang-up that came during the search was parked here by EndConversation and is carried out
    // now. settingLocation must be false by this point, or the end would only be parked again.
    if (endWhileLocating_.lock() == call) {
        endWhileLocating_.reset();
        EndConversation();
    }
}

engine::Routine CallWindow::EndConversationWithSetLocation() {
    if (!currentConv || currentConv->settingLocation) co_return;
    std::shared_ptr<Conversation> call = currentConv;
    call->settingLocation = true;
    Log::Info("Ending conversation with set location");
    co_yield SetLocation(engine::Handle<CallWindow>(this), call, true, nullptr, SetLocationType::UNKNOWN);
    co_yield nullptr;
    // Lowered first, since EndConversation puts itself off while it is true. SetLocation has
    // marked the call located even if no scene came, so the forced branch there is not entered a
    // second time.
    call->settingLocation = false;
    EndConversation();
}

void CallWindow::SetCallerScene(const std::string& sceneId) {
    if (!callIncident) {
        Log::Error("Can't change caller scene of empty incident");
        if (currentConv) Log::Error(fmt::format("Current conversation was: {0}", currentConv->id));
        return;
    }
    // A scene id the call does not know is only logged and the talk goes on.
    if (currentConv && !CallWindowServices::Incidents().SetCallerScene(*currentConv, sceneId))
        Log::Info(fmt::format("Current call, don't contain scene with id: {0}", sceneId));
}

// ---- ending ---------------------------------------------------------------------

void CallWindow::EndConversation() {
    displayedConversation.reset();
    if (!currentConv) return;
    std::shared_ptr<Conversation> call = currentConv;
    call->rolling = false;
    // The call is being located: the end is remembered, and the locating routine calls back here
    // when it is done.
    if (call->settingLocation) {
        endWhileLocating_ = call;
        return;
    }
    endWhileLocating_.reset();
    // A forced call may not end without a place on the map, so it is located first and that
    // routine then ends it.
    if (call->forceStart && !call->isLocationSet) {
        StartRoutine(EndConversationWithSetLocation());
        return;
    }
    // Puts the closing line on a line of its own; text that already ends in a line break, also one
    // just inside a colour tag, gets no second one.
    if (!wholeDialogue.empty() && !(wholeDialogue.ends_with("\n</color>") || wholeDialogue.ends_with("\n")))
        wholeDialogue += "\n";
    wholeDialogue += LEManager::Get("text.descriptions.CONVERSATION ENDED");
    ShowTranscript(wholeDialogue);
    call->text = wholeDialogue;
    lastConversation = call;
    if (CallWindowServices::Incidents().CallerSceneIgnorable(*call)) CallWindowServices::Screens().ShowIgnoreButton(true);
    Analytics(call->id, "ENDED",
              callPickedUp ? "ENDED WITH " + (currentConvEle ? currentConvEle->id : std::string()) : "PICKUP TIMEOUT");
    currentConv.reset();
    // Must come before callIncident and currentConversationScene are cleared, as OpenReport reads
    // both. A call that was never picked up has no current line and opens no report.
    if (currentConvEle) OpenReport(call);

    // Kept in a local, so that the window is already without an incident when CallEnded runs while
    // the scenes can still be settled after it.
    std::shared_ptr<Incident> incident = callIncident;
    callIncident.reset();
    // Stops the deadline and the lines, and also a routine that called this method, so such a
    // caller must not count on running past its next yield.
    StopAllRoutines();
    waitingForAnswer = false;
    endCallBtn->SetActive(false);
    RemoveAnswerButtons();
    currentConversationScene.reset();
    callActive = false;
    TimeController::SetPreCallSpeed();
    CallEnded.Invoke();

    CallWindowServices::Incidents().SettleUnspawnedScenes(incident);
    BcgAudioSource.Stop();
    BcgAudioSource2.Stop();
    dialogueAudioSource.Stop();
    // Released after CallEnded, so its handlers still see the window as busy.
    callPickedUp = false;
    anyCallIsPlaying = false;
    callProgress.clear();
    Log::Info("CALL ENDED");
    // Listeners to the location last for one call only.
    setLocation.Clear();
    // The ended call keeps its transcript (the incident panel shows it).
    root->SetActive(false);
}

void CallWindow::Close() {
    // Tells a StartCall still loading that its duty is over. It compares the count with the one it
    // noted, so no flag has to be reset for the next duty. Unlike EndConversation, Close raises no
    // CallEnded, opens no report and stores no transcript in the call.
    ++dutyEnds_;
    // Noted now, because currentConv is gone by the time the speed is put back at the end.
    const bool dropped = currentConv != nullptr;
    if (currentConv) {
        // Neither ended nor ignored: the duty's end has settled its incident.
        currentConv->rolling = false;
        currentConv->settingLocation = false;
        Log::Info("Call " + currentConv->id + " dropped: the duty ended");
    }
    // The pick-up deadline, the lines and a locating end.
    StopAllRoutines();
    currentConv.reset();
    displayedConversation.reset();
    currentConvEle = nullptr;
    callIncident.reset();
    currentConversationScene.reset();
    unmappedCalls.clear();
    setLocation.Clear();
    waitingForAnswer = false;
    callActive = false;
    callPickedUp = false;
    anyCallIsPlaying = false;
    callProgress.clear();
    endCallBtn->SetActive(false);
    RemoveAnswerButtons();
    BcgAudioSource.Stop();
    BcgAudioSource2.Stop();
    dialogueAudioSource.Stop();
    CallWindowServices::Screens().HideNewConversationButton();
    CallWindowServices::Screens().SetCallIconSprite("");
    root->SetActive(false);
    wholeDialogue.clear();
    ShowTranscript("");
    // The duty's end asked for management's speed while the call still held
    // the clock at its own (and was refused).
    if (dropped) TimeController::SetDeploymentTimeSpeed();
}

void CallWindow::OpenReport(const std::shared_ptr<Conversation>& ended) {
    ICallWindowScreens& screens = CallWindowServices::Screens();
    // The ended call comes in as a parameter because currentConv is already empty here. Without an
    // incident there is nothing to report on, and only the log differs.
    if (!callIncident) {
        if (!currentConversationScene)
            Log::Warning("OpenReportForm currentConversationScene is null shoud be??");
        else
            Log::Warning(fmt::format("There is no callerScene at {0} active, report form will not be open", ended->id));
        return;
    }
    // A scene already spawned is shown with its location; an incident without one gets the panel
    // for unspawned calls.
    if (auto scene = CallWindowServices::Incidents().FirstSpawnedCallerScene(callIncident)) {
        screens.SetScene(scene);
        locationPanel->SetIncidentLocation(scene);
    } else {
        screens.ShowUnspawnedCallInfo(*ended);
    }
    locationPanel->ShowLocationPanel();
}

// ---- ignoring ---------------------------------------------------------------------

void CallWindow::IgnoreCallIncidentPopUp(const std::shared_ptr<Conversation>& call) {
    IGameStateFacade& game = GameStateServices::Game();
    // The game stands still while the question is open, so both answers have to resume it.
    game.StopGame();
    engine::Handle<CallWindow> self(this);
    std::weak_ptr<Conversation> weak = call;
    GameStateServices::Dialog().CreatePopUpWindow(
        LEManager::Get("text.descriptions.Call Incident Ignore"),
        [self, weak] {
            GameStateServices::Game().UnStopGame();
            // The window or the call may be gone when the answer comes; "Yes" then only resumes
            // the game.
            if (CallWindow* window = self.Get())
                if (auto c = weak.lock()) window->IgnoreCallIncident(c);
        },
        [] { GameStateServices::Game().UnStopGame(); }, "Yes", "No");
}

void CallWindow::IgnoreCallIncident(const std::shared_ptr<Conversation>& call) {
    if (!call) return;
    Log::Info(fmt::format("ignored call '{0}'", call->id));
    // An ignored call must no longer be located by the timer.
    unmappedCalls.erase(std::remove(unmappedCalls.begin(), unmappedCalls.end(), call), unmappedCalls.end());
    ICallWindowIncidents& incidents = CallWindowServices::Incidents();
    // The opinion is the change in reputation, so -5 takes 5 away. Without one the call is ignored
    // with 0 and no reputation entry is made.
    if (std::optional<int> opinion = incidents.CallerOpinionOnIgnore(*call)) {
        LevelDataHelper::AddReputation(static_cast<float>(*opinion), ReputationInfo::Reason::ignoreCall,
                                       LEManager::Get("text.descriptions.IgnorCall"));
        incidents.IgnoreCall(*call, *opinion);
    } else {
        incidents.IgnoreCall(*call, 0);
    }
    DutyServices::Screens().UpdateIncidentListIfOpened(true);
    CallWindowServices::Screens().HideIgnoreButton();
    // An older call being ignored leaves the record of the last one in place.
    if (lastConversation == call) lastConversation.reset();
    CallWindowServices::Screens().ScrollOut();
    anyCallIsPlaying = false;
}

// ---- the escape menu's hold -----------------------------------------------------------

void CallWindow::SetConversationRolling(bool rolling) {
    // Holding with no conversation displayed, as after a hang-up, only sets the flag and pauses
    // the sound.
    gameStopped = !rolling;
    if (displayedConversation) displayedConversation->rolling = rolling;
    if (rolling)
        UnPauseAudioSources();
    else
        PauseAudioSources();
}
