#pragma once
// An accident on a construction site. It draws what is going on at the site
// and how many are hurt, plays its call, and once the call's scene exists it
// shapes that scene: background parts hidden, the accident's items and a
// number of injured made active, and for some accidents the road blocked by
// a traffic jam, water rising until the pipe is fixed or electrical incidents
// spawning around it. It is built with the blackout's event id, so its
// incident lists are the blackout's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class IncidentOnsiteItem;
class KeepSpawningIncidentsEventAction;
class IncidentScene;
class IncidentWork;
class Scene;

class ConstructionEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_construction";
    // The blackout's set the electrical accident keeps spawning from.
    static constexpr const char* kElectricalIncidents = "event_blackout_1";

    ConstructionEvent(const std::string& eventId, std::string callId);

    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    void FillPossibleOutcome();

    std::string GetRandomInjured();
    int32_t GetAmountOfInjured();
    // Shapes the call's scene: that of the holder when it is filled, else the call window's.
    void ChangeValueOfIncident();

    std::string callId;
    float delayBeforeStart = 0;
    bool useScheduling = false;
    float delayBetweenElectricityIncidents = 30, timeBetweenEachWaterIncrease = 20, amountOfWaterIncrease = 10;
    std::string randomWhatsgoing, randomInjured;
    std::shared_ptr<IncidentHolder> constructionIncident = std::make_shared<IncidentHolder>();
    // The site found a road to stand on.
    bool placed = false;
    // The electrical accident's incidents, once the scene is shaped for it.
    std::shared_ptr<KeepSpawningIncidentsEventAction> keepSpawningIncidentsEventAction;

private:
    static void DeactivateOnSiteBackgroundElements(IncidentScene& scene, const std::vector<const char*>& names);
    void CreateTraffic(Scene& scene);
    // Around the site's incident, one after another for as long as the event runs.
    void KeepSpawningElectricalIncidents();
    static engine::Routine IncreaseWaterLevel(std::shared_ptr<IncidentWork> water, std::shared_ptr<IncidentOnsiteItem> pipe,
                                              float amount, float interval);
};
