/*
 * Passes the game model's calls on to the story code and keeps what has to live between duties:
 * the event queue, the level-data subscription, the events started from the console and the last
 * any-calls event. Most of the work lies in RunAnyCallsGenerator, which first ends what the
 * previous duty left over and then starts a new generator.
 */
#include "story/modules/StoryModuleHooks.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/StoryModule.h"
#include "story/delays/EventQueue.h"
#include "story/events/security/FinalChase.h"
#include "story/events/ScenarioEvent.h"
#include "story/freegame/Freegame.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/objectives/ObjectiveDecision.h"
#include "story/walkin/CampaignWalkin.h"

bool StoryModuleStoryServices::Activate(StoryModule& module) { return StoryModuleRuntime::Activate(module); }

int32_t StoryModuleStoryServices::CallCount(const StoryModule& module) const {
    return StoryModuleRuntime::GetCallCount(module);
}

// Constructor and destructor are defined here, where EventQueue is a complete type: the header
// only declares it, and the unique_ptr member needs the full type to delete it.
StoryDutyStory::StoryDutyStory() = default;
StoryDutyStory::~StoryDutyStory() = default;

void StoryDutyStory::SetupHandlers(StoryModule& module) { StoryModuleRuntime::SetupHandlers(module); }

void StoryDutyStory::UnsetHandlers(StoryModule& module) { StoryModuleRuntime::UnsetHandlers(module); }

void StoryDutyStory::CheckSuccess(const std::shared_ptr<GenericObjective>& objective) {
    ObjectiveDecision::CheckSuccess(objective);
}

void StoryDutyStory::FreegameActivateStoryModules(LevelData& game) { Freegame::FreegameActivateStoryModules(game); }

bool StoryDutyStory::IsPresidentDead() const { return FinalChase::isPresidentDead; }

void StoryDutyStory::DutyControllerCreated(GameManager& controller) {
    // Replaces the queue of the previous controller; the assignment below likewise replaces the
    // older subscription.
    eventQueue = std::make_unique<EventQueue>(controller);
    // A claim of an earlier game would force day on this one.
    levelDataChanged = controller.LevelDataChanged.Subscribe(
        [](const std::shared_ptr<LevelData>&) { LevelDataHelper::StoryModuleWhichChangedTimeOfDay = nullptr; });
}

namespace {
constexpr const char* kAnyCallsGenerator = "event_any_calls_generator";

std::vector<std::shared_ptr<ScenarioEvent>>& ConsoleEvents() {
    static std::vector<std::shared_ptr<ScenarioEvent>> events;
    return events;
}
}  // namespace

void StoryDutyStory::KeepConsoleEvent(std::shared_ptr<ScenarioEvent> event) {
    if (event) ConsoleEvents().push_back(std::move(event));
}

bool StoryDutyStory::StartsAsWalkIn(bool firstTimeCampane) { return CampaignWalkin::StartsAsWalkIn(firstTimeCampane); }

int32_t StoryDutyStory::RunAnyCallsGenerator() {
    // The list is swapped for an empty one before the walk, so an event kept while these are being
    // stopped goes into the new list and waits for the next duty.
    for (const auto& event : std::exchange(ConsoleEvents(), {})) {
        event->UnhookFromStaticEvents();
        if (event->IsRunning()) event->StopScenarioEvent();
    }
    // A call given up at the last duty's end leaves its action waiting
    // for the next call end; its leftover calls would ring on top of
    // this duty's budget.
    if (std::shared_ptr<ScenarioEvent> last = std::exchange(lastAnyCalls, nullptr); last && last->IsRunning()) {
        engine::Log::Info("The any-calls event of the last duty still runs: it is stopped");
        last->UnhookFromStaticEvents();
        last->StopScenarioEvent();
    }
    std::shared_ptr<ScenarioEvent> generator = ScenarioEvent::GetEventById(kAnyCallsGenerator, {});
    if (!generator) return 0;
    generator->StartEvent();
    ScenarioEvent::InitializedScenarioEvents().erase(kAnyCallsGenerator);
    generator->RunScenarioEvent();
    // Held so that the next call can stop it if it is still running; the registry has already let
    // go of it.
    lastAnyCalls = generator;
    return generator->GetCallCount();
}
