/*
 * Evaluates one script expression against a three-part context and gives its value back to the
 * caller. The verification level is a shared static, so a guard object raises it for the run and
 * puts it back on either way out, by result or by exception.
 */
#include "story/modules/StoryModuleExecutor.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprNodes.h"

CR_REGISTER(StoryModuleExecutor);

void StoryModuleExecutor::Describe(engine::ClassBuilder<StoryModuleExecutor>&) {}

namespace {
// The refusing level for the length of one run: a script reaches no function
// that is not marked for scripts.
class RefusingVerification {
public:
    // Keeps the level it finds: when runs nest, the inner one finds THROW and puts THROW back, and
    // the outermost restores the level from before.
    RefusingVerification() : previous_(FuncCall::VerificationLevel) {
        FuncCall::VerificationLevel = FuncCallVerificationLevel::THROW;
    }
    ~RefusingVerification() { FuncCall::VerificationLevel = previous_; }
    // A copy would restore the level a second time, at the wrong moment.
    RefusingVerification(const RefusingVerification&) = delete;
    RefusingVerification& operator=(const RefusingVerification&) = delete;

private:
    FuncCallVerificationLevel previous_;
};

std::string ClassNameOf(const ExprValue& value) {
    if (value.Is<engine::ObjectRef>() && value.Get<engine::ObjectRef>().type())
        return value.Get<engine::ObjectRef>().type()->name;
    return value.IsNone() ? std::string("null") : std::string("value");
}
}  // namespace

ExprValue StoryModuleExecutor::Exec(const std::string& moduleId, const ExprValue& invoker, const std::string& expression,
                                    const ExprValue& customFuncLib) {
    try {
        RefusingVerification refusing;
        // A custom library replaces funcLib for this run, it does not add to it. shared_from_this
        // needs the executor to be owned by a shared_ptr.
        const ExprContext context{customFuncLib.IsNone() ? funcLib : customFuncLib, invoker,
                                  engine::Value::From(shared_from_this())};
        ExprValue result = expressions.Run(context, expression, true);
        if (result == QuorvaneExpressions::ERROR()) engine::Log::Error("Script execution error in: " + expression);
        return result;
    } catch (const std::exception& e) {
        // The guard has already been unwound here, so logging runs at the earlier level.
        engine::Log::Exception(e);
        engine::Log::Error(fmt::format("Script exception at {0} of id: {1}, for object of type {2}, offending "
                                       "expression {3}",
                                       owner, moduleId, ClassNameOf(invoker), expression));
        return ExprValue();
    }
}
