/*
 * Makes scenario events by id, keeps the shared instance of those that may be saved, and runs an
 * event's queued actions one after another in a coroutine. An event goes from GetEventById through
 * NewScenario and its factory row into the registry; its actions then wait in eventActionQueue
 * until StartScenarioEventRoutine starts the loop. The loop, the start and the stop share
 * generation_, a counter that tells an old loop it has been replaced. Tagged incident types and
 * the call's conversation are gathered on the side.
 */
#include "story/events/ScenarioEvent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "calls/conversation/Conversation.h"
#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "story/services/ScenarioServices.h"

using engine::Log;

engine::Routine ActionDelay::Wait() {
    // A routine takes precedence over seconds. It is taken out before it is yielded because it can
    // run only once; a second Wait on the same delay falls through to the seconds, or to a single
    // empty yield.
    if (routine_) {
        std::shared_ptr<engine::Routine> routine = std::exchange(routine_, nullptr);
        co_yield std::move(*routine);
    } else if (seconds_) {
        co_yield Utils::WaitByGameplayTime(*seconds_);
    } else {
        co_yield nullptr;
    }
}

ScenarioEvent::ScenarioEvent(std::string eventId, std::string callId, IncidentLists lists)
    : eventId_(std::move(eventId)) {
    // Events made with another list mode skip the search through all incident types.
    if (!eventId_.empty() && lists == IncidentLists::Tagged) FillIncidentToSpawn(eventId_);
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without level data the player is taken to answer calls, and then no conversation is loaded
    // here: the call id is kept only when answerCalls is false.
    answerCalls = game ? game->answerCalls : true;
    // The load needs the event's own shared pointer: it starts when the
    // factory has made the event (StartRoutineLoadEventConversation).
    if (!callId.empty() && !answerCalls) pendingCallId_ = std::move(callId);
}

ScenarioEvent::~ScenarioEvent() = default;

// ---- the factory and the registry ------------------------------------------

std::map<std::string, std::shared_ptr<ScenarioEvent>>& ScenarioEvent::InitializedScenarioEvents() {
    // Built on first use and handed out by reference, so callers can remove entries themselves.
    static std::map<std::string, std::shared_ptr<ScenarioEvent>> registry;
    return registry;
}

const std::vector<std::string>& ScenarioEvent::eventsIds() {
    static const std::vector<std::string> ids{
        "event_earthquake", "event_bigfire", "campaign_story1", "event_tornado", "event_train_crash",
        "event_planecrash", "event_nuclearwaste", "event_concert", "campaign_bigfire", "event_blackout",
        "event_popularity_change", "event_protest", "event_gunfight", "event_spill", "event_backup", "event_bus",
        "event_traffic", "event_construction", "event_evacuation", "event_vip", "event_final_chase",
        "event_spawn_incident_on_start", "event_pre_vip", "event_tutorial_call", "event_water_landing",
        "event_water_sinkingship", "event_flood", "event_tsunami", "event_heavy_rain", "event_arrival_unit",
        "event_full_hospital", "event_inf_attack", "event_zone"};
    return ids;
}

std::shared_ptr<ScenarioEvent> ScenarioEvent::NewScenario(const std::string& id, const EventParamList& answers) {
    Log::Info(fmt::format("<color=red>Scenario event</color> : {0} initialized on duty {1}", id,
                          LevelDataHelper::DutyNumber()));
    auto& table = Factory();
    // An id missing from the table and a row without a maker are logged as different errors, but
    // both give null, which callers must expect. The new event is not registered here;
    // GetEventById does that.
    auto row = table.find(id);
    if (row == table.end()) {
        Log::Error(fmt::format("No event with id: {0}", id));
        return nullptr;
    }
    // A row whose event class is not built yet.
    if (!row->second) {
        Log::Error(fmt::format("Event {0} is not available in this build", id));
        return nullptr;
    }
    std::shared_ptr<ScenarioEvent> event = row->second(id, answers);
    // Taking the id out with exchange leaves it empty, so the load is started once for an event.
    if (event && !event->pendingCallId_.empty())
        event->StartRoutineLoadEventConversation(std::exchange(event->pendingCallId_, std::string()));
    return event;
}

std::shared_ptr<ScenarioEvent> ScenarioEvent::GetEventById(const std::string& id, const EventParamList& answers) {
    auto& registry = InitializedScenarioEvents();
    // A registered event is returned as it stands: the given answers are ignored, and no start is
    // reported to analytics.
    if (auto found = registry.find(id); found != registry.end()) return found->second;
    std::shared_ptr<ScenarioEvent> event = NewScenario(id, answers);
    if (!event) return nullptr;
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
        DutyServices::Platform().AnalyticsEvent("Events", "started-" + LevelDataHelper::GameModeString(), id,
                                                game->dutyNumber);
    // An event that asks not to be saved stays out of the registry, so the next request for its id
    // makes another one.
    if (!event->DontSave()) registry[id] = event;
    return event;
}

