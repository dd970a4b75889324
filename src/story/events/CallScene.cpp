/*
 * Queues the steps that start a call's scene and shape it later, by one of two routes chosen by
 * answerCalls. The answered route queues the call and the wait for its scene together. The other
 * is a chain in which a finished wait queues the next steps, so the conversation and the holder
 * are read only once they are there.
 */
#include "story/events/CallScene.h"

#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/events/ScenarioEvent.h"

void EnqueueCallScene(ScenarioEvent& event, const std::string& callId, float delayBeforeStart, bool scheduling,
                      std::function<std::shared_ptr<IncidentHolder>&()> holder, std::function<void()> shape, const std::string& firstElement) {
    if (event.answerCalls) {
        event.EnqueueEvent(std::make_shared<StartCallEventAction>(callId, event.planedAnswered, firstElement,
                                                                  ActionDelay(delayBeforeStart), false, scheduling));
        event.EnqueueEvent(std::make_shared<WaitForCallSceneEventAction>(callId, shape, false, ActionDelay(), true));
        return;
    }
    // The callbacks sit in the event's own queue, where an owning pointer would form a cycle and
    // keep the event alive. The first wait also ends when the event is gone.
    std::weak_ptr<ScenarioEvent> self = event.shared_from_this();
    event.EnqueueEvent(std::make_shared<WaitUntilEventAction>(
        [self] {
            auto e = self.lock();
            return !e || e->eventConversation != nullptr;
        },
        [self, holder, shape] {
            auto e = self.lock();
            if (!e) return;
            e->EnqueueEvent(std::make_shared<SetLocationForCall>(e->eventConversation, holder(), ActionDelay()));
            // The holder is asked for again after the location action is built, so a holder
            // replaced by then is the one waited on.
            std::shared_ptr<IncidentHolder> placed = holder();
            e->EnqueueEvent(std::make_shared<WaitUntilEventAction>([placed] { return placed->HasValue(); }, shape, true));
        },
        true));
}
