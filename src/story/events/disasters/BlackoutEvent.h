#pragma once
// A power cut in one to three districts: after a wait the blackout cut-scene
// and the call, then incidents scattered over the dark districts, a raised
// popularity of the blackout incident kinds there for the first and then the
// second half of the duty, and the main incident that caused the cut (a
// search, a broken line, or a car that hit a line). Solving the main incident
// sets the raised popularities back early. The chosen districts also name the
// call's "[[DISTRICT1]]" to "[[DISTRICT3]]".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class ChangePopularitiesEventAction;
class District;

class BlackoutEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_blackout";
    static constexpr const char* kCutscene = "cutscene_blackout";

    BlackoutEvent(const std::string& eventId, std::string callId, const EventParamList& answers);

    bool CheckPrerequisites() override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    void FillPossibleOutcome();

    // The name of a chosen district, or the text saying there is none.
    static std::string GetDistrictName(int index);
    // The last blackout's districts; replaced by each new blackout.
    static std::vector<engine::Handle<District>>& randomDistricts();

    void SpawnIncidentAtStart();
    void EnqueueChangeOfPopularitiesAction(const std::vector<District*>& districts);
    void SpawnIncident(const std::string& reason);
    void BringBackPopularitiesAfterIncidentEnd();

    std::string callId, searchIncidentId, incidentId, carIncidentId;
    float minDelayBeforeFirstIncidentsShowUp = 20, maxDelayBeforeFirstIncidentsShowUp = 100;
    std::shared_ptr<IncidentHolder> incident;
    std::vector<std::string> tagsToIncreaseInFirstHalfOfDuty, tagsToIncreaseInSecondHalfOfDuty;
    std::vector<std::shared_ptr<ChangePopularitiesEventAction>> changePopularitiesEventActions;
    std::vector<std::shared_ptr<ChangePopularitiesEventAction>> changePopularitiesEventActionTwo;
    std::string randomThereason;
    std::shared_ptr<IncidentHolder> blackoutIncident = std::make_shared<IncidentHolder>();

private:
    std::vector<District*> LiveDistricts() const;
    void StartFollowUps();
    void SpawnBlackoutCutScene();
    static engine::Routine WaitToEnqueueSecondPopularitiesChange(std::weak_ptr<BlackoutEvent> self);
    static engine::Routine AddFunctionToIncidentEvent(std::weak_ptr<BlackoutEvent> self);
    void StopDecreasingTimeToReactForIncident();

    engine::RoutineHandle secondHalf_, mainIncidentWatch_;
    engine::Subscription mainIncidentSolved_;
};
