#pragma once
// An accident at a rail crossing, of one of five drawn kinds, each with its
// fixed answers about the injured, the blocked line and the damage. With the
// player answering calls the railroad call is played and the kind's scene of
// its incident becomes the caller's; otherwise the kind's incident is spawned
// at a crossing of a random district that has one.
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class District;

class TrainCrashEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_train_crash";

    TrainCrashEvent(const std::string& eventId, const std::string& callId);

    void FillPossibleOutcome();
    void FindPositions() override;
    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }

    // Queues the direct spawn of the kind's incident at a crossing of one of the districts.
    void EnqueueIncidentEvent(const std::vector<District*>& districts);
    void SetCallerScene();
    // The kind's incident id, which is also its scene's id in the call; none for another kind.
    std::optional<std::string> GetSceneId() const;
    // The districts that have a rail crossing.
    static std::vector<District*> CrossingDistricts();

    std::string TrainCrashCallId;
    std::string randomOutcomeKey;
    bool failed = false;
};
