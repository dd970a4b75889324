#pragma once
// Runs a story module's scripts against [function library, invoker, the
// executor]. Scripts are outside input: they reach only ScriptCallable
// functions (the refusing verification level), and a failing one is logged
// with the module id and the expression and survived.
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/QuorvaneExpressions.h"

class StoryModuleExecutor : public std::enable_shared_from_this<StoryModuleExecutor> {
public:
    static void Describe(engine::ClassBuilder<StoryModuleExecutor>& c);

    // The result, ERROR when the script failed to run ("Script execution
    // error in: ..."), none after an exception.
    ExprValue Exec(const std::string& moduleId, const ExprValue& invoker, const std::string& expression,
                   const ExprValue& customFuncLib = ExprValue());

    // Who runs the scripts, as the exception line names it: "story module"
    // or "objective".
    std::string owner = "story module";
    QuorvaneExpressions expressions;
    ExprValue funcLib = QuorvaneExpressions::EMPTY_FUNC_LIB();
};
