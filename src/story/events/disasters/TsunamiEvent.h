#pragma once
// A fan of waves from the open sea against the city's coast: each wave is an
// incident spawned out at sea that travels straight to its point on the coast,
// is solved there and floods the land from that point on the flood grid. The
// call's answers choose how far out the waves start ("when"), how hard the
// water comes ("high") and how many waves there are ("deep").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Math.h"
#include "incidents/spawner/StoryIncidents.h"
#include "story/events/ScenarioEvent.h"
#include "story/events/disasters/TsunamiSetup.h"

class TsunamiEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_tsunami";

    TsunamiEvent(const std::string& eventId, const EventParamList& preset);

    bool CheckPrerequisites() override;
    void StartEvent() override;
    // One wave's end at the coast.
    void StartFlood(engine::Vector3 impactPoint, const std::shared_ptr<IncidentHolder>& wave);
    bool FindTsunamiPoints();
    // The dependent question's outcome at the position of the base answer; empty outside the list.
    std::string ConnectAnswers(const std::string& baseQuestion, const std::string& baseAnswer,
                               const std::string& dependentQuestion);
    void CalculateParralerWaves(const std::string& deep);
    void SetStartingPosition(const std::string& when);
    void SetFloodConfig(const std::string& high);

    TsunamiEventConfig config;
    std::optional<TsunamiSetup> setup;
    std::vector<TsunamiSetup> allWaves;
    engine::Vector3 startPositionOffset;
    FloodConfig floodConfig;
};
