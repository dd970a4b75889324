#pragma once
// Helpers the events that plan their calls' answers share: a value picked by
// the planned answer, and the placing of a call's scene without the call.
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/events/ScenarioEvent.h"

namespace EventAnswers {

// The first value for the first outcome, the second for the second, the third otherwise.
template <class T>
const T& ByAnswer(const std::vector<std::string>& outcomes, const std::string& answer, const T& first, const T& second,
                  const T& third) {
    if (!outcomes.empty() && answer == outcomes[0]) return first;
    if (outcomes.size() > 1 && answer == outcomes[1]) return second;
    return third;
}

// The event's conversation is loaded, then its call's scene is placed
// without the call into the holder, and once it stands there the actions
// that follow the call are queued.
template <class E>
void EnqueuePlaceWithoutCall(E& event, std::shared_ptr<IncidentHolder> E::*holder, bool logChecks) {
    std::weak_ptr<ScenarioEvent> weak = event.shared_from_this();
    auto self = [weak] { return std::static_pointer_cast<E>(weak.lock()); };
    event.EnqueueEvent(std::make_shared<WaitUntilEventAction>(
        [self, logChecks] {
            auto e = self();
            // A routine wait for the call, so not an error line.
            if (logChecks) engine::Log::Info("checking eventConversation != null;");
            return !e || e->eventConversation != nullptr;
        },
        [self, holder] {
            auto e = self();
            if (!e) return;
            e->EnqueueEvent(std::make_shared<SetLocationForCall>(e->eventConversation, (*e).*holder, ActionDelay()));
            std::shared_ptr<IncidentHolder> placed = (*e).*holder;
            e->EnqueueEvent(std::make_shared<WaitUntilEventAction>(
                [placed] { return placed->HasValue(); },
                [self] {
                    if (auto again = self()) again->EnqueueEvents(again->AfterCallActions(nullptr));
                },
                true));
        },
        true));
}

}  // namespace EventAnswers
