/*
 * Connects scenario events to the call window, the call scheduler and the shared routine runner.
 * Queries look up the live window or scheduler when they are asked and answer false, null or an
 * empty optional when it is absent. Requests that play a chosen call go onto the window's start
 * queue, and the scenario's own routine only waits on the resulting handle. SetLocation and
 * LoadConversation instead drive their steps from the caller's routine, yielding to each nested
 * routine before they read what it delivered.
 */
#include "story/services/ScenarioServices.h"

#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/story/ScenarioConversations.h"

// Only three of the four seams are defined here; the header binds incidents inline to
// StoryIncidentServices::incidents.
Seam<IStoryCalls> ScenarioServices::calls{"ScenarioServices::calls"};
Seam<IStoryPopularities> ScenarioServices::popularities{"ScenarioServices::popularities"};
Seam<IStoryMedia> ScenarioServices::media{"ScenarioServices::media"};

using engine::Log;

// Without a runner the routine is dropped and the caller gets an empty handle, so callers have to
// cope with a handle behind which nothing runs.
engine::RoutineHandle ScenarioServices::StartRoutine(engine::Routine routine) {
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner) {
        Log::Error("No routine runner: a scenario event's routine does not run");
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

void ScenarioServices::StopRoutine(const engine::RoutineHandle& handle) {
    if (RoutineRunner* runner = RoutineRunner::instance()) runner->StopRoutine(handle);
}

namespace {
// Runs a routine on the window's start queue (it ends with the window) and
// waits for it: the story's routine only watches the handle.
engine::Routine OnWindowQueue(engine::Handle<CallWindow> window, std::function<engine::Routine(CallWindow&)> make) {
    // The window arrives as a handle and is resolved when this body runs, so a window that has
    // gone since the request gives null and the routine simply ends.
    CallWindow* live = window.Get();
    CallStartQueue* queue = live ? live->StartQueue() : nullptr;
    if (!queue) {
        Log::Info("No call window takes the event's call");
        co_return;
    }
    engine::RoutineHandle waiting = queue->StartRoutine(make(*live));
    // The predicate may capture waiting by reference because the local lives in the coroutine
    // frame, which survives the suspension.
    co_yield engine::WaitWhile([&waiting] { return waiting.IsRunning(); });
}
}  // namespace

engine::Routine IStoryCalls::SafeGenerateRandomCall() {
    // The local shared_ptr keeps the scheduler alive while this routine is suspended, even if
    // CallServices::scheduler is replaced meanwhile.
    std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler;
    if (!scheduler) {
        Log::Info("No call scheduler: no call is generated");
        co_return;
    }
    co_yield scheduler->SafeGenerateRandomCall();
}

bool IStoryCalls::CanSpawnCall(const std::string& callId) {
    std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler;
    return scheduler && scheduler->CanSpawnCall(callId);
}

// This function is no coroutine, so its parameters end when it returns. The [=] lambda copies
// them, and OnWindowQueue keeps that lambda in its own frame; StartCall relies on the same
// arrangement.
engine::Routine IStoryCalls::TryStartCall(std::string callId, bool forceReload, PlannedAnswers answers,
                                          std::string firstLine, std::function<void()> onStart) {
    return OnWindowQueue(engine::Handle<CallWindow>(CallWindow::instance()),
                         [=](CallWindow& window) { return window.TryStartCall(callId, forceReload, answers, firstLine, onStart); });
}

engine::Routine IStoryCalls::StartCall(std::string callId, bool forceReload, bool test, bool planned,
                                       PlannedAnswers answers, std::string firstLine) {
    return OnWindowQueue(engine::Handle<CallWindow>(CallWindow::instance()), [=](CallWindow& window) {
        return window.StartCall(callId, forceReload, test, planned, answers, firstLine);
    });
}

engine::Routine IStoryCalls::SetLocation(std::shared_ptr<Conversation> call, std::shared_ptr<IncidentHolder> holder) {
    if (!call) co_return;
    // The call is placed without being played: nothing has spawned its
    // incident yet (the window's own is another call's, if any), so it is
    // spawned here before the caller's scene is located on it.
    if (!call->callIncident) {
        auto spawned = std::make_shared<IncidentResult>();
        // The spawn routine reports through the shared result object, so spawned is read only
        // after the yield has returned.
        engine::Routine spawn = CallWindowServices::Incidents().SpawnIncident(call, spawned);
        co_yield std::move(spawn);
        call->callIncident = spawned->responseObject;
        // The two messages tell a setup with no spawner installed, which is only a warning, from
        // an installed spawner that delivered nothing.
        if (!call->callIncident && !CallWindowServices::incidents)
            Log::Warning("No incident spawner: call " + call->id + " is placed without an incident on the map");
        else if (!call->callIncident)
            Log::Error("Call incident couldn't be spawn for " + call->id);
    }
    // Locating goes ahead even when no incident came, so CallWindow::SetLocation can receive a
    // null incident, and an empty handle when there is no window.
    engine::Routine locate = CallWindow::SetLocation(engine::Handle<CallWindow>(CallWindow::instance()), call, true,
                                                     call->callIncident, CallWindow::SetLocationType::CALL);
    co_yield std::move(locate);
    // The holder is filled after the location routine has ended, not right after the spawn, so a
    // holder set here means both steps are over.
    if (holder && call->callIncident) holder->Set(call->callIncident);
}

// An empty optional stands for a missing window as well as for a window with no conversation.
std::optional<std::string> IStoryCalls::CurrentCallId() const {
    CallWindow* window = CallWindow::instance();
    if (!window || !window->CurrentConversation()) return std::nullopt;
    return window->CurrentConversation()->id;
}

std::shared_ptr<Incident> IStoryCalls::CurrentCallIncident() const {
    CallWindow* window = CallWindow::instance();
    return window && window->CurrentConversation() ? window->CurrentConversation()->callIncident : nullptr;
}

// Reads the window's own field, while CurrentCallIncident reads the one on the conversation. They
// are separate pointers and need not agree: SetLocation above assigns the conversation's directly.
std::shared_ptr<Incident> IStoryCalls::WindowCallIncident() const {
    CallWindow* window = CallWindow::instance();
    return window ? window->callIncident : nullptr;
}

bool IStoryCalls::HasCurrentCallScene() const {
    CallWindow* window = CallWindow::instance();
    return window && window->currentConversationScene != nullptr;
}

bool IStoryCalls::IsRollingConversation() const {
    CallWindow* window = CallWindow::instance();
    return window && window->IsRollingConversation();
}

engine::Event<>& IStoryCalls::CallEnded() { return CallWindow::CallEnded; }

engine::Event<>& IStoryCalls::CallPickUpDeadline() { return CallWindow::OnCallPickUpDeadline; }

// This event belongs to one window instance, unlike the static CallEnded and OnCallPickUpDeadline.
// The pointer is good only while that window lives, so it has to be fetched again for another
// window.
engine::Event<>* IStoryCalls::CallLocationSet() {
    CallWindow* window = CallWindow::instance();
    return window ? &window->setLocation : nullptr;
}

engine::Event<>* IStoryCalls::CallHungUpWithoutHelp() {
    CallWindow* window = CallWindow::instance();
    return window ? &window->onHangUpNoWay : nullptr;
}

engine::Routine IStoryCalls::LoadConversation(
    std::string callId, std::shared_ptr<engine::RoutineResponse<std::shared_ptr<Conversation>>> result) {
    std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler;
    if (!scheduler) co_return;
    auto loaded = std::make_shared<ScenarioConversations::CallResult>();
    engine::Routine load = scheduler->LoadConversationByID(callId, loaded, {}, false, nullptr);
    co_yield std::move(load);
    // A response can be absent, marked Failed or without a conversation. The tests run in this
    // order because the later ones dereference the response; when one fails, result is left
    // untouched.
    if (loaded->responseObject && !loaded->responseObject->Failed && loaded->responseObject->conversation)
        result->Set(loaded->responseObject->conversation);
}
