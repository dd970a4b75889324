#pragma once
// A bomb threat that forces the evacuation of a building: a hospital, a
// school or another building of the city. Once the call's scene exists its
// on-site items are set from the caller's answers: who is evacuated and how,
// whether a search or a package comes before the bomb, and how much work the
// bomb takes. A hospital under threat leaves the city's hospitals while the
// event runs. A story module may start it on a map cell.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "mapdata/poi/Location.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class IObjectOnMap;
class IncidentOnsiteItem;
class Scene;

class EvacuationEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_evacuation";

    EvacuationEvent(const std::string& eventId, std::string callId, const EventParamList& answers);

    bool CheckPrerequisites() override;
    void FindPositions() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    void FillPossibleOutcome();

    std::optional<Location> FindStartingLocation(const std::string& where);
    // Sets the scene's items from the answers; the scene of the holder when
    // it is filled, else the call window's.
    void ChangeValueOfScene();

    std::string callId;
    float delayBeforeStart = 0;
    bool useCallScheduling = false;
    int32_t evacuationTechWorkAmount = 20, bombTechWorkAmountProffesional = 400, bombTechWorkAmountHomemade = 200;
    bool injuredActive = false;
    std::optional<Location> startingLocation;
    std::string randomWhere, randomBeh, randomFind, randomSize, randomTime;
    std::vector<std::shared_ptr<IncidentOnsiteItem>> itemsOnSite;
    std::shared_ptr<IObjectOnMap> hospital;
    bool failedToStartEvent = false;
    bool useCampaignOptions = false;
    std::shared_ptr<IncidentHolder> evacuationIncident = std::make_shared<IncidentHolder>();

protected:
    void OnStopScenario() override;

private:
    // Gives the removed hospital back to the city.
    void ReturnHospital();
    // The duty's end: an event whose queue has drained is not stopped, so
    // the hospital comes back with the end of the duty at the latest.
    engine::Subscription dutyTimeElapsed_;

    void PlanAnswers();
    void RegisterPlace();
    void ActivateItemsOnSite();
    void ActivateSearchAndBomb(Scene& scene);
    void ActivateEvacuationTechWork(int32_t amount);
    void ActivatePersonsOnSite();
    void ActivateInjured(bool needHospital);
    static engine::Routine ActivateBombAfterOnSiteItemDone(engine::Handle<Scene> scene,
                                                           std::shared_ptr<IncidentOnsiteItem> item,
                                                           std::shared_ptr<IncidentOnsiteItem> bomb, bool keepBomb);
    void UpdateOnsiteObjects(Scene& scene);
};
