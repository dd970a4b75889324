/*
 * Starts an objective and runs its scripts. Activate hands the state change to the base class,
 * then has PrepareScripts turn the objective's function texts into assignments, and Exec runs them
 * so that targetValue is filled in on the objective itself.
 */
#include "story/objectives/ObjectiveActivation.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelText.h"
#include "model/story/GenericObjective.h"
#include "story/modules/StoryModuleExecutor.h"
#include "story/objectives/ObjectiveFuncLibrary.h"

void ObjectiveActivation::PrepareScripts(GenericObjective& objective) {
    // With a progressCheckFunction of "CheckBudget()" the script becomes "currentValue =
    // CheckBudget()".
    objective.progressCheck = fmt::format("currentValue = {0}", objective.progressCheckFunction);
    objective.goal = fmt::format("targetValue = {0}", objective.goalDefinition);
}

// The objective must not be null, since its id is read here. A new executor and library are made
// on each call, so neither carries anything over from an earlier script.
ExprValue ObjectiveActivation::Exec(const std::shared_ptr<GenericObjective>& objective, const std::string& expression,
                                   const ExprValue& invoker) {
    auto executor = std::make_shared<StoryModuleExecutor>();
    executor->owner = "objective";
    const ExprValue library = engine::Value::From(std::make_shared<ObjectiveFuncLibrary>(objective));
    return executor->Exec(objective->id, invoker.IsNone() ? engine::Value::From(objective) : invoker, expression,
                          library);
}

void ObjectiveActivation::Activate(const std::shared_ptr<GenericObjective>& objective) {
    if (!objective) return;
    // Started twice: said, and started again from this duty.
    if (objective->completionState != ObjectiveCompletionState::UNKNOWN)
        engine::Log::Error(fmt::format("Story module '{0}' was already started", objective->id));
    if (!objective->isHidden)
        ModelToasts().ShowToast(ModelText::Format("text.descriptions.notif_new_mission",
                                                    {ModelText::Get("text.names." + objective->id)}),
                                  3.0f);
    // The qualified name calls the base version directly; a plain Activate would call this
    // override again without end.
    IStoryObjectives::Activate(objective);
    PrepareScripts(*objective);
    // The test is on goalDefinition because goal always holds at least the "targetValue = " prefix
    // by now.
    if (!objective->goalDefinition.empty()) Exec(objective, objective->goal);
    // Runs after the goal, so a modifier can work on the targetValue just set.
    if (!objective->goalModifier.empty()) Exec(objective, objective->goalModifier);
}