void ScenarioEvent::RestartInitializedScenarioDictionary() {
    InitializedScenarioEvents().clear();
    Log::Info("InitializedScenarioEvents dictionary cleared");
}

// ---- the queue ----------------------------------------------------------------

void ScenarioEvent::EnqueueEvent(std::shared_ptr<IEventAction> action) {
    if (!action) return;
    // The count must be read before the pointer is moved into the queue. It grows when an action
    // is queued, not when it runs.
    totalCallsCount += action->GetCallCount();
    eventActionQueue.push_back(std::move(action));
}

void ScenarioEvent::EnqueueEvents(const std::vector<std::shared_ptr<IEventAction>>& actions) {
    for (const auto& action : actions) EnqueueEvent(action);
}

void ScenarioEvent::StartScenarioEventRoutine() {
    // The counter goes up before the old loop is stopped. If this is called from inside an
    // action's Execute, the old loop sees the changed number on return and ends instead of running
    // beside the new one. The event must already be owned by a shared pointer, as shared_from_this
    // needs one.
    ++generation_;
    if (routine.IsRunning()) ScenarioServices::StopRoutine(routine);
    routine = ScenarioServices::StartRoutine(ScenarioEventRoutine(shared_from_this(), generation_));
}

engine::Routine ScenarioEvent::ScenarioEventRoutine(std::shared_ptr<ScenarioEvent> self, int generation) {
    for (;;) {
        // The queue is looked at anew on each pass, so actions added by a running action are still
        // played. Once the loop has ended on an empty queue, later additions wait for another
        // StartScenarioEventRoutine.
        if (self->eventActionQueue.empty()) {
            co_yield nullptr;
            co_return;
        }
        std::shared_ptr<IEventAction> action = self->eventActionQueue.front();
        // The action leaves the queue before its delay begins, so from here on
        // UnhookFromStaticEvents can reach it only through actionToRun.
        self->eventActionQueue.pop_front();
        self->actionToRun = action;
        co_yield action->DelayBeforeExecution.Wait();
        // The action's routines hold the event while they run.
        action->heldEvent = self;
        action->Execute();
        // The event still points to the action through actionToRun, so a hold kept in the other
        // direction could keep both alive for good.
        action->heldEvent.reset();
        // Execute stopped this event (or started its loop anew).
        if (generation != self->generation_) co_return;
        engine::RoutineHandle started = action->ActionRoutine;
        // Recorded even when the loop will not wait for it, so that StopScenarioEvent can also
        // stop actions still running in the background.
        if (started.IsRunning()) self->actionRoutines.push_back(started);
        if (action->WaitForFinish()) {
            if (started.IsRunning())
                co_yield engine::WaitWhile([&started] { return started.IsRunning(); });
            else
                co_yield nullptr;
        }
    }
}

void ScenarioEvent::StopScenarioEvent() {
    // The derived event's hook runs first, while the loop and the action routines have not been
    // stopped yet.
    OnStopScenario();
    ++generation_;
    // A loop that has already ended is only logged: actions it did not wait for may still be
    // running, so the handles below are stopped in either case.
    if (routine.IsRunning())
        ScenarioServices::StopRoutine(routine);
    else
        Log::Error(fmt::format("Scenario event '{0}' has no running routine to stop", eventId_));
    for (const auto& handle : actionRoutines) ScenarioServices::StopRoutine(handle);
}

void ScenarioEvent::UnhookFromStaticEvents() {
    // The current action is no longer in the queue and has to be handled separately.
    if (actionToRun) actionToRun->UnhookStaticEvent();
    for (const auto& action : eventActionQueue) action->UnhookStaticEvent();
}

std::shared_ptr<ScenarioEvent> ScenarioEvent::InitParams(const EventParamList& /*customParams*/) {
    // The default ignores the parameters and keeps this instance; an override may return another
    // event, so callers must go on with the result.
    return shared_from_this();
}

void ScenarioEvent::OverrideAnswers(const EventParamList& given) {
    if (planedAnswered.empty()) return;
    // Only answers the event has planned are replaced; other names are ignored rather than added.
    // If a name is given twice the last value wins, whereas the Choose methods below take the
    // first.
    for (const auto& answer : given)
        if (answer)
            if (auto it = planedAnswered.find(answer->name); it != planedAnswered.end()) it->second = answer->value;
}

// ---- answers ---------------------------------------------------------------------

std::string ScenarioEvent::ChooseFromAnswersOrRandom(const std::string& name, const EventParamList& given) const {
    // A given answer is used without checking that it is among the possible outcomes.
    for (const auto& answer : given)
        if (answer && answer->name == name) return answer->value;
    // An unknown name or an empty list gives an empty string and uses no draw.
    auto it = possibleOutcome.find(name);
    if (it == possibleOutcome.end() || it->second.empty()) return {};
    return it->second[GameRandom::Shared().Range(0, static_cast<int>(it->second.size()))];
}

std::string ScenarioEvent::ChooseFromAnswersOrPredefined(const std::string& name, const EventParamList& given,
                                                         const std::string& predefined) {
    for (const auto& answer : given)
        if (answer && answer->name == name) return answer->value;
    return predefined;
}

