#pragma once
// A story module at run time: what it does on each duty of its life (mails,
// scenario events, calls, incidents, forced weather and night shifts,
// scripts) and how its objectives end it. The record and its saved state are
// the model's StoryModule; its run-time part (executor, script face, the
// seven subscriptions to the duty controller, running events) lives here,
// made when first needed and holding the record weakly: a module the game
// no longer holds does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/expressions/ExprNodes.h"
#include "model/story/StoryModule.h"

class EventParams;
class GameManager;
class ScenarioEvent;
class StoryModuleExecutor;
class StoryModuleScript;

class StoryModuleRuntime {
public:
    // The module's run-time part (made on first use); none for a module
    // that is not held by a shared_ptr.
    static StoryModuleRuntime* Of(StoryModule& module);
    // Forgets every run-time part (tests, a new game state).
    static void ForgetAll();

    static bool Activate(StoryModule& module);
    static bool CheckPrerequisites(StoryModule& module);
    static void SetupHandlers(StoryModule& module);
    static void UnsetHandlers(StoryModule& module);
    // Calls of the module's running scenario events.
    static int32_t GetCallCount(const StoryModule& module);
    // "{id} [{class}, c:{calls}]" per running event.
    static std::vector<std::string> GetEventRunningNames(const StoryModule& module);

    // Runs a script of the module (nothing for an empty text).
    // Against the module's function library, or funcLib when given.
    ExprValue ExecuteActions(const std::string& text, const ExprValue& funcLib = ExprValue());
    void Success();
    void Fail();
    void TryToEndStoryModule();
    bool Subscribed() const { return !subscriptions.empty(); }

    std::shared_ptr<StoryModule> Module() const { return module.lock(); }
    const std::shared_ptr<StoryModuleExecutor>& Executor() const { return expressionRunner; }
    const std::shared_ptr<StoryModuleScript>& Script() const { return script; }
    const std::vector<std::shared_ptr<ScenarioEvent>>& RunningScenarioEvents() const { return runningScenarioEvents; }

    explicit StoryModuleRuntime(const std::shared_ptr<StoryModule>& module);
    ~StoryModuleRuntime();

private:
    void Subscribe(GameManager& controller);
    void Unsubscribe();
    void UnhookFromStaticEvents();

    void DutyStart();
    void DutyEnd();
    void ManagementStarted(int32_t dutyToStart);
    void LoadingFinished(int32_t dutyToStart);
    void StopDutyEvent();
    void CheckSuccessOnDutyEnd();
    // listedId: the id the module's entry names, when it is not the event's own
    // (a construction site is built as a blackout).
    void RunEvent(const std::shared_ptr<ScenarioEvent>& event, const std::shared_ptr<EventParams>& parameters,
                  float timeToStart, const std::string& listedId = {});
    void RunExecEntries(ScriptedEventMode mode, int32_t relativeDuty);
    void ApplyTimeOfDay(StoryModule& m, int32_t relativeDuty);
    void ApplyWeather(StoryModule& m, int32_t dutyToStart, int32_t relativeDuty);
    // Runs one step for a module that is still held; a failure is logged and
    // survived so that the other modules' steps go on.
    template <class Step>
    void Guarded(const char* stepName, Step&& step);

    std::weak_ptr<StoryModule> module;
    std::string id;
    std::shared_ptr<StoryModuleExecutor> expressionRunner;
    std::shared_ptr<StoryModuleScript> script;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::shared_ptr<ScenarioEvent>> runningScenarioEvents;
};

// The ids of the modules now running, for the developer listing, and the
// listing itself.
namespace StoryModuleListing {
std::vector<std::string>& ActiveIds();
// "Active Story Modules: " and "All Story Modules: " blocks of the current game.
std::string Text();
// Rewrites the developer listing when printActiveStoryModules is set, and
// hands it to whoever shows it.
void PrintActiveSM();
const std::string& LastPrinted();
engine::Event<const std::string&>& Printed();
}  // namespace StoryModuleListing
