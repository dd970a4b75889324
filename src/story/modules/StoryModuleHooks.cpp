#include "story/modules/StoryModuleHooks.h"

#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/StoryModule.h"
#include "story/delays/EventQueue.h"
#include "story/events/FinalChase.h"
#include "story/freegame/Freegame.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/objectives/ObjectiveDecision.h"

bool StoryModuleStoryServices::Activate(StoryModule& module) { return StoryModuleRuntime::Activate(module); }

int32_t StoryModuleStoryServices::CallCount(const StoryModule& module) const {
    return StoryModuleRuntime::GetCallCount(module);
}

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
    eventQueue = std::make_unique<EventQueue>(controller);
    // A claim of an earlier game would force day on this one.
    levelDataChanged = controller.LevelDataChanged.Subscribe(
        [](const std::shared_ptr<LevelData>&) { LevelDataHelper::StoryModuleWhichChangedTimeOfDay = nullptr; });
}
