#pragma once
// A road accident in which a vehicle has spilt its load. The facts (how it
// happened, how many are hurt, what was spilt, how the traffic fares; the
// load never leaks) are drawn when the event is made and handed to the call
// as planned answers; the caller's scene is then shaped to match them: the
// road blocked and jammed, the injured, the clearing works and the timer.
#include <cstdint>
#include <memory>
#include <string>

#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class Scene;

class SpillEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_spill";

    SpillEvent(const std::string& eventId, const std::string& callId);

    void FillPossibleOutcome();
    void StartEvent() override;
    bool CheckPrerequisites() override;
    int32_t GetCallCount() const override { return 1; }
    // Shapes the scene from the drawn facts: the held incident's, else the call window's.
    void ChangeValueOfIncident();
    // The injured persons an answer asks for; -1 for an unknown answer.
    static int32_t InjuredFor(const std::string& injured);
    // The jam's size factor of a traffic answer; 0 (and an error) for an unknown one.
    static float RoadBlockFor(const std::string& traffic);

    std::string CALL_ID;
    std::string randomHappen, randomInjured, randomCont, randomLeak = "leak_no", randomTraffic;
    std::shared_ptr<IncidentHolder> spillIncident = std::make_shared<IncidentHolder>();

private:
    void Shape(Scene& scene);
};
