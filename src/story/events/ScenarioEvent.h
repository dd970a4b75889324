#pragma once
// The base of every special duty event: a queue of event actions run one
// after another by one routine on the shared routine runner, the incident
// types the event may spawn (from the catalogue's tags), the answers of its
// call, and the registry that turns an event id into an event object.
//
// Events are held by shared_ptr: the run loop and the action routines hold
// their event, so an event the registry forgets while it runs lives until
// they end or are stopped.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/collections/WeightedSet.h"
#include "story/actions/EventAction.h"

class Conversation;
class EventParam;
class IncidentType;

using EventParamList = std::vector<std::shared_ptr<EventParam>>;
using IncidentTypeSet = WeightedSet<std::shared_ptr<IncidentType>>;

class ScenarioEvent : public ICallSource, public std::enable_shared_from_this<ScenarioEvent> {
public:
    // One row of the factory: the maker of the event class of an id.
    using Maker = std::function<std::shared_ptr<ScenarioEvent>(const std::string& id, const EventParamList& answers)>;

    // Where the event's incidents come from: the incident types tagged with
    // its id, or only scenes of its own (a story's calls, a fire on the
    // grid), in which case it builds no lists and has no missing tags to
    // warn about.
    enum class IncidentLists { Tagged, OwnScenesOnly };
    ScenarioEvent(std::string eventId, std::string callId, IncidentLists lists = IncidentLists::Tagged);
    ~ScenarioEvent() override;
    ScenarioEvent(const ScenarioEvent&) = delete;
    ScenarioEvent& operator=(const ScenarioEvent&) = delete;

    // ---- the factory and the registry
    static std::shared_ptr<ScenarioEvent> NewScenario(const std::string& id, const EventParamList& answers);
    static std::shared_ptr<ScenarioEvent> GetEventById(const std::string& id, const EventParamList& answers);
    static void RestartInitializedScenarioDictionary();
    static std::map<std::string, std::shared_ptr<ScenarioEvent>>& InitializedScenarioEvents();
    // The factory's table; tests add fixture rows (and take them out again).
    static std::map<std::string, Maker>& Factory();
    static const std::vector<std::string>& eventsIds();

    // ---- the event's own steps
    virtual bool DontSave() const { return false; }
    virtual bool CheckPrerequisites() { return true; }
    virtual void FindPositions() {}
    virtual void UnhookFromStaticEvents();
    virtual std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams);
    virtual void OverrideAnswers(const EventParamList& answers);
    virtual void StartEvent() = 0;
    int32_t GetCallCount() const override { return totalCallsCount; }

    void EnqueueEvent(std::shared_ptr<IEventAction> action);
    void EnqueueEvents(const std::vector<std::shared_ptr<IEventAction>>& actions);
    void RunScenarioEvent() { StartScenarioEventRoutine(); }
    void StartScenarioEventRoutine();
    void StopScenarioEvent();
    bool IsRunning() const { return routine.IsRunning(); }

    void FillIncidentToSpawn(const std::string& id);
    std::string ChooseFromAnswersOrRandom(const std::string& name, const EventParamList& answers) const;
    static std::string ChooseFromAnswersOrPredefined(const std::string& name, const EventParamList& answers,
                                                     const std::string& predefined);

    const std::string& eventId() const { return eventId_; }
    std::size_t QueuedActions() const { return eventActionQueue.size(); }

    int32_t totalCallsCount = 0;
    std::shared_ptr<IEventAction> actionToRun;
    std::map<std::string, IncidentTypeSet> incidentsToSpawnList;
    std::map<std::string, std::vector<std::string>> possibleOutcome;
    std::map<std::string, std::string> planedAnswered;
    bool answerCalls = true;
    std::shared_ptr<Conversation> eventConversation;
    EventParamList answers;

protected:
    virtual void OnStopScenario() {}
    engine::Routine LoadEventConversation(std::string callId);
    void StartRoutineLoadEventConversation(const std::string& callId);
    void set_eventId(std::string id) { eventId_ = std::move(id); }

private:
    static engine::Routine ScenarioEventRoutine(std::shared_ptr<ScenarioEvent> self, int generation);
    static engine::Routine LoadEventConversationRoutine(std::weak_ptr<ScenarioEvent> self, std::string callId);
    std::vector<std::string> FindEventSuffixs(const std::string& id) const;
    void PrintIncidentToSpawn() const;

    std::string eventId_;
    std::string pendingCallId_;
    std::deque<std::shared_ptr<IEventAction>> eventActionQueue;
    engine::RoutineHandle routine;
    std::vector<engine::RoutineHandle> actionRoutines;
    // Raised by every start and stop of the loop, so that a loop stopped
    // inside its own step goes no further.
    int generation_ = 0;
};
