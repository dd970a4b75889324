#pragma once
// A river bursting its banks: barriers are spawned where roads pass next to
// the longest river of the largest water area with rivers, and after a grace
// period the water comes in at each barrier the player has not secured. The
// flood spreads on the city's flood grid. No call of its own.
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "story/events/ScenarioEvent.h"

class WaterDistrict;

// Where a river's flood barriers stand.
class FloodSetup {
public:
    static std::optional<std::vector<engine::Vector3>> FindFloodStartingPoints(const FloodEventConfig& config);
    static std::optional<std::vector<engine::Vector3>> FindStartingPointsForDistrict(WaterDistrict& district,
                                                                                     const FloodEventConfig& config);
    static std::vector<engine::Vector3> ReduceRiverPointsNumber(const std::vector<engine::Vector3>& points,
                                                                const FloodEventConfig& config);
    static engine::Vector3 FindClosestBarricadePoint(const std::vector<engine::Vector3>& candidates,
                                                     engine::Vector3 riverPoint);
};

class FloodEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_flood";

    explicit FloodEvent(const std::string& eventId);

    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 0; }

    FloodEventConfig config;
    std::optional<std::vector<engine::Vector3>> floodPoints;
};
