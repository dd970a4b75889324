#pragma once
// A concert placed in the city: while it lasts, smaller incidents keep
// appearing around it. Every police, medical and fire squad the player has on
// the concert's scene lowers the chance of each further incident, and every
// attempt that spawns nothing raises the concert's opinion. It ends when the
// concert incident is gone, with a closing sound.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "model/catalogue/ManagementObject.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class KeepSpawningIncidentsEventAction;
class PlaySoundEventAction;

class ConcertEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_concert";

    explicit ConcertEvent(const std::string& eventId);

    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    bool CheckPrerequisites() override;
    int32_t GetCallCount() const override { return 0; }

    // Places the concert call's scene one unit from the concert.
    void SetCallPosition();
    void CheckSquads(KeepSpawningIncidentsEventAction& spawner);
    // The chance of a spawn with f fire, p police and m medical squads on the scene.
    static float ChanceFor(int32_t fire, int32_t police, int32_t medical);

    float DELAY_BETWEEN_INCIDENTS = 125;
    std::string concertIncidentId;
    int32_t opinionForStoppedIncident = 2;
    float maxDistanceToSpawnIncident = 6;
    std::optional<engine::Vector3> position;
    std::string call;
    float callDelay = 0;
    std::shared_ptr<IncidentHolder> concertIncident = std::make_shared<IncidentHolder>();
    std::shared_ptr<KeepSpawningIncidentsEventAction> keepSpawningIncidentsEventAction;
    std::shared_ptr<PlaySoundEventAction> concertSound;
    bool halfTimeSoundPlayed = false;

protected:
    void OnStopScenario() override;

private:
    bool ConcertLive() const;
    engine::Subscription checkSquads_;
    bool stopped_ = false;
};
