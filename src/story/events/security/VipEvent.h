#pragma once
// A VIP convoy: the VIP's car, the incident of the event's call, drives the
// roads from a start point to an end point while incidents stand on its
// route. A route incident it comes near slows it (a riot stops it) until that
// incident is solved or reached, and while held up the convoy's incident
// loses public opinion at fixed intervals. On arrival the convoy's incident
// and every incident left on its route are solved.
//
// Three forms: the normal one ("event_vip"), the pre-VIP one (its own call,
// no planned answers) and the campaign one (started with parameters: three
// convoys in turn from three given cells to one common end cell). Nothing of
// the event is saved.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "mapdata/poi/Location.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class Incident;
class SpawnIncidentOnPathEventAction;
class TaskExecuter;

class VipEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_vip";
    static constexpr const char* kPreVipEventId = "event_pre_vip";
    static constexpr int kConvoys = 3;

    VipEvent(const std::string& eventId, bool preVip, std::string callId);

    bool CheckPrerequisites() override;
    void FindPositions() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    void FillPossibleOutcome();
    void SelectIncidentToSpawnList();
    std::optional<engine::Vector3> FindEndPosition(const Location& start);

    // The call texts' "[[ADDRESS_START]]" and "[[ADDRESS_END]]".
    static std::string GetStartAddress();
    static std::string GetEndAddress() { return _endLocation; }

    static inline int32_t currentVipIndex = 0;
    static inline std::array<std::string, 4> _startLocation{};
    static inline std::string _endLocation;

    std::string callId;
    std::string preCallId = "c_pre_vip";
    float delayBeforeStart = 0, delayBeforeCampaignVipStart = 0;
    bool useCallScheduling = false;
    float delayBeforeVipIncidentStartMoving = 0;
    int32_t amountOfIncidentToSpawnOnPath = 0;
    float vipSpeed = 0, vipSlowedSpeed = 0;
    float timeBetweenPointsDecrease = 0;
    std::string firstConversationElement = "1alt";
    std::string demons_protests_incident_id, demons_riot_incident_id;
    float distanceToSlowDown = 0;
    std::string randomDang, randomDemons;
    std::array<std::shared_ptr<IncidentHolder>, kConvoys> vipIncident;
    std::array<engine::Handle<TaskExecuter>, kConvoys> vipIncidentTaskExecuter;
    std::array<bool, kConvoys> decreasingPointsActive{};
    std::string listId;
    std::array<std::shared_ptr<SpawnIncidentOnPathEventAction>, kConvoys> spawnIncidentOnPathEventAction;
    std::array<bool, kConvoys> vipMovementStarted{};
    // The route incidents met before the start delay, each with the speed it
    // holds the convoy to once it sets off (it stands till then); one leaves
    // the list when it is solved or fails.
    std::array<std::vector<std::pair<const Incident*, float>>, kConvoys> heldBy{};
    bool canSpawnEvent = true;
    std::vector<Location> locations;
    std::optional<engine::Vector3> endLocation;
    std::optional<Location> startingLocation;
    bool isCampaignVip = false, preVip = false;

    // Route incident handlers (public for the tests).
    void ActionWhenVipIncidentReachedIncidentOnPath(Incident& incident, int index);
    void ActionWhenIncidentOnPathSolved(Incident& incident, int index);
    void RevertVipSpeed(int index);
    // The start delay has passed: the convoy drives, at the lowest speed the
    // route incidents met while it stood and still on the map hold it to.
    void SetOff(int index);

private:
    // The call whose scene stands at the start point; empty before the city is checked.
    std::string locationCallId_;
    std::shared_ptr<VipEvent> Self();
    void CreateRouteAction(int index);
    void InitializeEventAction(int index, engine::Vector3 target);
    void EnqueueVipEvent(int index, const std::string& call, float timeToWait, const std::string& message);
    void AddRoutineForVip(int index);
    void AddIncidentToIncidentsOnPath(int index);
    void PlayVipShowedSound(int index);
    void SetMaxSpeed(int index, float speed);
    static engine::Routine WaitForTaskExecuter(std::shared_ptr<VipEvent> self, int index);
    static engine::Routine StartVipMovement(std::shared_ptr<VipEvent> self, int index);
    static engine::Routine DecreasePoints(std::shared_ptr<VipEvent> self, int index);
};
