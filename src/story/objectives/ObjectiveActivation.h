#pragma once
// Setting a story module's objective going: IN_PROGRESS from the current
// duty, announced unless hidden, and its target measured at once through its
// goal (then its goal modifier) with the objective's function library.
#include <memory>
#include <string>

#include "foundation/expressions/ExprNodes.h"
#include "story/modules/StoryModuleServices.h"

class ObjectiveActivation : public IStoryObjectives {
public:
    void Activate(const std::shared_ptr<GenericObjective>& objective) override;

    // The objective's assignment scripts from its progress and goal texts.
    static void PrepareScripts(GenericObjective& objective);
    // One script of the objective against [its function library, the
    // invoker (the objective when none is given), the executor]; a failure is
    // logged and survived.
    static ExprValue Exec(const std::shared_ptr<GenericObjective>& objective, const std::string& expression,
                          const ExprValue& invoker = ExprValue());
};
