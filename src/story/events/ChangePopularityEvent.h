#pragma once
// Makes incidents of the given kinds more frequent in every district for one
// duty length. A story module starts it with parameters whose values are
// incident tags; started without them it does nothing. It has no call.
#include <memory>
#include <string>
#include <vector>

#include "story/events/ScenarioEvent.h"

class ChangePopularityEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_popularity_change";

    explicit ChangePopularityEvent(const std::string& eventId);

    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override {}
    int32_t GetCallCount() const override { return 1; }

    std::vector<std::string> tagsToIncrease;
};
