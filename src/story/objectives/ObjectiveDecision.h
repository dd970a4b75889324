#pragma once
// Measuring a running objective and deciding it at a duty end: its progress
// from its current and target values, then complete, failed or still
// running, with the objective's toast and its end script.
#include <memory>

class GenericObjective;

namespace ObjectiveDecision {

// Refreshes the current value through the progress script. uiProgress: a
// goal of zero fills the management bar as the duties pass instead of
// reading as met at once.
float CalculateProgress(const std::shared_ptr<GenericObjective>& objective, bool uiProgress);
// The duty-end decision of an objective in progress (or marked to finish).
void CheckSuccess(const std::shared_ptr<GenericObjective>& objective);
void Complete(const std::shared_ptr<GenericObjective>& objective);
void Fail(const std::shared_ptr<GenericObjective>& objective);

}  // namespace ObjectiveDecision
