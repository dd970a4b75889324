/*
 * Measures an objective and settles how it ends. CheckSuccess takes the ratio from
 * CalculateProgress, weighs it against the duties passed and the early-finish flags, and either
 * ends the objective or leaves it running. Complete and Fail both go through End, which sets the
 * state before the end script runs.
 */
#include "story/objectives/ObjectiveDecision.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelText.h"
#include "model/story/GenericObjective.h"
#include "model/story/StoryModule.h"
#include "story/objectives/ObjectiveActivation.h"
#include "story/scripts/StoryModuleScript.h"

using engine::Log;

namespace {

// The assignment scripts are built on demand, so an objective that reaches this point without them
// can still be measured. If either is missing, both are rebuilt.
void PrepareRunner(GenericObjective& objective) {
    if (objective.progressCheck.empty() || objective.goal.empty()) ObjectiveActivation::PrepareScripts(objective);
}

// Complete and Fail differ only in their state, words and script.
void End(const std::shared_ptr<GenericObjective>& objective, ObjectiveCompletionState state) {
    if (!objective) return;
    const bool completed = state == ObjectiveCompletionState::COMPLETED;
    // Must come before the toast below, which is skipped for hidden objectives: one with
    // showAfterComplete is revealed first and so gets its toast, on failure as well as on
    // completion.
    if (objective->isHidden && objective->showAfterComplete) objective->isHidden = false;
    Log::Info(" OBJECTIVE " + objective->id + (completed ? " COMPLETED" : " FAILED"));
    objective->completionState = state;
    if (!objective->isHidden)
        ModelToasts().ShowToast(
            ModelText::Format(completed ? "text.descriptions.notif_mission_success" : "text.descriptions.notif_mission_fail",
                              {ModelText::Get("text.names." + objective->id)}),
            3.0f, completed ? IModelToasts::ToastKind::SUCCESS : IModelToasts::ToastKind::FAILURE);
    const std::string& action = completed ? objective->actionOnComplete : objective->actionOnFail;
    if (action.empty()) return;
    // The game's first module is the invoker, so module functions (mail and
    // the like) are reachable from the objective's end script.
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Stays empty when there is no game or no first module; Exec then falls back to the objective
    // as invoker.
    ExprValue invoker;
    if (game && !game->storyModulesList.empty() && game->storyModulesList.front())
        invoker = engine::Value::From(std::make_shared<StoryModuleScript>(game->storyModulesList.front()));
    PrepareRunner(*objective);
    ObjectiveActivation::Exec(objective, action, invoker);
}

}  // namespace

float ObjectiveDecision::CalculateProgress(const std::shared_ptr<GenericObjective>& objective, bool uiProgress) {
    if (!objective) return 0;
    try {
        PrepareRunner(*objective);
        ObjectiveActivation::Exec(objective, objective->progressCheck);
        // Read only after the script has run, because the script is what refreshes currentValue.
        const float target = objective->targetValue;
        const float current = objective->currentValue;
        // Staying at or under the target: infinite for a current of 0, and
        // 0/0 is not a number, which never counts as reached.
        if (objective->lessThanGoalToComplete) return target / current;
        // A current of 3 against a target of 4 gives 0.75. The result is not capped, so 6 against
        // 4 gives 1.5.
        if (target != 0) return current / target;
        // With a target of zero, any other current value is a miss, and the division is avoided.
        if (current != 0) return 0;
        if (!uiProgress) return 1;
        const int32_t duties = objective->DutiesToComplete();
        // Two duties passed out of four give 0.5. The casts matter, as whole-number division would
        // give 0 until the last duty.
        return duties != 0 ? static_cast<float>(objective->DutiesSinceStart()) / static_cast<float>(duties) : 1.0f;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Script exception for objective, offending expression: {0}", objective->progressCheck));
        Log::Exception(e);
        return 0;
    }
}

// Progress is measured before the state is looked at, so currentValue is fresh even for an
// objective already marked to succeed.
void ObjectiveDecision::CheckSuccess(const std::shared_ptr<GenericObjective>& objective) {
    if (!objective) return;
    const float progress = CalculateProgress(objective, false);
    Log::Info(fmt::format("{0} progress = {1}", objective->id, progress));
    if (objective->completionState == ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS) {
        Complete(objective);
        return;
    }
    // Until the deadline only the early flags can end the objective. At duty 2 of 3 with progress
    // 0.5 it keeps running unless possibleToFailEarly is set; at duty 3 it fails.
    const bool deadlineReached = objective->DutiesSinceStart() >= objective->DutiesToComplete();
    // NaN compares false, so it falls to the failing side.
    if (progress >= 1) {
        if (objective->possibleToFinishEarly || deadlineReached) Complete(objective);
    } else if (objective->possibleToFailEarly || deadlineReached) {
        Fail(objective);
    }
}

void ObjectiveDecision::Complete(const std::shared_ptr<GenericObjective>& objective) {
    End(objective, ObjectiveCompletionState::COMPLETED);
}

void ObjectiveDecision::Fail(const std::shared_ptr<GenericObjective>& objective) {
    End(objective, ObjectiveCompletionState::FAILED);
}
