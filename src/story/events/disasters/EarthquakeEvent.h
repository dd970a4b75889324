#pragma once
// An earthquake: after a short random wait a rumble and a shaking screen,
// then incidents all over the city, as many as the city is big, and the
// incident kinds tagged for earthquakes more frequent for the rest of the duty.
#include <cstdint>
#include <string>
#include <vector>

#include "story/events/ScenarioEvent.h"

class EarthquakeEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_earthquake";

    EarthquakeEvent(const std::string& eventId, const std::string& callId);
    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 0; }
    // The incidents of a city of that many career points, halves to even.
    static int32_t IncidentsFor(int32_t careerPoints, float incidentsPerCP);

    std::vector<std::string> tagsToIncrease;
};
