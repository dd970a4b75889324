#pragma once
// A request for help from outside the city: squads of one service to a
// border road on the named side. The request's scene gets as many work items
// of the service as squads were asked for and a span of game time; when it is
// up, the squads there stay lent out and the scene can no longer be solved,
// or, with nobody there, it times out at once. The opinion of a timed-out
// request follows how much of the work was left.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "model/catalogue/ManagementObject.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class IncidentOnsiteItem;
class Scene;

class BackupEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_backup";
    static constexpr const char* kNotCheckPrerequisitesId = "event_backup_notCheckPrerequisites";

    BackupEvent(const std::string& eventId, const std::string& callId, bool notCheckPrerequisites,
                const EventParamList& answers);

    void FillPossibleOutcome();
    void FindPositions() override;
    bool CheckPrerequisites() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    int32_t GetAdditionalOpinion() const;
    float GetWorkAmountLeft() const;

    static std::string GetUnitsBaseOnHappen(const std::string& happen);
    static ManagementObject::ObjectType GetNeededType(const std::string& units);
    // The number after the first underscore; none when there is none.
    static std::optional<int32_t> GetNeededAmount(const std::string& many);
    static engine::Vector3 GetIncidentLocation(const std::string& where);

    std::string CALL_ID;
    ManagementObject::ObjectType typeNeeded = ManagementObject::ObjectType::POLICE;
    int32_t amountNeeded = 3;
    float timeToSendUnit = 1250, basePenalty = -10, squadPenalty = -11;
    std::shared_ptr<IncidentHolder> backupIncident = std::make_shared<IncidentHolder>();
    std::vector<std::shared_ptr<IncidentOnsiteItem>> onSiteItem;
    float startingWorkAmount = 0;
    std::string randomWhere, randomHappen, randomUnits, randomMany;
    bool notCheckPrerequisites = false;

    // The time to send squads has run out: the squads on the site stay lent
    // out, those on their way are called off; a site nobody reached times out.
    void TimeUp(Scene& live);

private:
    void AddInteractionToIncident();
    void ActivateOnSiteElements(Scene& scene);
    static engine::Routine StartCountDown(std::shared_ptr<BackupEvent> self, engine::Handle<Scene> scene);
    void OnSceneEnd(engine::Handle<Scene> scene, int solveType);
    void EndBackupIncident();

    engine::Handle<Scene> backupScene;
    bool placed_ = false;
    engine::Subscription sceneEnd_, dutyTimeElapsed_;
};
