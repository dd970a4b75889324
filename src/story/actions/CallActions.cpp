/*
 * Runs the call-related steps of an event as coroutines on the shared routine runner. In each
 * action Execute starts a static Run and keeps its handle in ActionRoutine, which the event's
 * queue can wait for. The calls themselves are reached through ScenarioServices::Calls(), and the
 * routines follow them by polling the current call or by subscribing to its end. Incidents travel
 * between actions in shared holders: a constructor puts its holder into the caller's variable, and
 * the routine fills it later.
 */
#include "story/actions/CallActions.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "calls/conversation/Conversation.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "story/events/ScenarioEvent.h"

using engine::Log;

namespace {
// The size test comes first so that the comparison stays within the three letters. "ANY" and "Any"
// match; "anyone" has six letters and fails at once.
bool IsAnyCall(const std::string& id) {
    return id.size() == 3 && std::equal(id.begin(), id.end(), "any", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}
// Calls are switched on in the developer configuration and the player answers them.
bool CallsPlayed() {
    // The configuration switch wins over the game's own setting.
    if (!DevSection<IncidentsConfig>().generateCalls) return false;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // With no current game, calls count as played.
    return !game || game->answerCalls;
}
}  // namespace

StartCallEventAction::StartCallEventAction(std::string callId, std::optional<PlannedAnswers> planedAnswered,
                                           std::string firstConversationElementId, ActionDelay delay,
                                           bool waitForEnd, bool useScheduling, std::function<void()> onCallEnd,
                                           std::function<void()> onCallStarted)
    : callId_(std::move(callId)),
      planedAnswered_(std::move(planedAnswered)),
      firstConversationElement_(std::move(firstConversationElementId)),
      useScheduling_(useScheduling),
      OnCallEnd(std::move(onCallEnd)),
      OnCallStarted(std::move(onCallStarted)) {
    DelayBeforeExecution = std::move(delay);
    waitForFinish_ = waitForEnd;
}

StartCallEventAction::StartCallEventAction(std::string callId, std::shared_ptr<IncidentHolder>& callIncident,
                                           std::optional<PlannedAnswers> planedAnswered,
                                           std::string firstConversationElementId, ActionDelay delay,
                                           bool waitForEnd, bool useScheduling, std::function<void()> onCallEnd,
                                           std::function<void()> onCallStarted, bool returnCallIncident)
    : StartCallEventAction(std::move(callId), std::move(planedAnswered), std::move(firstConversationElementId),
                           std::move(delay), waitForEnd, useScheduling, std::move(onCallEnd),
                           std::move(onCallStarted)) {
    returnCallIncident_ = returnCallIncident;
    // The caller's variable now shares this action's holder, whatever it held before. The holder
    // is handed over even when returnCallIncident is false, but Run fills it only when that is
    // true.
    callIncident = incident;
}

void StartCallEventAction::Execute() {
    // When calls are not played, no routine starts and neither callback runs, so on a first
    // execution the queue finds nothing to wait for.
    if (!CallsPlayed()) return;
    if (ActionRoutine.IsRunning())
        Log::Error(fmt::format("Start call action for '{0}': its previous routine should have been stopped", callId_));
    // Run takes shared pointers as arguments, so the coroutine frame keeps the action and its
    // event alive even if the queue lets go of them.
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<StartCallEventAction>(shared_from_this()), heldEvent));
}

void StartCallEventAction::OnCallEnded() {
    callEnded = true;
    if (OnCallEnd) OnCallEnd();
}

