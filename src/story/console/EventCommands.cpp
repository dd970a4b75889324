/*
 * Builds special events on a console command and starts them at once with fixed or typed
 * parameters. The zone, plane crash and protest commands go through one helper that asks the event
 * registry by id, while the popularity change constructs its event directly. On both paths the
 * parameters go in first, then the scene is given the event to hold, and only then does it run.
 * Register ties the functions to their command names.
 */
#include "story/console/EventCommands.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "app/console/SceneObjects.h"
#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "model/story/EventParams.h"
#include "story/events/ChangePopularityEvent.h"
#include "story/events/ScenarioEvent.h"

using engine::Log;

namespace {

// Runs an event with the parameters, forgotten by the registry so that the
// next request builds a new one; an id whose event class this build lacks
// starts nothing.
void RunEventWithParams(const std::string& eventId, const std::vector<std::shared_ptr<EventParam>>& params) {
    // The factory is consulted first, so an id that is absent or has an empty entry ends in a
    // warning before GetEventById is asked for anything.
    const auto& factory = ScenarioEvent::Factory();
    const auto row = factory.find(eventId);
    if (row == factory.end() || !row->second) {
        Log::Warning(fmt::format("Event {0} is not available in this build: nothing is started", eventId));
        return;
    }
    std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(eventId, {});
    if (!event) return;
    event->InitParams(params);
    // From here until the scene takes the event, the local shared pointer keeps it alive.
    ScenarioEvent::InitializedScenarioEvents().erase(eventId);
    // No registry keeps it: it goes with the scene it was started in.
    SceneObjects::KeepWithScene(event);
    event->RunScenarioEvent();
    Log::Info(fmt::format("Event {0} started", eventId));
}

void StartEventEventZone(float _x, float _z, const std::string& howMany, const std::string& citizens) {
    RunEventWithParams("event_zone", {EventParam::Make("location", "", _x, _z), EventParam::Make("howmany", howMany),
                                      EventParam::Make("citizens", citizens)});
}

void StartPlaneCrashEventTest() { RunEventWithParams("event_planecrash", {EventParam::Make("", "", 146359, 86333)}); }

void StartCampaignProtest() { RunEventWithParams("event_protest", {EventParam::Make("", "", 146359, 86333)}); }

void StartEventChangePopularityEvent(const std::string& event_id) {
    // Made without GetEventById, so this path has no registry entry to erase. The typed id travels
    // as the value of a parameter with an empty name.
    auto event = std::make_shared<ChangePopularityEvent>(ChangePopularityEvent::kEventId);
    event->InitParams({EventParam::Make("", event_id)});
    SceneObjects::KeepWithScene(event);
    event->RunScenarioEvent();
}

}  // namespace

void EventCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    // The arguments stand in the order of the function's parameters and carry the matching types;
    // the two options are wrapped in std::string because a bare literal would be a const char
    // pointer.
    set.Add(A::Changing, ConsoleFunctionOf("StartEventEventZone", &StartEventEventZone,
                                           {{"_x", 10.0f},
                                            {"_z", -11.0f},
                                            {"howMany", std::string("howmany_50")},
                                            {"citizens", std::string("citizens_50")}}));
    set.Add(A::Changing, ConsoleFunctionOf("StartPlaneCrashEventTest", &StartPlaneCrashEventTest));
    set.Add(A::Changing, ConsoleFunctionOf("StartCampaignProtest", &StartCampaignProtest));
    set.Add(A::Changing,
            ConsoleFunctionOf("StartEventChangePopularityEvent", &StartEventChangePopularityEvent, {"event_id"}));
}