// ---- incident sets ---------------------------------------------------------------

namespace {
float TagWeight(const std::string& tag) {
    try {
        // The sign is dropped, so a tag value of -5 weighs 5. A tag whose value is rejected as an
        // invalid argument weighs 0, and its type still joins the set.
        return std::fabs(ParsedIncidentTags::GetValueOutOfTag(tag));
    } catch (const std::invalid_argument&) {
        return 0;
    }
}
}  // namespace

std::vector<std::string> ScenarioEvent::FindEventSuffixs(const std::string& id) const {
    std::vector<std::string> suffixes;
    if (!IncidentsServices::incidentTypes) return suffixes;
    const std::string prefix = id + "_";
    for (const auto& [typeId, type] : IncidentsServices::incidentTypes->incidentTypes) {
        if (!type) continue;
        for (const std::string& tag : type->tag) {
            const std::size_t at = tag.find(prefix);
            if (at == std::string::npos) continue;
            // Starting right after the id keeps the underscore in the suffix. For the id
            // "event_spill", a tag "event_spill_big{5}" gives "_big", which FillIncidentToSpawn
            // can append to the id directly. Without a brace the rest of the tag is taken.
            const std::size_t start = at + id.size();
            const std::size_t end = tag.find('{', start);
            std::string suffix = tag.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (std::find(suffixes.begin(), suffixes.end(), suffix) == suffixes.end()) suffixes.push_back(suffix);
        }
    }
    return suffixes;
}

void ScenarioEvent::FillIncidentToSpawn(const std::string& id) {
    // The weight is scored when a type is added: the type carries the value
    // of the tag of the key being filled at that moment.
    auto fill = [this](const std::string& key) {
        IncidentTypeSet set([](const std::shared_ptr<IncidentType>& t) { return t ? t->popularityInEvent : 0.0f; });
        if (IncidentsServices::incidentTypes)
            for (const auto& [typeId, type] : IncidentsServices::incidentTypes->incidentTypes) {
                if (!type) continue;
                // The key may stand anywhere in the tag, so the plain id also matches tags with a
                // suffix: "event_spill" finds "event_spill_big{5}". The first matching tag alone
                // supplies the weight.
                auto tag = std::find_if(type->tag.begin(), type->tag.end(),
                                        [&](const std::string& t) { return t.find(key) != std::string::npos; });
                if (tag == type->tag.end()) continue;
                type->popularityInEvent = TagWeight(*tag);
                set.Add(type);
            }
        if (set.Count() == 0) return false;
        // emplace does not overwrite, so a key that is already filled keeps its first set. An
        // empty set is never stored, which means a key found in the list has at least one type.
        if (!incidentsToSpawnList.emplace(key, set).second)
            Log::Warning(fmt::format("Incident set '{0}' is already filled", key));
        return true;
    };
    const bool any = fill(id);
    // The suffix sets are stored under the full key, such as "event_spill_big", and filling stops
    // at the first one that finds no type.
    for (const std::string& suffix : FindEventSuffixs(id))
        if (!fill(id + suffix)) break;
    if (!any && incidentsToSpawnList.empty()) Log::Warning(fmt::format("No incident is assigned to event: {0}", id));
    if (DevSection<EventConfig>().printIncidentsWhichEventWillSpawn) PrintIncidentToSpawn();
}

void ScenarioEvent::PrintIncidentToSpawn() const {
    for (const auto& [key, set] : incidentsToSpawnList) {
        std::string line = key + ":";
        for (std::size_t i = 0; i < set.Elements().size(); ++i)
            if (set.Elements()[i]) line += " " + set.Elements()[i]->id;
        Log::Info(line);
    }
}

// ---- the call's conversation ------------------------------------------------------

void ScenarioEvent::StartRoutineLoadEventConversation(const std::string& callId) {
    // The routine gets a weak pointer, so a load in progress does not keep an abandoned event
    // alive.
    ScenarioServices::StartRoutine(LoadEventConversationRoutine(weak_from_this(), callId));
}

engine::Routine ScenarioEvent::LoadEventConversation(std::string callId) {
    // Unlike the method above, this starts nothing: the caller gets the routine and has to run it
    // or yield on it.
    return LoadEventConversationRoutine(weak_from_this(), std::move(callId));
}

engine::Routine ScenarioEvent::LoadEventConversationRoutine(std::weak_ptr<ScenarioEvent> self, std::string callId) {
    auto result = std::make_shared<engine::RoutineResponse<std::shared_ptr<Conversation>>>();
    co_yield ScenarioServices::Calls().LoadConversation(callId, result);
    // The event may have been destroyed during the wait, so it is locked only now; a result that
    // arrives too late is dropped.
    std::shared_ptr<ScenarioEvent> event = self.lock();
    if (!event) co_return;
    // A failed load leaves eventConversation as it was.
    if (!result->responseObject) {
        Log::Warning(fmt::format("Failed to load call: '{0}'", callId));
        co_return;
    }
    event->eventConversation = result->responseObject;
}
