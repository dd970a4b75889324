#pragma once
// How an event that shapes its call's scene starts it. With calls answered
// by the player, the call rings and the scene is shaped once the call has
// placed it; otherwise, once the event's conversation is loaded, the scene is
// set at the call's location and shaped once it stands in the holder (the
// event's own member, which setting the location may replace).
#include <functional>
#include <memory>
#include <string>

#include "incidents/spawner/StoryIncidents.h"

class ScenarioEvent;

void EnqueueCallScene(ScenarioEvent& event, const std::string& callId, float delayBeforeStart, bool scheduling,
                      std::function<std::shared_ptr<IncidentHolder>&()> holder, std::function<void()> shape,
                      const std::string& firstElement = "1");

// The same for an event class whose holder is a member and whose shaping is
// a member function; the shaping is skipped once the event is gone.
template <class E>
void EnqueueCallScene(E& event, const std::string& callId, float delayBeforeStart, bool scheduling,
                      std::shared_ptr<IncidentHolder> E::*holder, void (E::*shape)(),
                      const std::string& firstElement = "1") {
    std::weak_ptr<E> self = std::static_pointer_cast<E>(event.shared_from_this());
    EnqueueCallScene(
        event, callId, delayBeforeStart, scheduling,
        [&event, holder]() -> std::shared_ptr<IncidentHolder>& { return event.*holder; },
        [self, shape] {
            if (std::shared_ptr<E> e = self.lock()) ((*e).*shape)();
        },
        firstElement);
}
