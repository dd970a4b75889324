#pragma once
// The actions that bring an event's calls into the duty: start a call (or
// the next never-played one for "any"), place a call's incident without
// playing it, wait for the event's call and its scene.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "story/actions/EventAction.h"
#include "story/services/ScenarioServices.h"

class Conversation;

class StartCallEventAction : public IEventAction {
public:
    StartCallEventAction(std::string callId, std::optional<PlannedAnswers> planedAnswered,
                         std::string firstConversationElementId, ActionDelay delayBeforeExecution, bool waitForEnd,
                         bool useScheduling, std::function<void()> onCallEnd = nullptr,
                         std::function<void()> onCallStarted = nullptr);
    // Also hands back the holder of the caller's incident.
    StartCallEventAction(std::string callId, std::shared_ptr<IncidentHolder>& callIncident,
                         std::optional<PlannedAnswers> planedAnswered, std::string firstConversationElementId,
                         ActionDelay delayBeforeExecution, bool waitForEnd, bool useScheduling,
                         std::function<void()> onCallEnd, std::function<void()> onCallStarted,
                         bool returnCallIncident);

    void Execute() override;
    void UnhookStaticEvent() override { callEndSubscription_ = {}; }
    int32_t GetCallCount() const override { return 1; }

    const std::string& callId() const { return callId_; }
    bool callEnded = false;
    std::shared_ptr<IncidentHolder> incident = std::make_shared<IncidentHolder>();

private:
    static engine::Routine Run(std::shared_ptr<StartCallEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    void OnCallEnded();

    std::string callId_;
    std::optional<PlannedAnswers> planedAnswered_;
    std::string firstConversationElement_;
    bool useScheduling_;
    std::function<void()> OnCallEnd, OnCallStarted;
    bool returnCallIncident_ = false;
    // Owned here: released when the wait ends, when the routine is stopped,
    // on unhooking and with the action, so the static event never calls a
    // destroyed action.
    engine::Subscription callEndSubscription_;
};

class SetLocationForCall : public IEventAction {
public:
    SetLocationForCall(std::shared_ptr<Conversation> conversation, std::shared_ptr<IncidentHolder>& callIncident,
                       ActionDelay delayBeforeExecution);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<SetLocationForCall> self, std::shared_ptr<ScenarioEvent> hold);
    std::shared_ptr<Conversation> conversation_;
    std::shared_ptr<IncidentHolder> callIncident_ = std::make_shared<IncidentHolder>();
};

class WaitForCallSceneEventAction : public IEventAction {
public:
    WaitForCallSceneEventAction(std::string callId, std::function<void()> onCallSceneAvailable, bool waitForIncident,
                                ActionDelay delayBeforeExecution, bool waitForFinish);
    void Execute() override;

private:
    static engine::Routine Run(std::shared_ptr<WaitForCallSceneEventAction> self, std::shared_ptr<ScenarioEvent> hold);
    std::string callId_;
    std::function<void()> onCallSceneAvailable_;
    bool waitForIncident_;
};
