#pragma once
// A protest reported by a call: it stands on a street or at a building, may
// march to an end point (the event ends when the march does), and keeps
// causing incidents around it; police at the protest lower the chance of each
// further one. Started with data parameters it is the campaign's protest: at
// a given place, not marching, turning aggressive after a second call a third
// of a duty later.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "mapdata/poi/Location.h"
#include "model/catalogue/ManagementObject.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class KeepSpawningIncidentsEventAction;
class Scene;
class PlaySoundEventAction;

class ProtestEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_protest";

    ProtestEvent(const std::string& eventId, const std::string& callId, const EventParamList& answers);

    void FindPositions() override;
    bool CheckPrerequisites() override;
    void StartEvent() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    int32_t GetCallCount() const override { return 1; }

    void AssignProtestIncident();
    void ChangeKeepSpawningBehavior();
    // The spawn chance under the summed influence of the units at the protest.
    static float ChanceFor(float influenceTotal, float baseChance);
    // The units of each service the protest's influence counts: those on the
    // scene's on-site stage and those on their way already within catching
    // range of it (they are as good as there).
    static std::map<ManagementObject::ObjectType, int32_t> CountUnits(Scene& scene);
    // The compass answer of a march from the start toward the end.
    static std::string MovingWord(engine::Vector3 from, engine::Vector3 to);

    std::string protestCallId;
    std::string firstConversationElement = "1";
    std::string randomStartPosition, randomEndPosition, howMany, behavior;
    std::optional<Location> startingLocation;
    engine::Vector3 endPosition;
    bool startPositionExist = true, endPositionExist = true;
    float delayBetweenIncident = 0, maxDistanceToSpawnIncidents = 0, policeUnitInfluence = 0;
    std::map<ManagementObject::ObjectType, float> influence;
    std::string incidentToSpawnId;
    std::shared_ptr<IncidentHolder> protestIncident = std::make_shared<IncidentHolder>();
    std::shared_ptr<KeepSpawningIncidentsEventAction> keepSpawningIncidentsEventAction;
    std::shared_ptr<PlaySoundEventAction> protestSound;
    float checkInterval = 35;
    bool useCampaignOption = false;

protected:
    void OnStopScenario() override;

private:
    void DeriveFromAnswers();
    void SetSizeValues(const std::string& size, bool keepInfluence);
    bool FindEnd(engine::Vector3 from);
    void QueueProtestActions();
    void ReplaceSpawner(float delay);
    void UpdateChance();
    void EndMarch();
    static engine::Routine CheckSquads(std::weak_ptr<ProtestEvent> self);

    // How near its end point (squared world units) the march counts as arrived.
    static constexpr float kArrivedSqr = 0.09f;
    engine::RoutineHandle squadCheck_;
    bool stopped_ = false;
};
