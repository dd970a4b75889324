/*
 * Fills the action queues of three small events. The tutorial event does so in StartEvent; the
 * story sequence does so in InitParams, because its parameters name the calls placed around two
 * fixed ones. The incident batch sizes and queues its spawn in InitParams as well, and its
 * StartEvent merely feeds InitParams a default parameter, so both ways in share one path. When
 * there is nothing to spawn, the batch stops itself if it is already running and otherwise leaves
 * its queue empty.
 */
#include "story/events/CallDrivenEvents.h"

#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/TutorialsConfig.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "story/actions/CallActions.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"

using engine::Log;

void TutorialCallEvent::StartEvent() {
    const std::vector<std::string>& ids = DevSection<TutorialsConfig>().tutorialCallIds;
    if (ids.empty()) {
        Log::Warning("event_tutorial_call: no tutorial calls are configured, none rings");
        return;
    }
    // The index goes up to size - 1, as Range leaves out its upper bound. The empty list has to be
    // turned away first, since it has no element to pick.
    const std::string picked = ids[GameRandom::Shared().Range(0, static_cast<int>(ids.size()))];
    // Taken out of the duty's queue so that it does not ring a second time.
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
        if (auto queue = game->GetCallGenerator()) {
            // Initialising comes before the removal: an id filled into the queue after
            // RemoveCallId would stay there.
            queue->TryToInitializeCallQueue();
            queue->RemoveCallId(picked);
        }
    EnqueueEvent(std::make_shared<StartCallEventAction>(picked, PlannedAnswers{}, "1", ActionDelay(), false, true));
}

// Parameters with other names and null entries are skipped. Within call_pre and call_post the
// calls keep the order of the parameters.
std::shared_ptr<ScenarioEvent> Story1Event::InitParams(const EventParamList& customParams) {
    std::vector<std::string> pre, post;
    for (const auto& param : customParams) {
        if (!param) continue;
        if (param->name == "call_pre") pre.push_back(param->value);
        if (param->name == "call_post") post.push_back(param->value);
    }
    // The two story calls account for the 2, which also keeps the divisor above zero. With two
    // call_pre, one call_post and a duty of 600, t is 600 / 5 = 120.
    const float t = TimeController::DutyTime() / static_cast<float>(pre.size() + post.size() + 2);
    auto call = [this](const std::string& id, float delay, bool waitForEnd, bool scheduling) {
        EnqueueEvent(std::make_shared<StartCallEventAction>(id, PlannedAnswers{}, "1", ActionDelay(delay), waitForEnd,
                                                            scheduling));
    };
    for (const std::string& id : pre) call(id, t, false, true);
    // Unlike the listed calls, both story calls are passed waitForEnd. The second follows the
    // first with a delay of 5 instead of t and without scheduling.
    call("c_sm_story1", t, true, true);
    call("c_sm_story1b", 5, true, false);
    for (const std::string& id : post) call(id, t, false, true);
    return shared_from_this();
}

// Started as story modules start events, the queue is not running yet: left
// empty, it ends as soon as it runs.
void SpawnIncidentsOnEventStart::StopIfRunning() {
    if (IsRunning()) StopScenarioEvent();
}

// A cost of zero or less gives 0, which InitParams treats as nothing to spawn. At a cost of 8, 20
// points are 2.5 and give 2, 28 points are 3.5 and give 4, and 4 points are 0.5 and give 0.
int32_t SpawnIncidentsOnEventStart::IncidentsFor(int32_t careerPoints, float cost) {
    if (cost <= 0) return 0;
    // std::nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(careerPoints) / cost));
}

// The default is an earthquake at a cost of 1, so one incident for each career point. The
// parameter handed on is never null, so InitParams does not come back here a second time.
void SpawnIncidentsOnEventStart::StartEvent() {
    auto param = std::make_shared<EventParam>();
    param->value = "event_earthquake";
    param->x = 1;
    InitParams({param});
}

std::shared_ptr<ScenarioEvent> SpawnIncidentsOnEventStart::InitParams(const EventParamList& customParams) {
    const std::shared_ptr<EventParam> first = customParams.empty() ? nullptr : customParams.front();
    if (!first) {
        StartEvent();
        return shared_from_this();
    }
    const std::string id = first->value;
    // Only the first parameter counts: its value is the incident tag and its x the cost of one
    // incident. For a tornado x is ignored, so 40 career points give 40 / 8 = 5 incidents.
    const float cost = id == "event_tornado" ? static_cast<float>(kTornadoIncidentCost) : first->x;
    // Without a city the points are 0, which ends in the warning below rather than in a spawn.
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    const int32_t careerPoints = city ? city->CareerPoints() : 0;
    const int32_t n = IncidentsFor(careerPoints, cost);
    if (n < 1) {
        Log::Warning(fmt::format("SpawnIncidentsOnEventStart will not spawn incident, because CareerPoints is {0} and "
                                 "cpIncidentCost is {1}",
                                 careerPoints, cost));
        StopIfRunning();
        return shared_from_this();
    }
    // The lookup reads incidentsToSpawnList, so the list has to be filled for this id first.
    FillIncidentToSpawn(id);
    auto set = incidentsToSpawnList.find(id);
    // No type carries the id's tag: nothing to spawn from, the event ends.
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged {1}, nothing is spawned", eventId(), id));
        StopIfRunning();
        return shared_from_this();
    }
    Log::Info(fmt::format("{0}: {1} incidents of {2} for {3} career points", eventId(), n, id, careerPoints));
    EnqueueEvent(std::make_shared<SpawnIncidentClusterEventAction>(set->second, std::nullopt, 1.0f, n, 0.0f,
                                                                   ActionDelay()));
    return shared_from_this();
}