engine::Routine StartCallEventAction::Run(std::shared_ptr<StartCallEventAction> self,
                                          std::shared_ptr<ScenarioEvent> /*hold*/) {
    // A stopped routine drops the subscription with its frame.
    struct Release {
        // A plain pointer is enough: a coroutine frame destroys its locals before its parameter
        // copies, so self still holds the action when this destructor runs.
        StartCallEventAction* action;
        ~Release() { action->callEndSubscription_ = {}; }
    } release{self.get()};

    IStoryCalls& calls = ScenarioServices::Calls();
    Log::Info(fmt::format("Scheduling call '{0}'", self->callId_));
    const PlannedAnswers answers = self->planedAnswered_.value_or(PlannedAnswers{});
    // Built before the wait: no temporaries with destructors in a co_yield operand.
    engine::Routine start;
    // For "any" the planned answers, the first conversation element and OnCallStarted are not
    // used.
    if (IsAnyCall(self->callId_)) {
        start = calls.SafeGenerateRandomCall();
    } else if (self->useScheduling_) {
        start = calls.TryStartCall(self->callId_, true, answers, self->firstConversationElement_, self->OnCallStarted);
    } else {
        // The direct path runs the callback itself before asking for the call; the scheduled path
        // passes it to TryStartCall instead.
        if (self->OnCallStarted) self->OnCallStarted();
        start = calls.StartCall(self->callId_, true, false, true, answers, self->firstConversationElement_);
    }
    co_yield std::move(start);
    if (self->returnCallIncident_) {
        // Waits for this action's own id first, so that the incident of another call still in
        // progress is not taken.
        co_yield engine::WaitUntil([&self] {
            std::optional<std::string> current = ScenarioServices::Calls().CurrentCallId();
            return current && *current == self->callId_;
        });
        co_yield engine::WaitWhile([] { return !ScenarioServices::Calls().CurrentCallIncident(); });
        self->incident->Set(ScenarioServices::Calls().CurrentCallIncident());
    }
    // Without waiting the routine ends here, before the subscription below, so OnCallEnd is not
    // run.
    if (!self->waitForFinish_) co_return;
    // Any call's end ends the wait; the generator's calls rely on it.
    self->callEnded = false;
    // Capturing self instead would keep the action alive for as long as the handler stays
    // subscribed.
    StartCallEventAction* raw = self.get();
    self->callEndSubscription_ = ScenarioServices::Calls().CallEnded().Subscribe([raw] { raw->OnCallEnded(); });
    co_yield engine::WaitUntil([&self] { return self->callEnded; });
    self->callEndSubscription_ = {};
}

SetLocationForCall::SetLocationForCall(std::shared_ptr<Conversation> conversation,
                                       std::shared_ptr<IncidentHolder>& callIncident, ActionDelay delay)
    : conversation_(std::move(conversation)) {
    DelayBeforeExecution = std::move(delay);
    waitForFinish_ = true;
    // The caller's variable is redirected to this action's holder, so build this action before
    // those that take the holder from that variable.
    callIncident = callIncident_;
}

void SetLocationForCall::Execute() {
    ActionRoutine =
        ScenarioServices::StartRoutine(Run(std::static_pointer_cast<SetLocationForCall>(shared_from_this()), heldEvent));
}

engine::Routine SetLocationForCall::Run(std::shared_ptr<SetLocationForCall> self, std::shared_ptr<ScenarioEvent>) {
    co_yield ScenarioServices::Calls().SetLocation(self->conversation_, self->callIncident_);
    // The holder is read only after SetLocation has finished; it may still be empty, which is
    // logged as "null".
    const std::shared_ptr<Incident>& placed = self->callIncident_->responseObject;
    Log::Info(fmt::format("Used SetLocationEventAction for {0}",
                          placed ? ScenarioServices::Incidents().Describe(*placed) : std::string("null")));
}

WaitForCallSceneEventAction::WaitForCallSceneEventAction(std::string callId, std::function<void()> onSceneAvailable,
                                                         bool waitForIncident, ActionDelay delay, bool waitForFinish)
    : callId_(std::move(callId)), onCallSceneAvailable_(std::move(onSceneAvailable)), waitForIncident_(waitForIncident) {
    DelayBeforeExecution = std::move(delay);
    waitForFinish_ = waitForFinish;
}

void WaitForCallSceneEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<WaitForCallSceneEventAction>(shared_from_this()), heldEvent));
}

engine::Routine WaitForCallSceneEventAction::Run(std::shared_ptr<WaitForCallSceneEventAction> self,
                                                 std::shared_ptr<ScenarioEvent>) {
    // There is no time limit: while other calls are current, the routine keeps polling until this
    // id comes up or it is stopped.
    co_yield engine::WaitUntil([&self] {
        std::optional<std::string> current = ScenarioServices::Calls().CurrentCallId();
        return current && *current == self->callId_;
    });
    Log::Info(fmt::format("Current conversation id: {0}", self->callId_));
    // One of two conditions is awaited: an incident on the call window, or merely a scene for the
    // current call.
    if (self->waitForIncident_)
        co_yield engine::WaitWhile([] { return !ScenarioServices::Calls().WindowCallIncident(); });
    else
        co_yield engine::WaitWhile([] { return !ScenarioServices::Calls().HasCurrentCallScene(); });
    if (self->onCallSceneAvailable_) self->onCallSceneAvailable_();
    // The extra frame follows the callback, so a queue waiting for this action moves on only after
    // the callback has run.
    co_yield nullptr;
}
