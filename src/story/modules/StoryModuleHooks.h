#pragma once
// Where story modules meet the game model: the story services (a module's
// activation and its calls) and the duty controller's story side (module
// subscriptions, and with each new controller the queue of delayed scripts
// and the clearing of an earlier game's time-of-day claim, and each duty's
// "any" calls generator). StoryWiring installs one of each.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "model/duty/DutyServices.h"
#include "model/story/mail/MailStoryServices.h"

class EventQueue;
class ScenarioEvent;

class StoryModuleStoryServices : public MailStoryServices {
public:
    bool Activate(StoryModule& module) override;
    int32_t CallCount(const StoryModule& module) const override;
};

class StoryDutyStory : public IDutyStory {
public:
    StoryDutyStory();
    ~StoryDutyStory() override;
    void SetupHandlers(StoryModule& module) override;
    void UnsetHandlers(StoryModule& module) override;
    void CheckSuccess(const std::shared_ptr<GenericObjective>& objective) override;
    // The free game's director.
    void FreegameActivateStoryModules(LevelData& game) override;
    void DutyControllerCreated(GameManager& controller) override;
    bool IsPresidentDead() const override;
    // Gets the generator, starts it, forgets it (the next duty builds it
    // anew), runs it and answers its call count.
    int32_t RunAnyCallsGenerator() override;
    // The campaign's walk-in.
    bool StartsAsWalkIn(bool firstTimeCampane) override;

    // An event the console started: no story module holds it, and an event
    // waiting for a call's end or a script's signal has no routine holding it
    // either. It lives until the next duty's generator runs.
    static void KeepConsoleEvent(std::shared_ptr<ScenarioEvent> event);

    // The queue of the last controller made; none before.
    EventQueue* Queue() const { return eventQueue.get(); }

private:
    std::unique_ptr<EventQueue> eventQueue;
    engine::Subscription levelDataChanged;
    std::shared_ptr<ScenarioEvent> lastAnyCalls;
};
